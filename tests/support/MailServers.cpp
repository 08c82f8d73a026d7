/*
 * Plays the server side of an IMAP or POP3 session for a mail client under test. Serve turns the
 * connection encrypted at once where TLS is implicit, then passes it to ServeImap or ServePop3,
 * which read a line, record it and answer, until the client leaves, quits or falls silent. Login
 * and selection belong to one connection, while the messages and the validity are shared with the
 * test thread under m_boxMutex. Flood and some branches play the chosen fault. The certificate is
 * held by pointer and must outlive the server.
 */
#include "MailServers.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace testsupport {

namespace {

constexpr int kWaitMs = 10000;

void Say(QSslSocket &socket, const QByteArray &line)
{
    socket.write(line + "\r\n");
    socket.waitForBytesWritten(kWaitMs);
}

// The words of an IMAP command: atoms and quoted strings, unquoted.
QList<QByteArray> ImapWords(const QByteArray &line)
{
    QList<QByteArray> words;
    for (qsizetype i = 0; i < line.size();) {
        if (line.at(i) == ' ') {
            ++i;
        } else if (line.at(i) == '"') {
            // Escaped characters lose their backslash, and an empty quoted string still yields a
            // word, so later arguments keep their positions: a1 LOGIN "jo" "p\"w" gives a1, LOGIN,
            // jo and p"w.
            QByteArray word;
            for (++i; i < line.size() && line.at(i) != '"'; ++i) {
                if (line.at(i) == '\\')
                    ++i;
                if (i < line.size())
                    word += line.at(i);
            }
            ++i;
            words.append(word);
        } else {
            const qsizetype end = line.indexOf(' ', i) < 0 ? line.size() : line.indexOf(' ', i);
            words.append(line.mid(i, end - i));
            i = end;
        }
    }
    return words;
}

QByteArray Quoted(const QString &text)
{
    QByteArray q = text.toUtf8();
    // Backslashes are doubled first, or those put before the quotes would be doubled too: a"b
    // becomes "a\"b".
    q.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + q + '"';
}

// An IMAP envelope for the message: date, subject, from, sender, reply-to, to, cc, bcc,
// in-reply-to, message-id.
QByteArray Envelope(const TTestMessage &m)
{
    static const QRegularExpression named(QStringLiteral("^(.*?)\\s*<([^@>]+)@([^>]+)>$"));
    // The one address serves as from, sender and reply-to. "Name <box@host>" gives (("Name" NIL
    // "box" "host")), and a bare "box@host" has NIL for the name.
    const QRegularExpressionMatch match = named.match(m.from);
    QByteArray address;
    if (match.hasMatch())
        address = "((" +
                  (match.captured(1).isEmpty() ? QByteArray("NIL") : Quoted(match.captured(1))) +
                  " NIL " + Quoted(match.captured(2)) + ' ' + Quoted(match.captured(3)) + "))";
    else
        address = "((NIL NIL " + Quoted(m.from.section(QLatin1Char('@'), 0, 0)) + ' ' +
                  Quoted(m.from.section(QLatin1Char('@'), 1)) + "))";
    return '(' + Quoted(m.date) + ' ' + Quoted(m.subject) + ' ' + address + ' ' + address + ' ' +
           address + " NIL NIL NIL NIL NIL)";
}

} // namespace

TTestCertificate::TTestCertificate()
{
    QProcess openssl;
    // The key is written without a passphrase, since StartTls reads it with none, and the IP
    // address stands in subjectAltName because clients match an address there.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), KeyFile(), QStringLiteral("-out"), CertificateFile(),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // waitForFinished is also false when the program could not be started, so a machine without
    // openssl ends with Valid() false.
    m_valid = openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit &&
              openssl.exitCode() == 0 && QFile::exists(CertificateFile());
}

TMailTestServer::TMailTestServer(TProtocol protocol, TTls tls, const TTestCertificate *certificate,
                                 const QString &user, const QString &password, TFault fault)
    : m_protocol(protocol)
    , m_tls(tls)
    , m_certificate(certificate)
    , m_user(user)
    , m_password(password)
    , m_fault(fault)
{
    // Started last, when the members are set: a connection thread may read them at once, and reads
    // the protocol, login and fault without a lock because they never change afterwards.
    Start();
}

TMailTestServer::~TMailTestServer()
{
    Stop();
}

void TMailTestServer::SetMessages(const QList<TTestMessage> &messages)
{
    std::lock_guard lock(m_boxMutex);
    m_messages = messages;
}

void TMailTestServer::SetValidity(quint32 validity)
{
    // A client learns the new value at its next SELECT or EXAMINE; a changed UIDVALIDITY tells it
    // that the uids it remembers no longer hold.
    std::lock_guard lock(m_boxMutex);
    m_validity = validity;
}

QList<TTestMessage> TMailTestServer::Messages() const
{
    std::lock_guard lock(m_boxMutex);
    return m_messages;
}

