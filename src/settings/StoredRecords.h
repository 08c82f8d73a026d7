#pragma once

// Records of the stored lists, copied in and out of the settings store.

#include <QString>

// A SmartConnect connection: a dial-up entry tried in turn when a connection is needed.
struct TDialUpConnection
{
    QString Name;
    QString Password;
    qint32 Data = 0; // kept for callers; the store neither reads nor writes it
};

// An application shortcut shown in Headquarters.
struct TInternetApp
{
    QString Name;     // caption
    QString Folder;   // working folder
    QString FileName; // command line or program file
};

// A web site with its credentials.
struct TWebAuthentication
{
    QString URL;
    QString UserName;
    QString Password;
};
