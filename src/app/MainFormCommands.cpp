// The frame's commands (ICommands): every action on an item and every program command, whoever
// asks for it. Two rules hold for the file operations: a file that does not exist is left alone
// without a message and without letting pending events run; otherwise pending events run first,
// so the menu or dialog that asked is redrawn before an agent or a window starts.

#include "app/MainForm.h"
#include "app/RunFeedback.h"

#include "app/AboutBox.h"
#include "bus/DbViewerLink.h"
#include "contracts/ISchedEditor.h"
#include "discovery/Discovery.h"
#include "editor/SchedDetailsForm.h"
#include "editor/SchedEditForm.h"
#include "exec/AgentLauncher.h"
#include "exec/TVHistory.h"
#include "extras/HistoryForm.h"
#include "hq/HQForm.h"
#include "hq/NewItemForm.h"
#include "hq/NewMissionForm.h"
#include "options/AddApplication.h"
#include "platform/DesktopEntries.h"
#include "platform/Shell.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/Prompts.h"
#include "wizard/AutoWizForm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace {

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void ProcessPendingEvents()
{
    QCoreApplication::processEvents();
}

// The folder part of a path with its trailing "/", and the name after it.
QString FolderPart(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString NamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Root + name when it exists, else the program of that name beside the running one.
QString ProgramBesideRoot(const QString &name)
{
    const QString inRoot = TVRegistry().Root() + name;
    if (QFileInfo(inRoot).isFile())
        return inRoot;
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    return QFileInfo(beside).isFile() ? beside : inRoot;
}

// A shortcut of the dialog's name whose command line is split into its folder and file parts.
TInternetApp ShortcutOf(const TAddApplication &dialog)
{
    const QString commandLine = dialog.CommandLine();
    return {dialog.ShortcutName(), FolderPart(commandLine), NamePart(commandLine)};
}

// The mail and news programs of the desktop stand behind these two names of shortcuts.
const QString kMailTarget = QStringLiteral("1mailnews.dll");
const QString kNewsTarget = QStringLiteral("2mailnews.dll");

} // namespace

THQForm *TMainForm::HQForm() const
{
    return m_hq ? qobject_cast<THQForm *>(m_hq->widget()) : nullptr;
}

// ---- Program commands

void TMainForm::New()
{
    TNewItemForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    switch (dialog.Kind()) {
    case 0:
        NewAgent();
        break;
    case 1:
        NewMission();
        break;
    case 2:
        NewSched();
        break;
    case 3:
        NewDialUp();
        break;
    case 4:
        NewApp();
        break;
    }
}

namespace {

// The program's own run history or one of the files it was rotated into.
bool IsRunHistory(const QString &path)
{
    QStringList files = TTVHistory::RotatedFileNames();
    files.append(TTVHistory::FileName());
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const QString &file : std::as_const(files)) {
        if (QFileInfo(file).absoluteFilePath() == wanted)
            return true;
    }
    return false;
}

} // namespace

void TMainForm::OpenFile(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("agp"))
        EditAgent(path);
    else if (extension == QLatin1String("agm"))
        SetupAgent(path);
    else if (extension == QLatin1String("ags"))
        EditSched(path);
    else if (extension == QLatin1String("dbf") && FileExists(path))
        TDbViewerLink().BrowseDb(path);
    else if (extension == QLatin1String("txt") && FileExists(path))
        TDbViewerLink().EditDbText(path, QString());
    else if (IsRunHistory(path))
        ShowRunHistory();
}

void TMainForm::Open()
{
    TFilePrompt prompt;
    prompt.mode = TFilePrompt::Open;
    prompt.folder = TVRegistry().Root();
    prompt.filter = tr("Tolvane file (*.agp *.agm *.ags);;Agent Program (*.agp);;Agent Mission "
                       "(*.agm);;Agent Schedule (*.ags);;Database file (*.dbf);;Text file "
                       "(*.txt);;Run History (History.dat)");
    prompt.parent = this;
    const QString path = Prompts().AskFile(prompt);
    if (!path.isEmpty())
        OpenFile(path);
}

void TMainForm::ShowScheduleManager()
{
    // The Schedule Manager's window is a courtesy: its failure is not the user's concern.
    try {
        m_link.ShowSchedMgr();
    } catch (const std::exception &) {
    }
}

void TMainForm::ShowAddressCenter()
{
    m_link.ShowAddrCenter();
}

void TMainForm::ShowConnectionManager()
{
    // Whether it started is not examined: a missing program gives no message.
    ShellExecute(ProgramBesideRoot(QStringLiteral("ConnMgr")), QString(), QString());
}

bool TMainForm::ConnectionManagerFound()
{
    return QFileInfo(ProgramBesideRoot(QStringLiteral("ConnMgr"))).isFile();
}

void TMainForm::ShowOptions(int page)
{
    ProcessPendingEvents();
    if (THQForm *hq = HQForm())
        hq->ShowOptions(page);
}

// ---- Discovery: the one way into the search for Internet programs and their settings (first
// start, -SETUP, automation, instance messages, the Options dialog's Search).
void TMainForm::LaunchDetection(bool detectInfo)
{
    ProcessPendingEvents();
    RunDiscovery(detectInfo, m_link, this);
    // New shortcuts show on the Applications tab.
    if (THQForm *hq = HQForm())
        hq->FillView(THQForm::AppTab);
}
// ---- End of discovery

