// The Schedule Manager window: every schedule with when it runs, its next and last run, the last
// result and its status, following the folder and the engine; run now, suspend and resume.

#include "SchedulesWorld.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedmgr/SchedEngine.h"
#include "schedmgr/SchedMgrForm.h"
#include "schedmgr/SchedMgrObject.h"
#include "schedmgr/SchedState.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Joins the chosen columns of each top-level item with '|', in the order the view holds them, so a
// whole table compares as one list: columns {0, 5} give "Backup|Suspended".
QStringList Rows(QTreeWidget *view, std::initializer_list<int> columns)
{
    QStringList rows;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        QStringList cells;
        for (const int c : columns)
            cells << view->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Matches the whole text of column 0, which is the file name without its "&" and ".ags". Returns
// null when no row has that name; checks that poll across a rename test for it, the others use the
// result directly.
QTreeWidgetItem *Row(QTreeWidget *view, const QString &name)
{
    const QList<QTreeWidgetItem *> found = view->findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Drives the window inside the test process: each test saves schedule files into a fresh
// SchedulesWorld, starts the engine through TSchedMgrObject, then finds the widgets by object name
// and reads their text or triggers their actions. Files and remembered runs go in before the
// engine starts, except where a test is about following a change. Runs end and the folder is
// followed asynchronously, so those results are polled with QTRY macros, while plain checks cover
// what must already hold.
class SchedMgrFormTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SchedulesWorld> m_world;
    // Created by the agent's first run and by nothing else here, so its existence proves that a
    // schedule ran.
    QString m_log;
    QString m_agent;

    // Hands the logger agent along with the schedule and returns the file's path, which serves for
    // RunNow() and for checking later whether the file was renamed.
    QString Save(const QString &name, const TSchedule &schedule)
    {
        return m_world->save(name, schedule, m_agent);
    }

    // Starts the engine on the Schedules folder and shows the window.
    static TSchedMgrForm *Shown(TSchedMgrObject &schedMgr)
    {
        // The form is asked for only after Show(), and the engine is started before it, so the
        // window opens on a running engine.
        schedMgr.StartEngine();
        schedMgr.Show();
        return schedMgr.Form();
    }

    // A base that no day or month rules out: all seven day flags and all twelve month flags are
    // '1'. Callers then narrow it or change its timing; moments are a ';' separated list of
    // hh:mm:ss times and stay empty for the kinds that need none.
    static TSchedule Kind(int type, const QString &moments = QString())
    {
        TSchedule s;
        s.SetScheduleType(type);
        s.SetStartTime(NextWholeMinute(Now()));
        s.SetMoments(moments);
        s.SetDays(QStringLiteral("1111111"));
        s.SetMonths(QStringLiteral("111111111111"));
        return s;
    }

    // What the Schedule Manager remembers of earlier runs, written before it starts.
    static void Remember(const QString &file, qint64 agoS, const QString &result)
    {
        // Must run before StartEngine(). The age is in seconds and the state in milliseconds, so
        // 3600 becomes 3,600,000 ms back from now. The last run and the moment up to which hits
        // are handled get the same age.
        TSchedState state;
        state.Set(file, {QDateTime::currentMSecsSinceEpoch() - agoS * 1000,
                         QDateTime::currentMSecsSinceEpoch() - agoS * 1000,
                         result,
                         {},
                         {}});
    }

private slots:
    void init()
    {
        // The world comes first, since the log path and the agent script both lie inside its
        // environment.
        m_world = std::make_unique<SchedulesWorld>();
        m_log = m_world->env.path() + QStringLiteral("/runs.txt");
        // The log path is quoted for the shell, so a space in it does no harm, and ">>" adds one
        // line for each run.
        m_agent =
            m_world->env.writeScript(QStringLiteral("agents/logger"),
                                     QStringLiteral("echo run >> '%1'\n").arg(m_log).toUtf8());
    }

    void cleanup() { m_world.reset(); }

    // A dozen schedules in every status, as the window shows them.
    void listsEveryScheduleWithItsStatus()
    {
        // The state is keyed by file name with its extension, so Remember() must get exactly the
        // name given to Save().
        Save(QStringLiteral("Morning news.ags"), Kind(stSpecificTimes, "08:00:00;18:00:00"));
        Remember(QStringLiteral("Morning news.ags"), 3600, QStringLiteral("Completed"));
        TSchedule weekdays = Kind(stSpecificTimes, QStringLiteral("09:30:00"));
        // Only the first and last of the seven day flags are off, which leaves five days.
        weekdays.SetDays(QStringLiteral("0111110"));
        Save(QStringLiteral("Stock quotes.ags"), weekdays);
        Remember(QStringLiteral("Stock quotes.ags"), 7200, QStringLiteral("Failed (exit code 3)"));
        TSchedule hourly = Kind(stInterval);
        hourly.SetInterval(2);
        hourly.SetIntervalUnit(iuHours);
        // A leading "&" in the file name is what marks a schedule as suspended; the window shows
        // the row without it.
        Save(QStringLiteral("&Backup.ags"), hourly);
        TSchedule slow = Kind(stOneTime);
        // A start this far off never falls due during the test, so the run comes from RunNow()
        // alone.
        slow.SetStartTime(EncodeDate(2099, 1, 1));
        // With exec the sleep takes the place of the shell, and 30 seconds keep the run going
        // while the window is checked.
        slow.AddAgent(m_world->env.writeScript(QStringLiteral("agents/slow"), "exec sleep 30\n"));
        const QString running = Save(QStringLiteral("Long download.ags"), slow);
        TSchedule past = Kind(stOneTime);
        past.SetStartTime(EncodeDate(2020, 5, 1) + EncodeTime(7, 0, 0));
        // Kept out of the Trash when done, so the file stays in the folder and can be listed as
        // Finished.
        past.SetRecycleWhenDone(false);
        Save(QStringLiteral("Old reminder.ags"), past);
        // Thirty days ago is well after the start in 2020, so the only hit counts as handled and
        // none is left to come.
        Remember(QStringLiteral("Old reminder.ags"), 86400 * 30, QStringLiteral("Completed"));
        TSchedule weekly = Kind(stInterval);
        weekly.SetInterval(1);
        weekly.SetIntervalUnit(iuWeeks);
        Save(QStringLiteral("Weekly digest.ags"), weekly);
        Save(QStringLiteral("At login.ags"), Kind(stAtStartup));
        Save(QStringLiteral("When online.ags"), Kind(stOnConnection));
        Save(QStringLiteral("A schedule with a very long name that the column cannot hold.ags"),
             Kind(stSpecificTimes, QStringLiteral("12:00:00")));
        Save(QStringLiteral("&Paused news.ags"), Kind(stSpecificTimes, QStringLiteral("07:00:00")));
        TSchedule limited = Kind(stSpecificTimes, QStringLiteral("23:00:00"));
        limited.SetMaxDuration(60);
        Save(QStringLiteral("Limited crawl.ags"), limited);
        Remember(QStringLiteral("Limited crawl.ags"), 600, QStringLiteral("Stopped after 60 s"));
        TSchedule never = Kind(stSpecificTimes, QStringLiteral("10:00:00"));
        // With every month flag off no moment can ever match, so the schedule reads Finished
        // although it has a time of day.
        never.SetMonths(QStringLiteral("000000000000"));
        Save(QStringLiteral("No month.ags"), never);
        // Neither file may appear in the list: one has the ".ags" extension but starts with "~",
        // the other is no schedule. The twelve rows expected below leave both out.
        m_world->env.writeFile(QStringLiteral("base/Schedules/~AS123456.ags"), "AGENTS=\n");
        m_world->env.writeFile(QStringLiteral("base/Schedules/notes.txt"), "x");

        TSchedMgrObject schedMgr;
        schedMgr.StartEngine();
        // Shown() does not fit here, because the run has to start between StartEngine() and Show()
        // for the window to open with it already going.
        QVERIFY(schedMgr.Engine()->RunNow(running));
        schedMgr.Show();
        TSchedMgrForm *form = schedMgr.Form();
        form->resize(1000, 420);
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        QVERIFY(view);
        QStringList headers;
        for (int c = 0; c < view->columnCount(); ++c)
            headers << view->headerItem()->text(c);
        QCOMPARE(headers, QStringList({"Name", "Schedule", "Next Run", "Last Run", "Last Result",
                                       "Status"}));
        // Rows sort by the name as shown, not by file name: "&Backup.ags" stands between "At
        // login" and "Limited crawl" instead of at the top.
        QCOMPARE(Rows(view, {0, 5}),
                 QStringList({"A schedule with a very long name that the column cannot hold|Ready",
                              "At login|Ready", "Backup|Suspended", "Limited crawl|Ready",
                              "Long download|Running", "Morning news|Ready", "No month|Finished",
                              "Old reminder|Finished", "Paused news|Suspended",
                              "Stock quotes|Ready", "Weekly digest|Ready", "When online|Ready"}));
        QCOMPARE(Row(view, "Morning news")->text(1), QStringLiteral("Every day at 08:00, 18:00"));
        QCOMPARE(Row(view, "Morning news")->text(4), QStringLiteral("Completed"));
        QVERIFY(Row(view, "Morning news")->text(2) != QLatin1String("-"));
        QCOMPARE(Row(view, "Old reminder")->text(2), QStringLiteral("-"));
        QCOMPARE(Row(view, "Stock quotes")->text(4), QStringLiteral("Failed (exit code 3)"));
        QCOMPARE(Row(view, "At login")->text(1), QStringLiteral("At startup time"));
        auto *summary = form->findChild<QLabel *>(QStringLiteral("SummaryLabel"));
        // The total counts every row whatever its status, so the running one and the two "&" files
        // are among the 12.
        QCOMPARE(summary->text(), QStringLiteral("12 schedules, 1 running, 2 suspended"));
        testsupport::saveScreenshot(form, QStringLiteral("schedmgr-main"));

        // A schedule written later shows up by itself.
        Save(QStringLiteral("Later.ags"), Kind(stSpecificTimes, QStringLiteral("06:00:00")));
        // The folder is followed while the window is open: 12 rows become 13 without any refresh
        // from the test.
        QTRY_COMPARE_WITH_TIMEOUT(view->topLevelItemCount(), 13, 5000);
    }

    // Run now, suspend and resume act on the selected schedule.
    void runsSuspendsAndResumesTheSelection()
    {
        const QString path =
            Save(QStringLiteral("News.ags"), Kind(stSpecificTimes, QStringLiteral("08:00:00")));
        TSchedMgrObject schedMgr;
        TSchedMgrForm *form = Shown(schedMgr);
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        auto *runNow = form->findChild<QAction *>(QStringLiteral("RunNow1"));
        auto *suspend = form->findChild<QAction *>(QStringLiteral("Suspend1"));
        auto *resume = form->findChild<QAction *>(QStringLiteral("Resume1"));
        // No row is selected yet, so there is nothing for the action to work on.
        QVERIFY(!runNow->isEnabled());
        view->setCurrentItem(Row(view, "News"));
        QVERIFY(runNow->isEnabled() && suspend->isEnabled() && !resume->isEnabled());

        runNow->trigger();
        QTRY_COMPARE(QFile::exists(m_log), true);
        // The agent writes its log while it runs, but the result is known only once it has ended,
        // so this needs a wait of its own.
        QTRY_VERIFY(Row(view, "News")->text(4).startsWith(QStringLiteral("Completed in ")));

        suspend->trigger();
        // Suspending renames the file, and the row can be missing for a moment while the list
        // catches up. The guard turns that into an empty string, which the poll retries, instead
        // of a null dereference.
        QTRY_COMPARE(Row(view, "News") ? Row(view, "News")->text(5) : QString(),
                     QStringLiteral("Suspended"));
        QVERIFY(QFile::exists(m_world->folder + QStringLiteral("&News.ags")));
        QCOMPARE(Row(view, "News")->text(2), QStringLiteral("-"));
        // Selects the row again after the rename, so that the actions are judged by the suspended
        // schedule.
        view->setCurrentItem(Row(view, "News"));
        QVERIFY(resume->isEnabled() && !suspend->isEnabled());
        resume->trigger();
        QTRY_COMPARE(Row(view, "News") ? Row(view, "News")->text(5) : QString(),
                     QStringLiteral("Ready"));
        // The path is the one without "&", so it exists again only because resuming renamed the
        // file back.
        QVERIFY(QFile::exists(path));
    }

    // Suspend onto a name another file holds (an editor saved under the old name) says so and
    // leaves both files as they are.
    void suspendOntoAnExistingNameIsAnError()
    {
        const QString active =
            Save(QStringLiteral("Weekly.ags"), Kind(stSpecificTimes, QStringLiteral("08:00:00")));
        const QString held =
            Save(QStringLiteral("&Weekly.ags"), Kind(stSpecificTimes, QStringLiteral("09:00:00")));
        TSchedMgrObject schedMgr;
        TSchedMgrForm *form = Shown(schedMgr);
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        // Both files show as "Weekly", so Row() could return either. The status tells them apart:
        // only the one without "&" is Ready.
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            if (view->topLevelItem(i)->text(5) == QLatin1String("Ready"))
                view->setCurrentItem(view->topLevelItem(i));
        }
        testsupport::ScriptedPrompts prompts;
        // The answer has to be scripted before the trigger, because the error is raised while the
        // action runs; AllAnswered() is checked straight after it without waiting.
        prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                       QStringLiteral("Weekly.ags cannot be suspended: &Weekly.ags exists already"),
                       TMsgAnswer::Ok);
        form->findChild<QAction *>(QStringLiteral("Suspend1"))->trigger();
        QVERIFY(prompts.AllAnswered());
        QVERIFY(QFile::exists(active) && QFile::exists(held));
    }

    // While a schedule runs, Run Now is off and Stop is on; Stop ends the run, and a failed run
    // shows its result.
    void stopAndRunNowFollowTheState()
    {
        TSchedule slow = Kind(stOneTime);
        slow.SetStartTime(EncodeDate(2099, 1, 1));
        slow.AddAgent(m_world->env.writeScript(QStringLiteral("agents/slow"),
                                               "echo working\nexec sleep 30\n"));
        Save(QStringLiteral("Long download.ags"), slow);
        TSchedule failing = Kind(stOneTime);
        failing.SetStartTime(EncodeDate(2099, 1, 1));
        failing.AddAgent(m_world->env.writeScript(QStringLiteral("agents/failing"), "exit 3\n"));
        Save(QStringLiteral("Broken feed.ags"), failing);
        // Never run here, so it serves as the contrast for the failure icon below.
        Save(QStringLiteral("Morning news.ags"), Kind(stSpecificTimes, "08:00:00;18:00:00"));
        TSchedMgrObject schedMgr;
        TSchedMgrForm *form = Shown(schedMgr);
        form->resize(900, 260);
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        auto *runNow = form->findChild<QAction *>(QStringLiteral("RunNow1"));
        auto *stop = form->findChild<QAction *>(QStringLiteral("Stop1"));
        QVERIFY(view->actions().contains(stop)); // the context menu has it too
        QVERIFY(!stop->isEnabled());

        view->setCurrentItem(Row(view, "Broken feed"));
        runNow->trigger();
        QTRY_COMPARE(Row(view, "Broken feed")->text(4), QStringLiteral("Failed: exit status 3"));
        QVERIFY(!Row(view, "Broken feed")->icon(4).isNull()); // a failure stands out
        QVERIFY(Row(view, "Morning news")->icon(4).isNull());

        view->setCurrentItem(Row(view, "Long download"));
        // The failed run of the other row must not affect the actions, which follow the selected
        // schedule.
        QVERIFY(runNow->isEnabled() && !stop->isEnabled());
        runNow->trigger();
        QTRY_COMPARE(Row(view, "Long download")->text(5), QStringLiteral("Running"));
        QTRY_VERIFY(stop->isEnabled() && !runNow->isEnabled());
        testsupport::saveScreenshot(form, QStringLiteral("schedmgr-running"));
        stop->trigger();
        // Back to Ready and not Finished, because the start in 2099 is still ahead. The result is
        // checked without a wait, so it must be in place by the time the status changes.
        QTRY_COMPARE(Row(view, "Long download")->text(5), QStringLiteral("Ready"));
        QCOMPARE(Row(view, "Long download")->text(4), QStringLiteral("Stopped by the user"));
        QVERIFY(runNow->isEnabled() && !stop->isEnabled());
        view->setCurrentItem(Row(view, "Broken feed"));
        testsupport::saveScreenshot(form, QStringLiteral("schedmgr-failed"));
    }

    void missingSchedulesFolderShowsAnEmptyList()
    {
        // The folder goes before the engine starts, so this covers a start without one: the window
        // still opens, with no rows, and the summary speaks of the folder instead of giving
        // counts.
        QVERIFY(QDir(m_world->folder).removeRecursively());
        TSchedMgrObject schedMgr;
        auto *view = Shown(schedMgr)->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        QCOMPARE(view->topLevelItemCount(), 0);
        auto *summary = schedMgr.Form()->findChild<QLabel *>(QStringLiteral("SummaryLabel"));
        QVERIFY(summary->text().startsWith(QStringLiteral("The Schedules folder")));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after its
// definition.
TOLVANE_TEST(SchedMgrFormTest)
#include "SchedMgrFormTest.moc"
