/*
 * Runs the mail check agent against a local IMAP or POP3 server that can be told to misbehave, and
 * checks the exit code, the history message, the report and the lines the server received. A run
 * test starts the server, stores an account that points at its port, writes a mission and runs it.
 * Where the connection must be trusted, a TTrusted object has to live across the runs. The last
 * two tests call the header parsers directly, with no server.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "MailServers.h"
#include "SecretServiceRun.h"

#include "agents/mailcheck/MessageHeaders.h"

using testsupport::TAgentFixture;
using testsupport::TMailTestServer;
using testsupport::TTestCertificate;
using testsupport::TTestMessage;
using TProtocol = TMailTestServer::TProtocol;
using TTls = TMailTestServer::TTls;
using TFault = TMailTestServer::TFault;

// Qt Test can carry these types in its data columns only when they are known as metatypes. The
// macro has to stand in the global namespace.
Q_DECLARE_METATYPE(TProtocol)
Q_DECLARE_METATYPE(TTls)
Q_DECLARE_METATYPE(TFault)

namespace {
const QString kAgent = QStringLiteral("Mail Check");
// LoginLine finds the login by this text, so it must not occur in anything else the agent sends.
const QString kPassword = QStringLiteral("s3cret word");

// The agent trusts the test's certificate for as long as this lives.
class TTrusted final
{
public:
    explicit TTrusted(const TTestCertificate &certificate)
    {
        // OpenSSL reads the file of trusted certificates from this variable. It applies to the
        // whole process, so it must be set before the run that needs it.
        qputenv("SSL_CERT_FILE", certificate.CertificateFile().toLocal8Bit());
    }
    // The variable is removed, not put back to an earlier value, so of two such objects the first
    // to go ends the trust for both.
    ~TTrusted() { qunsetenv("SSL_CERT_FILE"); }
};

// Only implicit TLS changes the type, to IMAPS or POP3S. STARTTLS and no encryption store the same
// type and differ in AllowPlain alone: POP3 with None allows a plain login, POP3 with StartTls
// does not. Server and user are always overwritten here, so a test that wants others must set them
// after this call.
void SetAccount(TTVRegistry &store, TProtocol protocol, TTls tls, quint16 port,
                const QString &password)
{
    const QString type =
        protocol == TProtocol::Imap ? QStringLiteral("IMAP") : QStringLiteral("POP3");
    store.SetInType(tls == TTls::Implicit ? type + QLatin1Char('S') : type);
    store.SetInServer(QStringLiteral("127.0.0.1"));
    store.SetInPort(port);
    store.SetInAccount(QStringLiteral("ann"));
    store.SetInPassword(password);
    store.SetInAllowPlain(tls == TTls::None);
}

// Both ends are included, and numbers must stay below 10, because the minute is written with a
// fixed 0 before it. An id depends only on the number, 30 for message 3, so a longer range repeats
// the ids of a shorter one and adds new ones. The factor of ten keeps ids apart from positions in
// the mailbox.
QList<TTestMessage> Messages(int from, int to)
{
    QList<TTestMessage> messages;
    for (int i = from; i <= to; ++i)
        messages.append({QString::number(i * 10),
                         QStringLiteral("Sender %1 <s%1@example.org>").arg(i),
                         QStringLiteral("Subject number %1").arg(i),
                         QStringLiteral("Mon, 4 Jan 2027 10:0%1:00 +0000").arg(i)});
    return messages;
}

// The line the server received as the login, its index; -1 when none.
qsizetype LoginLine(const QStringList &received)
{
    // The first match counts, so a password sent too early is found even if it is sent again
    // later.
    for (qsizetype i = 0; i < received.size(); ++i) {
        if (received.at(i).contains(kPassword))
            return i;
    }
    return -1;
}

// The message of the last history line (it may hold ";" itself).
QString LastMessage(const TAgentFixture &fx)
{
    // Two fields stand before the message and three after it. A line of 6 fields gives mid(2, 1);
    // one ";" in the message makes 7 fields, and mid(2, 2) is joined again. With no history at all
    // the result is an empty string.
    const QStringList fields = fx.History().value(fx.History().size() - 1);
    return fields.mid(2, fields.size() - 5).join(QLatin1Char(';'));
}
} // namespace

class MailCheckTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other tests and runs none of them if it fails.
    void initTestCase()
    {
        if (!m_certificate.Valid())
            QFAIL("openssl could not make the test certificate");
    }

    // Two runs see the same three messages; two more arrive for the third. The report names the
    // new ones only, and a run with nothing new writes none.
    void tellsNewMailFromOld_data()
    {
        QTest::addColumn<TProtocol>("protocol");
        QTest::addColumn<TTls>("tls");
        QTest::newRow("IMAP STARTTLS") << TProtocol::Imap << TTls::StartTls;
        QTest::newRow("IMAP over TLS") << TProtocol::Imap << TTls::Implicit;
        // With None, SetAccount also allows plain text, so the agent may log in without encryption
        // here.
        QTest::newRow("IMAP plain allowed") << TProtocol::Imap << TTls::None;
        QTest::newRow("POP3 STLS") << TProtocol::Pop3 << TTls::StartTls;
        QTest::newRow("POP3 over TLS") << TProtocol::Pop3 << TTls::Implicit;
        QTest::newRow("POP3 plain allowed") << TProtocol::Pop3 << TTls::None;
    }
    void tellsNewMailFromOld()
    {
        QFETCH(TProtocol, protocol);
        QFETCH(TTls, tls);
        TAgentFixture fx;
        TTrusted trusted(m_certificate);
        TMailTestServer server(protocol, tls, &m_certificate, QStringLiteral("ann"), kPassword);
        // This is set before the first run, which has seen no message yet and so must call all
        // three new.
        server.SetMessages(Messages(1, 3));
        SetAccount(fx.Store(), protocol, tls, server.Port(), kPassword);
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});

        auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(LastMessage(fx), QStringLiteral("3 new messages (3 waiting)"));
        QString report = fx.LastReport();
        QVERIFY(report.contains(QStringLiteral("Subject number 3")));
        // The angle brackets around the address must be escaped, or a browser would take it for a
        // tag.
        QVERIFY(report.contains(QStringLiteral("Sender 1 &lt;s1@example.org&gt;")));

        run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(LastMessage(fx), QStringLiteral("No new mail (3 waiting)"));
        // Field 5, the report's path, can be read directly here because this message holds no ";"
        // that would shift the fields.
        QCOMPARE(fx.History().last().value(5), QString());

        // Ids 10, 20 and 30 come again and 40 and 50 are added, so two messages are new out of
        // five waiting.
        server.SetMessages(Messages(1, 5));
        run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(LastMessage(fx), QStringLiteral("2 new messages (5 waiting)"));
        report = fx.LastReport();
        QVERIFY(report.contains(QStringLiteral("Subject number 4")));
        QVERIFY(report.contains(QStringLiteral("Subject number 5")));
        QVERIFY(!report.contains(QStringLiteral("Subject number 3")));

        // Over TLS the password went only through the encrypted connection.
        const QStringList received = server.Received();
        // The "[TLS]" entry marks the change to encryption in the server's list. LoginLine gives
        // the first line with the password, so one sent before the change would have a smaller
        // index and fail.
        if (tls == TTls::StartTls)
            QVERIFY(received.indexOf(QStringLiteral("[TLS]")) < LoginLine(received));
        // This holds for every row and makes sure that a login was seen at all.
        QVERIFY(LoginLine(received) >= 0);
        // The check marks nothing read: the inbox is examined, never selected, and no body asked.
        QVERIFY(!server.ReceivedText(QStringLiteral("SELECT")));
        // RETR is the POP3 command that fetches a whole message, and an IMAP fetch of BODY[] sets
        // the flag for a read message.
        QVERIFY(!server.ReceivedText(QStringLiteral("RETR")));
        QVERIFY(!server.ReceivedText(QStringLiteral("BODY")));
    }

    // IMAP message numbers are valid only together with the mailbox's UIDVALIDITY. When that value
    // changes, the same numbers may mean other messages, so what was remembered must not be used.
    void newUidValidityMakesEveryMessageNew()
    {
        TAgentFixture fx;
        TTrusted trusted(m_certificate);
        TMailTestServer server(TProtocol::Imap, TTls::StartTls, &m_certificate,
                               QStringLiteral("ann"), kPassword);
        server.SetMessages(Messages(1, 2));
        SetAccount(fx.Store(), TProtocol::Imap, TTls::StartTls, server.Port(), kPassword);
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        // The messages and their ids stay as they were. Only the validity changes, so it alone
        // makes both messages count as new again.
        server.SetValidity(2);
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("2 new messages (2 waiting)"));
    }

    // The account does not allow plain text: the session ends before any login is sent.
    void serverWithoutTlsGetsNoPassword_data()
    {
        QTest::addColumn<TProtocol>("protocol");
        QTest::newRow("IMAP") << TProtocol::Imap;
        QTest::newRow("POP3") << TProtocol::Pop3;
    }
    void serverWithoutTlsGetsNoPassword()
    {
        QFETCH(TProtocol, protocol);
        TAgentFixture fx;
        // The server has no encryption to offer, while the account below is stored as StartTls and
        // so forbids plain text. This mismatch is the case under test.
        TMailTestServer server(protocol, TTls::None, nullptr, QStringLiteral("ann"), kPassword);
        server.SetMessages(Messages(1, 1));
        SetAccount(fx.Store(), protocol, TTls::StartTls, server.Port(), kPassword);
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 1);
        QCOMPARE(
            LastMessage(fx),
            QStringLiteral("The mail server offers no encryption; the password was not sent."));
        QCOMPARE(LoginLine(server.Received()), -1);
        // The user name must not be sent either, so the session has to end before the first login
        // command.
        QVERIFY(!server.ReceivedText(QStringLiteral("ann")));
    }

    // The server echoes the wrong password; neither the history nor the output shows it.
    void refusedLoginNeverShowsThePassword_data()
    {
        QTest::addColumn<TProtocol>("protocol");
        QTest::newRow("IMAP") << TProtocol::Imap;
        QTest::newRow("POP3") << TProtocol::Pop3;
    }
    void refusedLoginNeverShowsThePassword()
    {
        QFETCH(TProtocol, protocol);
        TAgentFixture fx;
        TTrusted trusted(m_certificate);
        // The server accepts a different password from the one stored below, so the login is
        // always refused.
        TMailTestServer server(protocol, TTls::StartTls, &m_certificate, QStringLiteral("ann"),
                               QStringLiteral("right"));
        SetAccount(fx.Store(), protocol, TTls::StartTls, server.Port(),
                   QStringLiteral("wrong-horse"));
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        const auto run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 1);
        // The whole message is compared, which also shows that nothing of the server's reply is
        // copied into it.
        QCOMPARE(LastMessage(fx),
                 QStringLiteral("The mail server 127.0.0.1 refused the login of ann"));
        // The raw file is searched, so the password would be found in any line or field and not
        // only in the last message.
        const QByteArray history =
            testsupport::fileBytes(fx.Root() + QStringLiteral("History.dat"));
        QVERIFY(!history.contains("wrong-horse"));
        QVERIFY(!run.err.contains("wrong-horse") && !run.out.contains("wrong-horse"));
    }

    // A hostile server ends the run within its time limit and within the cap on what it sends.
    void hostileServerEndsWithinTheLimit_data()
    {
        QTest::addColumn<TProtocol>("protocol");
        QTest::addColumn<TFault>("fault");
        QTest::addColumn<QString>("message");
        // The 2 in this text is the TimeLimit the test writes into the mission; both must change
        // together.
        const QString late =
            QStringLiteral("The mail server 127.0.0.1 did not finish within 2 seconds");
        const QString flood =
            QStringLiteral("The mail server 127.0.0.1 sent more than a mail check accepts");
        // A silent server can only be ended by the clock. The other faults send without end and
        // must be stopped by the cap.
        QTest::newRow("IMAP silent") << TProtocol::Imap << TFault::Silent << late;
        QTest::newRow("POP3 silent") << TProtocol::Pop3 << TFault::Silent << late;
        QTest::newRow("IMAP greeting without line end")
            << TProtocol::Imap << TFault::NoLineEnd << flood;
        QTest::newRow("POP3 greeting without line end")
            << TProtocol::Pop3 << TFault::NoLineEnd << flood;
        QTest::newRow("IMAP endless capabilities")
            << TProtocol::Imap << TFault::EndlessCapabilities << flood;
        QTest::newRow("POP3 endless capabilities")
            << TProtocol::Pop3 << TFault::EndlessCapabilities << flood;
    }
    void hostileServerEndsWithinTheLimit()
    {
        QFETCH(TProtocol, protocol);
        QFETCH(TFault, fault);
        QFETCH(QString, message);
        TAgentFixture fx;
        // No TLS is used, so the fault meets the mail protocol itself and no certificate is
        // needed.
        TMailTestServer server(protocol, TTls::None, nullptr, QStringLiteral("ann"), kPassword,
                               fault);
        SetAccount(fx.Store(), protocol, TTls::None, server.Port(), kPassword);
        // The short limit keeps the silent rows quick. The flooding rows must reach the cap within
        // these two seconds, or they would report the time limit instead.
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"),
                            {{QStringLiteral("TimeLimit"), QStringLiteral("2")}});
        const auto run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(LastMessage(fx), message);
    }

    void failuresNameWhatFailed_data()
    {
        QTest::addColumn<QString>("host"); // "closed": 127.0.0.1 on a port nobody listens on
        QTest::addColumn<QString>("user");
        QTest::addColumn<TFault>("fault");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("message");
        const QString ann = QStringLiteral("ann");
        QTest::newRow("unknown host") << "mail.invalid" << ann << TFault::None << true
                                      << "Cannot find the mail server mail.invalid";
        // The port differs from run to run, so the expected text stops before it.
        QTest::newRow("nobody listening")
            << "closed" << ann << TFault::None << true << "Cannot reach the mail server 127.0.0.1:";
        // What follows the colon is the detail of the failure, which the test leaves open.
        QTest::newRow("certificate not trusted")
            << "127.0.0.1" << ann << TFault::None << false
            << "No secure connection to the mail server 127.0.0.1: ";
        QTest::newRow("path in the host") << "127.0.0.1/INBOX" << ann << TFault::None << true
                                          << "The incoming mail server \"127.0.0.1/INBOX\" port ";
        // Sent as it is, the part after the break would reach the server as a command line of its
        // own. The agent must refuse the account, and the test checks at its end that no DELE
        // arrived.
        QTest::newRow("line break in the user name")
            << "127.0.0.1"
            << "ann\r\nDELE 1" << TFault::None << true
            << "The mail account's user name or password holds a line break";
        // Here the server's own words are part of the message, after the colon.
        QTest::newRow("no inbox")
            << "127.0.0.1" << ann << TFault::NoInbox << true
            << "The mail server has no mailbox INBOX: [NONEXISTENT] Mailbox does not exist";
    }
    void failuresNameWhatFailed()
    {
        QFETCH(QString, host);
        QFETCH(QString, user);
        QFETCH(TFault, fault);
        QFETCH(bool, trusted);
        QFETCH(QString, message);
        TAgentFixture fx;
        // The optional lets a row do without trust, and it keeps the trust alive to the end of the
        // test when the row wants it.
        std::optional<TTrusted> trust;
        if (trusted)
            trust.emplace(m_certificate);
        TMailTestServer server(TProtocol::Imap, TTls::Implicit, &m_certificate,
                               QStringLiteral("ann"), kPassword, fault);
        const bool closed = host == QLatin1String("closed");
        // The server runs in the closed row too, but the account points at a port where nothing
        // listens.
        SetAccount(fx.Store(), TProtocol::Imap, TTls::Implicit,
                   closed ? testsupport::ClosedPort() : server.Port(), kPassword);
        if (!closed)
            fx.Store().SetInServer(host);
        // Host and user are set after SetAccount, which has just written its own values for both.
        fx.Store().SetInAccount(user);
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 1);
        // Only the beginning is compared, because ports and error details vary.
        QVERIFY2(LastMessage(fx).startsWith(message), qPrintable(LastMessage(fx)));
        QVERIFY(!server.ReceivedText(QStringLiteral("DELE")));
    }

    void accountNumberPicksAStoredAccount_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("second") << "2" << 0 << "4 new messages (4 waiting)";
        QTest::newRow("none such") << "7" << 1 << "There is no mail account 7";
    }
    void accountNumberPicksAStoredAccount()
    {
        QFETCH(QString, number);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TAgentFixture fx;
        TMailTestServer server(TProtocol::Pop3, TTls::None, nullptr, QStringLiteral("ann"),
                               QStringLiteral("pw2"));
        server.SetMessages(Messages(1, 4));
        // The first account gets a host that cannot be found, so an agent that ignored the number
        // would fail in the row for the second account.
        fx.Store().SetInServer(QStringLiteral("unused.invalid"));
        // After this the setters must write to the new account. SetAccount therefore fills account
        // 2 and leaves the first as it is.
        fx.Store().AddAccount();
        SetAccount(fx.Store(), TProtocol::Pop3, TTls::None, server.Port(), QStringLiteral("pw2"));
        const QString mission =
            fx.WriteMission(QStringLiteral("Second"), QStringLiteral("MailCheck"),
                            {{QStringLiteral("Account"), number}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, exitCode);
        QCOMPARE(LastMessage(fx), message);
    }

    // The password lives in the Secret Service; the agent reads it from there. A locked keyring
    // at a scheduled run is waited for up to shortly before the run's limit, and no login is
    // tried without the password.
    void passwordFromTheSecretService()
    {
        TAgentFixture fx;
        // The service must be running before SetAccount stores the password, or the password could
        // not go there.
        testsupport::TSecretServiceRun service;
        if (!service.Running())
            QSKIP(qPrintable(service.Why()));
        TMailTestServer server(TProtocol::Pop3, TTls::None, nullptr, QStringLiteral("ann"),
                               kPassword);
        server.SetMessages(Messages(1, 1));
        SetAccount(fx.Store(), TProtocol::Pop3, TTls::None, server.Port(), kPassword);
        // The settings hold only a reference to the password. Without this check the test could
        // pass on a password read from the settings.
        QVERIFY(
            fx.Store()
                .ReadString(QStringLiteral("Mail\\Account1\\In"), QStringLiteral("Password"), {})
                .startsWith(QLatin1String("*secret-service:")));
        const QString mission =
            fx.WriteMission(QStringLiteral("Mail"), QStringLiteral("MailCheck"), {});
        auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(LastMessage(fx), QStringLiteral("1 new message (1 waiting)"));

        QVERIFY(service.Lock());
        // The count of received lines is taken before the locked run. If it is the same
        // afterwards, the agent sent nothing to the server, not even a user name.
        const int logins = int(server.Received().size());
        qputenv("TOLVANE_RUN_LIMIT", "3");
        run = fx.Run(kAgent, mission);
        // The variable is removed before the checks, because a failing QCOMPARE returns at once
        // and would leave the limit in place for later tests.
        qunsetenv("TOLVANE_RUN_LIMIT");
        QCOMPARE(run.exitCode, 1);
        // With a run limit of 3 the wait ends after 2 seconds, which leaves time to record the
        // failure. This message holds a ";", so it is complete only because LastMessage joins the
        // fields again.
        QCOMPARE(LastMessage(fx), QStringLiteral("The keyring holding the password stayed locked "
                                                 "for 2 seconds; unlock it and run again"));
        QCOMPARE(int(server.Received().size()), logins);
    }

    void headerTextIsDecoded_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("Lunch on Friday") << "Lunch on Friday";
        QTest::newRow("base64") << QByteArray("=?UTF-8?B?Q2Fmw6k=?=") << "Café";
        // In this encoding an underscore stands for a blank, and =E9 is one byte in the named
        // character set.
        QTest::newRow("quoted-printable")
            << QByteArray("=?iso-8859-1?Q?Caf=E9_au_lait?=") << "Café au lait";
        // The blank between two encoded words is dropped, but the one before ordinary text stays:
        // a and b join, and c keeps its distance.
        QTest::newRow("adjacent words join")
            << QByteArray("=?UTF-8?Q?a?= =?UTF-8?Q?b?= c") << "ab c";
        // X is not a known encoding, so the word is shown as it came instead of being lost.
        QTest::newRow("broken word stays") << QByteArray("=?UTF-8?X?abc?=") << "=?UTF-8?X?abc?=";
        // Bytes outside ASCII without any encoded word are read as UTF-8.
        QTest::newRow("raw UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f") << "Grüß";
    }
    void headerTextIsDecoded()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        QCOMPARE(DecodeHeaderText(raw), text);
    }

    void headersAreRead()
    {
        // The subject is folded over two lines. Unfolding removes the line break but keeps both
        // blanks of the second line, hence the two blanks in the result. The empty line ends the
        // headers, so the Subject after it must not replace the real one.
        const TMessageHeaders block = ParseHeaderBlock(
            "Received: by x\r\nFrom: Ann <ann@example.org>\r\nSubject: a long\r\n  subject\r\n"
            "Date: Mon, 4 Jan 2027 10:00:00 +0000\r\n\r\nSubject: from the body\r\n");
        QCOMPARE(block.from, QStringLiteral("Ann <ann@example.org>"));
        QCOMPARE(block.subject, QStringLiteral("a long  subject"));
        QCOMPARE(block.date, QStringLiteral("Mon, 4 Jan 2027 10:00:00 +0000"));

        // An envelope lists date, subject and sender in this order. The UID is the key of the
        // result, and it may stand before the envelope or after it.
        const auto envelopes = ParseEnvelopes(
            "* 1 FETCH (UID 7 ENVELOPE (\"Mon, 4 Jan 2027\" \"say \\\"hi\\\"\" "
            "((\"Ann\" NIL \"ann\" \"example.org\")) NIL NIL NIL NIL NIL NIL NIL))\r\n"
            "* 2 FETCH (ENVELOPE (NIL NIL ((NIL NIL \"bob\" \"example.org\")) NIL NIL NIL NIL "
            "NIL NIL NIL) UID 9)\r\n");
        QCOMPARE(envelopes.value(QStringLiteral("7")).from,
                 QStringLiteral("Ann <ann@example.org>"));
        // Escaped quotes inside a quoted string must neither end it nor keep their backslashes.
        QCOMPARE(envelopes.value(QStringLiteral("7")).subject, QStringLiteral("say \"hi\""));
        // With NIL as the name, the sender is the bare address, made of mailbox and host without
        // angle brackets.
        QCOMPARE(envelopes.value(QStringLiteral("9")).from, QStringLiteral("bob@example.org"));
        QCOMPARE(envelopes.value(QStringLiteral("9")).subject, QString());
    }

private:
    // Made once with the test object and lent to the servers by pointer, so it outlives each of
    // them.
    TTestCertificate m_certificate;
};
// As the class with Q_OBJECT is defined in this source file, its moc output is included after it.
TOLVANE_TEST(MailCheckTest)
#include "MailCheckTest.moc"
