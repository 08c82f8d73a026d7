/*
 * Drives the New Item and New Mission dialogs with mouse and key events on the list inside them,
 * then checks what the dialog reports: its result, Kind() or AgentPath(). The helpers at the top
 * turn a list item or a column into a point on the view that is showing. Most New Mission tests
 * build the same agents tree, store its path and only then make the form. A test that calls exec()
 * hands its actions to whenModal first, because exec() does not return until the dialog closes.
 */
#include "ModalDriver.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "hq/NewItemForm.h"
#include "hq/NewMissionForm.h"
#include "settings/TVRegistry.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

using testsupport::ScriptedPrompts;
using testsupport::TestEnv;

namespace {

// Captions in item index order. The sorting tests rely on that order being the one the rows are
// sorted in.
QStringList captionsOf(const TListView *view)
{
    QStringList result;
    for (int i = 0; i < view->count(); ++i)
        result.append(view->item(i)->caption());
    return result;
}

// Exact, case-sensitive match; the first hit wins. The callers pass the result straight on to be
// clicked, and centreOf dereferences it, so the caption has to be in the list.
TListItem *itemNamed(const TListView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption)
            return view->item(i);
    }
    return nullptr;
}

// Goes through the model of the view now showing, so it works for icons and for rows. visualRect
// answers in viewport coordinates, which is why the clicks below are sent to the viewport and not
// to the view itself.
QPoint centreOf(TListView *view, TListItem *item)
{
    QAbstractItemView *inner = view->currentView();
    return inner->visualRect(inner->model()->index(item->index(), 0)).center();
}

void clickItem(TListView *view, TListItem *item)
{
    QTest::mouseClick(view->currentView()->viewport(), Qt::LeftButton, {}, centreOf(view, item));
}

// The events a real double click makes: QTest's own sends the double click alone.
void doubleClickItem(TListView *view, TListItem *item)
{
    QWidget *viewport = view->currentView()->viewport();
    // Worked out once, so all five events hit the same point whatever the first click changes in
    // the view.
    const QPoint pos = centreOf(view, item);
    QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
    QTest::mousePress(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pos);
}

// Works in the Details style alone, where the current view is a tree with a header. The click
// lands 10 pixels inside the column's left edge, clear of the border that would start a resize.
void clickColumn(TListView *view, int column)
{
    auto *tree = qobject_cast<QTreeView *>(view->currentView());
    QVERIFY(tree);
    QHeaderView *header = tree->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

// An Agents folder with agents at several depths, things that are no agents, a hidden folder and
// a link back up the tree.
QString makeAgents(const TestEnv &env)
{
    env.writeFile("base/Agents/Mail.agp", "[Agent]\r\n");
    env.writeFile("base/Agents/Sub/News.agp", "[Agent]\r\n");
    env.writeFile("base/Agents/Sub/Deeper/apple.agp", "[Agent]\r\n");
    // Two files with the same extension: Runner.exe is a script that can be run and is listed,
    // Plain.exe is plain text and is not.
    env.writeScript("base/Agents/Tools/Runner.exe", "exit 0\n");
    env.writeFile("base/Agents/Tools/Plain.exe", "no program, no icon");
    env.writeFile("base/Agents/readme.txt", "never an agent");
    env.writeFile("base/Agents/.backup/Hidden.agp", "[Agent]\r\n");
    // The link makes Agents contain itself. A walk that followed it would find the same agents
    // again under Sub/loop.
    QFile::link(env.baseFolder() + "Agents", env.baseFolder() + "Agents/Sub/loop");
    // The trailing slash matters: a test joins this folder and AgentPath() with nothing between
    // them.
    return env.baseFolder() + "Agents/";
}

} // namespace

class NewItemTest final : public QObject
{
    Q_OBJECT

private slots:
    void newItemOffersTheFiveKinds();
    void newItemDoubleClickChooses();
    void newItemCancel();
    void newMissionListsAgentsBelowTheFolder();
    void newMissionSortsByColumnClicks_data();
    void newMissionSortsByColumnClicks();
    void newMissionDoubleClickChooses();
    void newMissionReturnChoosesTheRowTheKeysStandOn_data();
    void newMissionReturnChoosesTheRowTheKeysStandOn();
    void newMissionWithoutAgentsFolder();
};

