#pragma once

// A small IMAP or POP3 server of the tests on 127.0.0.1 (see LocalServers): plain, TLS from the
// first byte or STARTTLS, with a certificate the test makes, a mailbox of headers-only messages,
// and the faults of a hostile server. It records every line it was sent, and "[TLS]" when the
// connection turned encrypted, so a test can tell what went in clear.

#include "LocalServers.h"

#include <QTemporaryDir>

namespace testsupport {

// A self-signed certificate for 127.0.0.1 made with openssl, and its key, in a folder of its
// own. Valid() is false when openssl is missing.
class TTestCertificate final
{
public:
    TTestCertificate();
    bool Valid() const { return m_valid; }
    QString CertificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString KeyFile() const { return m_dir.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

struct TTestMessage
{
    QString uid;     // IMAP: a number; POP3: any id
    QString from;    // "Name <box@host>"
    QString subject; // sent as written (may hold encoded words)
    QString date;
};

class TMailTestServer final : public TLocalServer
{
public:
    enum class TProtocol { Imap, Pop3 };
    enum class TTls { None, Implicit, StartTls };
    enum class TFault { None, Silent, NoLineEnd, EndlessCapabilities, NoInbox };

    // certificate may be null when tls is None.
    TMailTestServer(TProtocol protocol, TTls tls, const TTestCertificate *certificate,
                    const QString &user, const QString &password, TFault fault = TFault::None);
    ~TMailTestServer() override;

    void SetMessages(const QList<TTestMessage> &messages);
    void SetValidity(quint32 validity);
    // True when a line the server received held text.
    bool ReceivedText(const QString &text) const;

protected:
    void Serve(QTcpSocket &socket) override;

private:
    void ServeImap(QSslSocket &socket);
    void ServePop3(QSslSocket &socket);
    bool StartTls(QSslSocket &socket);
    bool Flood(QSslSocket &socket, const QByteArray &start, const QByteArray &each);
    QList<TTestMessage> Messages() const;

    TProtocol m_protocol;
    TTls m_tls;
    const TTestCertificate *m_certificate;
    QString m_user;
    QString m_password;
    TFault m_fault;
    mutable std::mutex m_boxMutex;
    QList<TTestMessage> m_messages;
    quint32 m_validity = 1;
};

} // namespace testsupport
