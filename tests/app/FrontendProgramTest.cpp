// The tolvane program of the build from outside, as other programs meet it: its registration
// switches, its start by bus activation for a client (and its end when the client leaves), its
// first argument, and tolvane-send posting instance messages to it. The Schedule Manager it
// starts and the agents (scripts that write down their command lines) are real processes.

#include "CommandsFixture.h"
#include "RunProgram.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "platform/SharedText.h"

#include "platform/Registry.h"
#include "settings/TVRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <climits>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>

using commandsfixture::Lines;
using testsupport::programPath;
using testsupport::runProgram;

namespace {

// The first name is the one clients call and the bus activates; the second is what StartFrontend
// waits for before messages are sent; the third belongs to the Schedule Manager, a process of its
// own that has to be stopped separately.
const QString kAutomation = QStringLiteral("org.brenlow.Tolvane");
const QString kFrontend = QStringLiteral("org.brenlow.Tolvane.Frontend");
const QString kSchedMgr = QStringLiteral("org.brenlow.Tolvane.SchedMgr");

// A failed query yields the default value false, so an error on the bus reads as "not owned".
bool Owned(QDBusConnection bus, const QString &name)
{
    return bus.interface()->isServiceRegistered(name).value();
}

// Ends whatever process owns the name on that bus, and waits until the name is free.
bool StopOwner(QDBusConnection bus, const QString &name)
{
    const auto pid = bus.interface()->servicePid(name);
    // A failed lookup gives pid 0, and kill() with 0 would signal the test's own process group,
    // hence both checks.
    if (pid.isValid() && pid.value() > 0)
        ::kill(pid_t(pid.value()), SIGTERM);
    QDeadlineTimer deadline(10000);
    while (Owned(bus, name) && !deadline.hasExpired())
        QTest::qWait(20);
    // Asked once more, so a name freed just as the deadline passed still counts. A name nobody
    // owned gives true straight away.
    return !Owned(bus, name);
}

// Tells a file replaced by a new one from a file left in place; 0 stands for a file that cannot be
// examined.
ino_t Inode(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QString ClassValue(const QString &key)
{
    TRegistry store;
    store.SetRootKey(HKEY::ClassesRoot);
    if (!store.OpenKeyReadOnly(QLatin1Char('\\') + key))
        return QStringLiteral("<none>");
    return store.ValueExists(QString()) ? store.ReadString(QString()) : QString();
}

// A bus of the test's own whose activation files are those of the test's XDG_DATA_HOME, as a
// user's session bus reads them from ~/.local/share.
class ActivationBus final
{
public:
    // Writes a copy of the bus configuration with the service folder swapped, starts a daemon on
    // it and connects the observer to the address it prints. When the daemon does not start or
    // prints nothing within 10 seconds, the constructor returns early and Connected() stays false,
    // so callers check that first.
    explicit ActivationBus(const testsupport::TestEnv &env)
    {
        // The tests' own bus configuration with the test's activation folder.
        QString text = QString::fromUtf8(testsupport::fileBytes(
            qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/dbus-session.conf")));
        static const QRegularExpression serviceDir(QStringLiteral("<servicedir>.*</servicedir>"));
        text.replace(
            serviceDir,
            QStringLiteral("<servicedir>%1/dbus-1/services</servicedir>").arg(env.dataHome()));
        const QString config = env.writeFile("activation-bus.conf", text.toUtf8());
        // With --nofork the daemon remains this QProcess's child, so the destructor can end it;
        // --print-address=1 writes the address to standard output, where readLine() picks it up.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {"--config-file=" + config, "--nofork", "--print-address=1"});
        if (!m_daemon.waitForStarted(10000) || !m_daemon.waitForReadyRead(10000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QDBusConnection::connectToBus(m_address, kObserver);
    }
    // Programs activated by the bus are the daemon's children, not the test's, so they are found
    // by bus name, which needs the daemon still running. The front end is stopped before the
    // Schedule Manager. A test that activates some other name stops that owner itself.
    ~ActivationBus()
    {
        if (Connected()) {
            StopOwner(Bus(), kAutomation);
            StopOwner(Bus(), kSchedMgr);
        }
        QDBusConnection::disconnectFromBus(kObserver);
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }
    bool Connected() const { return Bus().isConnected(); }
    QString Address() const { return m_address; }
    // A connection that only watches; it never calls the front end.
    QDBusConnection Bus() const { return QDBusConnection(kObserver); }

private:
    // Connection names are process-wide and connectToBus returns an existing connection of the
    // same name, so only one ActivationBus can exist at a time.
    static inline const QString kObserver = QStringLiteral("activation-observer");
    QProcess m_daemon;
    QString m_address;
};

} // namespace

// Runs the built programs as separate processes and judges them by exit codes, error text,
// registry keys, activation files, bus names and the agent's log. Settings reach those processes
// through the stored registry, so init() writes them before anything starts. QTest calls init()
// and cleanup() around every test and data row, which gives each a new environment.
class FrontendProgramTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_store;
    QString m_log;
    QString m_mission;
    QProcess m_frontend; // a front end the test started, ended by cleanup()

    QString ActivationFile() const
    {
        return m_env->dataHome() + QStringLiteral("/dbus-1/services/org.brenlow.Tolvane.service");
    }

    // Starts the front end on the test's bus and waits until it takes messages.
    bool StartFrontend(const QStringList &args)
    {
        // A started process is not yet ready for messages, so this polls for the bus name instead.
        // It gives up after 30 seconds, or at once when the process has already ended.
        QProcess &process = m_frontend;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(programPath(QStringLiteral("tolvane")), args);
        QDeadlineTimer deadline(30000);
        while (!Owned(QDBusConnection::sessionBus(), kFrontend)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // Also after a failed test: nothing it started outlives it.
    void StopFrontend()
    {
        // A test may have ended the front end itself, as the one sending code 9 does; then only
        // the Schedule Manager is left to stop. That one is found by its bus name, since the test
        // holds no process object for it.
        if (m_frontend.state() != QProcess::NotRunning) {
            m_frontend.terminate();
            m_frontend.waitForFinished(10000);
        }
        StopOwner(QDBusConnection::sessionBus(), kSchedMgr);
    }

private slots:
    // The order matters: the store is rooted in the environment's base folder, and the mission
    // names the agent's path, so the agent is written first.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_store = std::make_unique<TTVRegistry>();
        m_store->SetRoot(m_env->baseFolder());
        m_store->SetSplashDelay(0);
        m_store->SetFirstUse(false);
        m_log = m_env->path() + QStringLiteral("/news.log");
        const QString agent =
            commandsfixture::WriteAgent(*m_env, QStringLiteral("base/Agents/News.exe"), m_log);
        m_mission = commandsfixture::WriteMission(
            *m_env, QStringLiteral("base/Missions/Morning news.agm"), agent);
    }

    // Processes end before the environment goes, because they work with its folders and bus.
    void cleanup()
    {
        StopFrontend();
        m_store.reset();
        m_env.reset();
    }

    // One row pairs a dash with capitals, the other a slash with mixed case, so both spellings go
    // through the whole cycle.
    void registersAndUnregisters_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("unreg");
        QTest::newRow("-REGSERVER") << "-REGSERVER"
                                    << "-UNREGSERVER";
        QTest::newRow("/regserver") << "/regserver"
                                    << "/UnRegServer";
    }

    // Registers, damages the registry and then the activation file, registers again after each,
    // and finally unregisters. Each repair is checked on its own, which shows that one part is
    // mended without relying on the other being wrong.
    void registersAndUnregisters()
    {
        QFETCH(QString, reg);
        QFETCH(QString, unreg);
        const QString program = programPath(QStringLiteral("tolvane"));
        // Registration needs no installation and starts no Schedule Manager.
        m_store->SetRoot(QString());
        auto run = runProgram(program, {reg});
        QCOMPARE(run.exitCode, 0);
        const QString clsid = QStringLiteral("{7B3D9A41-52E6-11D0-8C1F-2A6E4D9B0C57}");
        const QString description = QStringLiteral("Tolvane Application OLE Automation class");
        QCOMPARE(ClassValue("Tolvane.Application"), description);
        QCOMPARE(ClassValue("Tolvane.Application\\Clsid"), clsid);
        QCOMPARE(ClassValue("CLSID\\" + clsid), description);
        QCOMPARE(ClassValue("CLSID\\" + clsid + "\\ProgID"), "Tolvane.Application");
        QCOMPARE(ClassValue("CLSID\\" + clsid + "\\LocalServer32"), program);
        QCOMPARE(testsupport::fileBytes(ActivationFile()),
                 "[D-BUS Service]\nName=org.brenlow.Tolvane\nExec='" + program.toUtf8() +
                     "' -AUTOMATION\n");
        QVERIFY(!Owned(QDBusConnection::sessionBus(), kSchedMgr));

        // Registering again, as every ordinary start does, rewrites only what moved.
        const QString localServer = "CLSID\\" + clsid + "\\LocalServer32";
        {
            // The block closes the key before the program runs and reads it.
            TRegistry store;
            store.SetRootKey(HKEY::ClassesRoot);
            QVERIFY(store.OpenKey("\\" + localServer, false));
            store.WriteString(QString(), QStringLiteral("/elsewhere/tolvane"));
        }
        // Taken after the registry was changed but before the next registration. The inode would
        // show a file replaced by a new one and the time one written in place, so both staying
        // equal means the file was not touched.
        const auto stamp = std::filesystem::last_write_time(ActivationFile().toStdString());
        const ino_t inode = Inode(ActivationFile());
        QCOMPARE(runProgram(program, {reg}).exitCode, 0);
        QCOMPARE(ClassValue(localServer), program);
        QCOMPARE(Inode(ActivationFile()), inode); // the same file, not written anew
        QCOMPARE(std::filesystem::last_write_time(ActivationFile().toStdString()), stamp);
        {
            // Now the reverse case: the registry is right and the file is stale. Leaving the block
            // closes the file, so its buffered text is on disk before the program looks.
            QFile stale(ActivationFile());
            QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
            stale.write("[D-BUS Service]\nName=stale\n");
        }
        QCOMPARE(runProgram(program, {reg}).exitCode, 0);
        QVERIFY(testsupport::fileBytes(ActivationFile()).contains("Exec='" + program.toUtf8()));

        run = runProgram(program, {unreg});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ClassValue("Tolvane.Application"), "<none>");
        QCOMPARE(ClassValue("CLSID\\" + clsid), "<none>");
        QVERIFY(!QFile::exists(ActivationFile()));
    }

    // Registration (every start) also tells the user's bus where the database viewer beside the
    // program is, so the bus starts it whatever the program was installed under.
    void theDatabaseViewerStartsByActivationBesideTheProgram()
    {
        const QString program = programPath(QStringLiteral("tolvane"));
        const QString viewer = programPath(QStringLiteral("tolvane-dbview"));
        QCOMPARE(runProgram(program, {"-REGSERVER"}).exitCode, 0);
        const QString file =
            m_env->dataHome() +
            QStringLiteral("/dbus-1/services/org.brenlow.Tolvane.DbViewer.service");
        QCOMPARE(testsupport::fileBytes(file),
                 "[D-BUS Service]\nName=org.brenlow.Tolvane.DbViewer\nExec='" + viewer.toUtf8() +
                     "'\n");
        // Started after the registration, so the activation file is already in the folder the
        // daemon reads.
        ActivationBus bus(*m_env);
        QVERIFY(bus.Connected());
        const QString name = QStringLiteral("org.brenlow.Tolvane.DbViewer");
        const auto started = bus.Bus().interface()->startService(name);
        QVERIFY2(started.isValid(), qPrintable(started.error().message()));
        QTRY_VERIFY(Owned(bus.Bus(), name));
        // ActivationBus stops only the front end and the Schedule Manager, so the viewer has to be
        // ended here.
        QVERIFY(StopOwner(bus.Bus(), name));
        QCOMPARE(runProgram(program, {"-UNREGSERVER"}).exitCode, 0);
        QVERIFY(!QFile::exists(file));
    }

    // A client calling org.brenlow.Tolvane starts a front end; when the client leaves the bus,
    // the front end ends.
    void aClientStartsTheFrontEndByActivation()
    {
        QCOMPARE(runProgram(programPath(QStringLiteral("tolvane")), {"-REGSERVER"}).exitCode, 0);
        ActivationBus bus(*m_env);
        QVERIFY(bus.Connected());
        // Puts this bus's address into the environment of the programs it starts, so that they
        // take it, and not the test's usual session bus, as their own. This must come before the
        // first activating call.
        QDBusMessage setEnv =
            QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", "UpdateActivationEnvironment");
        // Without the registration QtDBus cannot marshal the string map as an argument.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        setEnv << QVariant::fromValue(
            QMap<QString, QString>{{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}});
        QCOMPARE(bus.Bus().call(setEnv).type(), QDBusMessage::ReplyMessage);
        // Shows that no front end is there yet, so the one found later was started by the client's
        // call.
        QVERIFY(!Owned(bus.Bus(), kAutomation));

        const QString clientName = QStringLiteral("activating-client");
        {
            // The scope drops the local reference to the connection; while one is held, the
            // disconnect below would not close it and the front end would still see its client.
            QDBusConnection client = QDBusConnection::connectToBus(bus.Address(), clientName);
            QDBusMessage call = QDBusMessage::createMethodCall(
                kAutomation, "/Application", "org.brenlow.Tolvane.Application", "RunMission");
            call << m_mission;
            // The reply covers the program's start as well as the command, so the call sets no
            // limit of its own; the next line bounds the wait at 40 seconds.
            QDBusPendingCall pending = client.asyncCall(call, INT_MAX);
            QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 40000);
            // Compared before the type, so a failed call prints its error text.
            QCOMPARE(pending.reply().errorMessage(), QString());
            QCOMPARE(pending.reply().type(), QDBusMessage::ReplyMessage);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log), QStringList{"1|/SAGERUN:" + m_mission}, 10000);
        // Still owned after the mission has run: the end seen below comes from the client leaving,
        // not from the finished command.
        QVERIFY(Owned(bus.Bus(), kAutomation));

        QDBusConnection::disconnectFromBus(clientName);
        QTRY_VERIFY_WITH_TIMEOUT(!Owned(bus.Bus(), kAutomation), 20000);
    }

