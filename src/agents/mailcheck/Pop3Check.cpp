/*
 * Holds one POP3 conversation over a blocking socket and returns the message count. Count drives
 * it in a fixed order: connect, greeting, TLS if offered, login, STAT, QUIT. Every step waits for
 * the server's reply before the next is sent. All failures end in Fail, which throws, so the steps
 * need no result checks of their own.
 */
#include "agents/mailcheck/Pop3Check.h"

#include "platform/Exceptions.h"

#include <QSslSocket>

namespace {

// Good for one Count() call; the socket closes with the object, also when an exception ends the
// conversation.
class TPop3Session final
{
public:
    TPop3Session(const TPop3Account &account, int timeoutMs)
        : m_account(account)
        , m_timeoutMs(timeoutMs)
    {
    }

    int Count()
    {
        Connect();
        Expect(ReadLine(), QStringLiteral("The mail server did not greet"));
        // On port 995 the socket is already encrypted and STLS is not asked for. Elsewhere this
        // comes before USER, so that the login goes through TLS where the server offers it.
        if (!m_socket.isEncrypted() && OffersStls()) {
            Command("STLS", QStringLiteral("The mail server refused STLS"));
            // The "+OK" to STLS still arrives unencrypted, so Command must have read it before the
            // handshake starts.
            m_socket.startClientEncryption();
            if (!m_socket.waitForEncrypted(m_timeoutMs))
                Fail(QStringLiteral("No secure connection to %1: %2")
                         .arg(m_account.server, m_socket.errorString()));
        }
        const QString refused = QStringLiteral("The mail server %1 refused the login of %2")
                                    .arg(m_account.server, m_account.user);
        Command("USER " + m_account.user.toUtf8(), refused);
        Command("PASS " + m_account.password.toUtf8(), refused);
        const QByteArray stat =
            Command("STAT", QStringLiteral("The mail server did not count the messages"));
        bool ok = false;
        // "+OK 3 1200" splits into "+OK", "3" and "1200", giving 3. If the second part is missing,
        // value(1) is empty and ok becomes false.
        const int count = stat.split(' ').value(1).toInt(&ok);
        if (!ok || count < 0)
            Fail(QStringLiteral("The mail server gave no message count"));
        Send("QUIT");
        // The count is already known, so a server that hangs up without answering QUIT does no
        // harm.
        ReadLine(false);
        return count;
    }

private:
    void Connect()
    {
        if (m_account.server.isEmpty())
            Fail(QStringLiteral("No incoming mail server is set up"));
        // This port expects TLS from the first byte, so the greeting is read only after the
        // handshake.
        if (m_account.port == 995) {
            if (!QSslSocket::supportsSsl())
                Fail(QStringLiteral("This system has no TLS support for %1").arg(m_account.server));
            m_socket.connectToHostEncrypted(m_account.server, quint16(m_account.port));
            if (!m_socket.waitForEncrypted(m_timeoutMs))
                Fail(QStringLiteral("No secure connection to %1: %2")
                         .arg(m_account.server, m_socket.errorString()));
            return;
        }
        m_socket.connectToHost(m_account.server, quint16(m_account.port));
        if (!m_socket.waitForConnected(m_timeoutMs))
            Fail(QStringLiteral("Cannot reach the mail server %1:%2: %3")
                     .arg(m_account.server)
                     .arg(m_account.port)
                     .arg(m_socket.errorString()));
    }

    bool OffersStls()
    {
        if (!QSslSocket::supportsSsl())
            return false;
        Send("CAPA");
        // A refused CAPA is a single line, so nothing is left to read.
        if (!ReadLine().startsWith("+OK"))
            return false;
        bool stls = false;
        for (;;) {
            const QByteArray line = ReadLine();
            // The list ends with a lone dot. It is read to the end even after STLS was seen, or
            // the rest would be taken for the replies to later commands.
            if (line == ".")
                return stls;
            if (line.toUpper() == "STLS")
                stls = true;
        }
    }

    QByteArray Command(const QByteArray &command, const QString &failure)
    {
        Send(command);
        const QByteArray reply = ReadLine();
        Expect(reply, failure);
        return reply;
    }

    void Expect(const QByteArray &reply, const QString &failure)
    {
        if (reply.startsWith("+OK"))
            return;
        // Skips the four characters of "-ERR": "-ERR bad login" adds ": bad login" to the failure
        // text.
        const QString said = QString::fromUtf8(reply.mid(4)).trimmed();
        Fail(said.isEmpty() ? failure : failure + QStringLiteral(": ") + said);
    }

    void Send(const QByteArray &command)
    {
        m_socket.write(command + "\r\n");
        // Pushes the command out now, as no event loop is running to do it.
        m_socket.flush();
    }

    QByteArray ReadLine(bool required = true)
    {
        // A reply may arrive in pieces, so this waits until a full line is there. The timeout
        // applies to each wait, not to the whole line.
        while (!m_socket.canReadLine()) {
            if (!m_socket.waitForReadyRead(m_timeoutMs)) {
                if (!required)
                    return {};
                Fail(QStringLiteral("The mail server %1 stopped answering").arg(m_account.server));
            }
        }
        // Trimming takes off the line end, which lets OffersStls compare whole lines.
        return m_socket.readLine().trimmed();
    }

    // A server may echo what it was sent; the password never reaches a message.
    [[noreturn]] void Fail(QString message)
    {
        // Replacing an empty text would insert the stars between all characters of the message.
        if (!m_account.password.isEmpty())
            message.replace(m_account.password, QStringLiteral("********"));
        throw Exception(message);
    }

    // Kept by reference: the account must outlive the session.
    const TPop3Account &m_account;
    int m_timeoutMs;
    QSslSocket m_socket;
};

} // namespace

int CountWaitingMessages(const TPop3Account &account, int timeoutMs)
{
    TPop3Session session(account, timeoutMs);
    return session.Count();
}
