/*
 * Shows the missions or the schedules of one flat folder; the tab passed to the constructor
 * decides the extension, folder, labels and commands. Fill hides extensions and the suspended mark
 * from the captions, so the real file name is kept in a sub-item for the way back to the disk.
 * Opening, setting up and running build full paths from the selection and hand them one by one to
 * the command layer. Renaming changes the disk first, then the item, and for a mission ends with
 * an offer to rewrite the schedules that name its old path.
 */
#include "hq/HQDocumentPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "contracts/ICommands.h"
#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

THQDocumentPage::THQDocumentPage(THQForm &form, TListView *view, TTab tab)
    : THQFolderPage(form, view, tab,
                    tab == THQForm::SchedTab ? TTVImageSet::isSchedules : TTVImageSet::isMissions)
{
}

QString THQDocumentPage::Extension() const
{
    return IsSchedules() ? QStringLiteral("ags") : QStringLiteral("agm");
}

// Read from the settings at each call, so a changed folder is picked up by the next command or
// fill.
QString THQDocumentPage::Folder() const
{
    TTVRegistry &store = TVRegistry();
    return AddBackslash(IsSchedules() ? store.Schedules() : store.Missions());
}

QStringList THQDocumentPage::DropExtensions() const
{
    return {Extension()};
}

void THQDocumentPage::Fill()
{
    TBusyCursor busy(View());
    // Empties the list, holds back its updates and returns the file names that were selected.
    // FinishFill must follow on every path, as it sorts, selects those names again and releases
    // the updates.
    const QStringList selected = BeginFill();
    QString folder = Folder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The dot belongs to the test: "Backup.AGM" is listed as a mission, "notesagm" is not.
    const QString extension = QLatin1Char('.') + Extension();
    const TFillTexts texts;
    for (const TFolderEntry &entry : FolderEntries(folder)) {
        if (entry.isDir || !entry.name.endsWith(extension, Qt::CaseInsensitive))
            continue;
        QString caption = WithoutExtension(entry.name);
        // A schedule named with a leading "&" is suspended: shown dimmed, without the "&".
        const bool suspended = IsSchedules() && caption.startsWith(QLatin1Char('&'));
        // For "&Nightly.ags" the caption becomes "Nightly", while the file name sub-item keeps the
        // "&" that Edited looks for.
        if (suspended)
            caption.remove(0, 1);
        // Sizes above 2147483647 bytes are cut to that value, for the text as well as for sorting.
        const qint32 size = ClampedSize(entry.size);
        TListItem *item = AddFileItem(texts, caption, m_images->AddFileImage(folder + entry.name),
                                      entry, SizeText(size), size, TAgentKind::None);
        if (suspended)
            item->setCut(true);
    }
    FinishFill(selected);
}

void THQDocumentPage::ShowTabCommands()
{
    QAction *command = m_ui.AssignMission1;
    if (IsSchedules()) {
        m_ui.StartBtn->setText(QCoreApplication::translate("HQForm", "De&tails"));
        command->setText(QCoreApplication::translate("HQForm", "Run &Now"));
        command->setStatusTip(
            QCoreApplication::translate("HQForm", "Run the selected schedules immediately"));
    } else {
        m_ui.StartBtn->setText(QCoreApplication::translate("HQForm", "&Open"));
        command->setText(QCoreApplication::translate("HQForm", "Run as &Scheduled"));
        command->setStatusTip(
            QCoreApplication::translate("HQForm", "Run the selected missions as scheduled"));
    }
    command->setEnabled(m_view->selectedCount() > 0);
}

void THQDocumentPage::ShowSelectionCommands()
{
    THQFolderPage::ShowSelectionCommands();
    // Run Now and Run as Scheduled act on the selection: with none they lead nowhere.
    m_ui.AssignMission1->setEnabled(m_view->selectedCount() > 0);
}

void THQDocumentPage::Open()
{
    // Names and folder are fixed before the first start, so a list rebuilt meanwhile does not
    // change what is opened.
    const QList<TSelected> selected = Selection(m_view);
    const QString folder = Folder();
    // The connection is confirmed before each mission. A refusal ends the loop, but missions
    // already started are not taken back.
    for (const TSelected &item : selected) {
        // Missions start their agent, which may need a connection; a schedule shows its details.
        if (!IsSchedules() && !m_form.ConfirmConnection())
            return;
        if (ICommands *commands = m_form.Commands()) {
            if (IsSchedules())
                commands->StartSched(folder + item.fileName);
            else
                commands->StartAgent(folder + item.fileName);
        }
    }
}

