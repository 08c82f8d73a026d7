#pragma once

// The desktop's own list of installed programs: the "applications/*.desktop" entries of the data
// folders. Read with GLib's key-file parser, which knows the format's escapes and locales; the
// folders are looked up on every call, so a changed environment is seen at once.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TDesktopEntry
{
    QString Id;   // the file name below "applications/", sub-folders joined with "-"
    QString Path; // the entry's file
    QString Name;
    QStringList Command; // the Exec line split into words, its field codes removed
    QString Icon;        // a theme name or an absolute file
    QStringList Categories;
    bool Terminal = false;
    bool Shown = false; // an application the menus show (not NoDisplay, not Hidden)
};

// $XDG_DATA_HOME (default ~/.local/share), then $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share), in that order of precedence.
QStringList DesktopDataFolders();

// The Type=Application entry of file; nothing when the file is not one, cannot be read, or has no
// Exec.
std::optional<TDesktopEntry> ReadDesktopEntry(const QString &file);

// The shown applications of the "Network" category, one per id (the folder of highest
// precedence wins, even when its entry hides the others), ordered by id.
QList<TDesktopEntry> NetworkDesktopEntries();

// What starts the entry: its command, or for a Terminal=true entry the command run by the user's
// terminal. Empty, with error set, when the entry needs a terminal and there is none.
QStringList DesktopLaunchCommand(const TDesktopEntry &entry, QString &error);

// Starts the entry of file with no arguments. Returns an error text for the user, empty when the
// program was started.
QString LaunchDesktopEntry(const QString &file);
