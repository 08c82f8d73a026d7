// The real SchedMgr program where things go wrong around it: killed and started again during a
// run, a schedule file written anew during its run, a remembered run that lies ahead of the
// clock, a setting of the wrong type, Run Now on a suspended schedule, and its normal end.

#include "RunProgram.h"
#include "SchedMgrRun.h"
#include "SchedulesWorld.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "exec/TVHistory.h"
#include "schedmgr/SchedRun.h"
#include "schedmgr/SchedState.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/stat.h>

using testsupport::Lines;
using testsupport::SchedMgrRun;

namespace {

struct Row
{
    QString status;
    QString result;
};

// Every n seconds from a minute ago.
TSchedule EverySeconds(int n)
{
    TSchedule s;
    s.SetScheduleType(stInterval);
    s.SetStartTime(FromQDateTime(QDateTime::currentDateTime().addSecs(-60)));
    s.SetInterval(n);
    s.SetIntervalUnit(iuSeconds);
    s.SetDays(QStringLiteral("1111111"));
    s.SetMonths(QStringLiteral("111111111111"));
    return s;
}

TSchedule OnceIn(int seconds)
{
    TSchedule s;
    s.SetStartTime(
        FromQDateTime(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + seconds)));
    s.SetRecycleWhenDone(true);
    return s;
}

} // namespace

class SchedMgrRecoveryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SchedulesWorld> m_world;
    std::unique_ptr<SchedMgrRun> m_run;
    QString m_log;
    QString m_release;
    QString m_logger; // logs its process id and ends
    QString m_holder; // logs its process id and waits for the release file

    QMap<QString, Row> Rows() const
    {
        QMap<QString, Row> rows;
        for (const TSchedListing &row : m_run->Listings())
            rows.insert(QFileInfo(row.Path).fileName(), {row.Status, row.LastResult});
        return rows;
    }

    QStringList History(const QString &containing) const
    {
        return Lines(TTVHistory::FileName()).filter(containing);
    }

    // A kill -9, and the bus name free again.
    void KillHard()
    {
        m_run->Process().kill();
        QVERIFY(m_run->Process().waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QStringLiteral("org.brenlow.Tolvane.SchedMgr")),
                                 10000);
        m_run = std::make_unique<SchedMgrRun>();
    }