void THQDocumentPage::Modify()
{
    CommandOnSelection(&ICommands::EditSched, &ICommands::SetupAgent);
}

void THQDocumentPage::TabCommand()
{
    CommandOnSelection(&ICommands::RunSched, &ICommands::RunMission);
}

void THQDocumentPage::CommandOnSelection(TCommand schedules, TCommand missions)
{
    ICommands *commands = m_form.Commands();
    if (!commands)
        return;
    // Callers pass one command for each kind of document: TabCommand on the Schedules tab calls
    // RunSched once per selected file, on the Missions tab RunMission.
    const TCommand command = IsSchedules() ? schedules : missions;
    const QString folder = Folder();
    for (const TSelected &item : Selection(m_view))
        (commands->*command)(folder + item.fileName);
}

bool THQDocumentPage::Edited(TListItem *item, const QString &text)
{
    if (text.isEmpty())
        return false;
    const QString folder = Folder();
    // Taken from the sub-item because the caption lacks the extension and the "&".
    const QString oldName = item->subItem(kFileNameSubItem);
    // A suspended schedule stays suspended under its new name.
    const QString stem = IsSchedules() && oldName.startsWith(QLatin1Char('&')) ? u'&' + text : text;
    // Typing "Weekly" over the suspended "&Nightly.ags" gives "&Weekly.ags".
    const QString newName = stem + u'.' + Extension();
    // Fails when the target exists or the typed text leads into another folder; the item then
    // keeps its old file name.
    if (!RenameOnDisk(folder + oldName, folder + newName))
        return false;
    // Set before the offer below, whose question runs the event loop and may see the list rebuilt.
    // The item is not touched after that.
    item->setSubItem(kFileNameSubItem, newName);
    if (!IsSchedules())
        OfferScheduleUpdate(folder + oldName, folder + newName);
    return true;
}

namespace {

// The missions and agents of a schedule, in its order.
QStringList AgentsOf(const TSchedule &schedule)
{
    QStringList agents;
    // Agents are numbered from 1, and the first empty path marks the end.
    for (int n = 1;; ++n) {
        const QString path = schedule.GetAgent(n);
        if (path.isEmpty())
            break;
        agents.append(path);
    }
    return agents;
}

} // namespace

void THQDocumentPage::OfferScheduleUpdate(const QString &oldPath, const QString &newPath)
{
    // A schedule names its missions by path: renamed, the mission would no longer be found.
    const QString schedules = TVRegistry().Schedules();
    QStringList users;
    // The pattern also finds suspended schedules, since "&" is simply part of their name.
    const QStringList files = QDir(schedules).entryList({QStringLiteral("*.ags")}, QDir::Files);
    for (const QString &file : files) {
        // A new object for each file, so nothing carries over from the one before.
        TSchedule schedule;
        try {
            schedule.LoadFromFile(schedules + file);
        } catch (const Exception &) {
            continue; // a schedule that cannot be read is not changed either
        }
        if (AgentsOf(schedule).contains(oldPath, Qt::CaseInsensitive))
            users.append(schedules + file);
    }
    if (users.isEmpty())
        return;
    const QString question = QCoreApplication::translate(
        "THQDocumentPage", "%n schedule(s) use this mission. Update them?", nullptr,
        int(users.size()));
    if (MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNo, question, m_view) != TMsgAnswer::Yes)
        return;
    QStringList failed;
    for (const QString &file : std::as_const(users)) {
        try {
            TSchedule schedule;
            // Loaded again rather than kept from the scan, because the file may have changed while
            // the question stood open.
            schedule.LoadFromFile(file);
            // SaveToFile takes no path, so the target is set here.
            schedule.SetFileName(file);
            const QStringList agents = AgentsOf(schedule);
            // The paths were copied out first, as this clears them. Adding them back in order
            // keeps the sequence: A, old, B becomes A, new, B, and a mission listed twice is
            // replaced in both places.
            schedule.SetAgents(QString());
            for (const QString &agent : agents)
                schedule.AddAgent(agent.compare(oldPath, Qt::CaseInsensitive) == 0 ? newPath
                                                                                   : agent);
            schedule.SaveToFile(); // whole, through a temporary file
        } catch (const Exception &e) {
            // One failure does not stop the remaining schedules; the messages are gathered and
            // shown together at the end.
            failed.append(e.Message());
        }
    }
    if (!failed.isEmpty())
        MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                   QCoreApplication::translate("THQDocumentPage",
                                               "Some schedules could not be updated:\r\n%1")
                       .arg(failed.join(QStringLiteral("\r\n"))),
                   m_view);
}
