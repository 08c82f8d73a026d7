// Which connection a scheduled run gets, over a real phonebook whose entries are up and down
// scripts: none needed, a permanent connection, a named entry, the SmartConnect list; what a
// failed connection does; and when the connection is hung up again (Disconnect 0, 1, 2).

#include "TestEnv.h"
#include "TestMain.h"

#include "exec/TVHistory.h"
#include "schedmgr/CountdownForm.h"
#include "schedmgr/PhonebookConnector.h"
#include "schedmgr/PhonebookObject.h"
#include "schedmgr/SchedEngine.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using testsupport::Lines;

// Gives the real time, but Arm() drops the engine's request to be woken. No run starts because its
// hour has come; the tests start each one with RunNow().
class FixedClock final : public ISchedClock
{
public:
    qint64 NowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    void Arm(qint64) override {}
};

} // namespace

// The scripts behind the phonebook entries and the agent append a word each to one log, so the
// order of dialing, running and hanging up can be read from the file. The connector sits between
// engine and phonebook: the engine asks it for a connection, and it dials through the phonebook.
// Errors are checked in the history file and in the engine's last result.
class ConnectionPolicyTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;
    // Members are declared in the order they are built on each other: the connector takes the
    // phonebook, the engine takes the state and is given the connector.
    std::unique_ptr<TPhonebookObject> m_phonebook;
    std::unique_ptr<TPhonebookConnector> m_connector;
    std::unique_ptr<TSchedState> m_state;
    std::unique_ptr<TSchedEngine> m_engine;
    FixedClock m_clock;
    QString m_log; // what ran, in order: up, down, agent

    // Returns the script's path, ready to be used as an agent or as a phonebook command.
    QString Script(const QString &name, const QByteArray &body)
    {
        return m_env->writeScript(QStringLiteral("scripts/") + name, body);
    }

    // Runs a schedule with that connection now and waits for its end.
    void RunWith(const QString &connection)
    {
        TSchedule schedule;
        // Far in the future, so the schedule is not due by itself and the run under test is the
        // one RunNow() starts.
        schedule.SetStartTime(EncodeDate(2099, 1, 1));
        schedule.SetConnection(connection);
        schedule.AddAgent(Script(QStringLiteral("agent"),
                                 QStringLiteral("echo agent >> '%1'\n").arg(m_log).toUtf8()));
        // The file's base name, Net, is what the history lines in policy() start with.
        schedule.SetFileName(m_env->baseFolder() + QStringLiteral("Schedules/Net.ags"));
        schedule.SaveToFile();
        // The file was written after the engine started, so the engine has to read the folder
        // again before RunNow() can find it by name.
        m_engine->Rescan();
        // Set up before the run starts, so that the signal has a listener from the beginning.
        QSignalSpy finished(m_engine.get(), &TSchedEngine::RunFinished);
        QVERIFY(m_engine->RunNow(schedule.FileName()));
        QVERIFY(finished.wait(20000));
    }

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        m_registry->SetRoot(m_env->baseFolder());
        // These three settings are what the expected logs rest on: a failed entry is not dialed
        // again, no countdown window delays hanging up, and mode 2 lets "down" follow right after
        // the run. disconnect() replaces the mode with its own.
        m_registry->SetRedial(false);
        m_registry->SetUseCountdown(false);
        m_registry->SetDisconnect(2);
        QDir().mkpath(m_env->baseFolder() + QStringLiteral("Schedules"));
        m_log = m_env->path() + QStringLiteral("/log.txt");
        const QString up =
            Script(QStringLiteral("up"), QStringLiteral("echo up >> '%1'\n").arg(m_log).toUtf8());
        const QString down = Script(QStringLiteral("down"),
                                    QStringLiteral("echo down >> '%1'\n").arg(m_log).toUtf8());
        // Fails without writing to the log, so an attempt to dial Bad shows only in the error text
        // or in the next entry being tried.
        const QString fail = Script(QStringLiteral("fail"), "exit 1\n");
        // Written before the phonebook object is created. Bad has no DownCommand, as it never gets
        // as far as being connected.
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"),
                         QStringLiteral("[ISP]\nUpCommand=%1\nDownCommand=%2\n\n"
                                        "[Bad]\nUpCommand=%3\n")
                             .arg(up, down, fail)
                             .toUtf8());
        m_phonebook = std::make_unique<TPhonebookObject>();
        m_connector = std::make_unique<TPhonebookConnector>(*m_phonebook);
        m_state = std::make_unique<TSchedState>();
        m_engine = std::make_unique<TSchedEngine>(m_clock, *m_state);
        // The connector is in place before Start(), so no run can begin without one.
        m_engine->SetConnector(m_connector.get());
        m_engine->Start(m_env->baseFolder() + QStringLiteral("Schedules/"), false);
    }

    // Takes things down in the reverse of init(): the engine goes first because it uses the
    // connector, the state and the clock, and the phonebook outlasts the connector that refers to
    // it.
    void cleanup()
    {
        m_engine.reset();
        m_connector.reset();
        m_phonebook.reset();
        m_state.reset();
        m_registry.reset();
        m_env.reset();
    }

    // An empty connection stands for the SmartConnect list, "<None>" for no connection at all. An
    // empty log means that the agent did not run either, and error is only the beginning of the
    // history line.
    void policy_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QStringList>("smartList");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("error");
        QTest::newRow("none needed")
            << "<None>" << false << QStringList() << QStringList{"agent"} << QString();
        // The permanent connection overrides the named entry: ISP could be dialed, yet neither
        // "up" nor "down" appears.
        QTest::newRow("permanent connection")
            << "ISP" << true << QStringList() << QStringList{"agent"} << QString();
        QTest::newRow("named entry")
            << "ISP" << false << QStringList() << QStringList{"up", "agent", "down"} << QString();
        QTest::newRow("named entry fails") << "Bad" << false << QStringList() << QStringList()
                                           << "Net;2;Could not connect (Bad): dialing failed;";
        QTest::newRow("no such entry")
            << "Nowhere" << false << QStringList() << QStringList()
            << "Net;2;Could not connect (Nowhere): no such dial-up connection;";
        // Bad is tried first and fails, then ISP is dialed. One working entry is enough, and the
        // failure before it leaves no error in the history.
        QTest::newRow("SmartConnect list") << "" << false << QStringList{"Bad", "ISP"}
                                           << QStringList{"up", "agent", "down"} << QString();
        // With no entry named in the schedule, the message speaks of the default connections
        // instead of Bad.
        QTest::newRow("SmartConnect list fails")
            << "" << false << QStringList{"Bad"} << QStringList()
            << "Net;2;Could not connect (Default connection(s)): dialing failed;";
        // An empty list is not an error: the agent runs as if no connection were needed.
        QTest::newRow("no SmartConnect list")
            << "" << false << QStringList() << QStringList{"agent"} << QString();
    }

    // The settings change after init() has started the engine, so the rows pass only if they are
    // looked up when the run needs them.
    void policy()
    {
        QFETCH(QString, connection);
        QFETCH(bool, direct);
        QFETCH(QStringList, smartList);
        QFETCH(QStringList, log);
        QFETCH(QString, error);
        m_registry->SetDirectConnection(direct);
        for (const QString &name : smartList)
            m_registry->AddConnection(name);
        RunWith(connection);
        // The run may be reported as finished before the "down" script has written its line, so
        // those rows poll first. The plain comparison after it then holds for every row.
        if (log.contains(QStringLiteral("down")))
            QTRY_COMPARE(Lines(m_log), log);
        QCOMPARE(Lines(m_log), log);
        const QStringList history = Lines(TTVHistory::FileName());
        if (error.isEmpty()) {
            // Only the run's own result line.
            QCOMPARE(history.size(), 1);
            // Compared by its beginning because the time taken differs from run to run.
            QVERIFY2(history.first().startsWith(QStringLiteral("Net;0;Completed in ")),
                     qPrintable(history.first()));
        } else {
            QCOMPARE(history.size(), 1);
            QVERIFY2(history.first().startsWith(error), qPrintable(history.first()));
            QCOMPARE(m_engine->Info(m_env->baseFolder() + QStringLiteral("Schedules/Net.ags"))
                         .LastResult,
                     QStringLiteral("No connection"));
        }
    }

    // 2 hangs up after the run, 1 once DisconnectDelay seconds passed without a run, 0 never.
    void disconnect_data()
    {
        QTest::addColumn<int>("disconnect");
        QTest::addColumn<bool>("hungUp");
        QTest::newRow("after every event") << 2 << true;
        QTest::newRow("when idle") << 1 << true;
        QTest::newRow("never") << 0 << false;
    }

    void disconnect()
    {
        QFETCH(int, disconnect);
        QFETCH(bool, hungUp);
        m_registry->SetDisconnect(disconnect);
        // In seconds, and of use only in mode 1; short, so that the row ends soon, yet long enough
        // to check that the line is still up after the run.
        m_registry->SetDisconnectDelay(1);
        RunWith(QStringLiteral("ISP"));
        if (disconnect == 1) {
            // The run is over but the delay is not: still up.
            QVERIFY(m_phonebook->Connected());
            QCOMPARE(Lines(m_log), QStringList({"up", "agent"}));
        }
        if (hungUp) {
            // QTRY macros wait up to five seconds by default, which covers the one-second delay of
            // mode 1 as well as the immediate hang-up of mode 2.
            QTRY_COMPARE(Lines(m_log), QStringList({"up", "agent", "down"}));
            // Polled on its own, since the script's line can be in the log before the phonebook
            // has noticed that the script ended.
            QTRY_VERIFY(!m_phonebook->Connected());
        } else {
            // There is no event to wait for when nothing should happen, so the test gives a wrong
            // hang-up some time to appear.
            QTest::qWait(300);
            QCOMPARE(Lines(m_log), QStringList({"up", "agent"}));
            QVERIFY(m_phonebook->Connected());
        }
    }

    // A connection the Schedule Manager did not dial for a run stays up after it.
    void foreignConnectionStaysUp()
    {
        QSignalSpy reports(m_phonebook.get(), &TPhonebookObject::Reported);
        m_phonebook->SetEntryName(QStringLiteral("ISP"));
        // A result of 0 means that dialing has started; the connection itself comes up later,
        // hence the polling on the next line.
        QCOMPARE(m_phonebook->Connect(), 0);
        QTRY_VERIFY(m_phonebook->Connected());
        // Empty connection and empty SmartConnect list: the run dials nothing. Mode 2 from init()
        // is in force, so a missing "down" shows that hanging up depends on who dialed.
        RunWith(QString());
        QTest::qWait(300);
        QCOMPARE(Lines(m_log), QStringList({"up", "agent"}));
        QVERIFY(m_phonebook->Connected());
    }

    // The countdown hangs up when it runs out, and Cancel keeps the connection.
    void countdownHangsUpUnlessCancelled()
    {
        int hangUps = 0;
        TCountdownForm *form = TCountdownForm::Run(1, [&] { ++hangUps; });
        QVERIFY(form->isVisible());
        QTRY_COMPARE(hangUps, 1);
        // Ten seconds leave ample time for the click, so the count can only stay at 1 because of
        // Cancel.
        TCountdownForm *cancelled = TCountdownForm::Run(10, [&] { ++hangUps; });
        // The form deletes itself after Cancel. The guarded pointer turns null at that moment, and
        // only then is the count checked for a late call.
        QPointer<TCountdownForm> guard(cancelled);
        cancelled->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        QTRY_VERIFY(!guard);
        QCOMPARE(hangUps, 1);
    }
};

TOLVANE_TEST(ConnectionPolicyTest)
#include "ConnectionPolicyTest.moc"
