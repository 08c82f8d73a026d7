#pragma once

// The ten values of a mail account, copied in and out of the store's current account.

#include <QString>

struct TMailAccount
{
    QString name;
    QString organisation;
    QString email;
    QString inAccount;
    QString inPassword;
    QString replyTo;
    QString inServer;
    qint32 inPort = 110;
    QString inType = QStringLiteral("POP3");
    bool inAllowPlain = false;
    QString outServer;
    qint32 outPort = 25;
};

TMailAccount ReadCurrentAccount();
void WriteCurrentAccount(const TMailAccount &account);
