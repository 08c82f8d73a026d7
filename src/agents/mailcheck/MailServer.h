#pragma once

// Where and how a mail account's incoming mail is asked for.

#include <QString>

struct TMailServer
{
    enum class TType { Pop3, Imap };
    TType type = TType::Pop3;
    QString host;
    int port = 110;
    QString user;
    QString password;
    // TLS from the first byte; else the session turns to it with STARTTLS.
    bool implicitTls = false;
    // A server that offers no encryption may be given the password in clear.
    bool allowPlain = false;

    bool ImplicitTls() const { return implicitTls || port == 993 || port == 995; }
    QString TypeName() const
    {
        return type == TType::Imap ? QStringLiteral("IMAP") : QStringLiteral("POP3");
    }
};
