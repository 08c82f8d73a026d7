#pragma once

// A desktop shortcut: a Desktop Entry file (Type=Application) that starts Path with Arguments in
// WorkingDirectory, made executable so that the desktop trusts it.

#include <QString>

class TShellLink final
{
public:
    QString Arguments;
    QString Description;
    quint16 Hotkey = 0; // no desktop entry field; kept for callers
    QString IconPath;
    int IconIndex = 0;
    QString Path;
    int ShowCmd = 1;
    QString WorkingDirectory;

    // True when the file was written (atomically, mode 0755).
    bool Save(const QString &fileName) const;
};
