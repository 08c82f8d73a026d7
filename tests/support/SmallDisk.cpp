/*
 * Mounts a tmpfs of limited size over a temporary folder, so a test can run out of space or meet a
 * read-only file system. Tests check mounted() before they use the disk.
 */
#include "SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

const char *const kFillName = ".fill";

QByteArray sizeOption(int kilobytes)
{
    return "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
}

} // namespace

SmallDisk::SmallDisk(int kilobytes)
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    m_mounted = m_dir.isValid() && ::geteuid() == 0 &&
                ::mount("tolvane-test", where.constData(), "tmpfs", 0,
                        sizeOption(kilobytes).constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // Detaching works even while a file there is still open. It runs before m_dir is destroyed,
    // which then removes the bare folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 leave) const
{
    const int fd = ::open(QFile::encodeName(filePath(QLatin1String(kFillName))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    // Each failed write halves the piece: 4096, 2048 and so on down to 1, then 0 ends the loop.
    for (size_t size = sizeof block; size > 0;) {
        if (::write(fd, block, size) < 0)
            size /= 2; // the last pages take smaller pieces
    }
    struct stat st;
    // With 65536 bytes written and leave 4096, the file is cut to 61440.
    if (leave > 0 && ::fstat(fd, &st) == 0)
        (void)::ftruncate(fd, st.st_size > leave ? st.st_size - leave : 0);
    ::close(fd);
}

void SmallDisk::unfill() const
{
    QFile::remove(filePath(QLatin1String(kFillName)));
}

bool SmallDisk::setReadOnly(bool readOnly) const
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return m_mounted && ::mount("tolvane-test", QFile::encodeName(m_dir.path()).constData(),
                                "tmpfs", flags, nullptr) == 0;
}

} // namespace testsupport
