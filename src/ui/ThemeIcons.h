#pragma once

// Pictures for commands (tool buttons, property lists) from the desktop's icon theme. Without a
// theme of the desktop's own there is only the fallback theme ("hicolor"), which holds programs'
// own pictures and no command pictures; the program's own are taken then without looking, since
// the first look-up reads the theme's whole index.

#include <QIcon>

// True when the desktop names an icon theme of its own.
bool HasDesktopIconTheme();

// The theme's picture called name, else the one fallback() makes.
template<typename Fallback> QIcon ThemeActionIcon(const char *name, Fallback fallback)
{
    if (HasDesktopIconTheme()) {
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        if (!icon.isNull() && !icon.availableSizes().isEmpty())
            return icon;
    }
    return fallback();
}