    // tolvane-send against a running front end: a run by message, then the first argument of a
    // start opens a mission as code 2 would, and code 9 ends the program.
    void tolvaneSendDrivesTheRunningFrontEnd()
    {
        // The mission given as first argument is opened for its settings, which gives the log's
        // first line.
        QVERIFY(StartFrontend({m_mission}));
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log), QStringList{"1|/SAGESET:" + m_mission}, 10000);
        // A normal start registers the automation server again.
        QVERIFY(QFile::exists(ActivationFile()));

        const QString send = programPath(QStringLiteral("tolvane-send"));
        auto run = runProgram(send, {"2", m_mission});
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.exitCode, 0);
        run = runProgram(send, {"23", m_mission});
        QCOMPARE(run.exitCode, 0);
        // The first line comes from the start itself, the second from code 2 and the third from
        // code 23.
        const QStringList expected{"1|/SAGESET:" + m_mission, "1|/SAGESET:" + m_mission,
                                   "1|/SAGERUN:" + m_mission};
        // Waits on the count alone, as the agents write their lines some time after tolvane-send
        // has returned; the contents are then compared once.
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 3, 10000);
        QCOMPARE(Lines(m_log), expected);
        // The sender removed its shared memory once the front end had answered.
        QVERIFY(!QFile::exists(QStringLiteral("/dev/shm") + SharedTextName()));

        run = runProgram(send, {"9"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(m_frontend.waitForFinished(20000));
        // Exit code 0 shows an ordinary end. cleanup() then finds the process no longer running
        // and does not terminate it.
        QCOMPARE(m_frontend.exitCode(), 0);
    }

    // Senders started together share the one memory object: each message still carries its own
    // text.
    void sendersTakeTurns()
    {
        QVERIFY(StartFrontend({}));
        const QString agent = m_env->path() + QStringLiteral("/base/Agents/News.exe");
        QStringList expected;
        std::vector<std::unique_ptr<QProcess>> senders;
        for (int n = 1; n <= 4; ++n) {
            const QString mission = commandsfixture::WriteMission(
                *m_env, QStringLiteral("base/Missions/%1.agm").arg(n), agent);
            expected.append("1|/SAGERUN:" + mission);
            senders.push_back(std::make_unique<QProcess>());
            // start() does not wait for the sender to finish, so the four overlap and compete for
            // the shared memory.
            senders.back()->start(programPath(QStringLiteral("tolvane-send")), {"23", mission});
        }
        for (auto &sender : senders) {
            QVERIFY(sender->waitForFinished(30000));
            QCOMPARE(sender->exitCode(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_log).size(), 4, 10000);
        QStringList lines = Lines(m_log);
        // The senders may get their turns in any order. The expected lines differ only in the
        // digits 1 to 4 and are already ascending, so sorting the log is enough. Had one text
        // overwritten another, a mission would appear twice and another be missing.
        lines.sort();
        QCOMPARE(lines, expected);
    }

    // Exit code 2 means the arguments were refused, 1 that they were accepted but no front end was
    // there. The rows with 2 do not mention the missing front end, so the arguments are checked
    // first.
    void tolvaneSendReportsWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("no front end")
            << QStringList{"23", "/tmp/a.agm"} << 1 << "tolvane-send: Tolvane is not running\n";
        QTest::newRow("code not in the table")
            << QStringList{"11"} << 2
            << "tolvane-send: not a command code: 11 (the codes are 1-10, 20-27, 40-45 and "
               "60-63)\n";
        QTest::newRow("code not a number") << QStringList{"run", "/tmp/a.agm"} << 2
                                           << "tolvane-send: not a command code: run (the codes "
                                              "are 1-10, 20-27, 40-45 and 60-63)\n";
        QTest::newRow("number not a number")
            << QStringList{"7", "--number", "three"} << 2 << "tolvane-send: not a number: three\n";
        QTest::newRow("unknown option")
            << QStringList{"-x"} << 2 << "tolvane-send: Unknown option 'x'.\n";
        // Too long a text is only a warning: 300 characters exceed 260, the message says so, and
        // the program goes on to look for the front end, which gives exit code 1.
        QTest::newRow("text of 300 characters, and no front end")
            << QStringList{"23", QString(300, QLatin1Char('x'))} << 1
            << "tolvane-send: the text has 300 characters; only the first 260 are sent\n"
               "tolvane-send: Tolvane is not running\n";
    }

    void tolvaneSendReportsWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        // The rows rely on no front end running; otherwise the ones with code 23 would be
        // delivered instead of failing.
        QVERIFY(!Owned(QDBusConnection::sessionBus(), kFrontend));
        const auto run = runProgram(programPath(QStringLiteral("tolvane-send")), args);
        QCOMPARE(run.errText(), error);
        QCOMPARE(run.exitCode, exitCode);
    }
};
TOLVANE_TEST(FrontendProgramTest)
#include "FrontendProgramTest.moc"
