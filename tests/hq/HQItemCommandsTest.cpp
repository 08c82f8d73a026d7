// Headquarters' item commands through its widgets: open, modify, the per-tab command and new on
// each file tab, delete into the Trash, renaming in place, dragging agents into folders, files
// dropped from a file manager, the popup menu and the folder openers. The command layer is a
// recording one; every question is answered by the scripted prompts.

#include "HQFixture.h"
#include "RecordingCommands.h"
#include "RunProgram.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "hq/HQAgentPage.h"
#include "hq/HQForm.h"
#include "schedules/Schedule.h"
#include "ui/FilesDialogs.h"
#include "ui/ListView.h"
#include "ui/ListViewParts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>

using hqtest::captions;
using hqtest::dropFiles;
using hqtest::HQFixture;
using hqtest::RecordingCommands;
using hqtest::renameSelected;
using hqtest::selectedCaptions;
using testsupport::ScriptedPrompts;

namespace {

// The folder watch's quiet time in the tests that wait for it.
constexpr int kNotifyDelay = 200;

// Looks the component up by its object name and its type. A missing one ends the whole program
// through qFatal, so callers use the result without a null check, and a renamed component shows up
// by name instead of as a crash.
template<class T> T *part(QObject &form, const QString &name)
{
    // findChild searches the form's children recursively, so a component is found however deeply
    // its tab page or panel nests it.
    T *found = form.findChild<T *>(name);
    if (!found)
        qFatal("no component %s", qPrintable(name));
    return found;
}

// Compares captions as the list shows them, so an agent file is asked for without its extension:
// "tool", not "tool.exe". Answers the first match in list order, or nullptr when there is none.
TListItem *itemNamed(const TListView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption)
            return view->item(i);
    }
    return nullptr;
}

// Selects exactly these items, as one user action; "*" selects all.
void select(TListView *view, const QStringList &items)
{
    view->beginUpdate();
    view->clearSelection();
    for (int i = 0; i < view->count(); ++i) {
        TListItem *item = view->item(i);
        // The "*" counts as a wildcard when it is the sole entry; in a longer list it is compared
        // as a caption like the rest. Captions with no matching item are passed over silently.
        if (items == QStringList{QStringLiteral("*")} || items.contains(item->caption()))
            item->setSelected(true);
    }
    // The focus follows the first selected item in list order, as it would after a user's click.
    // With an empty selection the focus stays where it was.
    if (TListItem *first = view->selectedItem())
        view->setFocusedItem(first);
    view->endUpdate();
}

// The item's index is its row in the model. visualRect answers in viewport coordinates, which is
// what the drag events need, since they are sent to the viewport.
QPoint centreOf(TListView *view, const TListItem *item)
{
    return view->currentView()->visualRect(view->model()->index(item->index(), 0)).center();
}

// The key goes to the item view inside the TListView, not to the TListView itself, and that view
// gets the focus first.
void pressKey(TListView *view, Qt::Key key)
{
    view->currentView()->setFocus();
    QTest::keyClick(view->currentView(), key);
}

// Clicks the button or triggers the menu item of that name, as the user would: a menu item is
// brought up to date by opening its menu first.
void use(QWidget &form, const QString &name)
{
    // A button of that name wins over an action. A disabled one fails the test here, before the
    // click that Qt would ignore without a word.
    if (auto *button = form.findChild<QAbstractButton *>(name)) {
        QVERIFY2(button->isEnabled(), qPrintable(name));
        button->click();
        return;
    }
    auto *action = part<QAction>(form, name);
    // The signal is emitted without showing the menu, which is enough to run the handlers that
    // enable and caption its items. It must come before the isEnabled check below, or the check
    // would see the state left by an earlier selection.
    if (auto *items = form.findChild<QMenu *>(QStringLiteral("Items1")))
        emit items->aboutToShow();
    QVERIFY2(action->isEnabled(), qPrintable(name));
    action->trigger();
}

// Every item in the Trash by the path it came from, with its place in the Trash.
QMap<QString, QString> trashedItems()
{
    // The home Trash of a freedesktop desktop: "info" holds one .trashinfo file for each trashed
    // item, and "files" holds the item itself under the same base name.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/";
    QMap<QString, QString> items;
    for (const QString &info : QDir(trash + "info").entryList({"*.trashinfo"})) {
        QSettings entry(trash + "info/" + info, QSettings::IniFormat);
        // A .trashinfo file is an INI file whose group "Trash Info" keeps the original path
        // percent-encoded, so a space is stored as %20 and has to be decoded before paths can be
        // compared.
        const QString path = QUrl::fromPercentEncoding(
            entry.value(QStringLiteral("Trash Info/Path")).toString().toUtf8());
        // Dropping the suffix gives the name in "files": "a.agp.trashinfo" stands for
        // "files/a.agp". This can differ from the original name when the Trash already held one
        // like it, so the map carries both paths.
        items.insert(path, trash + "files/" + info.chopped(int(strlen(".trashinfo"))));
    }
    return items;
}

// One drag of list items from `source` onto the view over `target` (nullptr: empty space),
// refused from the start when the source's start handler said so. Answers whether the drop was
// taken.
bool dragItems(TListView *source, bool refused, TListView *view, const TListItem *target)
{
    // The mime object lives on this stack frame. That is long enough, because sendEvent delivers
    // each of the three events before it returns.
    listview_detail::ItemsMime mime(source, refused);
    QWidget *viewport = view->currentView()->viewport();
    // Empty space is taken to be the point 4 pixels in from the bottom right corner of the
    // viewport, so the tests that use it must list few enough items to leave that corner free.
    const QPoint pos =
        target ? centreOf(view, target) : viewport->rect().bottomRight() - QPoint(4, 4);
    // Enter, move and drop are sent in the order a real drag has. The drop is sent even when the
    // first two were refused, so a view that should refuse has to do so at the drop as well.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// The answer is used as a prefix, as in folder + name, so these paths have to end in a slash. Any
// tab other than Agents and Missions gets the schedules folder.
QString folderOf(HQFixture &fx, THQForm::TTab tab)
{
    return tab == THQForm::AgentTab     ? fx.agents()
           : tab == THQForm::MissionTab ? fx.missions()
                                        : fx.schedules();
}

// Writes the files and folders (names ending in "/") of a table row into a folder; agents are
// small scripts, as agent programs here are.
void makeItems(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        // A trailing slash makes an empty folder and nothing else; the name is not opened as a
        // file.
        if (name.endsWith(u'/')) {
            HQFixture::makeFolder(folder + name);
            continue;
        }
        // Creates the folders above the file first, so "Sub/a.agp" works without a "Sub/" entry
        // before it.
        HQFixture::makeFolder(QFileInfo(folder + name).absolutePath());
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        // The permission is added to those the file already has, so it stays readable and writable
        // for the later steps of a test.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
}

// Turns a menu caption into its plain text: "De&tails" becomes "Details". The first "&" alone is
// removed, and a text without one comes back unchanged.
QString WithoutAmpersand(QString text)
{
    const int amp = text.indexOf(u'&');
    return amp < 0 ? text : text.remove(amp, 1);
}

} // namespace

