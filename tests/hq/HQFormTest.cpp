/*
 * Drives a live THQForm with simulated clicks and keys against real folders on disk, then checks
 * what its views list and how its controls react. For each test function or data row, init builds
 * a fresh HQFixture, the test writes its files, shownForm opens the form on them, and cleanup
 * takes both down. Files are normally written before the form opens, because the Agents view is
 * already filled by then, while the Missions page stays stale until its tab is shown. Controls are
 * looked up by object name, so renaming one in the form breaks the tests that use it.
 */
#include "HQFixture.h"
#include "TestMain.h"

#include "hq/HQForm.h"
#include "hq/HQPage.h"
#include "hq/WrapTabBar.h"
#include "settings/Helpers.h"
#include "ui/HelpForm.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>

#include <ctime>

using hqtest::captions;
using hqtest::HQFixture;

namespace {

// Finds a child of the form by object name and type. Both must match, so asking for a QAction
// under a button's name finds nothing.
template<class T> T *part(THQForm &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    // qFatal ends the whole run here, which is why callers use the result without a null check.
    if (!found)
        qFatal("no component %s", name);
    return found;
}

// Four days at the same hour, so the order of two files depends on the date alone.
const QDateTime kDay1(QDate(2001, 3, 1), QTime(10, 0));
const QDateTime kDay2(QDate(2001, 3, 2), QTime(10, 0));
const QDateTime kDay3(QDate(2001, 3, 3), QTime(10, 0));
const QDateTime kDay4(QDate(2001, 3, 4), QTime(10, 0));

// Returns the first item whose caption matches exactly, case included, or null. Callers also use
// the null result to prove that an entry is absent.
TListItem *itemNamed(TListView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption)
            return view->item(i);
    }
    return nullptr;
}

// Switches tabs the way a user does and confirms that the form followed. The checks return from
// this helper only, so the calling test carries on after a failure and QtTest still records it.
void showTab(THQForm &form, THQForm::TTab tab)
{
    // Clicked where the wrapping tab row draws the tab.
    auto *bar = qobject_cast<TWrapTabBar *>(part<QTabWidget>(form, "PageControl")->tabBar());
    // The cast gives null if the form's tab bar is of another class; the check stops before
    // WrappedTabRect is called on it.
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->WrappedTabRect(int(tab)).center());
    QCOMPARE(form.CurrentTab(), tab);
}

// Opens an item from the keyboard: it is made the only selected and focused item, then Return is
// sent to the view.
void openItem(THQForm &form, TListView *view, const QString &caption)
{
    TListItem *item = itemNamed(view, caption);
    QVERIFY2(item, qPrintable(caption));
    // Anything left selected would be opened along with the wanted item, or ahead of it.
    view->clearSelection();
    item->setSelected(true);
    view->setFocusedItem(item);
    // Keys go to currentView(), the widget inside TListView that handles them, rather than to the
    // TListView itself.
    view->currentView()->setFocus();
    QTest::keyClick(view->currentView(), Qt::Key_Return);
}

} // namespace

class HQFormTest final : public QObject
{
    Q_OBJECT

private:
    // Declared before the form, so the form is destroyed first even without cleanup, while the
    // fixture's folders and store still exist.
    std::unique_ptr<HQFixture> m_fx;
    std::unique_ptr<THQForm> m_form;

    // Builds, shows and keeps the form, returning a reference that stays valid until cleanup or
    // the next call. Call it after the test's files are written, since tests read the Agents view
    // straight after it without a refresh.
    THQForm &shownForm(THQServices services = {})
    {
        m_form = std::make_unique<THQForm>(std::move(services));
        m_form->resize(640, 400);
        m_form->show();
        // Only a warning, so a platform that never reports the window as exposed does not fail the
        // test by itself.
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qWarning("form not exposed");
        return *m_form;
    }

private slots:
    void init() { m_fx = std::make_unique<HQFixture>(); }
    // QtTest runs this after each test function and data row, failed ones included, so no form or
    // folder carries over to the next.
    void cleanup()
    {
        m_form.reset();
        m_fx.reset();
    }

