/*
 * Runs the Mail Check agent against a local POP3 server. Each test puts the account into the
 * fixture's settings store first, because the agent is a separate program that takes the server,
 * port and login from there and not from the mission. The exit code and the last history line give
 * the result, and the server's record of received commands shows how the agent talked to it.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "LocalServers.h"

using testsupport::TAgentFixture;
using testsupport::TPop3Server;

namespace {
const QString kAgent = QStringLiteral("Mail Check");

// Fills in the current account of the store. After AddAccount that is the new one, which
// accountNumberPicksAStoredAccount relies on to set up its second account.
void SetAccount(TTVRegistry &store, quint16 port, const QString &password)
{
    store.SetInServer(QStringLiteral("127.0.0.1"));
    store.SetInPort(port);
    store.SetInAccount(QStringLiteral("ann"));
    store.SetInPassword(password);
}
} // namespace

class MailCheckTest final : public QObject
{
    Q_OBJECT

private slots:
    void countsWaitingMessages_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << 0 << "0 messages waiting";
        QTest::newRow("one") << 1 << "1 message waiting";
        QTest::newRow("three") << 3 << "3 messages waiting";
    }
    void countsWaitingMessages()
    {
        QFETCH(int, messages);
        QFETCH(QString, message);
        TAgentFixture fx;
        // The password has a space in it: PASS has to send the rest of the line as it is, without
        // quotes or a cut at the space.
        TPop3Server pop(QStringLiteral("ann"), QStringLiteral("s3cret word"), messages);
        SetAccount(fx.Store(), pop.Port(), QStringLiteral("s3cret word"));
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        const auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(fx.History().last().value(2), message);
        QCOMPARE(fx.History().last().value(1), QStringLiteral("0"));
        // The whole conversation is fixed, in order. The count comes from STAT, so no message is
        // listed or fetched, and QUIT ends the session properly.
        QCOMPARE(pop.Received(),
                 QStringList({"CAPA", "USER ann", "PASS s3cret word", "STAT", "QUIT"}));
    }

    // The server echoes the wrong password; neither the history nor the output shows it.
    void refusedLoginNeverShowsThePassword()
    {
        TAgentFixture fx;
        TPop3Server pop(QStringLiteral("ann"), QStringLiteral("right"), 2);
        SetAccount(fx.Store(), pop.Port(), QStringLiteral("wrong-horse"));
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        const auto run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 1);
        const QStringList last = fx.History().last();
        QCOMPARE(last.value(1), QStringLiteral("2"));
        // The message may name the account, which helps the user, but not the password.
        QVERIFY2(last.value(2).contains(QStringLiteral("refused the login of ann")),
                 qPrintable(last.value(2)));
        // The raw bytes of the whole file are searched, so the password would be found in any
        // field, not just in the message.
        const QByteArray history =
            testsupport::fileBytes(fx.Root() + QStringLiteral("History.dat"));
        QVERIFY(!history.contains("wrong-horse"));
        QVERIFY(!run.err.contains("wrong-horse") && !run.out.contains("wrong-horse"));
    }

    void accountNumberPicksAStoredAccount_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Accounts are numbered from 1. The test stores two, so "2" is the one added last and "7"
        // does not exist.
        QTest::newRow("second") << "2" << 0 << "4 messages waiting";
        QTest::newRow("none such") << "7" << 1 << "There is no mail account 7";
    }
    void accountNumberPicksAStoredAccount()
    {
        QFETCH(QString, number);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TAgentFixture fx;
        TPop3Server pop(QStringLiteral("ann"), QStringLiteral("pw2"), 4);
        // The first account gets a host that cannot be resolved, since ".invalid" is a reserved
        // name. If the agent used it in place of the second, the run would fail and not count 4
        // messages.
        fx.Store().SetInServer(QStringLiteral("unused.invalid"));
        fx.Store().AddAccount();
        SetAccount(fx.Store(), pop.Port(), QStringLiteral("pw2"));
        const QString mission =
            fx.WriteMission(QStringLiteral("Second"), QStringLiteral("MailCheck"),
                            {{QStringLiteral("Account"), number}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, exitCode);
        QCOMPARE(fx.History().last().value(2), message);
    }

    void unreachableServer()
    {
        TAgentFixture fx;
        // No server is started in this test; the account points to a port where nothing listens,
        // so the failure comes at the connection, before any login.
        SetAccount(fx.Store(), testsupport::ClosedPort(), QStringLiteral("pw"));
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 1);
        QVERIFY(fx.History().last().value(2).startsWith(
            QStringLiteral("Cannot reach the mail server")));
    }
};
TOLVANE_TEST(MailCheckTest)
#include "MailCheckTest.moc"
