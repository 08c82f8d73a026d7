// The schedule engine on a clock the test sets: each kind firing at its hits, once; missed hits
// after downtime; DST nights; a clock set back and forward; overlap; MaxDuration; the Trash; the
// startup and connection kinds; how each run ends (its history line, its notices, its output
// log), stopping it, retrying it, a random delay and the wait for the network. Agents are real
// scripts that log each run.

#include "NotificationService.h"
#include "SchedulesWorld.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "exec/RunLog.h"
#include "platform/DesktopNotifier.h"
#include "schedmgr/NetworkState.h"
#include "schedmgr/RunNotices.h"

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
#include <QSet>
#include <QSignalSpy>

#include <csignal>
#include <ctime>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

using testsupport::Lines;

class FakeClock final : public ISchedClock
{
public:
    qint64 Now = 0;
    // The last instant the engine asked to be woken at, in milliseconds since the epoch; 0 means
    // that nothing is due.
    qint64 Armed = 0;
    qint64 NowMs() const override { return Now; }
    void Arm(qint64 atMs) override { Armed = atMs; }
};

class FakeNetwork final : public INetworkState
{
public:
    bool Up = true;
    std::function<void()> Changed;
    bool Online() const override { return Up; }
    void SetOnChange(std::function<void()> changed) override { Changed = std::move(changed); }
    void Set(bool up)
    {
        Up = up;
        if (Changed)
            Changed();
    }
};

// A local wall time as an instant, in the process's zone.
qint64 At(const char *stamp)
{
    // The result depends on the zone in force at the call, so ZoneGuard has to be in place first:
    // in Berlin 2027-01-04 12:00:00 is 11:00:00 UTC.
    return wallclock::InstantOf(StampToDateTime(QString::fromLatin1(stamp)), LLONG_MIN);
}

QString Stamp(qint64 ms)
{
    // Zero is the engine's "nothing armed", so it gets a word instead of a date in 1970. In the
    // hour that autumn repeats, two instants give the same text, so a check that must tell them
    // apart has to compare in UTC.
    return ms == 0 ? QStringLiteral("none") : StampText(wallclock::WallOf(ms));
}

// Runs the test in a zone with DST, whatever the machine's.
class ZoneGuard final
{
public:
    // The old value is taken in the initializer, before the body overwrites it. tzset makes the C
    // library read TZ again.
    explicit ZoneGuard(const char *zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard()
    {
        // A null array means TZ was not set at all, which differs from set but empty, so it is
        // removed again rather than set to an empty text.
        m_old.isNull() ? qunsetenv("TZ") : qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

} // namespace

// Lets a TSchedule travel in a QVariant, which the test tables need for addColumn and QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TSchedule)

class SchedEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZoneGuard> m_zone;
    std::unique_ptr<SchedulesWorld> m_world;
    std::unique_ptr<TSchedState> m_state;
    std::unique_ptr<TSchedEngine> m_engine;
    FakeClock m_clock;
    // The logging agent appends one line here for each run, so the number of lines is the number
    // of runs.
    QString m_log;
    QString m_agent;

    // A schedule file running the logging agent; saved at savedAt (its file time).
    QString Write(const QString &name, const TSchedule &fields, qint64 savedAt)
    {
        const QString path = m_world->save(name, fields, m_agent);
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(savedAt),
                         QFileDevice::FileModificationTime);
        return path;
    }

    // Sets no kind: a schedule with nothing but a start time is a one-time schedule.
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
        // Seven flags with Sunday first: describesEachKind turns 0111110 into Mon to Fri. All ones
        // means every day.
        s.SetDays(QStringLiteral("1111111"));
        // Twelve flags with January first, so 110000000000 means January and February.
        s.SetMonths(QStringLiteral("111111111111"));
        return s;
    }
    // The start anchors the grid: every 2 hours from 09:00 gives 11:00, 13:00, 15:00 and so on,
    // whenever the engine is started. The day and month flags from Daily stay all set.
    static TSchedule Every(int interval, int unit, const char *start)
    {
        TSchedule s = Daily(QString(), start);
        s.SetScheduleType(stInterval);
        s.SetInterval(interval);
        s.SetIntervalUnit(unit);
        return s;
    }

    // Stands for a restart of the program: the files in the folder stay, while the objects in
    // memory are new. Settings made on the old engine, such as SetCatchUpMissed, have to be made
    // again.
    void NewEngine()
    {
        // The old engine goes before the state it was built on is replaced.
        m_engine.reset();
        m_state = std::make_unique<TSchedState>();
        m_engine = std::make_unique<TSchedEngine>(m_clock, *m_state);
    }

    // A log that does not exist yet counts as 0 runs. Agents are processes of their own, so a run
    // just started may not show yet; tests poll with QTRY_COMPARE or wait before they count.
    int Runs() const { return int(Lines(m_log).size()); }

    // Moves the clock to the armed time (or to `to`) and lets the engine act.
    void TickAt(qint64 to)
    {
        // The time is moved first because Tick acts on what the clock says. The argument is a
        // copy, so TickAt(m_clock.Armed) works although Tick arms anew.
        m_clock.Now = to;
        m_engine->Tick();
    }

    // A line starts with the schedule's name, a number and the message, parted by semicolons, as
    // in "Busy;1;Skipped: ...".
    QStringList HistoryLines() const { return Lines(TTVHistory::FileName()); }

    // An agent that does what the file `control` says when it runs (a shell body), logging first.
    QString ControlledAgent(const QString &control)
    {
        return m_world->env.writeScript(
            QStringLiteral("agents/controlled"),
            QStringLiteral("echo run >> '%1'\n. '%2'\n").arg(m_log, control).toUtf8());
    }

    // Runs the schedule now and waits for its end.
    void RunToEnd(const QString &path)
    {
        QSignalSpy finished(m_engine.get(), &TSchedEngine::RunFinished);
        QVERIFY(m_engine->RunNow(path));
        QVERIFY(finished.wait(10000));
    }

