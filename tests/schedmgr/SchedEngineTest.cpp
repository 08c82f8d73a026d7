// The schedule engine on a clock the test sets: each kind firing at its hits, once; missed hits
// after downtime; DST nights; a clock set back and forward; overlap; MaxDuration; the Trash; the
// startup and connection kinds. Agents are real scripts that log each run.

#include "TestEnv.h"
#include "TestMain.h"

#include "exec/TVHistory.h"
#include "schedmgr/LocalTime.h"
#include "schedmgr/SchedEngine.h"
#include "schedmgr/SchedHits.h"
#include "schedmgr/SchedRun.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <csignal>
#include <ctime>
#include <memory>

namespace {

using testsupport::Lines;

class FakeClock final : public ISchedClock
{
public:
    qint64 Now = 0;
    qint64 Armed = 0;
    qint64 NowMs() const override { return Now; }
    void Arm(qint64 atMs) override { Armed = atMs; }
};

// A local wall time as an instant, in the process's zone.
qint64 At(const char *stamp)
{
    return wallclock::InstantOf(StampToDateTime(QString::fromLatin1(stamp)), LLONG_MIN);
}

QString Stamp(qint64 ms)
{
    return ms == 0 ? QStringLiteral("none") : StampText(wallclock::WallOf(ms));
}

// Runs the test in a zone with DST, whatever the machine's.
class ZoneGuard final
{
public:
    explicit ZoneGuard(const char *zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        m_old.isNull() ? qunsetenv("TZ") : qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

} // namespace

Q_DECLARE_METATYPE(TSchedule)

class SchedEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZoneGuard> m_zone;
    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;
    std::unique_ptr<TSchedState> m_state;
    std::unique_ptr<TSchedEngine> m_engine;
    FakeClock m_clock;
    QString m_folder;
    QString m_log;
    QString m_agent;

    // A schedule file running the logging agent; saved at savedAt (its file time).
    QString Write(const QString &name, const TSchedule &fields, qint64 savedAt)
    {
        TSchedule schedule = fields;
        if (schedule.Agents().isEmpty())
            schedule.AddAgent(m_agent);
        schedule.SetFileName(m_folder + name);
        schedule.SaveToFile();
        QFile file(schedule.FileName());
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(savedAt),
                         QFileDevice::FileModificationTime);
        return schedule.FileName();
    }

    static TSchedule OneTime(const char *start)
    {
        TSchedule s;
        s.SetStartTime(StampToDateTime(QString::fromLatin1(start)));
        return s;
    }
    static TSchedule Daily(const QString &moments, const char *start = "2027-01-01 00:00:00")
    {
        TSchedule s;
        s.SetScheduleType(stSpecificTimes);
        s.SetStartTime(StampToDateTime(QString::fromLatin1(start)));
        s.SetMoments(moments);
        s.SetDays(QStringLiteral("1111111"));
        s.SetMonths(QStringLiteral("111111111111"));
        return s;
    }
    static TSchedule Every(int interval, int unit, const char *start)
    {
        TSchedule s = Daily(QString(), start);
        s.SetScheduleType(stInterval);
        s.SetInterval(interval);
        s.SetIntervalUnit(unit);
        return s;
    }

    void NewEngine()
    {
        m_engine.reset();
        m_state = std::make_unique<TSchedState>();
        m_engine = std::make_unique<TSchedEngine>(m_clock, *m_state);
    }

    int Runs() const { return int(Lines(m_log).size()); }

    // Moves the clock to the armed time (or to `to`) and lets the engine act.
    void TickAt(qint64 to)
    {
        m_clock.Now = to;
        m_engine->Tick();
    }