    // Walks one level down and back up, checking the listing, the item kinds and the Up One Level
    // button at each step.
    void agentsTopLevelAndOneLevelDown()
    {
        HQFixture::makeFolder(m_fx->agents() + QStringLiteral("Sub/Deeper"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("Sub/inner.agp"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("a.agp"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("B.AGP"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("tool.exe"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("setup.agd"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("readme.txt"));
        THQForm &form = shownForm();
        TListView *view = part<TListView>(form, "AgentView");

        // Folders come first, then files by name regardless of case, with extensions hidden. B.AGP
        // shows that extensions match in any case, and readme.txt is left out because its type is
        // not one the Agents tab lists.
        QCOMPARE(captions(view), (QStringList{"Sub", "a", "B", "setup", "tool"}));
        QVERIFY(!part<QAbstractButton>(form, "UpOneLevelBtn")->isEnabled());
        // In the order of the captions above: the folder Sub, a.agp, B.AGP, setup.agd and
        // tool.exe.
        const TAgentKind kinds[] = {TAgentKind::None, TAgentKind::Agent, TAgentKind::Agent,
                                    TAgentKind::Setup, TAgentKind::Program};
        for (int i = 0; i < view->count(); ++i)
            QCOMPARE(view->item(i)->dataAs<THQItemData>()->Kind, kinds[i]);
        // The third sub-item holds the file name as it is on disk, with extension and original
        // case, while the caption is shortened.
        QCOMPARE(view->item(2)->subItem(2), QStringLiteral("B.AGP"));

        openItem(form, view, QStringLiteral("Sub"));
        QCOMPARE(form.FolderDepth(), 1);
        QCOMPARE(form.CurrentFolder(), m_fx->agents() + QStringLiteral("Sub/"));
        // Below the top level the list starts with an entry for going up, whose file name column
        // reads "..". Deeper is listed but its contents are not.
        QCOMPARE(captions(view), (QStringList{THQForm::UpOneLevelCaption(), "Deeper", "inner"}));
        QCOMPARE(view->item(0)->subItem(2), QStringLiteral(".."));
        QVERIFY(part<QAbstractButton>(form, "UpOneLevelBtn")->isEnabled());

        // Backspace in the view goes up again.
        view->currentView()->setFocus();
        QTest::keyClick(view->currentView(), Qt::Key_Backspace);
        QCOMPARE(form.FolderDepth(), 0);
        QCOMPARE(form.CurrentFolder(), m_fx->agents());
        QVERIFY(!part<QAbstractButton>(form, "UpOneLevelBtn")->isEnabled());
        QVERIFY(!itemNamed(view, THQForm::UpOneLevelCaption()));

        // At the top there is nothing to go up to.
        QTest::keyClick(view->currentView(), Qt::Key_Backspace);
        QCOMPARE(form.CurrentFolder(), m_fx->agents());
    }

    // With a folder and a file both selected, Start enters the folder, which sorts first in the
    // selection.
    void openingFolderFirstInSelectionNavigatesOnly()
    {
        HQFixture::makeFolder(m_fx->agents() + QStringLiteral("Alpha"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("b.agp"));
        THQForm &form = shownForm();
        TListView *view = part<TListView>(form, "AgentView");
        view->selectAll();
        part<QAbstractButton>(form, "StartBtn")->click();
        QCOMPARE(form.FolderDepth(), 1);
        // Alpha is empty, so the entry for going up is all that its listing holds.
        QCOMPARE(captions(view), QStringList{THQForm::UpOneLevelCaption()});
    }

    // Each row gives a tab, the header columns clicked in turn, and the captions expected
    // afterwards. Column 0 is the name, 1 the size and 2 the modified time.
    void sortOrders_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("order");
        const QList<int> none;
        QTest::newRow("first fill by name")
            << 0 << none << QStringList{"Alpha", "beta", "c", "D", "e"};
        // The first fill is already sorted by name, so a single click on that column reverses it.
        QTest::newRow("name reversed")
            << 0 << QList<int>{0} << QStringList{"e", "D", "c", "beta", "Alpha"};
        // Sizes rise from the first click: e has 1 byte, c 10 and D 3000. The folders stay in
        // front, in name order.
        QTest::newRow("size first click")
            << 0 << QList<int>{1} << QStringList{"Alpha", "beta", "e", "c", "D"};
        // Reversing turns the whole list round, so the folders move to the end as well.
        QTest::newRow("size reversed")
            << 0 << QList<int>{1, 1} << QStringList{"D", "c", "e", "beta", "Alpha"};
        // Dates start with the newest, unlike names and sizes. Among folders beta (day 4) precedes
        // Alpha (day 1); among files the order is D (day 3), e (day 2), c (day 1).
        QTest::newRow("modified first click")
            << 0 << QList<int>{2} << QStringList{"beta", "Alpha", "D", "e", "c"};
        QTest::newRow("modified reversed")
            << 0 << QList<int>{2, 2} << QStringList{"c", "e", "D", "Alpha", "beta"};
        // Coming from another column, the first click on the name sorts forwards; only a click on
        // the column already in use reverses.
        QTest::newRow("name after modified")
            << 0 << QList<int>{2, 0} << QStringList{"Alpha", "beta", "c", "D", "e"};
        QTest::newRow("missions by name") << 1 << none << QStringList{"c", "D", "e"};
        QTest::newRow("missions modified first click")
            << 1 << QList<int>{2} << QStringList{"D", "e", "c"};
        QTest::newRow("missions size reversed")
            << 1 << QList<int>{1, 1} << QStringList{"D", "c", "e"};
    }
    // The two folders are made under Agents for each row, so the missions rows, which expect files
    // only, are unaffected by them.
    void sortOrders()
    {
        QFETCH(int, tab);
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, order);
        // Alpha and c share day 1, which causes no tie because folders and files are ordered as
        // separate groups.
        HQFixture::makeFolder(m_fx->agents() + QStringLiteral("Alpha"), kDay1);
        HQFixture::makeFolder(m_fx->agents() + QStringLiteral("beta"), kDay4);
        const QString folder = tab == 0 ? m_fx->agents() : m_fx->missions();
        const QString ext = tab == 0 ? QStringLiteral(".agp") : QStringLiteral(".agm");
        HQFixture::writeFile(folder + QStringLiteral("c") + ext, 10, kDay1);
        HQFixture::writeFile(folder + QStringLiteral("D") + ext, 3000, kDay3);
        HQFixture::writeFile(folder + QStringLiteral("e") + ext, 1, kDay2);
        THQForm &form = shownForm();
        if (tab != 0)
            showTab(form, THQForm::TTab(tab));
        // Column headers can be clicked only in the Details style, so the view is switched before
        // the clicks.
        part<QAbstractButton>(form, "DetailsBtn")->click();
        TListView *view = form.CurrentView();
        QCOMPARE(view->viewStyle(), int(THQForm::Details));
        for (int column : clicks)
            hqtest::clickHeader(view, column);
        QCOMPARE(captions(view), order);
        // The order survives a rebuild.
        part<QAction>(form, "Refresh1")->trigger();
        QCOMPARE(captions(view), order);
    }

    // Covers the rounding and the change of unit. Sizes below 1 MB are rounded up to whole KB, so
    // 1 byte gives 1KB, and 1048575 bytes, one short of 1024 * 1024, gives 1024KB. From 1048576
    // the text is in MB with two decimals and the system's decimal point.
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << qint64(0) << "0KB";
        QTest::newRow("one byte") << qint64(1) << "1KB";
        QTest::newRow("1023") << qint64(1023) << "1KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024KB";
        QTest::newRow("1048576") << qint64(1048576)
                                 << QStringLiteral("1") + QLocale::system().decimalPoint() +
                                        QStringLiteral("00MB");
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("m.agm"), bytes, kDay2);
        THQForm &form = shownForm();
        showTab(form, THQForm::MissionTab);
        TListView *view = part<TListView>(form, "MissionView");
        QCOMPARE(view->count(), 1);
        // Sub-item 0 is the size text and sub-item 1 the modified time, one less than their column
        // numbers because the caption takes column 0.
        QCOMPARE(view->item(0)->subItem(0), text);
        QCOMPARE(view->item(0)->dataAs<THQItemData>()->Size, qint32(bytes));
        QCOMPARE(view->item(0)->subItem(1), DateTimeText(FromQDateTime(kDay2)));
    }

    // Times in the local zone of each file's own date: on both sides of a daylight-saving change.
    void modifiedTimesInTheLocalZone()
    {
        // A null value means TZ was not set at all, which the restore below tells apart from a
        // variable set to an empty text.
        const QByteArray oldZone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // The C library keeps the zone it has read, so it must be told to read TZ again after each
        // change.
        tzset();
        // In Berlin the first time falls in November, one hour ahead of UTC, and the second in
        // July, two hours ahead. Applying one offset to both files would get one of them wrong.
        const QDateTime winter = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        const QDateTime summer = QDateTime::fromSecsSinceEpoch(1720000000, Qt::UTC);
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("a.agm"), 1, winter);
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("b.agm"), 1, summer);
        THQForm &form = shownForm();
        showTab(form, THQForm::MissionTab);
        TListView *view = part<TListView>(form, "MissionView");
        QCOMPARE(view->count(), 2);
        QStringList shown, expected;
        for (int i = 0; i < view->count(); ++i) {
            // The path is built from the file name sub-item, so each shown time is compared with
            // that of its own file whatever the order of the list.
            const QFileInfo file(m_fx->missions() + view->item(i)->subItem(2));
            shown << view->item(i)->subItem(1);
            expected << DateTimeText(FromQDateTime(file.lastModified()));
        }
        // The zone is put back before the comparisons, because a failing check returns at once and
        // would leave Berlin time set for later tests.
        if (oldZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
        QCOMPARE(shown, expected);
        // The zone took effect: neither time reads as in UTC.
        QVERIFY(!shown.contains(DateTimeText(FromQDateTime(winter))));
        QVERIFY(!shown.contains(DateTimeText(FromQDateTime(summer))));
    }

    // Each folder also holds decoys: a text file, a folder named like a mission, and a mission
    // file among the schedules. None of them may be listed.
    void missionsAndSchedulesListOnlyTheirFiles()
    {
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("readme.txt"));
        HQFixture::makeFolder(m_fx->missions() + QStringLiteral("x.agm"));
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("News.agm"));
        HQFixture::writeFile(m_fx->schedules() + QStringLiteral("&Daily.ags"));
        HQFixture::writeFile(m_fx->schedules() + QStringLiteral("Weekly.ags"));
        HQFixture::writeFile(m_fx->schedules() + QStringLiteral("News.agm"));
        THQForm &form = shownForm();
        showTab(form, THQForm::MissionTab);
        QCOMPARE(captions(part<TListView>(form, "MissionView")), QStringList{"News"});

        showTab(form, THQForm::SchedTab);
        TListView *view = part<TListView>(form, "SchedView");
        // A leading & in a schedule's file name is dropped from the caption and shown by the cut
        // look instead. The file name sub-item keeps it.
        QCOMPARE(captions(view), (QStringList{"Daily", "Weekly"}));
        QVERIFY(view->item(0)->cut());
        QCOMPARE(view->item(0)->subItem(2), QStringLiteral("&Daily.ags"));
        QVERIFY(!view->item(1)->cut());
        QCOMPARE(part<QAbstractButton>(form, "StartBtn")->text(), QStringLiteral("De&tails"));
        QCOMPARE(part<QAction>(form, "AssignMission1")->text(), QStringLiteral("Run &Now"));
    }