void NewItemTest::newItemOffersTheFiveKinds()
{
    TestEnv env;
    TNewItemForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("New Item"));
    testsupport::saveScreenshot(&form, "NewItem");
    auto *view = form.findChild<TListView *>("ListView");
    auto *ok = form.findChild<QPushButton *>("OkBtn");
    QCOMPARE(captionsOf(view),
             QStringList({"Agent", "Mission", "Schedule", "Connection", "Shortcut"}));
    // Row, picture index and Kind() share one numbering, from 0 for Agent to 4 for Shortcut.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(view->item(i)->imageIndex(), i);
        QVERIFY(!view->largeImages()->Icon(i).isNull());
    }
    QCOMPARE(view->viewStyle(), int(TListView::LargeIcons));
    // The row the focus landed on is the choice, as it shows.
    QCOMPARE(view->selectedItem(), view->item(0));
    QVERIFY(ok->isEnabled());
    clickItem(view, view->item(3));
    QVERIFY(ok->isEnabled());
    // Clearing the selection must turn OK off again, so the dialog cannot be accepted without a
    // choice.
    view->clearSelection();
    QVERIFY(!ok->isEnabled());
    clickItem(view, view->item(4));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.Kind(), 4);
    // The next showing starts afresh, with the five items once.
    form.show();
    QCOMPARE(view->count(), 5);
    QVERIFY(!ok->isEnabled());
}

void NewItemTest::newItemDoubleClickChooses()
{
    TestEnv env;
    TNewItemForm form;
    // Set up before exec(), whose own event loop runs the lambda once the dialog is up.
    testsupport::whenModal([](QWidget *dialog) {
        auto *view = dialog->findChild<TListView *>("ListView");
        doubleClickItem(view, itemNamed(view, "Schedule"));
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QCOMPARE(form.Kind(), 2);
}

void NewItemTest::newItemCancel()
{
    TestEnv env;
    TNewItemForm form;
    testsupport::whenModal([](QWidget *dialog) {
        auto *view = dialog->findChild<TListView *>("ListView");
        clickItem(view, view->item(1));
        QTest::mouseClick(dialog->findChild<QPushButton *>("CancelBtn"), Qt::LeftButton);
    });
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    // Row 1 was selected when Cancel was clicked, yet Kind() must say -1: a selection counts only
    // once it is accepted.
    QCOMPARE(form.Kind(), -1);
}

void NewItemTest::newMissionListsAgentsBelowTheFolder()
{
    TestEnv env;
    ScriptedPrompts prompts;
    TTVRegistry store;
    const QString agents = makeAgents(env);
    store.SetAgents(agents);
    // Kept for the two comparisons below: neither listing the agents nor choosing one may move the
    // process to another folder.
    const QString cwd = QDir::currentPath();

    TNewMissionForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("New Mission"));
    auto *view = form.findChild<TListView *>("AgentView");
    auto *ok = form.findChild<QPushButton *>("OkBtn");
    QCOMPARE(view->viewStyle(), int(TListView::Details));
    QCOMPARE(view->columnCaption(0), QStringLiteral("Name"));
    QCOMPARE(view->columnCaption(1), QStringLiteral("In Folder"));

    // Sorted by name, letter case ignored; no hidden folder, no non-agents, nothing twice.
    QStringList rows;
    for (int i = 0; i < view->count(); ++i) {
        const TListItem *item = view->item(i);
        // Caption, folder and path in one string, so a single comparison covers order and content.
        // An agent directly in the Agents folder has an empty folder part, as in "Mail||Mail.agp".
        rows.append(item->caption() + "|" + item->subItem(0) + "|" + item->subItem(1));
        QVERIFY(item->imageIndex() >= 0);
    }
    // With letter case counted, "apple" would come last, since small letters sort after capitals.
    QCOMPARE(rows, QStringList({"apple|Sub/Deeper|Sub/Deeper/apple.agp", "Mail||Mail.agp",
                                "News|Sub|Sub/News.agp", "Runner|Tools|Tools/Runner.exe"}));
    QCOMPARE(QDir::currentPath(), cwd);
    QCOMPARE(view->selectedItem(), view->item(0));
    QVERIFY(ok->isEnabled());
    testsupport::saveScreenshot(&form, "NewMission");

    clickItem(view, itemNamed(view, "News"));
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.AgentPath(), QStringLiteral("Sub/News.agp"));
    QVERIFY(QFile::exists(store.Agents() + form.AgentPath()));
    QCOMPARE(QDir::currentPath(), cwd);
    QVERIFY(prompts.AllAnswered());
}