void TMainForm::Quit()
{
    // Headquarters' own menu asks, and closing deletes Headquarters: the close waits until the
    // menu has finished handling the click or key.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void TMainForm::About()
{
    TAboutBox about(this);
    about.exec();
}

void TMainForm::ShowRunHistory()
{
    if (!m_history) {
        m_history = new THistoryForm(this);
        m_history->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
}

// ---- Running items

void TMainForm::StartAgent(const QString &path)
{
    if (!FileExists(path))
        return;
    ProcessPendingEvents();
    Launch(TLaunchKind::Start, path, QString());
}

void TMainForm::SetupAgent(const QString &path)
{
    if (!FileExists(path))
        return;
    ProcessPendingEvents();
    Launch(TLaunchKind::Setup, path, QString());
}

void TMainForm::StartSched(const QString &path)
{
    if (!FileExists(path))
        return;
    ProcessPendingEvents();
    TSchedule schedule;
    schedule.LoadFromFile(path);
    TSchedDetailsForm dialog(schedule, this);
    dialog.exec();
}

void TMainForm::RunMission(const QString &path)
{
    if (!FileExists(path))
        return;
    ProcessPendingEvents();
    Launch(TLaunchKind::Run, path, QString());
}

void TMainForm::RunSched(const QString &path)
{
    if (!FileExists(path))
        return;
    ProcessPendingEvents();
    const qint64 asked = QDateTime::currentMSecsSinceEpoch();
    m_link.RunSched(path);
    m_runFeedback->Asked(path, asked);
}

void TMainForm::StartConnect(const QString &name)
{
    ProcessPendingEvents();
    TBusyCursor busy;
    m_link.SetEntryName(name);
    m_link.Connect();
}

void TMainForm::StartSmartConnect()
{
    ProcessPendingEvents();
    TBusyCursor busy;
    if (THQForm *hq = HQForm())
        hq->DoSmartConnect();
}

void TMainForm::StartApp(const QString &path)
{
    ProcessPendingEvents();
    TBusyCursor busy;
    const QString name = NamePart(path).toLower();
    // Not examined: a program that cannot be started gives no message.
    if (name == kMailTarget)
        ShellExecute(QStringLiteral("mailto:"), QString(), QString());
    else if (name == kNewsTarget)
        ShellExecute(QStringLiteral("news:"), QString(), QString());
    else if (name.endsWith(QLatin1String(".desktop"))) {
        // A program the desktop lists: it may need a terminal, which can be missing.
        const QString error = LaunchDesktopEntry(path);
        if (!error.isEmpty())
            MessageBox(TMsgKind::Error, TMsgButtons::Ok, error, this);
    } else
        ShellExecute(path, QString(), FolderPart(path));
}

// ---- Creating items

void TMainForm::NewAgent()
{
    // Agents are written with their own tools; there is nothing to create here.
}

void TMainForm::NewMission()
{
    ProcessPendingEvents();
    TNewMissionForm dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.AgentPath().isEmpty())
        return;
    SetupAgent(TVRegistry().Agents() + dialog.AgentPath());
}

void TMainForm::NewSched()
{
    ProcessPendingEvents();
    TBusyCursor busy;
    TSchedEditForm::OpenInFrame(MdiArea(), this, this, &m_link, QString());
}

void TMainForm::NewDialUp()
{
    ProcessPendingEvents();
    if (m_link.AddEntry() != 0)
        return;
    if (THQForm *hq = HQForm())
        hq->FillView(THQForm::DialUpTab);
}

void TMainForm::NewApp()
{
    ProcessPendingEvents();
    TAddApplication dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TVRegistry().AddApp(ShortcutOf(dialog));
    if (THQForm *hq = HQForm())
        hq->FillView(THQForm::AppTab);
}

void TMainForm::NewAutomation()
{
    // One wizard for the frame: asking again brings it forward.
    if (!m_wizard) {
        auto *wizard = new TAutoWizForm(*this);
        m_wizard = MdiArea()->addSubWindow(wizard);
        m_wizard->setAttribute(Qt::WA_DeleteOnClose);
        m_wizard->setWindowTitle(wizard->windowTitle());
        connect(wizard, &TAutoWizForm::Closed, this, [this] { m_wizard.clear(); });
    }
    if (m_wizard->isMinimized())
        m_wizard->showNormal();
    else
        m_wizard->show();
    MdiArea()->setActiveSubWindow(m_wizard);
}

// ---- Editing items

void TMainForm::EditAgent(const QString &path)
{
    Q_UNUSED(path);
    // Agents are written with their own tools; there is nothing to edit here.
}

void TMainForm::EditSched(const QString &path)
{
    if (!FileExists(path))
        return;
    // An editor of the same schedule comes forward; names differing only in case are the same.
    const QString wanted = path.toUpper();
    for (QMdiSubWindow *window : MdiArea()->subWindowList()) {
        const auto *editor = dynamic_cast<const ISchedEditor *>(window->widget());
        if (!editor || editor->FileName().toUpper() != wanted)
            continue;
        if (window->isMinimized())
            window->showNormal();
        else
            window->show();
        MdiArea()->setActiveSubWindow(window);
        return;
    }
    ProcessPendingEvents();
    TBusyCursor busy;
    TSchedEditForm::OpenInFrame(MdiArea(), this, this, &m_link, path);
}

void TMainForm::EditDialUp(const QString &name)
{
    // The entry's own dialog answers whether it was saved; that is not needed here.
    m_link.ModifyEntry(name);
}

void TMainForm::EditApp(const QString &name)
{
    ProcessPendingEvents();
    TTVRegistry &store = TVRegistry();
    // A name that no shortcut has leaves the list alone: there is nothing to modify.
    const qint32 index = store.AppIndexOfName(name);
    if (index == 0)
        return;
    const TInternetApp app = store.GetApp(index);
    TAddApplication dialog(this);
    dialog.SetCommandLine(app.Folder + app.FileName);
    dialog.SetShortcutName(app.Name);
    if (dialog.exec() == QDialog::Accepted)
        store.SetApp(index, ShortcutOf(dialog));
}
