/*
 * Leads the user through a notebook of pages that turns a name and some agents into mission files
 * and a schedule. Next and Back drive it: the current notebook index is the state, and each step
 * sets the buttons for the page it opens. AssignMissions starts the agents one after another and
 * fills m_missions, from which CreateSchedule writes m_schedule, which WaitForEditor then opens.
 * Going back over a step deletes the files it made. These steps process events while they run, so
 * the wizard can be closed or destroyed in the middle; flags steer CanClose, and guarded pointers
 * tell whether the object still exists.
 */
#include "wizard/AutoWizForm.h"

#include "contracts/ICommands.h"
#include "contracts/ISchedEditor.h"
#include "exec/AgentLauncher.h"
#include "hq/AgentList.h"
#include "hq/TVImageList.h"
#include "platform/BuiltInPicture.h"
#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/HelpContext.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include "ui_AutoWizForm.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <iterator>

// The picture lives in a static library, so it is registered by hand before first use (outside
// any namespace, as the resource macro requires).
static void initWizardResources()
{
    // The static's initialiser runs once, however many wizards are made.
    static const bool done = [] {
        Q_INIT_RESOURCE(WizardImages);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// The texts are only marked for translation here; StepTitles translates them, and its context must
// stay the same as the one given here.
const char *const kSteps[] = {
    QT_TRANSLATE_NOOP("TAutoWizForm", "Give a name to your Automation"),
    QT_TRANSLATE_NOOP("TAutoWizForm", "Select the appropriate Agents"),
    QT_TRANSLATE_NOOP("TAutoWizForm",
                      "Determine Mission specifications and parameters for each Agent"),
    QT_TRANSLATE_NOOP("TAutoWizForm", "Program the frequency and moments for the automation to "
                                      "occur with the schedule editor")};

// The step a page belongs to (0..3), -1 for the pages without step titles.
int StepOf(TAutoWizForm::TPage page)
{
    // The preparing page and the working page of a step share its number, so the bold title stays
    // put while the work runs.
    switch (page) {
    case TAutoWizForm::AutomationName:
        return 0;
    case TAutoWizForm::AgentSelect:
        return 1;
    case TAutoWizForm::PrepareToAssignMissions:
    case TAutoWizForm::AssiningMission:
        return 2;
    case TAutoWizForm::PrepareToCreateSchedule:
    case TAutoWizForm::CreatingSchedule:
        return 3;
    default:
        return -1;
    }
}

// The four step titles, the current one in bold behind an arrow, the others disabled.
QWidget *StepTitles(int current, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("StepTitles"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 8);
    for (int i = 0; i < int(std::size(kSteps)); ++i) {
        auto *label =
            new QLabel((i == current ? QStringLiteral("\u25B6 ") : QStringLiteral("    ")) +
                           QCoreApplication::translate("TAutoWizForm", kSteps[i]),
                       box);
        label->setWordWrap(true);
        label->setObjectName(QStringLiteral("Step%1").arg(i + 1));
        QFont font = label->font();
        font.setBold(i == current);
        label->setFont(font);
        label->setEnabled(i == current);
        layout->addWidget(label);
    }
    return box;
}

// Folder + the automation's name with its extension set to extension, made free.
QString FreeItemName(const QString &folder, const QString &name, const QString &extension)
{
    // Cuts the name at its last dot: "Daily.v2" with ".agm" becomes "Daily.agm" before it is made
    // free. The folder is joined as it stands, so it must end with a separator.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return FreeFileName(folder + (dot >= 0 ? name.left(dot) : name) + extension);
}

// A folder of that name does not count as a file.
bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

TAutoWizForm::TAutoWizForm(ICommands &commands, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TAutoWizForm>())
    , m_commands(commands)
    , m_images(new TTVImageList(16, 16, this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 400);
    initWizardResources();
    m_images->SetImageSet(TTVImageSet::isAgents);
    // Short names for widgets that the form set up above; they are not valid before setupUi.
    m_notebook = m_ui->Notebook;
    m_wizImage = m_ui->WizImage;
    m_nameEdit = m_ui->AutomationNameEdit;
    m_agentView = m_ui->AgentView;
    m_assigningLabel = m_ui->Label9;
    m_backBtn = m_ui->BackBtn;
    m_nextBtn = m_ui->NextBtn;
    m_cancelBtn = m_ui->CancelBtn;
    // The step titles head every page between the first and the last.
    for (int page = AutomationName; page < Finished; ++page) {
        auto *layout = qobject_cast<QBoxLayout *>(m_notebook->widget(page)->layout());
        layout->insertWidget(0, StepTitles(StepOf(TPage(page)), m_notebook->widget(page)));
    }
    m_notebook->setCurrentIndex(Start);

    m_agentView->setViewStyle(TListView::Details);
    m_agentView->addColumn(tr("Name"), 160);
    m_agentView->addColumn(tr("In Folder"), 160);
    m_agentView->setSmallImages(m_images);
    m_agentView->setMultiSelect(true);
    m_agentView->setEditingHandler([](TListItem *) { return false; });

    connect(m_nameEdit, &QLineEdit::textChanged, this, &TAutoWizForm::NameEditChange);
    connect(m_agentView, &TListView::selectionChanged, this, &TAutoWizForm::AgentViewChange);
    connect(m_agentView, &TListView::columnClicked, this, &TAutoWizForm::AgentViewColumnClick);
    connect(m_backBtn, &QPushButton::clicked, this, &TAutoWizForm::BackBtnClick);
    connect(m_nextBtn, &QPushButton::clicked, this, &TAutoWizForm::NextBtnClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &TAutoWizForm::CancelBtnClick);
}

TAutoWizForm::~TAutoWizForm() = default;

TAutoWizForm::TPage TAutoWizForm::Page() const
{
    return TPage(m_notebook->currentIndex());
}

void TAutoWizForm::GoTo(TPage page)
{
    m_notebook->setCurrentIndex(page);
}

void TAutoWizForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The missing picture marks the first show. FormShow sets it, so a later show does not fill
    // the agent list again.
    if (!event->spontaneous() && m_wizImage->pixmap().isNull())
        FormShow();
}

void TAutoWizForm::FormShow()
{
    m_wizImage->setPixmap(BuiltInPixmap(QStringLiteral(":/images/AUTOWIZIMAGE.png")));
    FillAgentList(m_agentView, m_images);
    SortAgentList(m_agentView, m_sortColumn, m_sortReversed);
    m_nextBtn->setFocus();
}

void TAutoWizForm::keyPressEvent(QKeyEvent *event)
{
    // Clicking the button, rather than calling NextBtnClick, gives Enter the same path as the
    // mouse. With Next disabled the key goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_nextBtn->isEnabled()) {
        m_nextBtn->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAutoWizForm::AgentViewColumnClick(int column)
{
    // A click on the current column turns the order round; another column starts unreversed. As
    // sorting starts on column 0, the first click there already reverses it.
    if (column == m_sortColumn) {
        m_sortReversed = !m_sortReversed;
    } else {
        m_sortColumn = column;
        m_sortReversed = false;
    }
    SortAgentList(m_agentView, m_sortColumn, m_sortReversed);
}

void TAutoWizForm::AgentViewChange()
{
    // Next depends on the selection on this page alone; a change seen on another page must not
    // touch it.
    if (Page() == AgentSelect)
        m_nextBtn->setEnabled(m_agentView->selectedCount() > 0);
}

void TAutoWizForm::NameEditChange()
{
    if (Page() == AutomationName)
        m_nextBtn->setEnabled(!m_nameEdit->text().isEmpty());
}

void TAutoWizForm::SetButtonsEnabled(bool enabled)
{
    // The working steps switch all three off while they process events, so that a click cannot
    // start a second step inside the first.
    m_backBtn->setEnabled(enabled);
    m_nextBtn->setEnabled(enabled);
    m_cancelBtn->setEnabled(enabled);
    // Disabling took the focus away; the keyboard goes on with Next.
    if (enabled)
        m_nextBtn->setFocus();
}

void TAutoWizForm::NextBtnClick()
{
    switch (Page()) {
    case Start:
        // The name may already be filled in when the user comes this way again after Back, so Next
        // follows the text.
        m_nextBtn->setEnabled(!m_nameEdit->text().isEmpty());
        m_backBtn->setEnabled(true);
        GoTo(AutomationName);
        m_nameEdit->setFocus();
        break;
    case AutomationName:
        if (m_nameEdit->text().isEmpty())
            break;
        // The name is taken over here; later edits count once Next is pressed on this page again.
        m_automationName = m_nameEdit->text();
        m_nextBtn->setEnabled(m_agentView->selectedCount() > 0);
        GoTo(AgentSelect);
        m_agentView->setFocus();
        break;
    case AgentSelect:
        GoTo(PrepareToAssignMissions);
        break;
    case PrepareToAssignMissions: {
        GoTo(AssiningMission);
        SetButtonsEnabled(false);
        bool made = false;
        // Becomes null if the wizard is destroyed while events are processed. No member may be
        // touched after that, hence the checks before going on.
        QPointer<TAutoWizForm> self(this);
        {
            // The block ends the busy cursor before a message is shown.
            TBusyCursor busy;
            QCoreApplication::processEvents();
            made = self && AssignMissions();
        }
        // The wizard may have been closed before an agent started.
        if (!self)
            return;
        SetButtonsEnabled(true);
        if (made) {
            GoTo(PrepareToCreateSchedule);
        } else {
            MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
                       tr("No Missions were saved. Use the 'Save Mission' button\r\nto save "
                          "your Agent's Mission."),
                       this);
            GoTo(AgentSelect);
        }
        break;
    }
    case PrepareToCreateSchedule: {
        GoTo(CreatingSchedule);
        SetButtonsEnabled(false);
        QPointer<TAutoWizForm> self(this);
        bool made = false;
        {
            TBusyCursor busy;
            QCoreApplication::processEvents();
            // A failed schedule has been reported by CreateSchedule; the wizard then skips the
            // editor but still goes on to the last page.
            made = self && CreateSchedule();
        }
        // The hourglass is off while the user works in the editor.
        if (made && self) {
            QCoreApplication::processEvents();
            WaitForEditor();
        }
        // The wizard may have been closed while the editor was open.
        if (!self)
            return;
        SetButtonsEnabled(true);
        GoTo(Finished);
        m_nextBtn->setText(tr("&Finish"));
        break;
    }
    case Finished:
        // Set before closing, so that CanClose lets the wizard go without asking and keeps the
        // files.
        m_finished = true;
        CancelBtnClick();
        break;
    default:
        break;
    }
}

// Leaving PrepareToCreateSchedule deletes the missions, and leaving Finished deletes the schedule
// but keeps the missions, so that Next can build a new schedule from them. The two working pages
// ignore Back.
void TAutoWizForm::BackBtnClick()
{
    switch (Page()) {
    case AutomationName:
        GoTo(Start);
        m_backBtn->setEnabled(false);
        m_nextBtn->setEnabled(true);
        break;
    case AgentSelect:
        m_nextBtn->setEnabled(!m_nameEdit->text().isEmpty());
        GoTo(AutomationName);
        m_nameEdit->setFocus();
        break;
    case PrepareToAssignMissions:
        m_nextBtn->setEnabled(m_agentView->selectedCount() > 0);
        GoTo(AgentSelect);
        break;
    case PrepareToCreateSchedule:
        GoTo(PrepareToAssignMissions);
        DeleteMissions();
        break;
    case Finished:
        m_nextBtn->setText(tr("&Next >"));
        GoTo(PrepareToCreateSchedule);
        DeleteSchedule();
        break;
    default:
        break;
    }
}

void TAutoWizForm::CancelBtnClick()
{
    // As a child of the frame the window to close is the child window around this one.
    if (auto *window = qobject_cast<QMdiSubWindow *>(parentWidget()))
        window->close();
    else
        close();
}

// Makes one mission per selected agent whose program file exists, and returns true when at least
// one was saved. An agent counts as done when its mission file is there after Launch, whatever
// Launch itself reported.
bool TAutoWizForm::AssignMissions()
{
    const QString agents = TVRegistry().Agents();
    const QString missions = TVRegistry().Missions();
    m_agents.clear();
    for (const TListItem *item : m_agentView->selectedItems())
        m_agents.append(agents + item->subItem(1));
    const bool several = m_agents.size() > 1;
    if (several)
        m_assigningLabel->setText(tr("Assigning Missions..."));
    m_missions.clear();
    QPointer<TAutoWizForm> self(this);
    for (const QString &agent : std::as_const(m_agents)) {
        if (!FileExists(agent))
            continue;
        const QString mission = FreeItemName(missions, m_automationName, QStringLiteral(".agm"));
        m_missions.append(mission);
        // While this is set CanClose refuses. It must be set before events are processed, or a
        // waiting close could get through just before the agent starts.
        m_busy = true;
        QCoreApplication::processEvents();
        Launch(TLaunchKind::AutoWizard, agent, mission);
        // Refusing to close does not stop a parent from destroying the wizard, so even m_busy may
        // be gone here.
        if (!self)
            return false;
        m_busy = false;
        if (!FileExists(mission)) {
            // The mission was listed before the launch; without a file it must not reach the
            // schedule.
            m_missions.removeAll(mission);
            // With a single agent NextBtnClick's own warning tells the user, and a second message
            // would repeat it.
            if (several)
                MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
                           tr("No Mission was saved for this Agent.\r\nIt was removed from the "
                              "automation's Agents list."),
                           this);
        }
    }
    return !m_missions.isEmpty();
}