void NewItemTest::newMissionSortsByColumnClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("as opened") << QList<int>{} << QStringList({"apple", "Mail", "News", "Runner"});
    // The list opens sorted by name, so a first click on Name is already the second sort by that
    // column and turns the order round.
    QTest::newRow("name again reverses")
        << QList<int>{0} << QStringList({"Runner", "News", "Mail", "apple"});
    // The folders compare as "", "Sub", "Sub/Deeper" and "Tools", which puts Mail first and Runner
    // last.
    QTest::newRow("by folder") << QList<int>{1} << QStringList({"Mail", "News", "apple", "Runner"});
    QTest::newRow("folder twice") << QList<int>{1, 1}
                                  << QStringList({"Runner", "apple", "News", "Mail"});
    // The click on Name reverses the list; the click on the folder column must then start
    // ascending instead of inheriting the reversal.
    QTest::newRow("new column is not reversed")
        << QList<int>{0, 1} << QStringList({"Mail", "News", "apple", "Runner"});
}

void NewItemTest::newMissionSortsByColumnClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, order);
    TestEnv env;
    TTVRegistry store;
    store.SetAgents(makeAgents(env));
    TNewMissionForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *view = form.findChild<TListView *>("AgentView");
    for (int column : clicks)
        clickColumn(view, column);
    QCOMPARE(captionsOf(view), order);
}

void NewItemTest::newMissionDoubleClickChooses()
{
    TestEnv env;
    TTVRegistry store;
    store.SetAgents(makeAgents(env));
    TNewMissionForm form;
    testsupport::whenModal([](QWidget *dialog) {
        auto *view = dialog->findChild<TListView *>("AgentView");
        doubleClickItem(view, itemNamed(view, "apple"));
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QCOMPARE(form.AgentPath(), QStringLiteral("Sub/Deeper/apple.agp"));
}

// The row the focus lands on, or the keys move to, is the choice: Return takes it.
void NewItemTest::newMissionReturnChoosesTheRowTheKeysStandOn_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("agent");
    QTest::newRow("the first row, as the focus lands") << QList<int>{} << "Sub/Deeper/apple.agp";
    QTest::newRow("down to the second") << QList<int>{Qt::Key_Down} << "Mail.agp";
    QTest::newRow("to the end") << QList<int>{Qt::Key_End} << "Tools/Runner.exe";
}

void NewItemTest::newMissionReturnChoosesTheRowTheKeysStandOn()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, agent);
    TestEnv env;
    TTVRegistry store;
    store.SetAgents(makeAgents(env));
    TNewMissionForm form;
    // Filled in by the lambda and checked after exec(), when the dialog has closed.
    bool okShownEnabled = false;
    testsupport::whenModal([&](QWidget *dialog) {
        auto *view = dialog->findChild<TListView *>("AgentView");
        QWidget *list = view->currentView();
        // A widget gets the keyboard focus only in an active window, so the dialog is activated
        // and waited for before setFocus.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        list->setFocus(Qt::TabFocusReason);
        for (int key : keys)
            QTest::keyClick(list, Qt::Key(key));
        // Read before Return is sent, since Return is expected to close the dialog.
        okShownEnabled = dialog->findChild<QPushButton *>("OkBtn")->isEnabled();
        QTest::keyClick(list, Qt::Key_Return);
        // A Return that did nothing fails the test rather than leaving the dialog up.
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QVERIFY(okShownEnabled);
    QCOMPARE(form.AgentPath(), agent);
}

// A stored folder that does not exist gives an empty list, no choice and an empty path. The form
// must open all the same.
void NewItemTest::newMissionWithoutAgentsFolder()
{
    TestEnv env;
    ScriptedPrompts prompts;
    TTVRegistry store;
    store.SetAgents(env.baseFolder() + "NoSuchAgents/");
    TNewMissionForm form;
    form.show();
    auto *view = form.findChild<TListView *>("AgentView");
    QCOMPARE(view->count(), 0);
    QVERIFY(!form.findChild<QPushButton *>("OkBtn")->isEnabled());
    QCOMPARE(form.AgentPath(), QString());
    QVERIFY(prompts.AllAnswered());
}

TOLVANE_TEST(NewItemTest)
#include "NewItemTest.moc"
