#include "platform/RegularFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFileAt(int folderFd, const QByteArray &name, QString &error, bool *notRegular,
                      qint64 *size)
{
    if (notRegular)
        *notRegular = false;
    const int fd =
        ::openat(folderFd, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode)
                    ? QCoreApplication::translate("RegularFile", "it is a folder")
                    : QCoreApplication::translate("RegularFile", "it is not a regular file");
        if (notRegular)
            *notRegular = true;
        ::close(fd);
        return -1;
    }
    if (size)
        *size = qint64(st.st_size);
    return fd;
}

bool OpenRegularFile(QFile &file, QString &error, bool *notRegular)
{
    const int fd =
        OpenRegularFileAt(AT_FDCWD, QFile::encodeName(file.fileName()), error, notRegular);
    if (fd < 0)
        return false;
    // Reads of a regular file never wait anyway; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}