bool TMailTestServer::ReceivedText(const QString &text) const
{
    const QStringList lines = Received();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return line.contains(text); });
}

bool TMailTestServer::StartTls(QSslSocket &socket)
{
    QFile key(m_certificate->KeyFile());
    key.open(QIODevice::ReadOnly);
    socket.setLocalCertificate(
        QSslCertificate::fromPath(m_certificate->CertificateFile()).value(0));
    socket.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
    socket.startServerEncryption();
    if (!socket.waitForEncrypted(kWaitMs))
        return false;
    // Recorded only after the handshake, so on one connection the lines before this mark came in
    // clear and those after it encrypted.
    Record(QStringLiteral("[TLS]"));
    return true;
}

// Returns true for the two faults that flood, once the sending has stopped, and false, with
// nothing written, for the others. start opens the line that never ends; each is the beginning of
// every numbered line.
bool TMailTestServer::Flood(QSslSocket &socket, const QByteArray &start, const QByteArray &each)
{
    if (m_fault == TFault::NoLineEnd) {
        socket.write(start);
        const QByteArray chunk(64 * 1024, 'x');
        // Until the client gives up; a bound keeps a client that never does from holding the test.
        for (int i = 0; i < 16 * 1024 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            socket.write(chunk);
            if (!socket.waitForBytesWritten(kWaitMs))
                break;
        }
        return true;
    }
    if (m_fault == TFault::EndlessCapabilities) {
        for (int i = 0; i < 4 * 1024 * 1024 && socket.state() == QAbstractSocket::ConnectedState;
             ++i) {
            socket.write(each + QByteArray::number(i) + "\r\n");
            if (socket.bytesToWrite() > 256 * 1024 && !socket.waitForBytesWritten(kWaitMs))
                break;
        }
        return true;
    }
    return false;
}

void TMailTestServer::Serve(QTcpSocket &socket)
{
    // The cast holds because the base class hands every connection over as a QSslSocket.
    auto &ssl = static_cast<QSslSocket &>(socket);
    if (m_fault == TFault::Silent) {
        // Says nothing until the client gives up.
        while (ssl.state() == QAbstractSocket::ConnectedState &&
               !ssl.waitForDisconnected(kWaitMs)) {
        }
        return;
    }
    if (m_tls == TTls::Implicit && !StartTls(ssl))
        return;
    if (m_protocol == TProtocol::Imap)
        ServeImap(ssl);
    else
        ServePop3(ssl);
}

void TMailTestServer::ServeImap(QSslSocket &socket)
{
    if (Flood(socket, "* OK ", {}) && m_fault == TFault::NoLineEnd)
        return;
    Say(socket, "* OK test IMAP server ready");
    bool loggedIn = false;
    bool selected = false;
    for (QByteArray line = ReadLine(socket); !line.isEmpty(); line = ReadLine(socket)) {
        Record(QString::fromUtf8(line));
        const QList<QByteArray> words = ImapWords(line);
        const QByteArray tag = words.value(0);
        const QByteArray verb = words.value(1).toUpper();
        auto ok = [&](const QByteArray &text) { Say(socket, tag + " OK " + text); };
        if (verb == "CAPABILITY") {
            if (m_fault == TFault::EndlessCapabilities) {
                Flood(socket, {}, "* CAPABILITY IMAP4rev1 X-FILLER-");
                return;
            }
            // STARTTLS is offered only until the connection is encrypted, so a client that asks
            // again after the handshake sees it gone.
            const bool offerTls = m_tls == TTls::StartTls && !socket.isEncrypted();
            Say(socket, offerTls ? "* CAPABILITY IMAP4rev1 STARTTLS" : "* CAPABILITY IMAP4rev1");
            ok("done");
        } else if (verb == "STARTTLS" && m_tls == TTls::StartTls) {
            // This reply must go out in clear before the handshake, since the client begins TLS
            // only after reading it.
            ok("begin TLS");
            if (!StartTls(socket))
                return;
        } else if (verb == "LOGIN") {
            loggedIn = QString::fromUtf8(words.value(2)) == m_user &&
                       QString::fromUtf8(words.value(3)) == m_password;
            // Echoing what was typed, as careless servers do.
            Say(socket, loggedIn
                            ? tag + " OK logged in"
                            : tag + " NO [AUTHENTICATIONFAILED] bad password " + words.value(3));
        } else if ((verb == "EXAMINE" || verb == "SELECT") && loggedIn) {
            if (m_fault == TFault::NoInbox) {
                // The session goes on, but selected stays false, so UID commands that follow are
                // answered BAD.
                Say(socket, tag + " NO [NONEXISTENT] Mailbox does not exist");
                continue;
            }
            quint32 validity;
            {
                // Copied out first, so that the lock is not held while Say waits for the client.
                std::lock_guard lock(m_boxMutex);
                validity = m_validity;
            }
            Say(socket, "* " + QByteArray::number(Messages().size()) + " EXISTS");
            Say(socket, "* OK [UIDVALIDITY " + QByteArray::number(validity) + "] UIDs valid");
            selected = true;
            ok("[READ-ONLY] examined");
        } else if (verb == "UID" && selected && words.value(2).toUpper() == "SEARCH") {
            // The search criteria are not read: every uid is listed, so uids 4 and 9 give "*
            // SEARCH 4 9" and an empty mailbox a bare "* SEARCH".
            QByteArray found = "* SEARCH";
            for (const TTestMessage &m : Messages())
                found += ' ' + m.uid.toUtf8();
            Say(socket, found);
            ok("searched");
        } else if (verb == "UID" && selected && words.value(2).toUpper() == "FETCH") {
            // Uids are compared as texts from a comma-separated list, and unknown ones are passed
            // over. With messages 4 and 9, a fetch of 9,12 sends one line, "* 2 FETCH" with UID 9,
            // the 2 being its position counted from 1.
            const QList<QByteArray> wanted = words.value(3).split(',');
            const QList<TTestMessage> messages = Messages();
            for (int i = 0; i < messages.size(); ++i) {
                if (wanted.contains(messages.at(i).uid.toUtf8()))
                    Say(socket, "* " + QByteArray::number(i + 1) + " FETCH (UID " +
                                    messages.at(i).uid.toUtf8() + " ENVELOPE " +
                                    Envelope(messages.at(i)) + ')');
            }
            ok("fetched");
        } else if (verb == "LOGOUT") {
            Say(socket, "* BYE");
            ok("bye");
            return;
        } else if (verb == "NOOP") {
            ok("nothing");
        } else {
            Say(socket, tag + " BAD not now");
        }
    }
}