    // The folder is removed before the form is built, so the first fill of the Missions tab finds
    // nothing to read and must end with an empty list.
    void missingFolderGivesAnEmptyView()
    {
        QDir(m_fx->missions()).removeRecursively();
        THQForm &form = shownForm();
        showTab(form, THQForm::MissionTab);
        QCOMPARE(part<TListView>(form, "MissionView")->count(), 0);
    }

    // One row per tab. The dial-up tab has the fewest commands available, and making a folder is
    // possible on the Agents tab only.
    void tabSwitchSetsCaptionsAndAvailability_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("bySize");
        QTest::addColumn<bool>("byDateVisible");
        QTest::addColumn<bool>("openFolder");
        QTest::addColumn<bool>("newFolder");
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("agents") << 0 << "&Open"
                                << "by Si&ze" << true << true << true << true;
        QTest::newRow("missions") << 1 << "&Open"
                                  << "by Si&ze" << true << true << false << true;
        QTest::newRow("schedules") << 2 << "De&tails"
                                   << "by Si&ze" << true << true << false << true;
        QTest::newRow("dial-up") << 3 << "&Connect"
                                 << "by &Phone number" << true << false << false << false;
        QTest::newRow("applications") << 4 << "&Open"
                                      << "by &Executable File" << false << false << false << true;
    }
    void tabSwitchSetsCaptionsAndAvailability()
    {
        QFETCH(int, tab);
        QFETCH(QString, start);
        QFETCH(QString, bySize);
        QFETCH(bool, byDateVisible);
        QFETCH(bool, openFolder);
        QFETCH(bool, newFolder);
        QFETCH(bool, selectAll);
        THQForm &form = shownForm();
        // Goes to a different tab first, so that the next call is a real switch even for the
        // Agents tab.
        showTab(form, tab == 0 ? THQForm::MissionTab : THQForm::AgentTab);
        showTab(form, THQForm::TTab(tab));
        QCOMPARE(part<QAbstractButton>(form, "StartBtn")->text(), start);
        QCOMPARE(part<QAction>(form, "Start1")->text(), start);
        QCOMPARE(part<QAction>(form, "bySize1")->text(), bySize);
        QCOMPARE(part<QAction>(form, "byDate1")->isVisible(), byDateVisible);
        QCOMPARE(part<QAction>(form, "OpenFolder1")->isEnabled(), openFolder);
        QCOMPARE(part<QAbstractButton>(form, "NewFolderBtn")->isEnabled(), newFolder);
        QVERIFY(!part<QAbstractButton>(form, "UpOneLevelBtn")->isEnabled());
        QCOMPARE(part<QAction>(form, "SelectAll1")->isEnabled(), selectAll);
        QCOMPARE(part<QAction>(form, "InvertSel1")->isEnabled(), selectAll);
    }

    void styleChangeRebuildsOnlyThatView()
    {
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("a.agp"));
        THQForm &form = shownForm();
        // The Agents tab comes last so that the List button below acts on it. Filling all tabs
        // beforehand keeps their first fill from being counted as a reset.
        for (int tab : {1, 2, 3, 4, 0})
            showTab(form, THQForm::TTab(tab)); // every tab filled once
        // QSignalSpy cannot be copied, so the list holds shared pointers. The index of each spy
        // equals its tab number.
        QList<std::shared_ptr<QSignalSpy>> resets;
        for (int tab = 0; tab < THQForm::TabCount; ++tab)
            resets << std::make_shared<QSignalSpy>(form.View(THQForm::TTab(tab))->model(),
                                                   &QAbstractItemModel::modelReset);
        part<QAbstractButton>(form, "ListBtn")->click();
        QCOMPARE(form.ViewStyle(THQForm::AgentTab), THQForm::List);
        QVERIFY(part<QAction>(form, "List1")->isChecked());
        // One reset means the view was rebuilt exactly once; the loop below checks that the other
        // tabs had none and kept their own style.
        QCOMPARE(resets[0]->count(), 1);
        for (int tab = 1; tab < THQForm::TabCount; ++tab) {
            QCOMPARE(resets[tab]->count(), 0);
            QCOMPARE(form.ViewStyle(THQForm::TTab(tab)), THQForm::LargeIcons);
        }
        // The same style again changes nothing.
        part<QAction>(form, "List1")->trigger();
        QCOMPARE(resets[0]->count(), 1);
        // Small pictures in every style but Large Icons.
        QCOMPARE(form.View(THQForm::AgentTab)->smallImages()->Width(), 16);

        showTab(form, THQForm::SchedTab);
        QVERIFY(part<QAction>(form, "LargeIcons1")->isChecked());
        QVERIFY(part<QAbstractButton>(form, "LargeIconsBtn")->isChecked());
    }

    // Follows the stale mark of a page that is not showing: a change on disk sets it without
    // touching any view, and showing the tab rebuilds the list and clears it.
    void missionChangeWhileAgentsShowMarksMissionsStale()
    {
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("First.agm"));
        THQForm &form = shownForm();
        // Missions has not been shown yet and so counts as stale, while Agents was filled when the
        // form opened.
        QVERIFY(form.PageStale(THQForm::MissionTab));
        QVERIFY(!form.PageStale(THQForm::AgentTab));
        showTab(form, THQForm::MissionTab);
        QVERIFY(!form.PageStale(THQForm::MissionTab));
        showTab(form, THQForm::AgentTab);
        // The delay is set before the notifier is started, and the file is written only once it
        // reports that it is watching; an earlier change could go unnoticed.
        form.ChangeNotifier().SetNotifyDelay(200);
        form.SetupChangeNotifier();
        QVERIFY(QTest::qWaitFor([&form] { return form.ChangeNotifier().Watching(); }, 5000));

        // Created after both tabs have been filled, so the spies count only resets caused by the
        // file written below.
        QSignalSpy agentResets(part<TListView>(form, "AgentView")->model(),
                               &QAbstractItemModel::modelReset);
        QSignalSpy missionResets(part<TListView>(form, "MissionView")->model(),
                                 &QAbstractItemModel::modelReset);
        const int written = 1;
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("Second1.agm"));
        QVERIFY(QTest::qWaitFor([&form] { return form.PageStale(THQForm::MissionTab); }, 5000));
        QVERIFY(form.PageStale(THQForm::MissionTab));
        QCOMPARE(agentResets.count(), 0);
        QCOMPARE(missionResets.count(), 0);

        showTab(form, THQForm::MissionTab);
        // First.agm and Second1.agm: 1 + 1 = 2. Third.agm later brings it to 3 without a tab
        // switch.
        QCOMPARE(part<TListView>(form, "MissionView")->count(), 1 + written);
        QVERIFY(!form.PageStale(THQForm::MissionTab));

        // While showing, a change rebuilds at once.
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("Third.agm"));
        QTRY_COMPARE_WITH_TIMEOUT(part<TListView>(form, "MissionView")->count(), 2 + written,
                                  15000);
    }

    void selectionSurvivesRefresh()
    {
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("a.agp"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("b.agp"));
        THQForm &form = shownForm();
        TListView *view = part<TListView>(form, "AgentView");
        // Adding 0.agp moves b from the second row to the third, so a selection restored by row
        // number would land on a.
        itemNamed(view, QStringLiteral("b"))->setSelected(true);
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("0.agp"));
        part<QAction>(form, "Refresh1")->trigger();
        QCOMPARE(captions(view), (QStringList{"0", "a", "b"}));
        QCOMPARE(hqtest::selectedCaptions(view), QStringList{"b"});
    }

    // Lists the folders already present and the name expected for the new one; an empty name means
    // that none can be made.
    void newFolder_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("created");
        QStringList all{QStringLiteral("New Folder")};
        // Together with the plain name this takes 128 names, from "New Folder" to "New Folder
        // (128)", after which the form stops looking.
        for (int n = 2; n <= 128; ++n)
            all << QStringLiteral("New Folder (%1)").arg(n);
        QTest::newRow("none") << QStringList() << "New Folder";
        QTest::newRow("one") << QStringList{"New Folder"} << "New Folder (2)";
        // The lowest free number is used, not one past the highest, so 3 is chosen although 4
        // exists.
        QTest::newRow("gap") << QStringList{"New Folder", "New Folder (2)", "New Folder (4)"}
                             << "New Folder (3)";
        QTest::newRow("all taken") << all << "";
    }
    void newFolder()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, created);
        for (const QString &name : existing)
            HQFixture::makeFolder(m_fx->agents() + name);
        THQForm &form = shownForm();
        TListView *view = part<TListView>(form, "AgentView");
        const int before = view->count();
        part<QAbstractButton>(form, "NewFolderBtn")->click();
        const QStringList folders =
            QDir(m_fx->agents()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // With all names taken, the click must leave the disk and the view unchanged and open no
        // editor.
        if (created.isEmpty()) {
            QCOMPARE(folders.size(), existing.size());
            QCOMPARE(view->count(), before);
            QVERIFY(!form.IsEditing());
            return;
        }
        QVERIFY(folders.contains(created));
        QCOMPARE(view->count(), before + 1);
        // Added at the end, unsorted, and open for naming.
        QCOMPARE(view->item(view->count() - 1)->caption(), created);
        QVERIFY(form.IsEditing());
        // The name editor is a child of the view and is found by type, since it exists only while
        // an item is being named.
        auto *editor = view->findChild<QLineEdit *>();
        QVERIFY(editor);
        // Selecting the proposed name makes the typed text replace it instead of being added to
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Tools"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!form.IsEditing());
        QVERIFY(QFileInfo(m_fx->agents() + QStringLiteral("Tools")).isDir());
        QVERIFY(!QFileInfo::exists(m_fx->agents() + created));
        // The item keeps its place at the end after the rename, and both its caption and its file
        // name follow the folder on disk.
        QCOMPARE(view->item(view->count() - 1)->caption(), QStringLiteral("Tools"));
        QCOMPARE(view->item(view->count() - 1)->subItem(2), QStringLiteral("Tools"));
    }

    // Calls the page's Edited directly, without an editor. A false result means the new name was
    // refused.
    void renameRevertsWhenTheFileSystemRefuses()
    {
        HQFixture::writeFile(m_fx->schedules() + QStringLiteral("&Daily.ags"));
        HQFixture::writeFile(m_fx->schedules() + QStringLiteral("&Taken.ags"));
        THQForm &form = shownForm();
        showTab(form, THQForm::SchedTab);
        TListView *view = part<TListView>(form, "SchedView");
        TListItem *daily = itemNamed(view, QStringLiteral("Daily"));
        // The typed name has no &, yet it collides with &Taken.ags, because the file's own prefix
        // and extension are put back around it: "Taken" becomes &Taken.ags.
        QVERIFY(!form.Page(THQForm::SchedTab).Edited(daily, QStringLiteral("Taken")));
        QVERIFY(QFileInfo::exists(m_fx->schedules() + QStringLiteral("&Daily.ags")));
        QVERIFY(form.Page(THQForm::SchedTab).Edited(daily, QStringLiteral("Nightly")));
        QVERIFY(QFileInfo::exists(m_fx->schedules() + QStringLiteral("&Nightly.ags")));
        QCOMPARE(daily->subItem(2), QStringLiteral("&Nightly.ags"));
        // An empty name is refused too.
        QVERIFY(!form.Page(THQForm::SchedTab).Edited(daily, QString()));
    }

    void minimumSizeFollowsTheDesignSize()
    {
        m_form = std::make_unique<THQForm>();
        m_form->show();
        // Half of 552 gives a width of 276, and three quarters of 268 gives a height of 3 * 67 =
        // 201. The resize to 100 by 100 below must stop at these values.
        QCOMPARE(m_form->MinTrackSize(), QSize(552 / 2, 3 * (268 / 4)));
        m_form->resize(100, 100);
        QVERIFY(m_form->width() >= 276);
        QVERIFY(m_form->height() >= 201);
    }

    // Without an icon theme every tool button shows a picture of the program's own, each its own.
    void toolButtonsHaveTheirOwnPicturesWithoutATheme()
    {
        // The theme name applies to the whole program, so it is put back as soon as the form is
        // built, before any check can return early.
        const QString theme = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        THQForm &form = shownForm();
        QIcon::setThemeName(theme);
        QList<QImage> pictures;
        const auto buttons =
            form.findChild<QWidget *>(QStringLiteral("Toolbar"))->findChildren<QToolButton *>();
        QVERIFY(buttons.size() >= 12);
        for (QToolButton *button : buttons) {
            const QImage picture = button->icon().pixmap(20, 20).toImage();
            QVERIFY2(!picture.isNull(), qPrintable(button->objectName()));
            // A fully transparent picture is not null and would pass the check above, so pixels
            // with any opacity are counted and more than 20 are required.
            int opaque = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    opaque += qAlpha(picture.pixel(x, y)) > 0;
            QVERIFY2(opaque > 20, qPrintable(button->objectName()));
            // Images are compared by content, so two buttons with the same drawing fail even if
            // they load it separately.
            QVERIFY2(!pictures.contains(picture), qPrintable(button->objectName()));
            pictures.append(picture);
        }
    }

    void webLinksAndBannerOpenTheMakersPages()
    {
        QStringList opened;
        THQServices services;
        // Replaces the opening of web pages with a recorder, so no browser starts and the
        // addresses can be checked in order.
        services.openWebPage = [&opened](const QString &url) {
            opened << url;
            return true;
        };
        THQForm &form = shownForm(std::move(services));
        for (QAction *link :
             {part<QAction>(form, "HomePage1"), part<QAction>(form, "WhatsNew1"),
              part<QAction>(form, "SupportArea1"), part<QAction>(form, "DownloadArea1"),
              part<QAction>(form, "ReportaBug1")}) {
            QVERIFY(link->statusTip().startsWith(QStringLiteral("https://")));
            link->trigger();
        }
        QTest::mouseClick(part<QLabel>(form, "Image1"), Qt::LeftButton);
        // Five links and one click on the banner. The first and last entries are both the home
        // page, as the banner leads there too.
        QCOMPARE(opened.size(), 6);
        QCOMPARE(opened.value(0), part<QAction>(form, "HomePage1")->statusTip());
        QCOMPARE(opened.value(5), part<QAction>(form, "HomePage1")->statusTip());
        // The build keeps the page where a program in its bin folder looks for it.
        const QString built = qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                              QStringLiteral("/share/tolvane/help/index.html");
        QVERIFY2(QFileInfo::exists(built), qPrintable(built));
        // Help Topics opens the program's help window at the top of that page.
        part<QAction>(form, "HelpTopics1")->trigger();
        // Current() may be null until the help window exists, so it is tested first, and the check
        // is retried until the window is visible.
        QTRY_VERIFY(THelpForm::Current() && THelpForm::Current()->isVisible());
        QCOMPARE(THelpForm::Current()->Browser()->source(), QUrl::fromLocalFile(built));
        // Still six, so help was shown from the local file and not through openWebPage.
        QCOMPARE(opened.size(), 6);
        THelpForm::Current()->close();
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included below
// it or the test would not link.
TOLVANE_TEST(HQFormTest)
#include "HQFormTest.moc"