// Folders handed to the desktop's opener, caught before they reach it.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
    // While this object lives, QDesktopServices::openUrl calls open() for file URLs instead of
    // starting a file manager. The handler is named by a string, which is why open() has to be
    // invokable through the meta-object.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The registration is global to the program and holds a pointer to this object, so it has to
    // end with the object, or a later test could call into a destroyed one.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void open(const QUrl &url) { opened << url; }
};

// Runs the real THQForm on real files in a fixture's folders and checks three outcomes: the calls
// the command layer recorded, the files on disk and what the list shows. Most tests are a pair,
// where the _data function fills a table and the test of the same name runs once per row. init()
// and cleanup() surround each row, so no row sees the files, form or calls of another. A test
// writes its files first, then calls shownForm(), picks a tab, selects items and triggers a
// command.
class HQItemCommandsTest final : public QObject
{
    Q_OBJECT

private:
    // The form holds a raw pointer to the commands and works on the fixture's folders. Declared in
    // this order, the members are destroyed with the form first, even if cleanup() does not run.
    std::unique_ptr<HQFixture> m_fx;
    std::unique_ptr<RecordingCommands> m_commands;
    std::unique_ptr<THQForm> m_form;

    // Creates the form on demand and not in init(), so that a test can put its files in place
    // beforehand and find them in the first listing. The helpers below that use m_form may be
    // called only after it.
    THQForm &shownForm()
    {
        THQServices services;
        services.commands = m_commands.get();
        m_form = std::make_unique<THQForm>(services);
        // A set size keeps the geometry that the drag and popup tests compute their positions from
        // independent of the form's default size.
        m_form->resize(720, 440);
        m_form->show();
        // A window that is not exposed in time gives a warning but no failure, since many checks
        // do not depend on it being visible on screen.
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qWarning("form not exposed");
        return *m_form;
    }

    TListView *view(const char *name) { return part<TListView>(*m_form, name); }

    // The tab's enum value doubles as its page index in PageControl, so the two orders must stay
    // the same. The check afterwards makes sure that the form itself took the change.
    void showTab(THQForm::TTab tab)
    {
        part<QTabWidget>(*m_form, "PageControl")->setCurrentIndex(int(tab));
        QCOMPARE(m_form->CurrentTab(), tab);
    }

    // Agent files before folders: the Name order reversed.
    void filesFirst() { use(*m_form, QStringLiteral("byName1")); }

    // Enters the folder as a user would, by selecting it and pressing Enter. It works from the top
    // of the Agents tab: the folder expected afterwards is the agents folder plus this one name
    // and a slash.
    void openSubfolder(const QString &name)
    {
        TListView *agents = view("AgentView");
        select(agents, {name});
        pressKey(agents, Qt::Key_Return);
        QCOMPARE(m_form->CurrentFolder(), m_fx->agents() + name + u'/');
    }

    // Table rows are built before the paths of their fixture can be used, so they write %F for the
    // folder. With the folder /x/Agents/, "StartAgent(%Ftool.exe)" becomes
    // "StartAgent(/x/Agents/tool.exe)".
    QStringList expandCalls(const QStringList &calls, const QString &folder) const
    {
        QStringList expanded;
        for (const QString &call : calls)
            expanded << QString(call).replace(QStringLiteral("%F"), folder);
        return expanded;
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<HQFixture>();
        // No connection is asked for before opening items.
        m_fx->store().SetDirectConnection(true);
        m_commands = std::make_unique<RecordingCommands>();
    }
    // Takes things down in the reverse order of init(): the form goes while the commands it points
    // to and the folders it shows still exist.
    void cleanup()
    {
        m_form.reset();
        m_commands.reset();
        m_fx.reset();
    }

    // Each row names a selection, a command and the exact calls that must come out of it. The
    // calls are expected in list order, not in the order the captions are given in the row.
    void commandsOnTheSelection_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QStringList>("items");    // in the tab's folder; "x/" is a folder
        QTest::addColumn<bool>("filesFirst");      // Name order reversed
        QTest::addColumn<QStringList>("selected"); // captions, or "*"
        QTest::addColumn<QString>("command");      // a button, menu item or key
        QTest::addColumn<QStringList>("calls");    // %F: the tab's folder
        QTest::addColumn<int>("depthAfter");

        // One item of each kind the agent commands tell apart: an agent that can be edited, a
        // plain program, a setup program and a folder.
        const QStringList agents{"Mail Check.agp", "tool.exe", "setup.agd", "Tools/"};
        // Selected as Mail Check, tool, setup but called as Mail Check, setup, tool, which is the
        // Name order of the list.
        QTest::newRow("agents: open the agent files")
            << THQForm::AgentTab << agents << false << QStringList{"Mail Check", "tool", "setup"}
            << "StartBtn"
            << QStringList{"StartAgent(%FMail Check.agp)", "StartAgent(%Fsetup.agd)",
                           "StartAgent(%Ftool.exe)"}
            << 0;
        QTest::newRow("agents: Enter opens the same way")
            << THQForm::AgentTab << agents << false << QStringList{"tool"} << "Key_Return"
            << QStringList{"StartAgent(%Ftool.exe)"} << 0;
        // Folders come before files in the normal Name order, so Tools is handled first. Entering
        // it replaces the list, and the remaining selected files must not be started: no calls,
        // and a depth of 1.
        QTest::newRow("agents: a folder first navigates and opens nothing")
            << THQForm::AgentTab << agents << false << QStringList{"*"} << "StartBtn"
            << QStringList{} << 1;
        // The same selection with the order reversed: tool, setup and Mail Check are started in
        // that order, and Tools, now last, is entered afterwards.
        QTest::newRow("agents: files first are opened, then the folder is entered")
            << THQForm::AgentTab << agents << true << QStringList{"*"} << "Start1"
            << QStringList{"StartAgent(%Ftool.exe)", "StartAgent(%Fsetup.agd)",
                           "StartAgent(%FMail Check.agp)"}
            << 1;
        QTest::newRow("agents: modify edits the .agp files only")
            << THQForm::AgentTab << agents << false << QStringList{"Mail Check", "tool", "setup"}
            << "ModifyBtn" << QStringList{"EditAgent(%FMail Check.agp)"} << 0;
        // setup.agd and Tools are in the selection but bring no call, and the depth of 0 shows
        // that the folder was not entered either.
        QTest::newRow("agents: assign mission skips setup programs and folders")
            << THQForm::AgentTab << agents << true << QStringList{"*"} << "AssignMission1"
            << QStringList{"SetupAgent(%Ftool.exe)", "SetupAgent(%FMail Check.agp)"} << 0;
        QTest::newRow("agents: new") << THQForm::AgentTab << agents << false << QStringList{}
                                     << "NewBtn" << QStringList{"NewAgent"} << 0;
        // NewBtn2 leads to the general New, whereas NewBtn creates the current tab's own kind, as
        // the row above and its counterparts on the other tabs show.
        QTest::newRow("toolbar new asks for the kind of item")
            << THQForm::AgentTab << agents << false << QStringList{} << "NewBtn2"
            << QStringList{"New"} << 0;

