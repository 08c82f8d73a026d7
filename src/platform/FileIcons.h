#pragma once

// Icons for files as the desktop shows them, all at one exact square size and null when the
// desktop has none: the file manager's icon for a file (its MIME type in the icon theme), the
// icon inside a program file, the mail and news programs of the desktop, and the link overlay of
// shortcuts.

#include <QPixmap>
#include <QString>

namespace FileIcons {

// The icon a file manager shows for the file: its MIME type's icon from the theme, else the
// generic icon of its kind; none for a file that does not exist.
QPixmap ShellIcon(const QString &path, int size);

// Icon number index inside a program file: the icon resources of a Windows PE file; for a native
// executable (ELF or a "#!" script) the theme's executable icon for index 0; else none.
QPixmap ExecutableIcon(const QString &path, int index, int size);

// The desktop's mail and news programs: the theme's icons, else pictures of our own.
QPixmap MailIcon(int size);
QPixmap NewsIcon(int size);

// A copy of icon with the link emblem on its lower left corner, as shortcuts are shown.
QPixmap WithLinkOverlay(const QPixmap &icon);

// When the platform names no icon theme (a bare X session, the offscreen platform), looks in the
// XDG icon folders and takes the first installed of a few common themes. Called by the functions
// above; harmless to call again.
void UseDesktopIconTheme();

} // namespace FileIcons
