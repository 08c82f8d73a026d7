// The Schedule Manager program over the bus: one instance, the phonebook members and the
// connection reports, driven with dynamic calls as the front end makes them.

#include "SchedMgrRun.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>

#include <climits>

using testsupport::ReportLog;
using testsupport::SchedMgrRun;

namespace {
// Gives an empty string for a file that cannot be opened as well as for an empty one, so a test
// can poll a file before the script has created it.
QString ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Blocks until the reply is in. An error reply is logged and becomes an invalid QVariant, which
// reads as 0, false or an empty string. A test that has to tell an error from such a value looks
// at the QDBusMessage itself, as runSchedRunsEveryMissionNow does.
QVariant Call(QDBusInterface &iface, const QString &method, const QVariantList &args = {})
{
    const QDBusMessage reply = iface.callWithArgumentList(QDBus::Block, method, args);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("%s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        return {};
    }
    // value(0) rather than at(0), because a method without a return value replies with an empty
    // argument list.
    return reply.arguments().value(0);
}

// A value that holds no object path gives an empty string here. That differs from "/", which the
// program returns when it has no object to name.
QString PathOf(const QVariant &value)
{
    return value.value<QDBusObjectPath>().path();
}
} // namespace

// Each test puts its scripts, phonebook and settings in place, starts the program and then works
// it over the bus. A dial's outcome comes as report codes. In the sequences expected here, 2 comes
// once per dial attempt, 5 when the connection is up, 7 when Hangup has ended a connection or a
// dial, 9 when an up or down command fails, 10 when dialing times out, and 11 when SmartConnect
// has used up its attempts.
class SchedMgrBusTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;
    // Made in init() but started only by StartSchedMgr(), so that a test can prepare its files and
    // settings first.
    std::unique_ptr<SchedMgrRun> m_run;

    // The returned path goes straight into an Agent, UpCommand or DownCommand value.
    QString Script(const QString &name, const QByteArray &body)
    {
        return m_env->writeScript(QStringLiteral("scripts/") + name, body);
    }

    // Writes rasphone.pbk by hand, the way a user or an older program would leave it.
    void WritePhonebook(const QString &text)
    {
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"), text.toUtf8());
    }

    // Call it once the phonebook and the settings are written. Where a test changes them
    // afterwards, it calls RefreshData before it looks at the result.
    void StartSchedMgr() { QVERIFY(m_run->Start()); }

    // Compares the whole log since listening began, not just the newest codes, so later
    // expectations repeat the earlier ones: {2, 5} after connecting, then {2, 5, 7} after hanging
    // up. It polls because reports arrive on their own, apart from the replies to calls.
    void ExpectReports(ReportLog &log, const QList<uint> &codes)
    {
        QTRY_COMPARE_WITH_TIMEOUT(log.Codes(), codes, 20000);
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so no phonebook,
    // setting or process carries over.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        m_registry->SetRoot(m_env->baseFolder());
        // With redial off a failing entry is tried once, which is what the {2, 9} expectations
        // rely on. redialRepeatsAnEntry turns it on again, and the delay of 1 keeps its wait
        // short.
        m_registry->SetRedial(false);
        m_registry->SetRedialDelay(1);
        m_run = std::make_unique<SchedMgrRun>();
    }

    // Also runs after a failed test. The order is the reverse of init(): the program goes first,
    // while the settings and the folder it works with still exist.
    void cleanup()
    {
        m_run.reset();
        m_registry.reset();
        m_env.reset();
    }

    // The second process has to end by itself with code 0 and leave the first one untouched, still
    // running and still answering on the bus.
    void secondStartEndsAtOnce()
    {
        StartSchedMgr();
        QProcess second;
        second.start(SchedMgrRun::Program(), {});
        QVERIFY(second.waitForFinished(10000));
        // Checked before the exit code, which means something only after a normal exit.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(m_run->Process().state(), QProcess::Running);

        auto schedMgr = m_run->SchedMgr();
        QCOMPARE(PathOf(Call(*schedMgr, QStringLiteral("Phonebook"))),
                 QStringLiteral("/Phonebook"));
        QCOMPARE(PathOf(Call(*schedMgr, QStringLiteral("AddrCenter"))),
                 QStringLiteral("/AddrCenter"));
    }

    // The agent is a script that appends its first argument to a log, so the log shows both which
    // missions were run and the "/SAGERUN:" argument each was started with.
    void runSchedRunsEveryMissionNow()
    {
        const QString log = m_env->path() + QStringLiteral("/runs.txt");
        const QString agent = Script(QStringLiteral("agent"),
                                     QStringLiteral("echo \"$1\" >> '%1'\n").arg(log).toUtf8());
        const QString morning =
            m_env->writeFile(QStringLiteral("base/Missions/Morning news.agm"),
                             QStringLiteral("[MissionInfo]\nAgent=%1\n").arg(agent).toUtf8());
        const QString stocks =
            m_env->writeFile(QStringLiteral("base/Missions/Stocks.agm"),
                             QStringLiteral("[MissionInfo]\nAgent=%1\n").arg(agent).toUtf8());
        TSchedule schedule;
        schedule.AddAgent(morning);
        schedule.AddAgent(stocks);
        schedule.SetFileName(m_env->baseFolder() + QStringLiteral("Schedules/News.ags"));
        // The Schedules folder has to exist before the schedule is saved into it.
        QDir().mkpath(m_env->baseFolder() + QStringLiteral("Schedules"));
        schedule.SaveToFile();
        StartSchedMgr();
        auto schedMgr = m_run->SchedMgr();

        // Called directly and not through Call(), because the type of the reply is what is being
        // checked.
        const QDBusMessage reply = schedMgr->call(QStringLiteral("RunSched"), schedule.FileName());
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Listed in sorted order, Morning before Stocks, to match the sorted lines that runs()
        // returns.
        const QStringList expected = {QStringLiteral("/SAGERUN:") + morning,
                                      QStringLiteral("/SAGERUN:") + stocks};
        // The agents run side by side, so their lines may come in either order.
        auto runs = [&] {
            QStringList lines = ReadFile(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            lines.sort();
            return lines;
        };
        // Polled, since the reply to RunSched does not wait for the agents to have written their
        // lines.
        QTRY_COMPARE_WITH_TIMEOUT(runs(), expected, 10000);

        // A schedule that is not there runs nothing and is no error.
        const QDBusMessage missing = schedMgr->call(
            QStringLiteral("RunSched"), m_env->baseFolder() + QStringLiteral("Gone.ags"));
        QCOMPARE(missing.type(), QDBusMessage::ReplyMessage);

        // A schedule that does not read comes back as the error, and the program goes on.
        const QString bad = m_env->writeFile(QStringLiteral("base/Schedules/Bad.ags"),
                                             "VERSION=0.80\r\nAGENTS=x\r\nTYPE=0\r\n"
                                             "STARTTIME=2023-02-30 10:00:00\r\n");
        // 30 February does not exist, so the STARTTIME above cannot be turned into a date.
        const QDBusMessage failed = schedMgr->call(QStringLiteral("RunSched"), bad);
        QCOMPARE(failed.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(failed.errorName(), QStringLiteral("org.brenlow.Tolvane.Error.Exception"));
        QVERIFY(!failed.errorMessage().isEmpty());
        QCOMPARE(PathOf(Call(*schedMgr, QStringLiteral("Phonebook"))),
                 QStringLiteral("/Phonebook"));
    }

    void enumeratesEntriesAndGroup()
    {
        // CRLF line ends here and plain LF in the rewrite further down: both have to be read. The
        // three entries differ in which keys they have, and a missing key must read as empty, as
        // Password does below.
        WritePhonebook(QStringLiteral("[Home ISP]\r\nUserName=joe\r\nAreaCode=030\r\n"
                                      "LocalPhoneNumber=123456\r\nDeviceName=modem0\r\n"
                                      "TerminalAfterDial=1\r\n\r\n"
                                      "[Work]\r\nLocalPhoneNumber=12\r\n\r\n"
                                      "[Backup line]\r\nDeviceName=isdn\r\n"));
        // Stored SmartConnect list: an unknown name is skipped, letter case is not minded.
        m_registry->AddConnection(QStringLiteral("backup LINE"));
        m_registry->AddConnection(QStringLiteral("Gone"));
        m_registry->AddConnection(QStringLiteral("Home ISP"));
        StartSchedMgr();
        auto book = m_run->Phonebook();

        QCOMPARE(Call(*book, QStringLiteral("RasApi32Loaded")).toBool(), true);
        QCOMPARE(Call(*book, QStringLiteral("EntryCount")).toInt(), 3);
        QStringList names;
        for (int i = 1; i <= 3; ++i)
            names << Call(*book, QStringLiteral("EntryNames"), {i}).toString();
        QCOMPARE(names, QStringList({"Home ISP", "Work", "Backup line"}));
        // Entry numbers run from 1 to EntryCount. One past the end gives an empty name, not an
        // error.
        QCOMPARE(Call(*book, QStringLiteral("EntryNames"), {4}).toString(), QString());
        // Names are matched without regard to case. 0 can mean "not found" because the numbering
        // starts at 1.
        QCOMPARE(Call(*book, QStringLiteral("EntryIndex"), {QStringLiteral("work")}).toInt(), 2);
        QCOMPARE(Call(*book, QStringLiteral("EntryIndex"), {QStringLiteral("None")}).toInt(), 0);

        // Entries takes either a number or a name. Both ways must lead to the same object path,
        // whatever the case of the name.
        const QString byIndex = PathOf(Call(*book, QStringLiteral("Entries"), {1}));
        const QString byName =
            PathOf(Call(*book, QStringLiteral("Entries"), {QStringLiteral("HOME isp")}));
        QCOMPARE(byName, byIndex);
        // D-Bus does not allow an empty object path, so "/" stands for "no such entry".
        QCOMPARE(PathOf(Call(*book, QStringLiteral("Entries"), {0})), QStringLiteral("/"));
        QCOMPARE(PathOf(Call(*book, QStringLiteral("Entries"), {QStringLiteral("None")})),
                 QStringLiteral("/"));

        auto home = m_run->Entry(byIndex);
        QCOMPARE(home->property("EntryName").toString(), QStringLiteral("Home ISP"));
        QCOMPARE(home->property("UserName").toString(), QStringLiteral("joe"));
        QCOMPARE(home->property("Password").toString(), QString());
        QCOMPARE(home->property("AreaCode").toString(), QStringLiteral("030"));
        QCOMPARE(home->property("LocalPhoneNumber").toString(), QStringLiteral("123456"));
        QCOMPARE(home->property("DeviceName").toString(), QStringLiteral("modem0"));
        QCOMPARE(home->property("TerminalAfterDial").toBool(), true);
        // GroupOrder is the place in the SmartConnect list after unknown names are dropped. The
        // stored list is "backup LINE", "Gone", "Home ISP"; without "Gone", Backup line is 1 and
        // Home ISP is 2. Work is not in the list and gets 0.
        QCOMPARE(home->property("GroupOrder").toInt(), 2);
        auto work = m_run->Entry(PathOf(Call(*book, QStringLiteral("Entries"), {2})));
        QCOMPARE(work->property("GroupOrder").toInt(), 0);

        // Two of the three stored names count, and they come back spelled as in the phonebook, not
        // as stored.
        QCOMPARE(Call(*book, QStringLiteral("GroupCount")).toInt(), 2);
        QCOMPARE(Call(*book, QStringLiteral("GroupNames"), {1}).toString(),
                 QStringLiteral("Backup line"));
        QCOMPARE(Call(*book, QStringLiteral("GroupNames"), {2}).toString(),
                 QStringLiteral("Home ISP"));
        // The numbers next to the valid range 1 to 2 and the extremes of int. INT_MIN matters
        // because turning a 1-based number into an index by subtracting 1 would overflow there.
        for (const int outside : {0, 3, -1, INT_MIN, INT_MAX})
            QCOMPARE(Call(*book, QStringLiteral("GroupNames"), {outside}).toString(), QString());

        // RefreshData picks up a changed file and a changed stored list.
        WritePhonebook(QStringLiteral("[Work]\nLocalPhoneNumber=12\n"));
        m_registry->ClearConnections();
        Call(*book, QStringLiteral("RefreshData"));
        QCOMPARE(Call(*book, QStringLiteral("EntryCount")).toInt(), 1);
        QCOMPARE(Call(*book, QStringLiteral("GroupCount")).toInt(), 0);
    }

    // Without a root folder the program still starts and answers: there are no entries, and
    // SmartConnect returns 1, meaning that no dial was started.
    void missingRootMeansNoDialUp()
    {
        m_registry->WriteString(QStringLiteral("Folders"), QStringLiteral("Root"), QString());
        StartSchedMgr();
        auto book = m_run->Phonebook();
        QCOMPARE(Call(*book, QStringLiteral("RASAPI32Loaded")).toBool(), false);
        QCOMPARE(Call(*book, QStringLiteral("EntryCount")).toInt(), 0);
        QCOMPARE(Call(*book, QStringLiteral("SmartConnect")).toInt(), 1);
    }

    // RenameEntry and DeleteEntry return 0 when done and 1 when refused. The test checks both the
    // answers over the bus and the file on disk, since each change must be written back.
    void renamesAndDeletesEntries()
    {
        WritePhonebook(QStringLiteral("; kept as it is\n[One]\nLocalPhoneNumber=1\n\n"
                                      "[Two]\nLocalPhoneNumber=2\n"));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        const QString file = m_env->baseFolder() + QStringLiteral("rasphone.pbk");

        QCOMPARE(Call(*book, QStringLiteral("RenameEntry"),
                      {QStringLiteral("one"), QStringLiteral("First")})
                     .toInt(),
                 0);
        // A renamed entry moves to the end. The order One, Two becomes Two, First, so First is now
        // number 2.
        QCOMPARE(Call(*book, QStringLiteral("EntryIndex"), {QStringLiteral("First")}).toInt(), 2);
        QCOMPARE(Call(*book, QStringLiteral("EntryIndex"), {QStringLiteral("One")}).toInt(), 0);
        QVERIFY(ReadFile(file).contains(QStringLiteral("[First]")));
        QVERIFY(!ReadFile(file).contains(QStringLiteral("[One]")));
        // Text ahead of the first section must survive the rewrite.
        QVERIFY(ReadFile(file).startsWith(QStringLiteral("; kept as it is")));
        auto first =
            m_run->Entry(PathOf(Call(*book, QStringLiteral("Entries"), {QStringLiteral("First")})));
        // The keys move along with the new name.
        QCOMPARE(first->property("LocalPhoneNumber").toString(), QStringLiteral("1"));

        // Refused: a taken name, an unknown entry, names the file cannot hold.
        const QList<QStringList> refused = {
            {"First", "two"}, {"Nobody", "X"}, {"Two", ""}, {"Two", "a]b"}, {"Two", "line\nbreak"}};
        // "two" collides with Two because case is ignored. A "]" would close the section header
        // early, and a line break would split it over two lines.
        for (const QStringList &names : refused) {
            QCOMPARE(Call(*book, QStringLiteral("RenameEntry"), {names.at(0), names.at(1)}).toInt(),
                     1);
        }
        // None of the refused calls may have dropped or added an entry.
        QCOMPARE(Call(*book, QStringLiteral("EntryCount")).toInt(), 2);

        // The name is matched without regard to case. The second call finds nothing left to delete
        // and returns 1.
        QCOMPARE(Call(*book, QStringLiteral("DeleteEntry"), {QStringLiteral("TWO")}).toInt(), 0);
        QCOMPARE(Call(*book, QStringLiteral("DeleteEntry"), {QStringLiteral("Two")}).toInt(), 1);
        QCOMPARE(Call(*book, QStringLiteral("EntryCount")).toInt(), 1);
        QVERIFY(!ReadFile(file).contains(QStringLiteral("[Two]")));
    }

    void connectReports_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: the command itself is the next column
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<uint>>("reports");
        QTest::addColumn<bool>("connected");
        QTest::newRow("succeeds") << QByteArray("exit 0\n") << QString() << QList<uint>{2, 5}
                                  << true;
        QTest::newRow("exits non-zero")
            << QByteArray("exit 3\n") << QString() << QList<uint>{2, 9} << false;
        QTest::newRow("cannot start") << QByteArray() << QStringLiteral("/nonexistent/dialer --up")
                                      << QList<uint>{2, 9} << false;
        // Script and command are both empty, so the phonebook gets a bare "UpCommand=". That still
        // counts as a dial attempt that fails: 2, then 9.
        QTest::newRow("no command") << QByteArray() << QString() << QList<uint>{2, 9} << false;
    }

    void connectReports()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, command);
        QFETCH(QList<uint>, reports);
        QFETCH(bool, connected);
        // A row with a script dials that script; the other rows use the command column as it
        // stands.
        if (!script.isEmpty())
            command = Script(QStringLiteral("up"), script);
        WritePhonebook(QStringLiteral("[My ISP]\nUpCommand=%1\n").arg(command));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        // Listening has to begin before Connect, or the first report could be missed.
        QVERIFY(log.Listen(*book));

        // Sets the property over the bus. Connect takes no argument and dials the entry named
        // here.
        QVERIFY(book->setProperty("EntryName", QStringLiteral("My ISP")));
        // 0 means only that the dial was begun. Even a command that cannot be started returns 0
        // here, and its failure arrives as report 9.
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        ExpectReports(log, reports);
        // Read without polling: once the last report has arrived, the state must already match it.
        QCOMPARE(Call(*book, QStringLiteral("Connected")).toBool(), connected);
        QCOMPARE(Call(*book, QStringLiteral("Dialing")).toBool(), false);
        const QString current = PathOf(Call(*book, QStringLiteral("CurrentConnection")));
        if (connected)
            QCOMPARE(m_run->Entry(current)->property("EntryName").toString(),
                     QStringLiteral("My ISP"));
        else
            QCOMPARE(current, QStringLiteral("/"));
    }

    // Unlike a command that fails, an unknown name is refused at once: Connect returns 1 and no
    // dialing begins.
    void connectUnknownEntryStartsNothing()
    {
        WritePhonebook(QStringLiteral("[My ISP]\n"));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        QVERIFY(book->setProperty("EntryName", QStringLiteral("Other")));
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 1);
        QCOMPARE(Call(*book, QStringLiteral("Dialing")).toBool(), false);
    }

    // The script writes each argument it receives on its own line, which shows how the program
    // split the command.
    void upCommandRunsWithoutShell()
    {
        const QString argsFile = m_env->path() + QStringLiteral("/args.txt");
        const QString marker = m_env->path() + QStringLiteral("/pwned");
        const QString up = Script(QStringLiteral("up"),
                                  QStringLiteral("for a in \"$@\"; do echo \"$a\" >> '%1'; done\n")
                                      .arg(argsFile)
                                      .toUtf8());
        // Quotes group words, but the rest is plain text. With a shell, $HOME would be replaced
        // and the part after ";" would run as a second command that creates the marker.
        WritePhonebook(QStringLiteral("[My ISP]\nUpCommand=%1 \"two words\" $HOME ; touch %2\n")
                           .arg(up, marker));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        QVERIFY(book->setProperty("EntryName", QStringLiteral("My ISP")));
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        // Report 5 depends on the script's exit code, so the arguments file is complete once it
        // arrives.
        ExpectReports(log, {2, 5});
        // Five arguments: "two words" kept together without its quotes, then $HOME, the semicolon,
        // touch and the marker path, all passed on literally.
        QCOMPARE(ReadFile(argsFile),
                 QStringLiteral("two words\n$HOME\n;\ntouch\n%1\n").arg(marker));
        QVERIFY(!QFile::exists(marker));
    }

    void dialTimeOutKillsTheCommand()
    {
        m_registry->SetDialTimeout(1);
        // A dialer that leaves a helper running: the time-out ends the helper too.
        const QString pidFile = m_env->path() + QStringLiteral("/helper.pid");
        // The script starts a sleep in the background, notes its process id from $! and waits for
        // it. Killing the script alone would leave that sleep running.
        const QString up =
            Script(QStringLiteral("up"),
                   QStringLiteral("sleep 60 &\necho $! > '%1'\nwait\n").arg(pidFile).toUtf8());
        WritePhonebook(QStringLiteral("[Slow]\nUpCommand=%1\n").arg(up));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        QVERIFY(book->setProperty("EntryName", QStringLiteral("Slow")));
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        // Report 2 has to be seen alone first, so that Dialing is read as true before the time-out
        // strikes.
        QTRY_COMPARE_WITH_TIMEOUT(log.Codes(), QList<uint>{2}, 5000);
        QCOMPARE(Call(*book, QStringLiteral("Dialing")).toBool(), true);
        // A time-out has its own code, 10, and is not followed by the 9 of a failed command.
        ExpectReports(log, {2, 10});
        QCOMPARE(Call(*book, QStringLiteral("Dialing")).toBool(), false);
        QCOMPARE(Call(*book, QStringLiteral("Connected")).toBool(), false);

        const QString helper = ReadFile(pidFile).trimmed();
        // With an empty id the path below would be "/proc/" itself, which always exists. In the
        // stat line, such as "1234 (sleep) Z ...", the state is the third field, index 2 when
        // split at spaces.
        QVERIFY(!helper.isEmpty());
        // Gone, or a zombie waiting for its new parent to reap it.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/") + helper) ||
                                     ReadFile(QStringLiteral("/proc/%1/stat").arg(helper))
                                             .section(QLatin1Char(' '), 2, 2) ==
                                         QStringLiteral("Z"),
                                 10000);
    }

    void hangupRunsDownCommand()
    {
        const QString marker = m_env->path() + QStringLiteral("/down-ran");
        const QString up = Script(QStringLiteral("up"), "exit 0\n");
        const QString down =
            Script(QStringLiteral("down"), QStringLiteral("touch '%1'\n").arg(marker).toUtf8());
        // Other has a working up command, so the refusal further down can come only from the
        // existing connection.
        WritePhonebook(
            QStringLiteral("[My ISP]\nUpCommand=%1\nDownCommand=%2\n\n[Other]\nUpCommand=%1\n")
                .arg(up, down));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        QVERIFY(book->setProperty("EntryName", QStringLiteral("My ISP")));
        // 0 while there is no connection, and again after the hang-up.
        QCOMPARE(Call(*book, QStringLiteral("ConnectedTime")).toLongLong(), 0);
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        ExpectReports(log, {2, 5});
        // The connection's age counts from when it came up.
        QTRY_COMPARE_WITH_TIMEOUT(Call(*book, QStringLiteral("ConnectedTime")).toLongLong(), 1,
                                  3000);

        // While connected: no second dial, and the entry in use cannot be deleted or renamed.
        QVERIFY(book->setProperty("EntryName", QStringLiteral("Other")));
        // Once a connection is up, Connect and SmartConnect both return 1, although the entry now
        // selected is a different one.
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 1);
        QCOMPARE(Call(*book, QStringLiteral("SmartConnect")).toInt(), 1);
        QCOMPARE(Call(*book, QStringLiteral("DeleteEntry"), {QStringLiteral("My ISP")}).toInt(), 1);
        QCOMPARE(Call(*book, QStringLiteral("RenameEntry"),
                      {QStringLiteral("My ISP"), QStringLiteral("X")})
                     .toInt(),
                 1);

        // Hangup's reply is not looked at; whether it worked shows in the report, 7 here and 9 in
        // failingHangupKeepsTheConnection.
        Call(*book, QStringLiteral("Hangup"));
        ExpectReports(log, {2, 5, 7});
        // No polling: report 7 must come only after the down command has finished.
        QVERIFY(QFile::exists(marker));
        QCOMPARE(Call(*book, QStringLiteral("Connected")).toBool(), false);
        QCOMPARE(Call(*book, QStringLiteral("ConnectedTime")).toLongLong(), 0);
        QCOMPARE(PathOf(Call(*book, QStringLiteral("CurrentConnection"))), QStringLiteral("/"));
    }

    // When the down command exits non-zero the program must not claim to be offline. It reports 9,
    // the same code as for a failed dial, and Connected stays true.
    void failingHangupKeepsTheConnection()
    {
        const QString up = Script(QStringLiteral("up"), "exit 0\n");
        const QString down = Script(QStringLiteral("down"), "exit 1\n");
        WritePhonebook(QStringLiteral("[My ISP]\nUpCommand=%1\nDownCommand=%2\n").arg(up, down));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        QVERIFY(book->setProperty("EntryName", QStringLiteral("My ISP")));
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        ExpectReports(log, {2, 5});
        Call(*book, QStringLiteral("Hangup"));
        ExpectReports(log, {2, 5, 9});
        QCOMPARE(Call(*book, QStringLiteral("Connected")).toBool(), true);
    }

    void hangupWhileDialingEndsIt()
    {
        // exec replaces the shell with sleep, so the started process is itself the one that Hangup
        // has to end.
        const QString up = Script(QStringLiteral("up"), "exec sleep 60\n");
        WritePhonebook(QStringLiteral("[Slow]\nUpCommand=%1\n").arg(up));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        QVERIFY(book->setProperty("EntryName", QStringLiteral("Slow")));
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        // Waits for the dial to be under way, so that Hangup falls within it.
        QTRY_COMPARE_WITH_TIMEOUT(log.Codes(), QList<uint>{2}, 5000);
        Call(*book, QStringLiteral("Hangup"));
        // A dial that is broken off ends with 7 alone; the killed command is not reported as a
        // failure.
        ExpectReports(log, {2, 7});
        QCOMPARE(Call(*book, QStringLiteral("Dialing")).toBool(), false);
    }

    void smartConnectTriesTheGroupInOrder_data()
    {
        QTest::addColumn<QString>("secondScript");
        QTest::addColumn<QList<uint>>("reports");
        QTest::addColumn<bool>("connected");
        // First always fails and Second succeeds: one 2 for each attempt, then 5. The failure of
        // First gets no 9 of its own, because another entry is still to be tried.
        QTest::newRow("second answers")
            << QStringLiteral("exit 0\n") << QList<uint>{2, 2, 5} << true;
        // When nothing is left to try, a single 9 follows the last attempt and 11 closes the whole
        // run.
        QTest::newRow("both fail")
            << QStringLiteral("exit 1\n") << QList<uint>{2, 2, 9, 11} << false;
    }

    void smartConnectTriesTheGroupInOrder()
    {
        QFETCH(QString, secondScript);
        QFETCH(QList<uint>, reports);
        QFETCH(bool, connected);
        const QString bad = Script(QStringLiteral("bad"), "exit 1\n");
        const QString second = Script(QStringLiteral("second"), secondScript.toUtf8());
        // The file lists Second before First, the opposite of the stored list. If the file's order
        // were followed, the "second answers" row would give {2, 5} and not {2, 2, 5}. Unused is
        // not in the stored list, so it must not add a third 2.
        WritePhonebook(
            QStringLiteral("[Second]\nUpCommand=%2\n\n[First]\nUpCommand=%1\n\n[Unused]\n")
                .arg(bad, second));
        m_registry->AddConnection(QStringLiteral("First"));
        m_registry->AddConnection(QStringLiteral("Second"));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));

        QCOMPARE(Call(*book, QStringLiteral("SmartConnect")).toInt(), 0);
        ExpectReports(log, reports);
        QCOMPARE(Call(*book, QStringLiteral("Connected")).toBool(), connected);
        if (connected) {
            const QString current = PathOf(Call(*book, QStringLiteral("CurrentConnection")));
            // Shows that the connection belongs to the entry that answered, not to the first one
            // tried.
            QCOMPARE(m_run->Entry(current)->property("EntryName").toString(),
                     QStringLiteral("Second"));
        }
    }

    void redialRepeatsAnEntry()
    {
        m_registry->SetRedial(true);
        // Two attempts in all, not two on top of the first. The group's only entry is dialed
        // twice, giving 2, 2, and then the run ends with 9 and 11 as it does when two entries
        // fail.
        m_registry->SetMaxAttempts(2);
        const QString bad = Script(QStringLiteral("bad"), "exit 1\n");
        WritePhonebook(QStringLiteral("[Busy]\nUpCommand=%1\n").arg(bad));
        m_registry->AddConnection(QStringLiteral("Busy"));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        QCOMPARE(Call(*book, QStringLiteral("SmartConnect")).toInt(), 0);
        ExpectReports(log, {2, 2, 9, 11});
    }

    void reportsStopAfterRemoveMessageWnd()
    {
        const QString up = Script(QStringLiteral("up"), "exit 0\n");
        WritePhonebook(QStringLiteral("[My ISP]\nUpCommand=%1\n").arg(up));
        StartSchedMgr();
        auto book = m_run->Phonebook();
        ReportLog log;
        QVERIFY(log.Listen(*book));
        // The u suffix makes the argument an unsigned integer on the bus; a plain 1 would be sent
        // as a signed one.
        Call(*book, QStringLiteral("RemoveMessageWnd"), {1u});
        QVERIFY(book->setProperty("EntryName", QStringLiteral("My ISP")));
        QCOMPARE(Call(*book, QStringLiteral("Connect")).toInt(), 0);
        // With reports switched off, the only way to learn that the dial has succeeded is to keep
        // asking.
        QTRY_COMPARE_WITH_TIMEOUT(Call(*book, QStringLiteral("Connected")).toBool(), true, 10000);
        // Registered again, the hang-up report is the first one this process sees: reports keep
        // their order, so 2 and 5 would have come before it.
        Call(*book, QStringLiteral("AddMessageWnd"), {1u});
        Call(*book, QStringLiteral("Hangup"));
        ExpectReports(log, {7});
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file
// and not in a header.
TOLVANE_TEST(SchedMgrBusTest)
#include "SchedMgrBusTest.moc"