        // Written with Morning first, while the rows expect Evening first, so a list in creation
        // order would fail.
        const QStringList missions{"Morning.agm", "Evening.agm"};
        QTest::newRow("missions: open")
            << THQForm::MissionTab << missions << false << QStringList{"*"} << "StartBtn"
            << QStringList{"StartAgent(%FEvening.agm)", "StartAgent(%FMorning.agm)"} << 0;
        // Modify on a mission gives SetupAgent, the call that AssignMission1 gives for an agent,
        // and not EditAgent.
        QTest::newRow("missions: modify sets them up")
            << THQForm::MissionTab << missions << false << QStringList{"Morning"} << "ModifyBtn"
            << QStringList{"SetupAgent(%FMorning.agm)"} << 0;
        // AssignMission1 is one menu item whose command depends on the tab: SetupAgent for agents,
        // RunMission here and RunSched for schedules.
        QTest::newRow("missions: run as scheduled")
            << THQForm::MissionTab << missions << false << QStringList{"*"} << "AssignMission1"
            << QStringList{"RunMission(%FEvening.agm)", "RunMission(%FMorning.agm)"} << 0;
        QTest::newRow("missions: new") << THQForm::MissionTab << missions << false << QStringList{}
                                       << "NewBtn" << QStringList{"NewMission"} << 0;