void TMailTestServer::ServePop3(QSslSocket &socket)
{
    if (Flood(socket, "+OK ", {}) && m_fault == TFault::NoLineEnd)
        return;
    Say(socket, "+OK test POP3 server ready");
    QString user;
    bool loggedIn = false;
    for (QByteArray line = ReadLine(socket); !line.isEmpty(); line = ReadLine(socket)) {
        Record(QString::fromUtf8(line));
        const QByteArray verb = line.split(' ').value(0).toUpper();
        // Everything behind the first space is kept, so a password may hold spaces: "PASS a b"
        // gives "a b".
        const QByteArray argument = line.mid(verb.size() + 1);
        // Fetched anew for each command, so SetMessages takes effect within a session, and message
        // numbers then count the new list.
        const QList<TTestMessage> messages = Messages();
        if (verb == "CAPA") {
            if (m_fault == TFault::EndlessCapabilities) {
                Say(socket, "+OK");
                Flood(socket, {}, "X-FILLER-");
                return;
            }
            const bool offerTls = m_tls == TTls::StartTls && !socket.isEncrypted();
            Say(socket, offerTls ? "+OK\r\nUSER\r\nUIDL\r\nTOP\r\nSTLS\r\n."
                                 : "+OK\r\nUSER\r\nUIDL\r\nTOP\r\n.");
        } else if (verb == "STLS" && m_tls == TTls::StartTls) {
            Say(socket, "+OK begin TLS");
            if (!StartTls(socket))
                return;
        } else if (verb == "USER") {
            // Any name is accepted here; PASS judges name and password together.
            user = QString::fromUtf8(argument);
            Say(socket, "+OK");
        } else if (verb == "PASS") {
            loggedIn = user == m_user && QString::fromUtf8(argument) == m_password;
            Say(socket, loggedIn ? "+OK logged in" : "-ERR [AUTH] bad password " + argument);
        } else if (verb == "UIDL" && loggedIn) {
            // Uids a and b are listed as "1 a" and "2 b"; an empty mailbox leaves just the status
            // line and the closing dot.
            QByteArray listing = "+OK";
            for (int i = 0; i < messages.size(); ++i)
                listing += "\r\n" + QByteArray::number(i + 1) + ' ' + messages.at(i).uid.toUtf8();
            Say(socket, listing + "\r\n.");
        } else if (verb == "TOP" && loggedIn) {
            // toInt gives 0 for a missing or unreadable number, which the range check then
            // refuses. The count of body lines after it is ignored, as the messages have headers
            // only.
            const int number = argument.split(' ').value(0).toInt();
            if (number < 1 || number > messages.size()) {
                Say(socket, "-ERR no such message");
                continue;
            }
            const TTestMessage &m = messages.at(number - 1);
            Say(socket, "+OK\r\nFrom: " + m.from.toUtf8() + "\r\nSubject: " + m.subject.toUtf8() +
                            "\r\nDate: " + m.date.toUtf8() + "\r\n\r\n.");
        } else if (verb == "QUIT") {
            Say(socket, "+OK bye");
            return;
        } else {
            Say(socket, "-ERR not now");
        }
    }
}

} // namespace testsupport
