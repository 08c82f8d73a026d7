#pragma once

// One connection to an incoming mail server through libcurl: TLS always (implicit on 993 and
// 995, else STARTTLS, which must succeed before the login unless the account allows plain text),
// the certificate checked against the system's store (or the file SSL_CERT_FILE names), the
// login, then commands on the same connection. The whole session keeps to one deadline and one
// cap on what the server may send. No failure text ever holds the password.

#include "agents/mailcheck/MailServer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class TMailSession final
{
public:
    TMailSession(const TMailServer &server, int deadlineMs, qint64 capBytes);
    ~TMailSession();
    TMailSession(const TMailSession &) = delete;
    TMailSession &operator=(const TMailSession &) = delete;

    // Sends one command (logging in first on the first call) and returns what the server
    // answered besides its status lines: IMAP's untagged replies, POP3's listing. A refusal
    // throws Exception with refused and the server's words.
    QByteArray Command(const QString &command, const QString &refused);

private:
    static size_t Received(char *data, size_t size, size_t count, void *session);
    static size_t StatusLine(char *data, size_t size, size_t count, void *session);
    bool Take(qint64 bytes);
    [[noreturn]] void Fail(int code, const QString &refused);
    QString Clean(QString text) const;

    TMailServer m_server;
    int m_deadlineMs;
    qint64 m_capBytes;
    qint64 m_receivedBytes = 0;
    bool m_capped = false;
    QElapsedTimer m_clock;
    void *m_curl = nullptr;
    QByteArray m_answer;
    QList<QByteArray> m_statusLines; // of the current command
    QByteArray m_url;
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_caFile;
    char m_error[256] = {};
};
