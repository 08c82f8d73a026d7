// The real SchedMgr program running schedules on real time, its schedule list on the bus, and
// tolvane-sched list and run against it.

#include "RunProgram.h"
#include "SchedMgrRun.h"
#include "SchedulesWorld.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <csignal>

using testsupport::SchedMgrRun;

namespace {

using testsupport::Lines;
} // namespace

// Runs the program as a process of its own and watches it from outside: through the bus, through
// the tolvane-sched tool and through the files its agents write. init() prepares a fresh world and
// a SchedMgrRun but starts nothing, because several tests must place files first or check what
// happens with no Schedule Manager there. Each run of the default agent adds one line to the log,
// so the number of lines is the number of runs.
class SchedMgrScheduleBusTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SchedulesWorld> m_world;
    // Declared after the world, so it is also destroyed before it.
    std::unique_ptr<SchedMgrRun> m_run;
    QString m_log;
    QString m_agent;

    QString Save(const QString &name, const TSchedule &schedule)
    {
        return m_world->save(name, schedule, m_agent);
    }

private slots:
    void init()
    {
        m_world = std::make_unique<SchedulesWorld>();
        m_log = m_world->env.path() + QStringLiteral("/runs.txt");
        // Each run logs the moment it started, in ms since the epoch.
        m_agent = m_world->env.writeScript(
            QStringLiteral("agents/stamp"),
            QStringLiteral("echo $(date +%s%3N) >> '%1'\n").arg(m_log).toUtf8());
        // Only created here; each test calls Start() when its files are ready.
        m_run = std::make_unique<SchedMgrRun>();
    }

    void cleanup()
    {
        // The run goes first, since the program works in folders that belong to the world.
        m_run.reset();
        m_world.reset();
    }

    // Saved while the Schedule Manager runs, a one-time schedule two seconds ahead runs once,
    // within a second of its time, and then goes to the Trash.
    void oneTimeScheduleRunsOnceOnTime()
    {
        QVERIFY(m_run->Start());
        // Whole seconds are cut off before 3 is added, so the real lead is between two and three
        // seconds: at 10.7 s the start becomes 13.0 s, 2.3 s ahead. That leaves time for the new
        // file to be noticed.
        const QDateTime at = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + 3);
        TSchedule once;
        once.SetStartTime(FromQDateTime(at));
        const QString path = Save(QStringLiteral("Soon.ags"), once);
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 1, 10000);
        const qint64 ranAt = Lines(m_log).first().toLongLong();
        const qint64 late = ranAt - at.toMSecsSinceEpoch();
        // Both bounds matter: a stamp of 13,120 ms for a start at 13,000 gives 120 and passes,
        // while a negative value means it ran too early.
        QVERIFY2(late >= 0 && late < 1000, qPrintable(QString::number(late)));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path), 5000);
        // Counted again after the file has gone, so a second run in between would show.
        QCOMPARE(Lines(m_log).size(), 1);
    }

    // The login start (-hide) runs "At startup time"; a connection coming up runs "According to
    // connection".
    void startupAndConnectionKinds()
    {
        TSchedule startup;
        startup.SetScheduleType(stAtStartup);
        Save(QStringLiteral("Startup.ags"), startup);
        TSchedule online;
        online.SetScheduleType(stOnConnection);
        Save(QStringLiteral("Online.ags"), online);
        const QString up = m_world->env.writeScript(QStringLiteral("scripts/up"), "exit 0\n");
        // The entry's up command just exits with 0, so the connection comes up without a real
        // network.
        m_world->env.writeFile(QStringLiteral("base/rasphone.pbk"),
                               QStringLiteral("[ISP]\nUpCommand=%1\n").arg(up).toUtf8());
        QVERIFY(m_run->Start()); // started as at login
        // Exactly one line at this point comes from the startup schedule; the connection schedule
        // may add the second only after Connect.
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 1, 10000);
        auto book = m_run->Phonebook();
        // Connect takes no argument here, so the entry to dial has to be set as a property first.
        book->setProperty("EntryName", QStringLiteral("ISP"));
        QCOMPARE(book->call(QStringLiteral("Connect")).arguments().value(0).toInt(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 2, 10000);
    }

    // A Schedules folder set while the Schedule Manager runs is the one it follows.
    void followsANewSchedulesFolder()
    {
        QVERIFY(m_run->Start());
        // The trailing slash is needed, because the file name is appended to this string directly.
        const QString other = m_world->env.baseFolder() + QStringLiteral("Elsewhere/");
        QDir().mkpath(other);
        TSchedule once;
        once.SetStartTime(EncodeDate(2099, 1, 1));
        // Written directly and not through Save(), to place it in the other folder before the
        // setting points there.
        once.SetFileName(other + QStringLiteral("Moved.ags"));
        once.SaveToFile();
        m_world->registry.SetSchedules(other);
        // Asks over the bus anew at each call, so the poll below sees the list change.
        const auto names = [&] {
            QStringList found;
            for (const TSchedListing &row : m_run->Listings())
                found << row.Path;
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(names(), QStringList{once.FileName()}, 10000);
    }

    // tolvane-sched run refuses a schedule that runs, saying since when; stop ends the run (the
    // agent's process group with it) and refuses when nothing runs.
    void runAndStopARunningSchedule()
    {
        QVERIFY(m_run->Start());
        const QString pidFile = m_world->env.path() + QStringLiteral("/child.pid");
        TSchedule once;
        once.SetStartTime(EncodeDate(2099, 1, 1));
        // The script puts a sleep in the background, writes that child's process id and waits. The
        // child is a different process from the script, so its end shows that stop reaches the
        // whole process group.
        const QString path = m_world->save(
            QStringLiteral("Long.ags"), once,
            m_world->env.writeScript(
                QStringLiteral("agents/sleeper"),
                QStringLiteral("sleep 60 &\necho $! > '%1'\nwait\n").arg(pidFile).toUtf8()));
        const auto sched = [](const QString &command, const QString &file) {
            return testsupport::runProgram(
                testsupport::programPath(QStringLiteral("tolvane-sched")), {command, file});
        };
        const auto notRunning = sched(QStringLiteral("stop"), path);
        QCOMPARE(notRunning.exitCode, 1);
        QCOMPARE(notRunning.errText().trimmed(), QStringLiteral("tolvane-sched: Not running"));
        // The tool returns while the agent still runs, which the refused second run and the stop
        // below depend on.
        QCOMPARE(sched(QStringLiteral("run"), path).exitCode, 0);
        // Waits until the id has been written, since first() must not be called on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(!Lines(pidFile).isEmpty(), 10000);
        const pid_t child = Lines(pidFile).first().toInt();
        const auto again = sched(QStringLiteral("run"), path);
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(
            again.errText().startsWith(QStringLiteral("tolvane-sched: Already running since ")),
            qPrintable(again.errText()));
        const auto stopped = sched(QStringLiteral("stop"), path);
        QCOMPARE(stopped.exitCode, 0);
        // Signal 0 delivers nothing and only asks whether the process can be signalled, so the
        // call fails once the child is gone.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(child, 0) != 0, 10000);
        // The history line can come after the process has ended, so it is polled too; value(0)
        // gives an empty string while the file has no line yet.
        QTRY_VERIFY_WITH_TIMEOUT(Lines(m_world->env.baseFolder() + QStringLiteral("History.dat"))
                                     .value(0)
                                     .startsWith(QStringLiteral("Long;1;Stopped by the user;")),
                                 10000);
    }

    // Checks the same two schedules three ways: the tool with no Schedule Manager, the raw bus
    // reply, and the tool's table. The first part must come before Start().
    void listsSchedulesOnTheBusAndInTheTool()
    {
        TSchedule daily;
        daily.SetScheduleType(stSpecificTimes);
        daily.SetMoments(QStringLiteral("08:00:00"));
        daily.SetDays(QStringLiteral("1111111"));
        daily.SetMonths(QStringLiteral("111111111111"));
        daily.SetStartTime(FromQDateTime(QDateTime::currentDateTime()));
        const QString news = Save(QStringLiteral("News.ags"), daily);
        Save(QStringLiteral("&Held.ags"), daily);

        // No Schedule Manager yet: the tool says so.
        const auto none = testsupport::runProgram(
            testsupport::programPath(QStringLiteral("tolvane-sched")), {QStringLiteral("list")});
        QCOMPARE(none.exitCode, 1);
        QCOMPARE(none.errText().trimmed(),
                 QStringLiteral("tolvane-sched: the Schedule Manager is not running"));

        QVERIFY(m_run->Start());
        const QDBusMessage reply = m_run->SchedMgr()->call(QStringLiteral("ListSchedules"));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QStringList rows;
        // Only the last eight characters of the next run, its hh:mm:ss, are compared, because the
        // date depends on when the test runs. A suspended schedule has no next run, and neither
        // has run yet, which gives "&Held.ags|||Suspended".
        for (const TSchedListing &row : qdbus_cast<TSchedListings>(reply.arguments().value(0)))
            rows << QFileInfo(row.Path).fileName() + QLatin1Char('|') + row.NextRun.right(8) +
                        QLatin1Char('|') + row.LastRun + QLatin1Char('|') + row.Status;
        QCOMPARE(rows, QStringList({"&Held.ags|||Suspended", "News.ags|08:00:00||Ready"}));

        const auto table = testsupport::runProgram(
            testsupport::programPath(QStringLiteral("tolvane-sched")), {QStringLiteral("list")});
        QCOMPARE(table.exitCode, 0);
        const QStringList lines = table.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A header, two schedules and the count line; the empty piece after the last line break is
        // dropped. The rows come in the order of the bus reply, so News.ags is at index 2.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("NEXT")));
        QVERIFY2(lines.at(2).contains(QStringLiteral("Ready")) && lines.at(2).endsWith(news),
                 qPrintable(lines.at(2)));
        QCOMPARE(lines.at(3), QStringLiteral("2 schedule(s)"));

        // run FILE: the running Schedule Manager runs it now.
        const auto run =
            testsupport::runProgram(testsupport::programPath(QStringLiteral("tolvane-sched")),
                                    {QStringLiteral("run"), news});
        // Exit code 0 only says that the request was accepted; the log line awaited next shows
        // that the agent ran.
        QCOMPARE(run.exitCode, 0);
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 1, 10000);
        const auto missing = testsupport::runProgram(
            testsupport::programPath(QStringLiteral("tolvane-sched")),
            {QStringLiteral("run"), m_world->folder + QStringLiteral("Gone.ags")});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.errText().contains(QStringLiteral("no such file")));
    }
};

TOLVANE_TEST(SchedMgrScheduleBusTest)
#include "SchedMgrScheduleBusTest.moc"
