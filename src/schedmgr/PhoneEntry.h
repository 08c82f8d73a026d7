#pragma once

// One dial-up entry of the phonebook, copied in and out of the phonebook file.

#include <QString>

struct TPhoneEntry
{
    QString EntryName;
    QString UserName;
    QString Password; // plain text in memory: typed, or read from the file's scrambled form
    // Where the desktop's Secret Service keeps the password: the file's marker, read from the
    // service only when a dialog shows the password (TPhonebook::PasswordOf); else empty.
    QString KeptPassword;
    QString AreaCode;
    QString LocalPhoneNumber;
    QString DeviceName;
    bool TerminalAfterDial = false;
    QString UpCommand;   // brings the connection up, e.g. nmcli con up id "My ISP"
    QString DownCommand; // brings it down again

    bool HasPassword() const { return !Password.isEmpty() || !KeptPassword.isEmpty(); }
};