private slots:
    void init()
    {
        m_world = std::make_unique<SchedulesWorld>();
        m_log = m_world->env.path() + QStringLiteral("/runs.txt");
        m_release = m_world->env.path() + QStringLiteral("/release");
        m_logger =
            m_world->env.writeScript(QStringLiteral("agents/logger"),
                                     QStringLiteral("echo $$ >> '%1'\n").arg(m_log).toUtf8());
        m_holder = m_world->env.writeScript(
            QStringLiteral("agents/holder"),
            QStringLiteral("echo $$ >> '%1'\nwhile [ ! -e '%2' ] && [ -d '%3' ]; do sleep 0.05; "
                           "done\n")
                .arg(m_log, m_release, m_world->env.path())
                .toUtf8());
        m_run = std::make_unique<SchedMgrRun>();
    }

    void cleanup()
    {
        QFile(m_release).open(QIODevice::WriteOnly); // whatever still holds goes
        m_run.reset();
        m_world.reset();
    }

    // A run still going when the Schedule Manager is killed and started again, or when its
    // file is deleted and written anew, is the schedule's run: the next hits are skipped, not
    // started beside it. Once it ends, the hits run again.
    void oneRunPerScheduleAcross_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("kill -9 and start again") << true;
        QTest::newRow("file written anew") << false;
    }

    void oneRunPerScheduleAcross()
    {
        QFETCH(bool, restart);
        const QString path = m_world->save(QStringLiteral("Long.ags"), EverySeconds(1), m_holder);
        QVERIFY(m_run->Start());
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 1, 10000);
        if (restart) {
            KillHard();
            QVERIFY(m_run->Start());
        } else {
            QVERIFY(QFile::remove(path));
            QTRY_VERIFY_WITH_TIMEOUT(!Rows().contains(QStringLiteral("Long.ags")), 10000);
            m_world->save(QStringLiteral("Long.ags"), EverySeconds(1), m_holder);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!History(QStringLiteral("Skipped: the previous run")).isEmpty(),
                                 10000);
        QCOMPARE(Lines(m_log).size(), 1);
        QCOMPARE(Rows().value(QStringLiteral("Long.ags")).status, QStringLiteral("Running"));
        QVERIFY(QFile(m_release).open(QIODevice::WriteOnly));
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 2, 10000);
    }

    // Ending normally (SIGTERM, as at the session's end) ends the agents' process groups, and
    // the next start has nothing to adopt.
    void normalEndEndsTheAgents()
    {
        m_world->save(QStringLiteral("Long.ags"), EverySeconds(1), m_holder);
        QVERIFY(m_run->Start());
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 1, 10000);
        const qint64 agent = Lines(m_log).first().toLongLong();
        QVERIFY(TSchedRun::GroupAlive(agent));
        m_run->Process().terminate();
        QVERIFY(m_run->Process().waitForFinished(10000));
        QCOMPARE(m_run->Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_run->Process().exitCode(), 0);
        QTRY_VERIFY(!TSchedRun::GroupAlive(agent));
        const TSchedState state;
        QVERIFY(state.Has(QStringLiteral("Long.ags")));
        QVERIFY(state.Get(QStringLiteral("Long.ags")).Groups.isEmpty());
    }

    // Remembered runs come back from the journal after a kill -9 in a burst: none of the
    // schedules due together runs twice at the next start.
    void burstSurvivesAKill()
    {
        constexpr int kCount = 30;
        for (int i = 0; i < kCount; ++i)
            m_world->save(QStringLiteral("Burst %1.ags").arg(i), OnceIn(2), m_logger);
        m_world->registry.SetRecycleSchedules(false);
        QVERIFY(m_run->Start());
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), kCount, 15000);
        KillHard();
        QVERIFY(QFileInfo::exists(TSchedState::DefaultFileName() + QStringLiteral(".journal")));
        QVERIFY(m_run->Start());
        const QMap<QString, Row> rows = Rows();
        QCOMPARE(rows.size(), kCount);
        for (const Row &row : rows)
            QCOMPARE(row.status, QStringLiteral("Finished"));
        QCOMPARE(Lines(m_log).size(), kCount);
    }

    // A last run remembered ahead of the clock (a start with the clock far ahead, set right
    // later) is taken as now: the schedule runs on, and the history says why.
    void lastRunAheadOfTheClock()
    {
        m_world->save(QStringLiteral("Tick.ags"), EverySeconds(2), m_logger);
        // The state file as the Schedule Manager keeps it: name, last run, handled up to, result.
        const qint64 ahead = QDateTime::currentDateTime().addYears(1).toMSecsSinceEpoch();
        QDir().mkpath(QFileInfo(TSchedState::DefaultFileName()).absolutePath());
        QFile state(TSchedState::DefaultFileName());
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write(QStringLiteral("Tick.ags\t%1\t%1\tCompleted\n").arg(ahead).toUtf8());
        state.close();
        QVERIFY(m_run->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!Lines(m_log).isEmpty(), 10000);
        const QStringList lines = History(QStringLiteral("The clock went back"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("1 schedule (")), qPrintable(lines.first()));
    }

    // A setting stored as a number where text belongs reads as its default: the Schedule
    // Manager starts, runs and trashes a finished schedule, and says so once in the history.
    void settingOfTheWrongType()
    {
        const auto add = testsupport::runProgram(
            testsupport::programPath(QStringLiteral("tolvane-reg")),
            {QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Brenlow\\Tolvane\\SchedMgr"),
             QStringLiteral("-v"), QStringLiteral("RecycleSchedules"), QStringLiteral("-t"),
             QStringLiteral("REG_DWORD"), QStringLiteral("-d"), QStringLiteral("0"),
             QStringLiteral("-f")});
        QCOMPARE(add.exitCode, 0);
        const QString first = m_world->save(QStringLiteral("First.ags"), OnceIn(2), m_logger);
        const QString second = m_world->save(QStringLiteral("Second.ags"), OnceIn(4), m_logger);
        QVERIFY(m_run->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(first), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(second), 10000);
        QCOMPARE(Lines(m_log).size(), 2);
        QVERIFY(QFile::exists(m_world->env.dataHome() + QStringLiteral("/Trash/files/Second.ags")));
        QCOMPARE(m_run->Process().state(), QProcess::Running);
        const QStringList told = History(QStringLiteral("RecycleSchedules"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("Invalid data type")),
                 qPrintable(told.first()));
    }

    // A FIFO given as a schedule (in the folder, or named to RunSched) is refused at once, and
    // the Schedule Manager answers the bus meanwhile.
    void fifoAsASchedule()
    {
        const QString fifo = m_world->folder + QStringLiteral("Pipe.ags");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(m_run->Start());
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.brenlow.Tolvane.SchedMgr"), QStringLiteral("/SchedMgr"),
            QStringLiteral("org.brenlow.Tolvane.SchedMgr"), QStringLiteral("RunSched"));
        call << fifo;
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QVERIFY2(reply.errorMessage().contains(QStringLiteral("it is not a regular file")),
                 qPrintable(reply.errorMessage()));
        QVERIFY(Rows().isEmpty() || Rows().contains(QStringLiteral("Pipe.ags")));
        QCOMPARE(m_run->SchedMgr()->call(QStringLiteral("ListSchedules")).type(),
                 QDBusMessage::ReplyMessage);
    }

    // A new account has no data folder yet: a finished schedule still goes to the home Trash,
    // which is made for it, and nothing lands beside the program's current folder.
    void trashMadeWhenMissing()
    {
        const QString data = m_world->env.path() + QStringLiteral("/new-account/share");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        const QString cwd = m_world->env.path() + QStringLiteral("/cwd");
        QVERIFY(QDir().mkpath(cwd));
        const QString once = m_world->save(QStringLiteral("Once.ags"), OnceIn(2), m_logger);
        m_run->Process().setWorkingDirectory(cwd);
        QVERIFY(m_run->Start());
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(once), 10000);
        QVERIFY(QFile::exists(data + QStringLiteral("/Trash/files/Once.ags")));
        QVERIFY(QFile::exists(data + QStringLiteral("/Trash/info/Once.ags.trashinfo")));
        QCOMPARE(QFileInfo(data + QStringLiteral("/Trash")).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(QDir(cwd).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Run Now on a suspended repeating schedule runs it and leaves it where it is, suspended.
    void runNowOnASuspendedSchedule()
    {
        TSchedule daily = EverySeconds(3600);
        daily.SetRecycleWhenDone(true);
        const QString held = m_world->save(QStringLiteral("&Held.ags"), daily, m_logger);
        QVERIFY(m_run->Start());
        const auto run =
            testsupport::runProgram(testsupport::programPath(QStringLiteral("tolvane-sched")),
                                    {QStringLiteral("run"), held});
        QCOMPARE(run.exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(Rows()
                                     .value(QStringLiteral("&Held.ags"))
                                     .result.startsWith(QStringLiteral("Completed")),
                                 10000);
        QCOMPARE(Rows().value(QStringLiteral("&Held.ags")).status, QStringLiteral("Suspended"));
        QVERIFY(QFile::exists(held));
        QVERIFY(
            !QFileInfo::exists(m_world->env.dataHome() + QStringLiteral("/Trash/files/&Held.ags")));
    }
};

TOLVANE_TEST(SchedMgrRecoveryTest)
#include "SchedMgrRecoveryTest.moc"
