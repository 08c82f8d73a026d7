#pragma once

// Opening a file that must be an ordinary file (a schedule, a table, a text): the open never
// waits (a FIFO or a device named in its place would block the caller until someone writes to
// it), and anything but a regular file is refused with a message that says so.

#include <QFile>
#include <QString>

// Opens `file` (its name set) for reading. False, with the reason in `error`, when the file
// cannot be opened or is not a regular file (then `notRegular` is set, when given).
bool OpenRegularFile(QFile &file, QString &error, bool *notRegular = nullptr);
// The same for the file `name` of the open folder folderFd (AT_FDCWD: name is a path), as a file
// descriptor the caller closes, and the file's size when asked; -1 when it cannot be opened.
int OpenRegularFileAt(int folderFd, const QByteArray &name, QString &error,
                      bool *notRegular = nullptr, qint64 *size = nullptr);
