#pragma once

// Asks a POP3 server how many messages wait: USER, PASS, STAT, QUIT. Port 995 speaks TLS from the
// start; elsewhere the connection turns to TLS when the server offers STLS. No text of a failure
// ever holds the password.

#include <QString>

struct TPop3Account
{
    QString server;
    int port = 110;
    QString user;
    QString password;
};

// The number of waiting messages; throws Exception with the reason.
int CountWaitingMessages(const TPop3Account &account, int timeoutMs = 30000);