        // A suspended schedule is passed on under its file name, "&" included.
        const QStringList schedules{"&Daily.ags", "Weekly.ags"};
        QTest::newRow("schedules: details")
            << THQForm::SchedTab << schedules << false << QStringList{"*"} << "StartBtn"
            << QStringList{"StartSched(%F&Daily.ags)", "StartSched(%FWeekly.ags)"} << 0;
        // The item is selected by its caption "Daily", while the call must carry the file name
        // "&Daily.ags".
        QTest::newRow("schedules: modify edits them")
            << THQForm::SchedTab << schedules << false << QStringList{"Daily"} << "Modify1"
            << QStringList{"EditSched(%F&Daily.ags)"} << 0;
        QTest::newRow("schedules: run now")
            << THQForm::SchedTab << schedules << false << QStringList{"Weekly"} << "AssignMission1"
            << QStringList{"RunSched(%FWeekly.ags)"} << 0;
        QTest::newRow("schedules: new") << THQForm::SchedTab << schedules << false << QStringList{}
                                        << "NewBtn" << QStringList{"NewSched"} << 0;
    }
    void commandsOnTheSelection()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QStringList, items);
        QFETCH(bool, filesFirst);
        QFETCH(QStringList, selected);
        QFETCH(QString, command);
        QFETCH(QStringList, calls);
        QFETCH(int, depthAfter);
        const QString folder = folderOf(*m_fx, tab);
        // The files exist before the form does, so the first listing shows them and the test need
        // not wait for the folder watch.
        makeItems(folder, items);
        // Nothing is expected of it here: these commands have to work without asking a question.
        ScriptedPrompts prompts;
        THQForm &form = shownForm();
        // The form opens on the Agents tab, so rows for that tab skip the switch and also test the
        // form in its starting state.
        if (tab != THQForm::AgentTab)
            showTab(tab);
        // The local bool hides the method of the same name, hence the this->.
        if (filesFirst)
            this->filesFirst();
        // Fetched after the tab change, since CurrentView() answers the list of the current tab.
        TListView *list = form.CurrentView();
        select(list, selected);
        if (command == QLatin1String("Key_Return"))
            pressKey(list, Qt::Key_Return);
        else
            use(form, command);
        // Compares whole lists, so an extra call, a missing one or a different order fails as well
        // as a wrong path.
        QCOMPARE(m_commands->calls, expandCalls(calls, folder));
        QCOMPARE(form.FolderDepth(), depthAfter);
        QVERIFY(prompts.AllAnswered());
    }

    // These components pass straight on to the command layer, so a row needs nothing but the
    // component's name and the one call it makes.
    void forwardedMenuItemsAndButtons_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("call");
        const std::pair<const char *, const char *> rows[] = {
            {"Mission1", "NewMission"},
            {"Schedule1", "NewSched"},
            {"Connection1", "NewDialUp"},
            {"ApplicationShortcut1", "NewApp"},
            {"Automation1", "NewAutomation"},
            {"Open1", "Open"},
            {"Exit1", "Quit"},
            {"About1", "About"},
            {"OpenBtn", "Open"},
            {"SpeedButton1", "NewAutomation"},
            {"SchedMgrBtn", "ShowScheduleManager"},
            {"AddrCenterBtn", "ShowAddressCenter"},
            {"ConnMgrBtn", "ShowConnectionManager"}};
        // The component's name also serves as the row's name, which is why the names in the table
        // must be unique to tell failures apart.
        for (const auto &[component, call] : rows)
            QTest::newRow(component) << QString::fromLatin1(component) << QString::fromLatin1(call);
    }
    void forwardedMenuItemsAndButtons()
    {
        QFETCH(QString, component);
        QFETCH(QString, call);
        THQForm &form = shownForm();
        // The File, New items create their kind whatever the tab.
        showTab(THQForm::SchedTab);
        use(form, component);
        // Exactly one call: a button wired up twice would record two and fail here.
        QCOMPARE(m_commands->calls, QStringList{call});
    }

    // The flags belong to Modify, Delete, Rename and the per-tab command, in that order. An empty
    // caption stands for a disabled Open, whose text is then not checked.
    void availabilityFollowsTheSelection_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("openCaption"); // empty: Open disabled
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("remove"); // Delete
        QTest::addColumn<bool>("rename");
        QTest::addColumn<bool>("perTab");
        const THQForm::TTab agents = THQForm::AgentTab;
        QTest::newRow("nothing") << agents << QStringList{} << "" << false << false << false
                                 << false;
        QTest::newRow("an .agp") << agents << QStringList{"Mail Check"} << "&Open" << true << true
                                 << true << true;
        QTest::newRow("an .exe") << agents << QStringList{"tool"} << "&Open" << false << true
                                 << true << true;
        // The caption of Open changes for a setup program, and the per-tab command is off, in line
        // with Assign Mission skipping such files.
        QTest::newRow("a setup program installs")
            << agents << QStringList{"setup"} << "I&nstall" << false << true << true << false;
        QTest::newRow("a folder") << agents << QStringList{"Tools"} << "&Open" << false << true
                                  << true << false;
        // The parent entry can be opened but not changed, deleted or renamed, since it is a way up
        // and not an item of this folder.
        QTest::newRow("the parent folder") << agents << QStringList{THQForm::UpOneLevelCaption()}
                                           << "&Open" << false << false << false << false;
        QTest::newRow("one mission") << THQForm::MissionTab << QStringList{"Morning"} << "&Open"
                                     << true << true << true << true;
        // With two items selected Rename is off, while the commands that can work through a list
        // stay on.
        QTest::newRow("two schedules")
            << THQForm::SchedTab << QStringList{"*"} << "De&tails" << true << true << false << true;
        // Run Now and Run as Scheduled have nothing to run.
        QTest::newRow("no schedule")
            << THQForm::SchedTab << QStringList{} << "" << false << false << false << false;
        QTest::newRow("no mission")
            << THQForm::MissionTab << QStringList{} << "" << false << false << false << false;
    }
    void availabilityFollowsTheSelection()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QStringList, selected);
        QFETCH(QString, openCaption);
        QFETCH(bool, modify);
        QFETCH(bool, remove);
        QFETCH(bool, rename);
        QFETCH(bool, perTab);
        // The agents are placed one level down because the parent folder entry, which one of the
        // rows selects, is listed inside a subfolder.
        makeItems(m_fx->agents(),
                  {"Sub/Mail Check.agp", "Sub/tool.exe", "Sub/setup.agd", "Sub/Tools/"});
        makeItems(m_fx->missions(), {"Morning.agm", "Evening.agm"});
        makeItems(m_fx->schedules(), {"Daily.ags", "Weekly.ags"});
        THQForm &form = shownForm();
        openSubfolder(QStringLiteral("Sub"));
        if (tab != THQForm::AgentTab)
            showTab(tab);
        select(form.CurrentView(), selected);
        // Brings the menu items up to date the way opening the menu does. The buttons have no such
        // moment and must already follow the selection.
        emit part<QMenu>(form, "Items1")->aboutToShow();

        auto *open = part<QAbstractButton>(form, "StartBtn");
        QCOMPARE(open->isEnabled(), !openCaption.isEmpty());
        if (!openCaption.isEmpty()) {
            QCOMPARE(open->text(), openCaption);
            QCOMPARE(part<QAction>(form, "Start1")->text(), openCaption);
        }
        // Button and menu item are two ways to the same command, so their states have to agree,
        // here and for Modify and Delete below.
        QCOMPARE(part<QAction>(form, "Start1")->isEnabled(), open->isEnabled());
        QCOMPARE(part<QAbstractButton>(form, "ModifyBtn")->isEnabled(), modify);
        QCOMPARE(part<QAction>(form, "Modify1")->isEnabled(), modify);
        QCOMPARE(part<QAction>(form, "Delete1")->isEnabled(), remove);
        QCOMPARE(part<QAbstractButton>(form, "DeleteBtn")->isEnabled(), remove);
        QCOMPARE(part<QAction>(form, "Rename1")->isEnabled(), rename);
        QCOMPARE(part<QAction>(form, "AssignMission1")->isEnabled(), perTab);
    }

    void deleteMovesToTheTrash_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("subfolder"); // Agents: the folder to enter first
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("trashed"); // relative to the tab's folder
        QTest::addColumn<QStringList>("listedAfter");

        // Files first, so that Select All leaves an agent file as the first selected item.
        QTest::newRow("select all one level down keeps the parent")
            << THQForm::AgentTab << QStringList{"Sub/a.agp", "Sub/Inner/", "Sub/b.exe"} << "Sub"
            << QStringList{"*"} << "Key_Delete"
            << "Are you sure you want to move these 3 items to the Trash?" << true
            << QStringList{"Sub/a.agp", "Sub/Inner", "Sub/b.exe"}
            << QStringList{THQForm::UpOneLevelCaption()};
        // A folder has a question of its own that warns about its contents. The table lists just
        // "Old" as trashed, since the folder goes as one entry and not file by file.
        QTest::newRow("a folder goes with its contents")
            << THQForm::AgentTab << QStringList{"Old/inside.agp", "keep.agp"} << ""
            << QStringList{"Old"} << "DeleteBtn"
            << "Are you sure you want to move the folder 'Old' and all its contents to the Trash?"
            << true << QStringList{"Old"} << QStringList{"keep"};
        // The question names the file with its extension, although the list shows plain "Daily".
        QTest::newRow("a mission") << THQForm::MissionTab << QStringList{"Daily.agm", "Weekly.agm"}
                                   << "" << QStringList{"Daily"} << "Delete1"
                                   << "Are you sure you want to move 'Daily.agm' to the Trash?"
                                   << true << QStringList{"Daily.agm"} << QStringList{"Weekly"};
        // After No the item stays in the list and the Trash stays empty. The question shows the
        // "&" of the file name, which the caption leaves out.
        QTest::newRow("a suspended schedule, answered No")
            << THQForm::SchedTab << QStringList{"&Daily.ags"} << "" << QStringList{"Daily"}
            << "Key_Delete"
            << "Are you sure you want to move '&Daily.ags' to the Trash?" << false << QStringList{}
            << QStringList{"Daily"};
    }
    void deleteMovesToTheTrash()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QStringList, items);
        QFETCH(QString, subfolder);
        QFETCH(QStringList, selected);
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(bool, yes);
        QFETCH(QStringList, trashed);
        QFETCH(QStringList, listedAfter);
        const QString folder = folderOf(*m_fx, tab);
        makeItems(folder, items);
        // Taken before the deletion, to compare with what the Trash holds afterwards. Folders
        // cannot be opened as files, so they get no entry and are checked for existence only.
        QMap<QString, QByteArray> contents;
        for (const QString &name : trashed) {
            QFile file(folder + name);
            if (file.open(QIODevice::ReadOnly))
                contents.insert(folder + name, file.readAll());
        }
        THQForm &form = shownForm();
        if (tab != THQForm::AgentTab)
            showTab(tab);
        // The sort order is changed after entering the folder, so that the reversed order applies
        // to the list the selection is made in.
        if (!subfolder.isEmpty()) {
            openSubfolder(subfolder);
            filesFirst();
        }
        TListView *list = form.CurrentView();
        // Goes through the menu command and not the select() helper, so the row also covers what
        // Select All does about the parent entry. The question must count 3 items, the parent not
        // among them.
        if (selected == QStringList{QStringLiteral("*")})
            use(form, QStringLiteral("SelectAll1"));
        else
            select(list, selected);

        ScriptedPrompts prompts;
        // The answer has to be in place before the command starts, because the question comes up
        // and is answered while the command is still running.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo, question,
                       yes ? TMsgAnswer::Yes : TMsgAnswer::No);
        if (command == QLatin1String("Key_Delete"))
            pressKey(list, Qt::Key_Delete);
        else
            use(form, command);
        QVERIFY(prompts.AllAnswered());

        // Compared at once, without waiting: the form has to refresh the list as part of the
        // command.
        QCOMPARE(captions(list), listedAfter);
        const QMap<QString, QString> trash = trashedItems();
        // Equal sizes plus the lookups below mean that exactly the expected items were trashed.
        // For the row answered No both are 0.
        QCOMPARE(trash.size(), trashed.size());
        for (const QString &name : trashed) {
            // The Trash records a plain absolute path, so the expected one is brought to the same
            // form before the lookup.
            const QString original = QDir::cleanPath(folder + name);
            QVERIFY2(!QFileInfo::exists(original), qPrintable(original));
            // Restorable: the Trash knows where it came from and holds it whole.
            QVERIFY2(trash.contains(original), qPrintable(original));
            QVERIFY(QFileInfo::exists(trash.value(original)));
            if (contents.contains(original)) {
                QFile file(trash.value(original));
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), contents.value(original));
            }
        }
        // Deleting everything inside a folder must leave the folder itself, which the list is
        // still showing.
        if (!subfolder.isEmpty())
            QVERIFY(QFileInfo(folder + subfolder).isDir());
    }

    void deleteDoesNothingOnTheParentFolder()
    {
        // With a.agp in Sub there is something that could be lost if the parent entry were taken
        // for the folder's contents.
        makeItems(m_fx->agents(), {"Sub/a.agp"});
        ScriptedPrompts prompts; // no question may come
        THQForm &form = shownForm();
        openSubfolder(QStringLiteral("Sub"));
        TListView *agents = view("AgentView");
        select(agents, {THQForm::UpOneLevelCaption()});
        pressKey(agents, Qt::Key_Delete);
        form.Delete1Click(); // even when asked directly the parent stays out of the list
        QVERIFY(QFileInfo(m_fx->agents() + "Sub/a.agp").exists());
        QCOMPARE(form.FolderDepth(), 1);
        QVERIFY(trashedItems().isEmpty());
        QVERIFY(prompts.AllAnswered());
    }

    // Each row gives the text typed into the editor, the caption the item ends up with and the
    // full contents of the folder. Where a rename is refused, both must be as before.
    void renameInPlace_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<QStringList>("filesAfter"); // the whole folder afterwards

        QTest::newRow("agent keeps its extension")
            << THQForm::AgentTab << QStringList{"Mail Check.agp"} << "Mail Check"
            << "Mail Watch"
            << "Mail Watch" << QStringList{"Mail Watch.agp"};
        // The extension is added to whatever was typed, so typing "Mail Watch.agp" gives the file
        // "Mail Watch.agp.agp", and the caption is exactly the typed text.
        QTest::newRow("a typed extension is part of the name")
            << THQForm::AgentTab << QStringList{"Mail Check.agp"} << "Mail Check"
            << "Mail Watch.agp"
            << "Mail Watch.agp" << QStringList{"Mail Watch.agp.agp"};
        // "Tool.EXE" is recognised in spite of its case, and the new name gets the extension in
        // lower case: "Gadget.exe".
        QTest::newRow("upper-case extension of its kind")
            << THQForm::AgentTab << QStringList{"Tool.EXE"} << "Tool"
            << "Gadget"
            << "Gadget" << QStringList{"Gadget.exe"};
        QTest::newRow("folder") << THQForm::AgentTab << QStringList{"Old/"} << "Old"
                                << "Archive"
                                << "Archive" << QStringList{"Archive"};
        // b.agp must not be overwritten: both files remain and the caption goes back to "a".
        QTest::newRow("onto an existing name reverts")
            << THQForm::AgentTab << QStringList{"a.agp", "b.agp"} << "a"
            << "b"
            << "a" << QStringList{"a.agp", "b.agp"};
        // Box exists, so a plain file rename to "Box/a.agp" would succeed and move the agent. The
        // row expects it to be refused, with a.agp still in place.
        QTest::newRow("a slash renames, it does not move")
            << THQForm::AgentTab << QStringList{"a.agp", "Box/"} << "a"
            << "Box/a"
            << "a" << QStringList{"Box", "a.agp"};
        // "../Box2" would take the folder out of the agents folder, so the name is refused and Box
        // stays.
        QTest::newRow("a folder is not renamed to its parent")
            << THQForm::AgentTab << QStringList{"Box/inside.agp"} << "Box"
            << "../Box2"
            << "Box" << QStringList{"Box"};
        QTest::newRow("empty text reverts") << THQForm::AgentTab << QStringList{"a.agp"} << "a"
                                            << ""
                                            << "a" << QStringList{"a.agp"};
        QTest::newRow("mission") << THQForm::MissionTab << QStringList{"Daily.agm"} << "Daily"
                                 << "Nightly"
                                 << "Nightly" << QStringList{"Nightly.agm"};
        // The leading "&" of the file name marks the suspended schedule. It is missing from the
        // caption and from the typed text, so the rename has to put it back: "&Weekly.ags".
        QTest::newRow("suspended schedule stays suspended")
            << THQForm::SchedTab << QStringList{"&Daily.ags"} << "Daily"
            << "Weekly"
            << "Weekly" << QStringList{"&Weekly.ags"};
    }
    void renameInPlace()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QStringList, items);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, captionAfter);
        QFETCH(QStringList, filesAfter);
        const QString folder = folderOf(*m_fx, tab);
        makeItems(folder, items);
        THQForm &form = shownForm();
        if (tab != THQForm::AgentTab)
            showTab(tab);
        TListView *list = form.CurrentView();
        select(list, {caption});
        renameSelected(form, list, typed);
        // A failed check inside the helper returns from the helper alone. Stopping here avoids
        // going on with a list in an unknown state.
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(list->selectedItem()->caption(), captionAfter);
        // QDir::Name sorts by case, capitals first, which is why the tables write "Box" before
        // "a.agp".
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 filesAfter);
        // Sub-item 2 holds the file name. It has to follow the rename, not just the caption, or
        // the item would go on naming a file that is gone.
        const QString fileName = list->selectedItem()->subItem(2);
        QVERIFY2(filesAfter.contains(fileName), qPrintable(fileName));
    }

    // A renamed mission would be lost to the schedules that name it: the rename offers to
    // point them at the new name, and does so only when told to.
    void renamingAMissionOffersToUpdateItsSchedules_data()
    {
        // "users" is how many of the three schedules name the mission; "yes" is the answer to the
        // question, and means nothing when there are no users, as no question comes then.
        QTest::addColumn<int>("users");
        QTest::addColumn<bool>("yes");
        QTest::newRow("two schedules, updated") << 2 << true;
        QTest::newRow("one schedule, left") << 1 << false;
        QTest::newRow("none uses it") << 0 << false;
    }
    void renamingAMissionOffersToUpdateItsSchedules()
    {
        QFETCH(int, users);
        QFETCH(bool, yes);
        makeItems(m_fx->missions(), {"Daily.agm", "Other.agm"});
        const QString oldPath = m_fx->missions() + QStringLiteral("Daily.agm");
        const QString newPath = m_fx->missions() + QStringLiteral("Nightly.agm");
        const QString other = m_fx->missions() + QStringLiteral("Other.agm");
        QStringList files;
        // Three schedules are written in every row and the first "users" of them name the mission:
        // with 2, that is S0 and S1. S2 uses only the other mission in all rows.
        for (int i = 0; i < 3; ++i) {
            TSchedule schedule;
            schedule.SetFileName(m_fx->schedules() + QStringLiteral("S%1.ags").arg(i));
            // The other mission goes in first, so the renamed one is second in the schedule. The
            // update has to replace the right entry and keep the order.
            schedule.AddAgent(other);
            if (i < users)
                schedule.AddAgent(oldPath);
            schedule.SaveToFile();
            files.append(schedule.FileName());
        }
        // Kept as raw bytes, to show that a schedule which does not use the mission is not even
        // rewritten.
        const QByteArray untouched = testsupport::fileBytes(files.last());
        ScriptedPrompts prompts;
        // With no users nothing is expected, so a question about zero schedules would be a
        // failure. The wording differs between one schedule and several.
        if (users > 0)
            prompts.Expect(
                TMsgKind::Confirmation, TMsgButtons::YesNo,
                users == 1
                    ? QStringLiteral("1 schedule uses this mission. Update it?")
                    : QStringLiteral("%1 schedules use this mission. Update them?").arg(users),
                yes ? TMsgAnswer::Yes : TMsgAnswer::No);
        THQForm &form = shownForm();
        showTab(THQForm::MissionTab);
        TListView *list = form.CurrentView();
        select(list, {"Daily"});
        renameSelected(form, list, QStringLiteral("Nightly"));
        QVERIFY(prompts.AllAnswered());
        QVERIFY(QFileInfo::exists(newPath));
        // Reads the schedules back from disk. Agents are counted from 1 here: entry 1 is the other
        // mission, and entry 2 is the renamed one, under its new path after Yes and its old path
        // after No.
        for (int i = 0; i < users; ++i) {
            TSchedule schedule;
            schedule.LoadFromFile(files[i]);
            QCOMPARE(schedule.GetAgent(1), other);
            QCOMPARE(schedule.GetAgent(2), yes ? newPath : oldPath);
        }
        QCOMPARE(testsupport::fileBytes(files.last()), untouched);
        QCOMPARE(QDir(m_fx->schedules()).entryList({QStringLiteral("*")}, QDir::Files),
                 (QStringList{"S0.ags", "S1.ags", "S2.ags"})); // no temporary file left
    }

    // Deletes a folder straight after renaming it, without a new listing in between, so the item
    // itself must already know its new name.
    void renamedFolderIsDeletedUnderItsNewName()
    {
        makeItems(m_fx->agents(), {"Old/inside.agp"});
        THQForm &form = shownForm();
        TListView *agents = view("AgentView");
        select(agents, {"Old"});
        // Calls the page's own handler for a finished edit, which does the renaming on disk. As no
        // editor is involved, the caption is then set by hand.
        QVERIFY(
            form.Page(THQForm::AgentTab).Edited(agents->selectedItem(), QStringLiteral("Archive")));
        agents->selectedItem()->setCaption(QStringLiteral("Archive"));

        ScriptedPrompts prompts;
        // The question naming 'Archive' and the path found in the Trash both show that the new
        // name was used and not a remembered old one.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo,
                       "Are you sure you want to move the folder 'Archive' and all its contents "
                       "to the Trash?",
                       TMsgAnswer::Yes);
        pressKey(agents, Qt::Key_Delete);
        QVERIFY(prompts.AllAnswered());
        QVERIFY(trashedItems().contains(m_fx->agents() + "Archive"));
        QVERIFY(captions(agents).isEmpty());
    }

    // "taken" is whether the view accepted the drop, which is not the same as whether files moved:
    // the last row is taken and moves nothing.
    void dragAgentsIntoFolders_data()
    {
        QTest::addColumn<QStringList>("items"); // below the agents folder
        QTest::addColumn<QString>("subfolder"); // entered first
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("target"); // caption; empty: empty space
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("filesAfter"); // every file below the agents folder

        // Dropping on the parent entry moves the agent one level up, from Sub/a.agp to a.agp,
        // while b.agp stays in Sub.
        QTest::newRow("one agent onto the parent folder")
            << QStringList{"Sub/a.agp", "Sub/b.agp"} << "Sub" << QStringList{"a"}
            << THQForm::UpOneLevelCaption() << true << QStringList{"Sub/b.agp", "a.agp"};
        QTest::newRow("two agents into a folder")
            << QStringList{"a.agp", "b.exe", "c.agp", "Box/"} << "" << QStringList{"a", "b"}
            << "Box" << true << QStringList{"Box/a.agp", "Box/b.exe", "c.agp"};
        // One folder among the selected items stops the whole drag, so a.agp does not move either.
        QTest::newRow("a selection with a folder drags nowhere")
            << QStringList{"a.agp", "Box/", "Other/"} << "" << QStringList{"a", "Other"} << "Box"
            << false << QStringList{"a.agp"};
        QTest::newRow("never onto an agent file")
            << QStringList{"a.agp", "b.agp"} << "" << QStringList{"a"} << "b" << false
            << QStringList{"a.agp", "b.agp"};
        QTest::newRow("empty space takes the drop and does nothing")
            << QStringList{"a.agp", "Box/"} << "" << QStringList{"a"} << "" << true
            << QStringList{"a.agp"};
    }
    void dragAgentsIntoFolders()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, subfolder);
        QFETCH(QStringList, selected);
        QFETCH(QString, target);
        QFETCH(bool, taken);
        QFETCH(QStringList, filesAfter);
        makeItems(m_fx->agents(), items);
        ScriptedPrompts prompts;
        THQForm &form = shownForm();
        if (!subfolder.isEmpty())
            openSubfolder(subfolder);
        TListView *agents = view("AgentView");
        select(agents, selected);
        const TListItem *over = target.isEmpty() ? nullptr : itemNamed(agents, target);
        // nullptr means empty space to dragItems(), so a target caption that is not in the list
        // must stop the test here and not turn into a different drop.
        QVERIFY(target.isEmpty() || over);
        // StartDrag() is the page's start handler and looks at the current selection, so the
        // selection is made before. Its answer goes in negated, as dragItems() wants to know
        // whether the drag was refused.
        QCOMPARE(dragItems(agents, !form.AgentPage().StartDrag(), agents, over), taken);

        QStringList files;
        // Lists files at every depth but no folders, so an empty Box does not appear in the
        // expected lists.
        QDirIterator it(m_fx->agents(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(m_fx->agents().size());
        // The iterator gives no fixed order. The sort goes by character code, which puts
        // "Sub/b.agp" before "a.agp".
        files.sort();
        QCOMPARE(files, filesAfter);
        // What was moved is gone from the view; nothing was copied.
        for (const QString &caption : selected) {
            // An item leaves the view only when the drop was taken and had a target; in the other
            // rows it may well still be listed.
            if (taken && !target.isEmpty())
                QVERIFY2(!itemNamed(agents, caption), qPrintable(caption));
        }
        QVERIFY(prompts.AllAnswered());
    }

    // Nothing is refused at the start here, so it is the receiving list that has to notice that
    // the items come from another view.
    void dragFromAnotherViewIsRefused()
    {
        makeItems(m_fx->agents(), {"a.agp", "Box/"});
        makeItems(m_fx->missions(), {"m.agm"});
        THQForm &form = shownForm();
        // An agent is selected in the receiving view, so that a drop wrongly taken as its own
        // would have something to move into Box.
        select(view("AgentView"), {"a"});
        QVERIFY(!dragItems(view("MissionView"), false, view("AgentView"),
                           itemNamed(view("AgentView"), "Box")));
        QVERIFY(QFileInfo::exists(m_fx->agents() + "a.agp"));
        Q_UNUSED(form);
    }

    void filesDroppedFromAFileManager_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QStringList>("dropped"); // in a folder outside the base folder
        QTest::addColumn<QStringList>("filesAfter");
        QTest::newRow("missions take .agm only")
            << THQForm::MissionTab << QStringList{"a.txt", "b.agm"} << QStringList{"b.agm"};
        // "pack.agp/" is a folder with a fitting extension, which must not be enough. "Y.EXE" is
        // taken and keeps its upper case.
        QTest::newRow("agents take .agp, .exe and .agd, any case, but no folders")
            << THQForm::AgentTab << QStringList{"x.agp", "Y.EXE", "z.agd", "notes.txt", "pack.agp/"}
            << QStringList{"Y.EXE", "x.agp", "z.agd"};
        QTest::newRow("schedules take .ags only")
            << THQForm::SchedTab << QStringList{"&s.ags", "m.agm"} << QStringList{"&s.ags"};
    }
    void filesDroppedFromAFileManager()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, filesAfter);
        // Two levels above the agents folder: with /t/Base/Agents/ this is /t/Download/, next to
        // the base folder and so outside all folders the form shows.
        const QString outside = QDir(m_fx->agents() + "../../").absolutePath() + "/Download/";
        makeItems(outside, dropped);
        QStringList paths;
        for (const QString &name : dropped)
            paths << outside + name;
        ScriptedPrompts prompts;
        THQForm &form = shownForm();
        if (tab != THQForm::AgentTab)
            showTab(tab);
        dropFiles(form.CurrentView(), paths);

        const QString folder = folderOf(*m_fx, tab);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 filesAfter);
        // The list must show the new files right after the drop. At the top level there is no
        // parent entry, so the count equals the number of files.
        QCOMPARE(form.CurrentView()->count(), filesAfter.size());
        // Copied, not moved.
        for (const QString &path : paths)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QVERIFY(prompts.AllAnswered());
    }

    void droppedFileMeetingOneOfItsNameAsksFirst_data()
    {
        QTest::addColumn<TMsgAnswer>("answer");
        QTest::addColumn<QByteArray>("contentAfter");
        QTest::newRow("replaced") << TMsgAnswer::Yes << QByteArray("new");
        QTest::newRow("kept") << TMsgAnswer::No << QByteArray("old");
    }
    void droppedFileMeetingOneOfItsNameAsksFirst()
    {
        QFETCH(TMsgAnswer, answer);
        QFETCH(QByteArray, contentAfter);
        const QString outside = QDir(m_fx->agents() + "../../").absolutePath() + "/Download/";
        QDir().mkpath(outside);
        // The file is closed when the lambda returns, so the data is on disk before the next step
        // looks at it.
        const auto write = [](const QString &path, const QByteArray &data) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(data);
        };
        write(outside + "b.agm", "new");
        write(m_fx->missions() + "b.agm", "old");
        THQForm &form = shownForm();
        showTab(THQForm::MissionTab);
        ScriptedPrompts prompts;
        // The question carries the "to all" and Cancel choices even for a single file. Its text
        // comes from the same function the dialogs offer, with the source first and the file to be
        // replaced second.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesYesToAllNoCancel,
                       TFilesDialogs::OverwriteText(outside + "b.agm", m_fx->missions() + "b.agm"),
                       answer);
        dropFiles(form.CurrentView(), {outside + "b.agm"});
        QVERIFY(prompts.AllAnswered());
        QFile file(m_fx->missions() + "b.agm");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contentAfter);
    }

    // The form refreshes the list itself after its own operations. The rows make sure that the
    // folder watch does not cause a second refresh for the same change.
    void ownFileOperationsAreNotReportedBack_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QString>("operation");
        QTest::newRow("delete") << THQForm::MissionTab << "delete";
        QTest::newRow("dropped files") << THQForm::MissionTab << "drop";
        QTest::newRow("drag into a folder") << THQForm::AgentTab << "drag";
    }
    void ownFileOperationsAreNotReportedBack()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QString, operation);
        makeItems(m_fx->agents(), {"a.agp", "Box/"});
        makeItems(m_fx->missions(), {"Daily.agm"});
        const QString outside = QDir(m_fx->agents() + "../../").absolutePath() + "/Download/";
        makeItems(outside, {"b.agm"});
        THQForm &form = shownForm();
        // Shortens the quiet time before the watch is set up, so the waits below can be short.
        form.ChangeNotifier().SetNotifyDelay(kNotifyDelay);
        form.SetupChangeNotifier();
        if (tab != THQForm::AgentTab)
            showTab(tab);
        TListView *list = form.CurrentView();
        // Each rebuilding of the list resets its model, so counting resets counts refreshes.
        QSignalSpy rebuilt(list->model(), &QAbstractItemModel::modelReset);
        // A change made by someone else is reported once the watch is up, which happens on the
        // notifier's own thread.
        QVERIFY(QTest::qWaitFor([&form] { return form.ChangeNotifier().Watching(); }, 5000));
        // A file written behind the form's back, with an extension the tab lists. Seeing it cause
        // a refresh proves that the watch works; without that, the silence checked at the end
        // would prove nothing.
        makeItems(folderOf(*m_fx, tab),
                  {QStringLiteral("probe") + (tab == THQForm::AgentTab ? ".agp" : ".agm")});
        QVERIFY(rebuilt.wait(5000));
        // Drops the refresh caused by the probe, so that the count below covers the operation
        // alone.
        rebuilt.clear();

        ScriptedPrompts prompts;
        if (operation == QLatin1String("delete")) {
            prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo,
                           "Are you sure you want to move 'Daily.agm' to the Trash?",
                           TMsgAnswer::Yes);
            select(list, {"Daily"});
            use(form, QStringLiteral("Delete1"));
        } else if (operation == QLatin1String("drop")) {
            dropFiles(list, {outside + "b.agm"});
        } else {
            select(list, {"a"});
            QVERIFY(dragItems(list, false, list, itemNamed(list, "Box")));
        }
        QVERIFY(prompts.AllAnswered());
        // One refresh, made by the operation itself and already there when it returns.
        QCOMPARE(rebuilt.count(), 1);
        // The folder watch would report the change its delay after it; the window paused it.
        QVERIFY(!rebuilt.wait(kNotifyDelay + 300));
    }

    // The expected captions have no "&": the popup shows the texts of the main menu without their
    // access keys. The Applications tab has no per-tab command, so its popup ends with Modify.
    void popupMenuCopiesTheMainMenu_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QString>("openCaption");
        QTest::addColumn<QString>("perTabCaption"); // empty: none
        QTest::newRow("agents") << THQForm::AgentTab << "Open"
                                << "Assign Mission";
        QTest::newRow("schedules") << THQForm::SchedTab << "Details"
                                   << "Run Now";
        QTest::newRow("applications") << THQForm::AppTab << "Open"
                                      << "";
    }
    void popupMenuCopiesTheMainMenu()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QString, openCaption);
        QFETCH(QString, perTabCaption);
        makeItems(m_fx->agents(), {"a.agp"});
        makeItems(m_fx->schedules(), {"Daily.ags"});
        THQForm &form = shownForm();
        if (tab != THQForm::AgentTab)
            showTab(tab);
        // On a tab without items this selects nothing. That is fine, as the test compares the
        // state of Open with the button and not with a fixed value.
        select(form.CurrentView(), {"*"});

        TListView *list = form.CurrentView();
        QWidget *viewport = list->currentView()->viewport();
        // Sent to the viewport as a right click would be, with the same point given both in local
        // and in screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, viewport->rect().center(),
                                viewport->mapToGlobal(viewport->rect().center()));
        QApplication::sendEvent(viewport, &event);
        auto *popup = part<QMenu>(form, "PopupMenu");
        QTRY_VERIFY(popup->isVisible());

        QStringList texts;
        for (QAction *action : popup->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The whole menu in order, "-" being a separator. The positions used below count from this
        // list: View is 0, Arrange Icons is 2 and the open command is 5.
        QStringList expected{"View",      "-",      "Arrange Icons", "Line up Icons", "-",
                             openCaption, "Delete", "Rename",        "Modify..."};
        if (!perTabCaption.isEmpty())
            expected << "-" << perTabCaption;
        QCOMPARE(texts, expected);

        // The open command is the default action and shown in bold, as it is what a double click
        // on an item would be expected to do. Its state must match the button's.
        QAction *open = popup->actions().at(5);
        QCOMPARE(popup->defaultAction(), open);
        QVERIFY(open->font().bold());
        QCOMPARE(open->isEnabled(), part<QAbstractButton>(form, "StartBtn")->isEnabled());
        QMenu *view = popup->actions().at(0)->menu();
        QVERIFY(view);
        QStringList styles;
        for (QAction *action : view->actions())
            styles << action->text();
        QCOMPARE(styles, (QStringList{"Large Icons", "Small Icons", "List", "Details"}));
        QMenu *arrange = popup->actions().at(2)->menu();
        QVERIFY(arrange);
        // Compared with the original item and not with a fixed text, with the access key taken
        // out, since the copies have none.
        QCOMPARE(arrange->actions().at(1)->text(),
                 WithoutAmpersand(part<QAction>(form, "bySize1")->text()));
        QCOMPARE(arrange->actions().at(3)->isVisible(), false); // Auto Arrange stays hidden

        // A copy does what its original does.
        const int style =
            list->viewStyle() == TListView::Details ? TListView::List : TListView::Details;
        view->actions().at(style)->trigger();
        QCOMPARE(list->viewStyle(), style);
        popup->hide();

        // Every opening builds the menu afresh; nothing of the last one stays behind.
        QWidget *restyled = list->currentView()->viewport();
        QContextMenuEvent again(QContextMenuEvent::Mouse, restyled->rect().center(),
                                restyled->mapToGlobal(restyled->rect().center()));
        QApplication::sendEvent(restyled, &again);
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->actions().size(), expected.size());
        // The two direct children are the View and Arrange Icons submenus. Submenus left over from
        // the first opening would raise the number to 4, even if their actions were no longer
        // listed.
        QCOMPARE(popup->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
        popup->hide();
    }

    // Inverts a partial selection and a full one: with b selected, inverting gives a and c; with
    // all three selected it gives none.
    void selectAllAndInvertSelection()
    {
        makeItems(m_fx->missions(), {"a.agm", "b.agm", "c.agm"});
        THQForm &form = shownForm();
        showTab(THQForm::MissionTab);
        TListView *missions = view("MissionView");
        select(missions, {"b"});
        use(form, QStringLiteral("InvertSel1"));
        QCOMPARE(selectedCaptions(missions), (QStringList{"a", "c"}));
        use(form, QStringLiteral("SelectAll1"));
        QCOMPARE(selectedCaptions(missions), (QStringList{"a", "b", "c"}));
        use(form, QStringLiteral("InvertSel1"));
        QVERIFY(selectedCaptions(missions).isEmpty());
    }

    void folderOpenersShowTheFolder_data()
    {
        QTest::addColumn<THQForm::TTab>("tab");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("folder"); // relative to the base folder
        QTest::newRow("agents, one level down") << THQForm::AgentTab << "OpenFolder1"
                                                << "Agents/Sub/";
        QTest::newRow("missions") << THQForm::MissionTab << "OpenFolder1"
                                  << "Missions/";
        QTest::newRow("schedules") << THQForm::SchedTab << "OpenFolder1"
                                   << "Schedules/";
        QTest::newRow("output folder on any tab") << THQForm::MissionTab << "OpenOutputFolder1"
                                                  << "Output/";
    }
    void folderOpenersShowTheFolder()
    {
        QFETCH(THQForm::TTab, tab);
        QFETCH(QString, item);
        QFETCH(QString, folder);
        makeItems(m_fx->agents(), {"Sub/"});
        // The parent of the agents folder is the base folder, to which the table's paths are
        // relative: "Agents/Sub/" lies one level below the agents folder itself.
        const QString base = QDir(m_fx->agents() + "..").absolutePath() + u'/';
        // The output folder is created here, so that the opener has an existing folder to show.
        QDir().mkpath(base + "Output");
        // In place before the command runs, so that no file manager starts on the machine running
        // the test.
        UrlCatcher catcher;
        THQForm &form = shownForm();
        // Done for every row, whatever the tab. On Missions and Schedules the opener must then
        // show that tab's folder and not the one entered on Agents.
        openSubfolder(QStringLiteral("Sub"));
        if (tab != THQForm::AgentTab)
            showTab(tab);
        use(form, item);
        // Exactly one folder is opened. The paths are cleaned on both sides below, so a trailing
        // slash makes no difference.
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(QDir::cleanPath(catcher.opened.first().toLocalFile()),
                 QDir::cleanPath(base + folder));
    }
};

// The classes with Q_OBJECT are defined in this .cpp and not in a header, so the code moc
// generates for them has to be included here, after their definitions.
TOLVANE_TEST(HQItemCommandsTest)
#include "HQItemCommandsTest.moc"