private slots:
    // For the whole class: the data tables compute their instants in it too.
    void initTestCase()
    {
        m_zone = std::make_unique<ZoneGuard>("Europe/Berlin");
        qRegisterMetaType<TRunResult>();
    }
    void cleanupTestCase() { m_zone.reset(); }

    void init()
    {
        m_world = std::make_unique<SchedulesWorld>();
        m_log = m_world->env.path() + QStringLiteral("/runs.txt");
        m_agent =
            m_world->env.writeScript(QStringLiteral("agents/logger"),
                                     QStringLiteral("echo run >> '%1'\n").arg(m_log).toUtf8());
        m_clock = FakeClock();
        NewEngine();
    }

    void cleanup()
    {
        m_engine.reset();
        m_state.reset();
        m_world.reset();
    }

    // The hits of each kind, one after the other, as the engine arms its timer for them.
    void firesAtEachHit_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<QStringList>("hits");
        // One run and then nothing: "none" expects the timer to stay off after the only hit.
        QTest::newRow("one time") << OneTime("2027-01-04 13:00:00")
                                  << QStringList{"2027-01-04 13:00:00", "none"};
        // The clock starts at 12:00 and the file dates from 11:59, so 08:00 of that day is neither
        // due nor missed and 18:00 comes first.
        QTest::newRow("specific times")
            << Daily(QStringLiteral("08:00:00;18:00:00"))
            << QStringList{"2027-01-04 18:00:00", "2027-01-05 08:00:00", "2027-01-05 18:00:00"};
        // The grid runs 09:00, 11:00, 13:00; the first two lie before the file's time of 11:59.
        QTest::newRow("every 2 hours")
            << Every(2, iuHours, "2027-01-04 09:00:00")
            << QStringList{"2027-01-04 13:00:00", "2027-01-04 15:00:00", "2027-01-04 17:00:00"};
        // The grid falls on the 1st, 4th, 7th and 10th at 07:00. On the 4th that hour has passed
        // by noon, so the 7th is next.
        QTest::newRow("every 3 days") << Every(3, iuDays, "2027-01-01 07:00:00")
                                      << QStringList{"2027-01-07 07:00:00", "2027-01-10 07:00:00"};
    }

    void firesAtEachHit()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(QStringList, hits);
        m_world->registry.SetRecycleSchedules(false);
        m_clock.Now = At("2027-01-04 12:00:00");
        const QString path = Write(QStringLiteral("S.ags"), schedule, At("2027-01-04 11:59:00"));
        m_engine->Start(m_world->folder, false);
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
        QVERIFY(m_engine->Info(path).LastResult.startsWith(QStringLiteral("Completed in ")));
    }

    void suspendedAndEditorCopiesNeverRun()
    {
        m_clock.Now = At("2027-01-04 09:00:00");
        Write(QStringLiteral("&Held.ags"), OneTime("2027-01-04 10:00:00"), m_clock.Now);
        Write(QStringLiteral("~AS1234.ags"), OneTime("2027-01-04 10:00:00"), m_clock.Now);
        m_engine->Start(m_world->folder, false);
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
        m_engine->Start(m_world->folder, false);
        QCOMPARE(m_clock.Armed, 0);
        const QString path =
            Write(QStringLiteral("A.ags"), OneTime("2027-01-04 10:00:00"), m_clock.Now);
        changed({QStringLiteral("A.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 10:00:00"));
        Write(QStringLiteral("A.ags"), OneTime("2027-01-04 11:00:00"), m_clock.Now + 1000);
        changed({QStringLiteral("A.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(QFile::rename(path, m_world->folder + QStringLiteral("B.ags")));
        changed({QStringLiteral("A.ags"), QStringLiteral("B.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QCOMPARE(m_engine->List().size(), 1);
        QCOMPARE(m_engine->List().first().Name, QStringLiteral("B"));
        // An editor's temporary copy and other files are no schedules.
        Write(QStringLiteral("~AS0001.ags"), OneTime("2027-01-04 09:30:00"), m_clock.Now);
        m_world->env.writeFile(QStringLiteral("base/Schedules/notes.txt"), "x");
        changed({QStringLiteral("~AS0001.ags"), QStringLiteral("notes.txt")});
        QCOMPARE(m_engine->List().size(), 1);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(m_engine->SetSuspended(m_world->folder + QStringLiteral("B.ags"), true));
        QCOMPARE(m_clock.Armed, 0);
        QVERIFY(m_engine->SetSuspended(m_world->folder + QStringLiteral("&B.ags"), false));
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(QFile::remove(m_world->folder + QStringLiteral("B.ags")));
        changed({QStringLiteral("B.ags")});
        QCOMPARE(m_clock.Armed, 0);
        QVERIFY(m_engine->List().isEmpty());
    }

    // Among many schedules the timer follows the earliest hit as schedules change, go and come,
    // and schedules due at the same moment all run at that tick.
    void armsForTheEarliestOfMany_data() { followsTheFolder_data(); }

    void armsForTheEarliestOfMany()
    {
        QFETCH(bool, byName);
        const auto changed = [&](const QStringList &names) {
            byName ? m_engine->Update(names) : m_engine->Rescan();
        };
        m_world->registry.SetRecycleSchedules(false);
        m_clock.Now = At("2027-01-04 09:00:00");
        const char *const hits[] = {"2027-01-04 10:00:00", "2027-01-04 11:00:00",
                                    "2027-01-04 12:00:00"};
        for (int i = 0; i < 3; ++i)
            Write(QStringLiteral("%1.ags").arg(QChar(u'A' + i)), OneTime(hits[i]), m_clock.Now);
        for (int i = 0; i < 200; ++i)
            Write(QStringLiteral("Later %1.ags").arg(i), OneTime("2027-01-05 10:00:00"),
                  m_clock.Now);
        m_engine->Start(m_world->folder, false);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 10:00:00"));
        Write(QStringLiteral("A.ags"), OneTime("2027-01-04 13:00:00"), m_clock.Now + 1000);
        changed({QStringLiteral("A.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 11:00:00"));
        QVERIFY(QFile::remove(m_world->folder + QStringLiteral("B.ags")));
        changed({QStringLiteral("B.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 12:00:00"));
        Write(QStringLiteral("C.ags"), OneTime("2027-01-04 10:30:00"), m_clock.Now + 1000);
        Write(QStringLiteral("D.ags"), OneTime("2027-01-04 10:30:00"), m_clock.Now);
        changed({QStringLiteral("C.ags"), QStringLiteral("D.ags")});
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 10:30:00"));
        TickAt(m_clock.Armed);
        QTRY_COMPARE(Runs(), 2);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 13:00:00"));
        TickAt(m_clock.Armed);
        QTRY_COMPARE(Runs(), 3);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-05 10:00:00"));
    }

    // A large folder is read side by side: each schedule gets its own file's hit, and one that
    // names no real date reads as unreadable, the rest intact.
    void aLargeFolderIsTakenInAsOneByOne()
    {
        m_clock.Now = At("2027-01-04 09:00:00");
        const QString first =
            Write(QStringLiteral("S0000.ags"), OneTime("2027-01-05 00:00:00"), m_clock.Now);
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("2027-01-05 00:00:00"));
        const int n = 1500;
        for (int i = 1; i < n; ++i) {
            QByteArray copy = text;
            copy.replace(
                "2027-01-05 00:00:00",
                StampText(StampToDateTime(QStringLiteral("2027-01-05 00:00:00")) + i / 1440.0)
                    .toLatin1());
            m_world->env.writeFile(
                QStringLiteral("base/Schedules/S%1.ags").arg(i, 4, 10, QChar(u'0')), copy);
        }
        QByteArray bad = text;
        bad.replace("2027-01-05 00:00:00", "2027-02-30 00:00:00");
        m_world->env.writeFile(QStringLiteral("base/Schedules/Bad.ags"), bad);
        m_engine->Start(m_world->folder, false);
        const QList<TSchedInfo> list = m_engine->List();
        QCOMPARE(list.size(), n + 1);
        for (const TSchedInfo &info : list) {
            if (info.Name == QStringLiteral("Bad")) {
                QVERIFY(info.LastFailed && !info.LastResult.isEmpty());
                QCOMPARE(info.NextRun, 0);
                continue;
            }
            const int i = info.Name.mid(1).toInt();
            QCOMPARE(
                Stamp(info.NextRun),
                StampText(StampToDateTime(QStringLiteral("2027-01-05 00:00:00")) + i / 1440.0));
        }
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-05 00:00:00"));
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
        m_world->registry.SetRecycleSchedules(false);
        Write(QStringLiteral("Daily.ags"), Daily(QStringLiteral("08:00:00")),
              At("2027-01-01 12:00:00"));
        Write(QStringLiteral("Once.ags"), OneTime("2027-01-02 10:00:00"),
              At("2027-01-02 09:00:00"));
        m_clock.Now = At("2027-01-05 12:00:00");
        m_engine->SetCatchUpMissed(catchUp);
        m_engine->Start(m_world->folder, false);
        QTRY_COMPARE(Runs(), 2 * runs);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-06 08:00:00"));
        // A later start owes nothing more.
        NewEngine();
        m_engine->SetCatchUpMissed(catchUp);
        m_engine->Start(m_world->folder, false);
        QTest::qWait(200);
        QCOMPARE(Runs(), 2 * runs);
    }

    // The last run is written before the agents start: killed during the run, the next start
    // does not run that hit again.
    void killDuringRunDoesNotRepeatTheHit()
    {
        const QString marker = m_world->env.path() + QStringLiteral("/started");
        TSchedule slow = Daily(QStringLiteral("10:00:00"));
        slow.AddAgent(
            m_world->env.writeScript(QStringLiteral("agents/slow"),
                                     QStringLiteral("echo run >> '%1'\ntouch '%2'\nexec sleep 30\n")
                                         .arg(m_log, marker)
                                         .toUtf8()));
        Write(QStringLiteral("Slow.ags"), slow, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_world->folder, false);
        TickAt(At("2027-01-04 10:00:00"));
        QTRY_VERIFY(QFile::exists(marker));
        m_engine.reset(); // the program ends mid-run (its agents with it)
        m_state.reset();
        m_clock.Now = At("2027-01-04 10:00:05");
        NewEngine();
        m_engine->Start(m_world->folder, false);
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-05 10:00:00"));
        QTest::qWait(200);
        QCOMPARE(Runs(), 1);
    }

    // A time the clocks skip runs at the first instant after the gap; a time shown twice runs at
    // its first instance only; a 30-minute grid stays 30 real minutes through both nights.
    void dstNights_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        // The search starts after this instant. The hits are given in UTC because local times are
        // missing or doubled on these nights.
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QStringList>("hitsUtc");
        // At 01:00 UTC on 28 March the clocks go from 02:00 to 03:00, so 02:30 does not exist and
        // the hit moves to 01:00 UTC. The day after, 02:30 summer time is 00:30 UTC.
        QTest::newRow("02:30 spring forward")
            << Daily(QStringLiteral("02:30:00")) << At("2027-03-27 12:00:00")
            << QStringList{"2027-03-28T01:00:00Z", "2027-03-29T00:30:00Z"};
        // 02:30 comes at 00:30 UTC and again at 01:30 UTC, after the clocks went back at 01:00
        // UTC. Only the first counts; the next night's 02:30 is winter time, 01:30 UTC.
        QTest::newRow("02:30 fall back")
            << Daily(QStringLiteral("02:30:00")) << At("2027-10-30 12:00:00")
            << QStringList{"2027-10-31T00:30:00Z", "2027-11-01T01:30:00Z"};
        // 01:10 is 00:10 UTC. The hits read 01:30, 03:00 and 03:30 on the wall, yet lie half an
        // hour apart.
        QTest::newRow("30 minutes spring forward")
            << Every(30, iuMinutes, "2027-03-27 00:00:00") << At("2027-03-28 01:10:00")
            << QStringList{"2027-03-28T00:30:00Z", "2027-03-28T01:00:00Z", "2027-03-28T01:30:00Z"};
        // 01:50 is still summer time, 23:50 UTC on the 30th. On the wall the hits read 02:00,
        // 02:30, 02:00 and 02:30.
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
        // Each hit is the start of the next search, so NextHit has to answer with an instant
        // strictly later than the one it gets; otherwise the list would repeat one hit.
        for (qint64 t = NextHit(schedule, after); hits.size() < hitsUtc.size();
             t = NextHit(schedule, t))
            hits << QDateTime::fromMSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate);
        QCOMPARE(hits, hitsUtc);
    }

    // The fall-back night through the engine: the 02:30 that comes twice runs once.
    void fallBackRunsOnce()
    {
        m_world->registry.SetRecycleSchedules(false);
        Write(QStringLiteral("Night.ags"), Daily(QStringLiteral("02:30:00")),
              At("2027-10-30 12:00:00"));
        m_clock.Now = At("2027-10-30 13:00:00");
        m_engine->Start(m_world->folder, false);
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
        m_world->registry.SetRecycleSchedules(false);
        Write(QStringLiteral("Ten.ags"), Daily(QStringLiteral("10:00:00")),
              At("2027-01-04 08:00:00"));
        m_clock.Now = At("2027-01-04 09:00:00");
        m_engine->Start(m_world->folder, false);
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
        slow.AddAgent(m_world->env.writeScript(
            QStringLiteral("agents/slow"),
            QStringLiteral("echo run >> '%1'\nexec sleep 30\n").arg(m_log).toUtf8()));
        const QString path = Write(QStringLiteral("Busy.ags"), slow, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:00:30");
        m_engine->Start(m_world->folder, false);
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
        const QString pidFile = m_world->env.path() + QStringLiteral("/child.pid");
        TSchedule limited = OneTime("2030-01-01 00:00:00");
        limited.SetMaxDuration(1);
        limited.AddAgent(m_world->env.writeScript(
            QStringLiteral("agents/sleeper"),
            QStringLiteral("trap '' TERM\nsleep 60 &\necho $! > '%1'\nwait\n")
                .arg(pidFile)
                .toUtf8()));
        const QString path = Write(QStringLiteral("Limited.ags"), limited, m_clock.Now);
        m_engine->Start(m_world->folder, false);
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
                     "second;")),
                 qPrintable(history.first()));
        TSchedRun::SetKillGraceMs(5000);
    }

    // An agent learns the run's limit, so that it can give up on a locked keyring before it.
    void agentsLearnTheRunLimit_data()
    {
        QTest::addColumn<int>("maxDuration");
        QTest::addColumn<QString>("seen");
        QTest::newRow("limited") << 300 << "limit 300";
        QTest::newRow("no limit") << 0 << "limit ";
    }
    void agentsLearnTheRunLimit()
    {
        QFETCH(int, maxDuration);
        QFETCH(QString, seen);
        m_clock.Now = At("2027-01-04 09:00:00");
        TSchedule schedule = OneTime("2030-01-01 00:00:00");
        schedule.SetMaxDuration(maxDuration);
        schedule.AddAgent(m_world->env.writeScript(
            QStringLiteral("agents/limit"),
            QStringLiteral("echo \"limit $TOLVANE_RUN_LIMIT\" >> '%1'\n").arg(m_log).toUtf8()));
        const QString path = Write(QStringLiteral("Limit.ags"), schedule, m_clock.Now);
        m_engine->Start(m_world->folder, false);
        RunToEnd(path);
        QCOMPARE(Lines(m_log), QStringList{seen});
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
        m_world->registry.SetRecycleSchedules(recycleSchedules);
        TSchedule once = OneTime("2027-01-04 10:00:00");
        once.SetRecycleWhenDone(recycleWhenDone);
        const QString path = Write(QStringLiteral("Once.ags"), once, At("2027-01-04 08:00:00"));
        m_clock.Now = At("2027-01-04 09:00:00");
        m_engine->Start(m_world->folder, false);
        QCOMPARE(m_engine->Info(path).Status, TSchedStatus::Ready);
        QSignalSpy finished(m_engine.get(), &TSchedEngine::RunFinished);
        TickAt(m_clock.Armed);
        QVERIFY(finished.wait(10000));
        const bool trashed = recycleWhenDone && recycleSchedules;
        QCOMPARE(QFile::exists(path), !trashed);
        QCOMPARE(QFile::exists(m_world->env.dataHome() + QStringLiteral("/Trash/files/Once.ags")),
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
        const QString startLog = m_world->env.path() + QStringLiteral("/start.txt");
        startup.AddAgent(
            m_world->env.writeScript(QStringLiteral("agents/start"),
                                     QStringLiteral("echo run >> '%1'\n").arg(startLog).toUtf8()));
        Write(QStringLiteral("Startup.ags"), startup, m_clock.Now);
        Write(QStringLiteral("Online.ags"), online, m_clock.Now);
        m_engine->Start(m_world->folder, false); // started by hand
        QCOMPARE(m_clock.Armed, 0);
        m_engine->ConnectionUp();
        QTRY_COMPARE(Runs(), 1);
        QTRY_VERIFY(!m_engine->IsRunning(m_world->folder + QStringLiteral("Online.ags")));
        m_engine->ConnectionUp();
        QTRY_COMPARE(Runs(), 2);
        QCOMPARE(Lines(startLog).size(), 0);
        NewEngine();
        m_engine->Start(m_world->folder, true); // the login start
        QTRY_COMPARE(Lines(startLog).size(), 1);
        QVERIFY(m_engine->Info(m_world->folder + QStringLiteral("Startup.ags")).LastRun != 0);
    }

    // How each run ends in the run history and the Last Result column: the engine's line when
    // the agents wrote none (or failed without saying so), the agents' own last word otherwise;
    // and what they wrote on stdout and stderr in the run's log.
    void resultOfEachRun_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("history"); // starts of the lines
        QTest::addColumn<QString>("lastResult");  // its start
        const QString own = QStringLiteral(
            "now=$(date '+%Y-%m-%d %H:%M:%S')\n"
            "printf \"Agent;%1;%2;2027-01-01 00:00:00;$now;\\r\\n\" >> \"$HISTORY\"\n");
        QTest::newRow("success") << "echo to stdout\necho to stderr >&2\nexit 0\n"
                                 << QStringList{"S;0;Completed in "} << "Completed in ";
        QTest::newRow("failure") << "exit 3\n"
                                 << QStringList{"S;2;Failed: exit status 3;"}
                                 << "Failed: exit status 3";
        QTest::newRow("signal") << "kill -9 $$\n"
                                << QStringList{"S;2;Ended by signal 9;"} << "Ended by signal 9";
        QTest::newRow("agent's word")
            << own.arg("0", "3 new items") << QStringList{"Agent;0;3 new items;"} << "3 new items";
        QTest::newRow("agent's error") << own.arg("2", "Site down") + "exit 1\n"
                                       << QStringList{"Agent;2;Site down;"} << "Site down";
        QTest::newRow("failed without saying so")
            << own.arg("0", "Started") + "exit 4\n"
            << QStringList{"Agent;0;Started;", "S;2;Failed: exit status 4;"}
            << "Failed: exit status 4";
    }

    void resultOfEachRun()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, history);
        QFETCH(QString, lastResult);
        qputenv("HISTORY", QFile::encodeName(TTVHistory::FileName()));
        TSchedule once = OneTime("2030-01-01 00:00:00");
        once.AddAgent(m_world->env.writeScript(QStringLiteral("agents/agent"), body.toUtf8()));
        const QString path = Write(QStringLiteral("S.ags"), once, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_world->folder, false);
        QSignalSpy ended(m_engine.get(), &TSchedEngine::RunEnded);
        RunToEnd(path);
        const QStringList lines = HistoryLines();
        QVERIFY2(lines.size() == history.size(), qPrintable(lines.join(QLatin1Char('\n'))));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(history.at(i)), qPrintable(lines.at(i)));
        QVERIFY2(m_engine->Info(path).LastResult.startsWith(lastResult),
                 qPrintable(m_engine->Info(path).LastResult));
        // The output of the run, in a log of its own.
        QCOMPARE(ended.size(), 1);
        const TRunResult result = ended.first().first().value<TRunResult>();
        QCOMPARE(result.LogFile, TRunLog::LogsOf(QStringLiteral("S.ags")).value(0));
        QFile log(result.LogFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray output = log.readAll();
        QVERIFY(output.startsWith("== agent ==\n"));
        if (body.contains(QLatin1String("echo")))
            QVERIFY2(output.contains("to stdout\n") && output.contains("to stderr\n"),
                     output.constData());
        qunsetenv("HISTORY");
    }

    // Past the size of the setting, History.dat becomes History.1.dat at the end of a run.
    void historyRotatedAfterARun()
    {
        m_world->registry.WriteInteger(QStringLiteral("SchedMgr"), QStringLiteral("HistoryMaxSize"),
                                       1000);
        const QString old = QStringLiteral("Old;0;%1;2027-01-01 00:00:00;2027-01-01 00:00:00;\r\n")
                                .arg(QString(2000, QLatin1Char('x')));
        m_world->env.writeFile(QStringLiteral("base/History.dat"), old.toUtf8());
        const QString path = Write(QStringLiteral("S.ags"), OneTime("2030-01-01 00:00:00"),
                                   At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_world->folder, false); // already past it: rotated at the start
        QCOMPARE(TTVHistory::RotatedFileNames().size(), 1);
        m_world->env.writeFile(QStringLiteral("base/History.dat"), old.toUtf8());
        RunToEnd(path);
        QCOMPARE(TTVHistory::RotatedFileNames().size(), 2);
        const QStringList newest = Lines(TTVHistory::RotatedFileNames().first());
        QCOMPARE(newest.size(), 2);
        QVERIFY2(newest.last().startsWith(QStringLiteral("S;0;Completed in ")),
                 qPrintable(newest.last()));
        QVERIFY(!QFile::exists(TTVHistory::FileName()));
    }

    // A log stops at its cap, and each schedule keeps its newest logs only.
    void runLogsAreCappedAndPruned()
    {
        {
            TRunLog log(QStringLiteral("Big.ags"), 1000);
            log.Append(QByteArray(TRunLog::kCapBytes - 10, 'x'));
            log.Append(QByteArray(100, 'y'));
            log.Append("more");
        }
        const QStringList big = TRunLog::LogsOf(QStringLiteral("Big.ags"));
        QCOMPARE(big.size(), 1);
        QVERIFY(QFileInfo(big.first()).size() < TRunLog::kCapBytes + 200);
        for (int n = 0; n < TRunLog::kKeptPerSchedule + 5; ++n)
            TRunLog(QStringLiteral("Often.ags"), 1000 + n * 1000);
        const QStringList often = TRunLog::LogsOf(QStringLiteral("Often.ags"));
        QCOMPARE(often.size(), TRunLog::kKeptPerSchedule);
        QCOMPARE(often.first(),
                 TRunLog::Folder() + "Often.ags/" +
                     QDateTime::fromMSecsSinceEpoch(6000).toString("yyyyMMdd-HHmmss-zzz") + ".log");
    }

    // A failing schedule notifies once per streak of failures, and once more when it works
    // again; a run the user stopped is neither.
    void noticesOncePerFailingStreak()
    {
        testsupport::NotificationService service;
        QVERIFY(service.Start());
        TDesktopNotifier notifier;
        TRunNotices notices(*m_engine, notifier);
        const QString control = m_world->env.writeFile(QStringLiteral("control"), "exit 3\n");
        TSchedule once = OneTime("2030-01-01 00:00:00");
        once.AddAgent(ControlledAgent(control));
        const QString path = Write(QStringLiteral("Flaky.ags"), once, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_world->folder, false);
        const auto summaries = [&] {
            QStringList texts;
            for (const testsupport::Notice &n : service.Notices())
                texts << n.Summary + QLatin1Char('|') + n.Body;
            return texts;
        };
        RunToEnd(path);
        QTRY_COMPARE(summaries(), QStringList{"Schedule Flaky ended with an error|Failed: exit "
                                              "status 3"});
        RunToEnd(path);
        m_world->env.writeFile(QStringLiteral("control"), "exit 0\n");
        RunToEnd(path);
        QTRY_COMPARE(summaries().size(), 2);
        QVERIFY2(summaries().last().startsWith("Schedule Flaky: Works again|Completed in "),
                 qPrintable(summaries().last()));
        RunToEnd(path);
        m_world->env.writeFile(QStringLiteral("control"), "exit 5\n");
        RunToEnd(path);
        QTRY_COMPARE(summaries().size(), 3);
        QCOMPARE(summaries().last(),
                 QStringLiteral("Schedule Flaky ended with an error|Failed: exit status 5"));
        QCOMPARE(Runs(), 5);
    }

    // Stop ends the agent's whole process group, writes its line and frees the schedule for
    // the next run; run now is refused while the run goes, and stop without a run is refused.
    void stopEndsTheRun()
    {
        TSchedRun::SetKillGraceMs(500);
        const QString pidFile = m_world->env.path() + QStringLiteral("/child.pid");
        TSchedule once = OneTime("2030-01-01 00:00:00");
        once.AddAgent(m_world->env.writeScript(
            QStringLiteral("agents/sleeper"),
            QStringLiteral("trap '' TERM\nsleep 60 &\necho $! > '%1'\nwait\n")
                .arg(pidFile)
                .toUtf8()));
        const QString path = Write(QStringLiteral("Long.ags"), once, At("2027-01-04 09:00:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_world->folder, false);
        QVERIFY(!m_engine->Stop(path));
        QCOMPARE(m_engine->RunningSince(path), 0);
        QVERIFY(m_engine->RunNow(path));
        QTRY_VERIFY(QFile::exists(pidFile) && !Lines(pidFile).isEmpty());
        const pid_t child = Lines(pidFile).value(0).toInt();
        QCOMPARE(m_engine->RunningSince(path), m_clock.Now);
        QVERIFY(!m_engine->RunNow(path));
        QSignalSpy finished(m_engine.get(), &TSchedEngine::RunFinished);
        QVERIFY(m_engine->Stop(path));
        QVERIFY(finished.wait(10000));
        QTRY_VERIFY(::kill(child, 0) != 0);
        QCOMPARE(m_engine->Info(path).LastResult, QStringLiteral("Stopped by the user"));
        QCOMPARE(m_engine->Info(path).Status, TSchedStatus::Ready);
        const QStringList history = HistoryLines();
        QCOMPARE(history.size(), 1);
        QVERIFY2(history.first().startsWith(QStringLiteral("Long;1;Stopped by the user;")),
                 qPrintable(history.first()));
        TSchedRun::SetKillGraceMs(5000);
    }

    // A failed hit is tried again after the delay, doubled each time up to the count; a retry
    // that would come after the next hit is dropped, and the hit comes at its time.
    void retriesWithDoublingDelay_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QStringList>("armed"); // after the hit's run and each retry
        const TSchedule daily = Daily(QStringLiteral("10:00:00"));
        QTest::newRow("three retries") << daily << 3 << 60
                                       << QStringList{"2027-01-04 10:01:00", "2027-01-04 10:03:00",
                                                      "2027-01-04 10:07:00", "2027-01-05 10:00:00"};
        QTest::newRow("at most an hour apart")
            << daily << 2 << 3000
            << QStringList{"2027-01-04 10:50:00", "2027-01-04 11:50:00", "2027-01-05 10:00:00"};
        QTest::newRow("dropped before the next hit")
            << Every(1, iuHours, "2027-01-04 09:00:00") << 5 << 1800
            << QStringList{"2027-01-04 10:30:00", "2027-01-04 11:00:00"};
        QTest::newRow("none") << daily << 0 << 60 << QStringList{"2027-01-05 10:00:00"};
    }

    void retriesWithDoublingDelay()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(int, retries);
        QFETCH(int, delay);
        QFETCH(QStringList, armed);
        m_world->registry.SetRecycleSchedules(false);
        const QString control = m_world->env.writeFile(QStringLiteral("control"), "exit 3\n");
        TSchedule daily = schedule;
        daily.AddAgent(ControlledAgent(control));
        daily.SetRetries(retries);
        daily.SetRetryDelay(delay);
        const QString path = Write(QStringLiteral("R.ags"), daily, At("2027-01-04 09:20:00"));
        m_clock.Now = At("2027-01-04 09:30:00");
        m_engine->Start(m_world->folder, false);
        TickAt(At("2027-01-04 10:00:00"));
        for (int i = 0; i < armed.size(); ++i) {
            QTRY_COMPARE(Runs(), i + 1);
            QTRY_VERIFY(!m_engine->IsRunning(path));
            QCOMPARE(Stamp(m_clock.Armed), armed.at(i));
            if (i + 1 < armed.size())
                TickAt(m_clock.Armed);
        }
        QCOMPARE(HistoryLines().size(), armed.size());
        if (retries > 0)
            QVERIFY2(HistoryLines().first().contains(
                         QStringLiteral("Failed: exit status 3 (retry 1 of %1 at ").arg(retries)),
                     qPrintable(HistoryLines().first()));
        // A success ends the retries: the next failure starts counting again.
        if (retries == 3) {
            TickAt(m_clock.Armed); // the next day's hit fails
            QTRY_COMPARE(Runs(), armed.size() + 1);
            QTRY_VERIFY(!m_engine->IsRunning(path));
            QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-05 10:01:00"));
        }
    }

    // Each hit starts up to RANDOMDELAY seconds late, never before its time.
    void randomDelayWithinBounds()
    {
        m_world->registry.SetRecycleSchedules(false);
        TSchedule daily = Daily(QStringLiteral("10:00:00"));
        daily.SetRandomDelay(30);
        Write(QStringLiteral("Spread.ags"), daily, At("2027-01-04 08:00:00"));
        m_clock.Now = At("2027-01-04 09:00:00");
        QSet<qint64> seen;
        for (int n = 0; n < 20; ++n) {
            NewEngine();
            m_engine->Start(m_world->folder, false);
            const qint64 late = m_clock.Armed - At("2027-01-04 10:00:00");
            QVERIFY2(late >= 0 && late <= 30000, qPrintable(QString::number(late)));
            seen.insert(late);
        }
        QVERIFY(seen.size() > 1); // it is random at all
        TickAt(m_clock.Armed);
        QTRY_COMPARE(Runs(), 1);
        const qint64 late = m_clock.Armed - At("2027-01-05 10:00:00");
        QVERIFY2(late >= 0 && late <= 30000, qPrintable(QString::number(late)));
    }

    // A run that needs the Internet waits while the system is offline: a network that comes up
    // releases it, and after five minutes it goes ahead anyway. A run needing no connection
    // does not wait.
    void networkWait_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("comesUp");
        QTest::newRow("released") << QString() << true;
        QTest::newRow("timed out") << QString() << false;
        QTest::newRow("no connection needed") << QStringLiteral("<None>") << false;
    }

    void networkWait()
    {
        QFETCH(QString, connection);
        QFETCH(bool, comesUp);
        FakeNetwork network;
        network.Up = false;
        m_engine->SetNetwork(&network);
        TSchedule once = OneTime("2027-01-04 10:00:00");
        once.SetConnection(connection);
        once.SetRecycleWhenDone(false);
        const QString path = Write(QStringLiteral("Net.ags"), once, At("2027-01-04 08:00:00"));
        m_clock.Now = At("2027-01-04 09:00:00");
        m_engine->Start(m_world->folder, false);
        TickAt(At("2027-01-04 10:00:00"));
        if (connection == QLatin1String("<None>")) {
            QTRY_COMPARE(Runs(), 1);
            return;
        }
        QVERIFY(m_engine->IsRunning(path)); // waiting
        QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 10:05:00"));
        QCOMPARE(Runs(), 0);
        if (comesUp) {
            // Stopped while it waits, it never starts and is no failure; run again, it waits
            // until the network comes up.
            QVERIFY(m_engine->Stop(path));
            QTRY_VERIFY(!m_engine->IsRunning(path));
            QCOMPARE(m_engine->Info(path).LastResult, QStringLiteral("Stopped by the user"));
            QCOMPARE(m_clock.Armed, 0);
            QVERIFY(m_engine->RunNow(path));
            QCOMPARE(Stamp(m_clock.Armed), QStringLiteral("2027-01-04 10:05:00"));
            network.Set(true);
            QCOMPARE(m_clock.Armed, 0);
        } else {
            TickAt(At("2027-01-04 10:03:00"));
            QCOMPARE(Runs(), 0);
            TickAt(m_clock.Armed);
            QVERIFY2(HistoryLines().value(0).startsWith(QStringLiteral("Net;1;No network;")),
                     qPrintable(HistoryLines().value(0)));
        }
        QTRY_COMPARE(Runs(), 1);
        QTRY_VERIFY(!m_engine->IsRunning(path));
    }

    // With catch-up off, a hit missed while the Schedule Manager was down leaves one line, its
    // time as the user's locale writes it (a fixed one here).
    void missedLineWithCatchUpOff()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        m_world->registry.SetRecycleSchedules(false);
        Write(QStringLiteral("Daily.ags"), Daily(QStringLiteral("08:00:00")),
              At("2027-01-01 12:00:00"));
        Write(QStringLiteral("Today.ags"), Daily(QStringLiteral("10:00:00")),
              At("2027-01-05 09:00:00"));
        Write(QStringLiteral("Later.ags"), Daily(QStringLiteral("18:00:00")),
              At("2027-01-05 09:00:00"));
        m_clock.Now = At("2027-01-05 12:00:00");
        m_engine->SetCatchUpMissed(false);
        m_engine->Start(m_world->folder, false);
        QStringList lines = HistoryLines();
        for (QString &line : lines)
            line = line.section(QLatin1Char(';'), 0, 2);
        lines.sort();
        QCOMPARE(lines,
                 (QStringList{"Daily;1;Missed at 02/01/2027 08:00 (the Schedule Manager was not "
                              "running)",
                              "Today;1;Missed at 10:00 (the Schedule Manager was not running)"}));
        QCOMPARE(Runs(), 0);
    }

    // In a fixed locale, so that the dates and times read the same on every machine.
    void describesEachKind_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<QString>("text");
        QTest::newRow("daily") << Daily(QStringLiteral("08:00:00;18:00:00"))
                               << "Every day at 08:00, 18:00";
        TSchedule weekdays = Daily(QStringLiteral("07:30:15"));
        weekdays.SetDays(QStringLiteral("0111110"));
        weekdays.SetMonths(QStringLiteral("110000000000"));
        QTest::newRow("weekdays") << weekdays << "Every Mon-Fri in Jan-Feb at 07:30:15";
        TSchedule monthDays = Daily(QStringLiteral("06:00:00"));
        monthDays.SetDayExtended(true);
        monthDays.SetDays(QStringLiteral("10000000000000100000000000000001"));
        QTest::newRow("days of the month") << monthDays << "On day 1, 15, Last at 06:00";
        QTest::newRow("interval") << Every(2, iuHours, "2027-01-04 09:00:00")
                                  << "Every 2 hours from 04/01/2027 09:00";
        TSchedule weekendHours = Every(1, iuHours, "2027-01-04 09:00:00");
        weekendHours.SetDays(QStringLiteral("1000001"));
        weekendHours.SetMonths(QStringLiteral("000000111000"));
        QTest::newRow("one hour, some days")
            << weekendHours << "Every hour from 04/01/2027 09:00, every Sun, Sat in Jul-Sept";
        QTest::newRow("one time") << OneTime("2027-01-04 10:00:00") << "Once at 04/01/2027 10:00";
        TSchedule noMonth = Daily(QStringLiteral("10:00:00"));
        noMonth.SetMonths(QStringLiteral("000000000000"));
        QTest::newRow("no month") << noMonth << "No month selected";
        QTest::newRow("no time") << Daily(QString()) << "At no time";
    }

    void describesEachKind()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(QString, text);
        QCOMPARE(TSchedTexts::Describe(schedule, QLocale(QLocale::English, QLocale::UnitedKingdom)),
                 text);
    }
};

TOLVANE_TEST(SchedEngineTest)
#include "SchedEngineTest.moc"