    QStringList HistoryLines() const { return Lines(TTVHistory::FileName()); }

private slots:
    // For the whole class: the data tables compute their instants in it too.
    void initTestCase() { m_zone = std::make_unique<ZoneGuard>("Europe/Berlin"); }
    void cleanupTestCase() { m_zone.reset(); }

    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        m_registry->SetRoot(m_env->baseFolder());
        m_folder = m_env->baseFolder() + QStringLiteral("Schedules/");
        QDir().mkpath(m_folder);
        m_log = m_env->path() + QStringLiteral("/runs.txt");
        m_agent = m_env->writeScript(QStringLiteral("agents/logger"),
                                     QStringLiteral("echo run >> '%1'\n").arg(m_log).toUtf8());
        m_clock = FakeClock();
        NewEngine();
    }

    void cleanup()
    {
        m_engine.reset();
        m_state.reset();
        m_registry.reset();
        m_env.reset();
    }

    // The hits of each kind, one after the other, as the engine arms its timer for them.
    void firesAtEachHit_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("one time") << OneTime("2027-01-04 13:00:00")
                                  << QStringList{"2027-01-04 13:00:00", "none"};
        QTest::newRow("specific times")
            << Daily(QStringLiteral("08:00:00;18:00:00"))
            << QStringList{"2027-01-04 18:00:00", "2027-01-05 08:00:00", "2027-01-05 18:00:00"};
        QTest::newRow("every 2 hours")
            << Every(2, iuHours, "2027-01-04 09:00:00")
            << QStringList{"2027-01-04 13:00:00", "2027-01-04 15:00:00", "2027-01-04 17:00:00"};
        QTest::newRow("every 3 days") << Every(3, iuDays, "2027-01-01 07:00:00")
                                      << QStringList{"2027-01-07 07:00:00", "2027-01-10 07:00:00"};
    }

    void firesAtEachHit()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(QStringList, hits);
        m_registry->SetRecycleSchedules(false);
        m_clock.Now = At("2027-01-04 12:00:00");
        const QString path = Write(QStringLiteral("S.ags"), schedule, At("2027-01-04 11:59:00"));
        m_engine->Start(m_folder, false);
        int runs = 0;
        for (const QString &hit : hits) {
            QCOMPARE(Stamp(m_clock.Armed), hit);
            if (m_clock.Armed == 0)
                break;
            TickAt(m_clock.Armed);
            ++runs;
            QTRY_COMPARE(Runs(), runs);
            QTRY_VERIFY(!m_engine->IsRunning(path));
        }
        QCOMPARE(m_engine->Info(path).LastResult, QStringLiteral("Completed"));
    }

    void suspendedAndEditorCopiesNeverRun()
    {
        m_clock.Now = At("2027-01-04 09:00:00");
        Write(QStringLiteral("&Held.ags"), OneTime("2027-01-04 10:00:00"), m_clock.Now);
        Write(QStringLiteral("~AS1234.ags"), OneTime("2027-01-04 10:00:00"), m_clock.Now);
        m_engine->Start(m_folder, false);
        QCOMPARE(m_clock.Armed, 0);
        const QList<TSchedInfo> list = m_engine->List();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().Name, QStringLiteral("Held"));
        QCOMPARE(list.first().Status, TSchedStatus::Suspended);
        TickAt(At("2027-01-04 10:00:01"));
        QTest::qWait(200); // long enough for a started agent to have logged
        QCOMPARE(Runs(), 0);
    }

    // Written, changed, renamed and deleted while the engine runs, as the folder watch reports
    // them by name, or found by a full reread.
    void followsTheFolder_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::newRow("by name") << true;
        QTest::newRow("reread") << false;
    }

    void followsTheFolder()
    {
        QFETCH(bool, byName);
        const auto changed = [&](const QStringList &names) {
            byName ? m_engine->Update(names) : m_engine->Rescan();
        };
        m_clock.Now = At("2027-01-04 09:00:00");
        m_engine->Start(m_folder, false);
        QCOMPARE(m_clock.Armed, 0);
        const QString path =
            Write(QStringLiteral("A.ags"), OneTime("2027-01-04 10:00:00"), m_clock.Now);
        changed({QStringLiteral("A.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 10:00:00"));
        Write(QStringLiteral("A.ags"), OneTime("2027-01-04 11:00:00"), m_clock.Now + 1000);
        changed({QStringLiteral("A.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(QFile::rename(path, m_folder + QStringLiteral("B.ags")));
        changed({QStringLiteral("A.ags"), QStringLiteral("B.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QCOMPARE(m_engine->List().size(), 1);
        QCOMPARE(m_engine->List().first().Name, QStringLiteral("B"));
        // An editor's temporary copy and other files are no schedules.
        Write(QStringLiteral("~AS0001.ags"), OneTime("2027-01-04 09:30:00"), m_clock.Now);
        m_env->writeFile(QStringLiteral("base/Schedules/notes.txt"), "x");
        changed({QStringLiteral("~AS0001.ags"), QStringLiteral("notes.txt")});
        QCOMPARE(m_engine->List().size(), 1);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(m_engine->SetSuspended(m_folder + QStringLiteral("B.ags"), true));
        QCOMPARE(m_clock.Armed, 0);
        QVERIFY(m_engine->SetSuspended(m_folder + QStringLiteral("&B.ags"), false));
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(QFile::remove(m_folder + QStringLiteral("B.ags")));
        changed({QStringLiteral("B.ags")});
        QCOMPARE(m_clock.Armed, 0);
        QVERIFY(m_engine->List().isEmpty());
    }

    // However many hits fell while the engine was down, one run catches up; a schedule never
    // run counts from its file's time. With CatchUpMissed off nothing is caught up.
    void missedHitsRunOnce_data()
    {
        QTest::addColumn<bool>("catchUp");
        QTest::addColumn<int>("runs");
        QTest::newRow("caught up") << true << 1;
        QTest::newRow("not caught up") << false << 0;
    }

    void missedHitsRunOnce()
    {
        QFETCH(bool, catchUp);
        QFETCH(int, runs);
        m_registry->SetRecycleSchedules(false);
        Write(QStringLiteral("Daily.ags"), Daily(QStringLiteral("08:00:00")),
              At("2027-01-01 12:00:00"));
        Write(QStringLiteral("Once.ags"), OneTime("2027-01-02 10:00:00"),
              At("2027-01-02 09:00:00"));
        m_clock.Now = At("2027-01-05 12:00:00");
        m_engine->SetCatchUpMissed(catchUp);
        m_engine->Start(m_folder, false);
        QTRY_COMPARE(Runs(), 2 * runs);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-06 08:00:00"));
        // A later start owes nothing more.
        NewEngine();
        m_engine->SetCatchUpMissed(catchUp);
        m_engine->Start(m_folder, false);
        QTest::qWait(200);
        QCOMPARE(Runs(), 2 * runs);
    }

    // The last run is written before the agents start: killed during the run, the next start
    // does not run that hit again.
    void killDuringRunDoesNotRepeatTheHit()
    {
        const QString marker = m_env->path() + QStringLiteral("/started");
        TSchedule slow = Daily(QStringLiteral("10:00:00"));
        slow.AddAgent(
            m_env->writeScript(QStringLiteral("agents/slow"),
                               QStringLiteral("echo run >> '%1'\ntouch '%2'\nexec sleep 30\n")
                                   .arg(m_log, marker)
                                   .toUtf8()));
        Write(QStringLiteral("Slow.ags"), slow, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_folder, false);
        TickAt(At("2027-01-04 10:00:00"));
        QTRY_VERIFY(QFile::exists(marker));
        m_engine.reset(); // the program ends mid-run (its agents with it)
        m_state.reset();
        m_clock.Now = At("2027-01-04 10:00:05");
        NewEngine();
        m_engine->Start(m_folder, false);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-05 10:00:00"));
        QTest::qWait(200);
        QCOMPARE(Runs(), 1);
    }

    // A time the clocks skip runs at the first instant after the gap; a time shown twice runs at
    // its first instance only; a 30-minute grid stays 30 real minutes through both nights.
    void dstNights_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QStringList>("hitsUtc");
        QTest::newRow("02:30 spring forward")
            << Daily(QStringLiteral("02:30:00")) << At("2027-03-27 12:00:00")
            << QStringList{"2027-03-28T01:00:00Z", "2027-03-29T00:30:00Z"};
        QTest::newRow("02:30 fall back")
            << Daily(QStringLiteral("02:30:00")) << At("2027-10-30 12:00:00")
            << QStringList{"2027-10-31T00:30:00Z", "2027-11-01T01:30:00Z"};
        QTest::newRow("30 minutes spring forward")
            << Every(30, iuMinutes, "2027-03-27 00:00:00") << At("2027-03-28 01:10:00")
            << QStringList{"2027-03-28T00:30:00Z", "2027-03-28T01:00:00Z", "2027-03-28T01:30:00Z"};
        QTest::newRow("30 minutes fall back")
            << Every(30, iuMinutes, "2027-10-30 00:00:00") << At("2027-10-31 01:50:00")
            << QStringList{"2027-10-31T00:00:00Z", "2027-10-31T00:30:00Z", "2027-10-31T01:00:00Z",
                           "2027-10-31T01:30:00Z"};
    }

    void dstNights()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(qint64, after);
        QFETCH(QStringList, hitsUtc);
        QStringList hits;
        for (qint64 t = NextHit(schedule, after); hits.size() < hitsUtc.size();
             t = NextHit(schedule, t))
            hits << QDateTime::fromMSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate);
        QCOMPARE(hits, hitsUtc);
    }

    // The fall-back night through the engine: the 02:30 that comes twice runs once.
    void fallBackRunsOnce()
    {
        m_registry->SetRecycleSchedules(false);
        Write(QStringLiteral("Night.ags"), Daily(QStringLiteral("02:30:00")),
              At("2027-10-30 12:00:00"));
        m_clock.Now = At("2027-10-30 13:00:00");
        m_engine->Start(m_folder, false);
        TickAt(m_clock.Armed);
        QTRY_COMPARE(Runs(), 1);
        TickAt(m_clock.Now + 3600 * 1000); // 02:30 again, in winter time
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-11-01 02:30:00"));
        QTest::qWait(200);
        QCOMPARE(Runs(), 1);
    }

    // Set back an hour after a run, the clock does not bring that hit again; set forward over a
    // hit, that hit runs once.
    void clockSetBackAndForward()
    {
        m_registry->SetRecycleSchedules(false);
        Write(QStringLiteral("Ten.ags"), Daily(QStringLiteral("10:00:00")),
              At("2027-01-04 08:00:00"));
        m_clock.Now = At("2027-01-04 09:00:00");
        m_engine->Start(m_folder, false);
        TickAt(At("2027-01-04 10:00:00"));
        QTRY_COMPARE(Runs(), 1);
        TickAt(At("2027-01-04 09:10:00")); // set back
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-05 10:00:00"));
        TickAt(At("2027-01-04 10:00:30"));
        QTest::qWait(200);
        QCOMPARE(Runs(), 1);
        TickAt(At("2027-01-05 13:00:00")); // set forward over the next hit
        QTRY_COMPARE(Runs(), 2);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-06 10:00:00"));
    }

    void overlapSkipsWithAHistoryLine()
    {
        TSchedule slow = Every(1, iuMinutes, "2027-01-04 09:00:00");
        slow.AddAgent(m_env->writeScript(
            QStringLiteral("agents/slow"),
            QStringLiteral("echo run >> '%1'\nexec sleep 30\n").arg(m_log).toUtf8()));
        const QString path = Write(QStringLiteral("Busy.ags"), slow, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:00:30");
        m_engine->Start(m_folder, false);
        TickAt(At("2027-01-04 09:01:00"));
        QTRY_COMPARE(Runs(), 1);
        TickAt(At("2027-01-04 09:02:00"));
        QVERIFY(m_engine->IsRunning(path));
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 09:03:00"));
        const QStringList history = HistoryLines();
        QCOMPARE(history.size(), 1);
        QVERIFY2(history.first().startsWith(
                     QStringLiteral("Busy;1;Skipped: the previous run is still going;")),
                 qPrintable(history.first()));
        QCOMPARE(m_engine->RunNow(path), false);
        QCOMPARE(Runs(), 1);
    }

    // At the limit the agent's whole process group ends, and the history names the schedule.
    void maxDurationEndsTheProcessGroup()
    {
        m_clock.Now = At("2027-01-04 09:00:00");
        TSchedRun::SetKillGraceMs(500);
        const QString pidFile = m_env->path() + QStringLiteral("/child.pid");
        TSchedule limited = OneTime("2030-01-01 00:00:00");
        limited.SetMaxDuration(1);
        limited.AddAgent(
            m_env->writeScript(QStringLiteral("agents/sleeper"),
                               QStringLiteral("trap '' TERM\nsleep 60 &\necho $! > '%1'\nwait\n")
                                   .arg(pidFile)
                                   .toUtf8()));
        const QString path = Write(QStringLiteral("Limited.ags"), limited, m_clock.Now);
        m_engine->Start(m_folder, false);
        QSignalSpy finished(m_engine.get(), &TSchedEngine::RunFinished);
        QVERIFY(m_engine->RunNow(path));
        QTRY_VERIFY(QFile::exists(pidFile));
        const pid_t child = Lines(pidFile).value(0).toInt();
        QVERIFY(child > 0);
        QVERIFY(finished.wait(10000));
        QTRY_VERIFY(::kill(child, 0) != 0); // the sleep the agent started is gone too
        QCOMPARE(m_engine->Info(path).LastResult, QStringLiteral("Stopped after 1 s"));
        const QStringList history = HistoryLines();
        QCOMPARE(history.size(), 1);
        QVERIFY2(history.first().startsWith(QStringLiteral(
                     "Limited;2;Stopped: the run of Limited went past its maximum duration of 1 "
                     "seconds;")),
                 qPrintable(history.first()));
        TSchedRun::SetKillGraceMs(5000);
    }

    // A one-time schedule after its run goes to the Trash only with both flags.
    void doneSchedulesGoToTheTrash_data()
    {
        QTest::addColumn<bool>("recycleWhenDone");
        QTest::addColumn<bool>("recycleSchedules");
        QTest::newRow("both") << true << true;
        QTest::newRow("not the schedule's") << false << true;
        QTest::newRow("not the setting") << true << false;
    }

    void doneSchedulesGoToTheTrash()
    {
        QFETCH(bool, recycleWhenDone);
        QFETCH(bool, recycleSchedules);
        m_registry->SetRecycleSchedules(recycleSchedules);
        TSchedule once = OneTime("2027-01-04 10:00:00");
        once.SetRecycleWhenDone(recycleWhenDone);
        const QString path = Write(QStringLiteral("Once.ags"), once, At("2027-01-04 08:00:00"));
        m_clock.Now = At("2027-01-04 09:00:00");
        m_engine->Start(m_folder, false);
        QCOMPARE(m_engine->Info(path).Status, TSchedStatus::Ready);
        QSignalSpy finished(m_engine.get(), &TSchedEngine::RunFinished);
        TickAt(m_clock.Armed);
        QVERIFY(finished.wait(10000));
        const bool trashed = recycleWhenDone && recycleSchedules;
        QCOMPARE(QFile::exists(path), !trashed);
        QCOMPARE(QFile::exists(m_env->dataHome() + QStringLiteral("/Trash/files/Once.ags")),
                 trashed);
        if (!trashed)
            QCOMPARE(m_engine->Info(path).Status, TSchedStatus::Finished);
    }

    // "At startup time" runs at the session's start only; "According to connection" on each
    // connection that comes up.
    void startupAndConnectionKinds()
    {
        m_clock.Now = At("2027-01-04 09:00:00");
        TSchedule startup;
        startup.SetScheduleType(stAtStartup);
        TSchedule online;
        online.SetScheduleType(stOnConnection);
        const QString startLog = m_env->path() + QStringLiteral("/start.txt");
        startup.AddAgent(
            m_env->writeScript(QStringLiteral("agents/start"),
                               QStringLiteral("echo run >> '%1'\n").arg(startLog).toUtf8()));
        Write(QStringLiteral("Startup.ags"), startup, m_clock.Now);
        Write(QStringLiteral("Online.ags"), online, m_clock.Now);
        m_engine->Start(m_folder, false); // started by hand
        QCOMPARE(m_clock.Armed, 0);
        m_engine->ConnectionUp();
        QTRY_COMPARE(Runs(), 1);
        QTRY_VERIFY(!m_engine->IsRunning(m_folder + QStringLiteral("Online.ags")));
        m_engine->ConnectionUp();
        QTRY_COMPARE(Runs(), 2);
        QCOMPARE(Lines(startLog).size(), 0);
        NewEngine();
        m_engine->Start(m_folder, true); // the login start
        QTRY_COMPARE(Lines(startLog).size(), 1);
        QVERIFY(m_engine->Info(m_folder + QStringLiteral("Startup.ags")).LastRun != 0);
    }

    void describesEachKind_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<QString>("text");
        QTest::newRow("daily") << Daily(QStringLiteral("08:00:00;18:00:00"))
                               << "Every day at 08:00, 18:00";
        TSchedule weekdays = Daily(QStringLiteral("07:30:15"));
        weekdays.SetDays(QStringLiteral("0111110"));
        weekdays.SetMonths(QStringLiteral("110000000000"));
        QTest::newRow("weekdays") << weekdays
                                  << "Every Mon, Tue, Wed, Thu, Fri in Jan, Feb at 07:30:15";
        QTest::newRow("interval") << Every(2, iuHours, "2027-01-04 09:00:00")
                                  << "Every 2 hours from 2027-01-04 09:00";
        QTest::newRow("one time") << OneTime("2027-01-04 10:00:00") << "Once at 2027-01-04 10:00";
    }

    void describesEachKind()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(QString, text);
        QCOMPARE(DescribeSchedule(schedule), text);
    }
};

TOLVANE_TEST(SchedEngineTest)
#include "SchedEngineTest.moc"
