/*
 * Replaces a file by filling a hidden temporary file beside it and renaming that over the target,
 * so a reader finds the old content or the new, not a mix; only the optional direct fallback
 * writes in place. Open, Write and Commit run in this order and share the descriptor and the
 * temporary name. A failure records its error and cleans up, after which Write and Commit just
 * return false.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

// A link is followed, so that replacing it replaces the file it points to.
QString resolved(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return info.absoluteFilePath();
}

} // namespace

TAtomicFile::TAtomicFile(const QString &fileName, mode_t newFileMode)
    : m_fileName(resolved(fileName))
    , m_newFileMode(newFileMode)
{
}

// Removes an uncommitted temporary file; after a successful Commit there is nothing left to
// cancel.
TAtomicFile::~TAtomicFile()
{
    Cancel();
}

bool TAtomicFile::fail(int code)
{
    // The code is stored before Cancel, whose close and unlink may change errno.
    m_errno = code;
    m_error = QString::fromLocal8Bit(std::strerror(code));
    Cancel();
    return false;
}

bool TAtomicFile::Open()
{
    m_errno = 0;
    m_error.clear();
    struct stat st;
    const bool exists = ::stat(encoded(m_fileName).constData(), &st) == 0;
    const QString prefix = TempPrefix(m_fileName);
    // Created exclusively, so no file or link someone else placed there is ever written through.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_tempName = prefix + QString::number(QRandomGenerator::global()->generate(), 36);
        // A replacement stays private at 0600 until the old file's mode is copied to it below.
        m_fd = ::open(encoded(m_tempName).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      exists ? 0600 : m_newFileMode);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int code = errno;
        // Keeps Cancel from unlinking a file that this object did not create.
        m_tempName.clear();
        if (m_directFallback && exists && (code == EACCES || code == EPERM || code == EROFS)) {
            // O_TRUNC empties the target at once, so from here Cancel cannot bring the old content
            // back.
            m_fd = ::open(encoded(m_fileName).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (m_fd >= 0) {
                m_direct = true;
                return true;
            }
            return fail(errno);
        }
        return fail(code);
    }
    // The mask drops the file type bits: 0100644 becomes 0644. Unlike the mode given to open,
    // fchmod ignores the umask.
    if (exists && ::fchmod(m_fd, st.st_mode & 07777) != 0)
        return fail(errno);
    return true;
}

bool TAtomicFile::Write(const QByteArray &data)
{
    // EBADF is reported only if no earlier error is recorded, so the first cause survives.
    if (m_fd < 0)
        return m_errno == 0 ? fail(EBADF) : false;
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        // write may take only part: of 10000 bytes, 4096 taken leaves 5904 for the next round.
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(ENOSPC);
        p += n;
        left -= n;
    }
    return true;
}

bool TAtomicFile::Commit()
{
    if (m_fd < 0)
        return m_errno == 0 ? fail(EBADF) : false;
    // Some file systems report a full disk only here.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    const int fd = m_fd;
    // Cleared before close, so that Cancel cannot close the same number again after it was reused
    // elsewhere.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int code = errno;
        m_fd = -1;
        return fail(code);
    }
    if (m_direct) {
        m_direct = false;
        return true;
    }
    if (::rename(encoded(m_tempName).constData(), encoded(m_fileName).constData()) != 0)
        return fail(errno);
    // The temporary name no longer exists after the rename, so the destructor must not unlink it.
    m_tempName.clear();
    return true;
}

void TAtomicFile::Cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.isEmpty()) {
        ::unlink(encoded(m_tempName).constData());
        m_tempName.clear();
    }
    m_direct = false;
}

QString TAtomicFile::TempPrefix(const QString &fileName)
{
    // For /data/x.ini this gives /data/.x.ini.~ in the same folder, since rename cannot cross file
    // systems.
    const QFileInfo info(fileName);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".~");
}

void TAtomicFile::RemoveLeftovers(const QString &fileName)
{
    // Matches by prefix alone, so call it only while no writer has this file open.
    const QFileInfo prefix(TempPrefix(resolved(fileName)));
    const QDir folder = prefix.absoluteDir();
    const QStringList names = folder.entryList({prefix.fileName() + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

QString TAtomicFile::Replace(const QString &fileName, const QByteArray &data, mode_t newFileMode,
                             bool directWriteFallback)
{
    TAtomicFile file(fileName, newFileMode);
    file.SetDirectWriteFallback(directWriteFallback);
    // Stops at the first failing step; an empty result means success.
    if (file.Open() && file.Write(data) && file.Commit())
        return {};
    return file.ErrorString();
}
