#pragma once

// The one key of the settings store that lives in the system: each value of the machine's Run
// key is a desktop autostart entry $XDG_CONFIG_HOME/autostart/tolvane-<value name>.desktop whose
// Exec line is the value's text, so a program listed there really starts with the desktop.

#include "platform/RegistryDatabase.h"

#include <QString>
#include <QStringList>

#include <optional>

class TAutostart final
{
public:
    // The Run key below HKEY_LOCAL_MACHINE, in its stored spelling; it always exists.
    static QStringList RunKeyPath();
    // Whether root + path (components without "\") is the Run key.
    static bool IsRunKey(HKEY root, const QStringList &path);
    // Whether deleting root + path takes the Run key with it.
    static bool ContainsRunKey(HKEY root, const QStringList &path);

    static QString Folder();
    static QStringList ValueNames();
    static std::optional<RegistryValue> Read(const QString &name); // a String value
    static void Write(const QString &name, const QString &command);
    static bool Remove(const QString &name);
    static void RemoveAll();

    // The entry's file name for a value name: "/", "%" and control characters are written as
    // %XX, so no name can leave the autostart folder.
    static QString EntryFileName(const QString &name);
    static std::optional<QString> ValueNameOf(const QString &entryFileName); // none: not ours
};