bool TAutoWizForm::CreateSchedule()
{
    m_schedule = FreeItemName(TVRegistry().Schedules(), m_automationName, QStringLiteral(".ags"));
    try {
        TSchedule schedule;
        schedule.Clear();
        schedule.SetFileName(m_schedule);
        // The time counts in days, so 1.0 / (24 * 60) is one minute: a next whole minute of 10:16
        // gives a start of 10:15.
        schedule.SetStartTime(NextWholeMinute(Now()) - 1.0 / (24 * 60));
        for (const QString &mission : std::as_const(m_missions))
            schedule.AddAgent(mission);
        schedule.SaveToFile();
    } catch (const Exception &) {
        // Told below: the file is not there.
    }
    if (!FileExists(m_schedule)) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                   tr("No schedule was saved. This automation will not occur."), this);
        // Forgets the name, so that nothing later takes it for a schedule made.
        m_schedule.clear();
        return false;
    }
    return true;
}

// The editor is opened through the program's commands, which bring an editor of the file
// forward or make one; the wizard waits until that editor's window has gone.
void TAutoWizForm::WaitForEditor()
{
    // Guarded, so it turns null when the editor's window is destroyed, which ends the wait.
    QPointer<QObject> editor;
    {
        TBusyCursor busy;
        m_commands.EditSched(m_schedule);
    }
    QMdiArea *area = nullptr;
    // Climbs from the wizard to the MDI area around it. Without one no editor can be found, and
    // the method returns at once.
    for (QWidget *w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea *>(w);
    if (area) {
        // Both names are compared in upper case, so a difference in case alone still finds the
        // editor.
        const QString wanted = m_schedule.toUpper();
        for (QMdiSubWindow *window : area->subWindowList()) {
            const auto *sched = dynamic_cast<const ISchedEditor *>(window->widget());
            if (sched && sched->FileName().toUpper() == wanted)
                editor = window;
        }
    }
    if (!editor)
        return;
    m_editorClosed = false;
    m_waitingForEditor = true;
    QPointer<TAutoWizForm> self(this);
    // The handler below writes to this local, so it must be disconnected before the method
    // returns.
    bool quitting = false;
    const auto quit =
        connect(qApp, &QCoreApplication::aboutToQuit, [&quitting] { quitting = true; });
    // Waits until the wizard or editor is destroyed, the editor is hidden, the program quits, or
    // CanClose sets m_editorClosed. Each round sleeps until an event arrives, so the wait does not
    // spin.
    while (self && editor && !quitting) {
        auto *window = qobject_cast<QWidget *>(editor.data());
        if (!window->isVisible() || m_editorClosed)
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    disconnect(quit);
    if (self)
        m_waitingForEditor = false;
}

// Files already gone are passed over. The emptied list leaves CanClose nothing to ask about.
void TAutoWizForm::DeleteMissions()
{
    for (const QString &mission : std::as_const(m_missions)) {
        if (FileExists(mission))
            QFile::remove(mission);
    }
    m_missions.clear();
}

void TAutoWizForm::DeleteSchedule()
{
    if (FileExists(m_schedule))
        QFile::remove(m_schedule);
    m_schedule.clear();
}

bool TAutoWizForm::CanClose()
{
    // An agent is at work, and AssignMissions still needs this object when it returns.
    if (m_busy)
        return false;
    // Closed while the editor is open: the editor keeps the schedule, and the automation stays
    // as made, as after Finish.
    if (m_waitingForEditor) {
        // The first flag ends the loop in WaitForEditor; the second makes the test below accept
        // the close without a question.
        m_editorClosed = true;
        m_finished = true;
    }
    if (m_finished)
        return true;
    // Asks only if a file made here still exists; names without a file do not count.
    const bool any =
        FileExists(m_schedule) || std::any_of(m_missions.begin(), m_missions.end(), FileExists);
    if (!any)
        return true;
    const TMsgAnswer answer =
        MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                   tr("Are you sure that you want to close the Automation Wizard and "
                      "delete this automation?"),
                   this);
    // No and Cancel both keep the wizard open and its files in place.
    if (answer != TMsgAnswer::Yes)
        return false;
    DeleteSchedule();
    DeleteMissions();
    return true;
}

void TAutoWizForm::closeEvent(QCloseEvent *event)
{
    if (!CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Sent after the close is accepted, so a refused close leaves the owner's reference alone.
    emit Closed();
}
