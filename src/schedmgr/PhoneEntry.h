#pragma once

// One dial-up entry of the phonebook, copied in and out of the phonebook file.

#include <QString>

struct TPhoneEntry
{
    QString EntryName;
    QString UserName;
    QString Password; // plain text in memory; scrambled in the file
    QString AreaCode;
    QString LocalPhoneNumber;
    QString DeviceName;
    bool TerminalAfterDial = false;
    QString UpCommand;   // brings the connection up, e.g. nmcli con up id "My ISP"
    QString DownCommand; // brings it down again
};
