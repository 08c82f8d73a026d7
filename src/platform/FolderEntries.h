#pragma once

// The entries of one folder, each looked at once, as a file manager lists them: name, kind,
// size and modification time, the time as an instant (no time zone is consulted per entry).
// Symbolic links count as what they point to; dangling ones are left out.

#include <QString>

#include <vector>

struct TFolderEntry
{
    QString name;
    bool isDir = false;
    qint64 size = 0;
    qint64 modifiedMs = 0; // milliseconds since 1970-01-01 00:00 UTC
};

// Every entry but "."; none when the folder cannot be read.
std::vector<TFolderEntry> FolderEntries(const QString &folder);
// The one entry at path, as FolderEntries would list it; false when there is none.
bool FolderEntryOf(const QString &path, TFolderEntry &entry);
