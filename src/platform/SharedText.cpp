#include "platform/SharedText.h"

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(const QString &what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString SharedTextName()
{
    // Programs that share a test's private bus share its name too, apart from other tests.
    const QString isolated = qEnvironmentVariable("TOLVANE_SHARED_TEXT");
    if (!isolated.isEmpty())
        return isolated;
    return QStringLiteral("/TVMsgDataMap.%1").arg(::getuid());
}

QString ReadSharedText(const QString &name)
{
    const int fd = ::shm_open(name.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return QString();
    QString text;
    struct stat info
    {
    };
    // The checks use the open descriptor, so they apply to the very object that is mapped next. A
    // size of zero is excluded because mmap refuses an empty length.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::getuid() &&
        (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && info.st_size > 0) {
        const auto size = size_t(info.st_size);
        void *view = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            const auto *bytes = static_cast<const char *>(view);
            // The search is bounded by the object's size; without a NUL the whole object is the
            // text.
            const auto end = static_cast<const char *>(std::memchr(bytes, 0, size));
            text =
                QString::fromUtf8(bytes, end ? end - bytes : qsizetype(size)).left(kSharedTextMax);
            ::munmap(view, size);
        }
    }
    ::close(fd);
    return text;
}

TSharedText::TSharedText(const QString &text, const QString &name)
    : m_name(name.toLocal8Bit())
{
    // A stale object of an earlier sender goes first; one that another user planted cannot be
    // removed, and then the creation below fails instead of writing into it.
    ::shm_unlink(m_name.constData());
    const int fd = ::shm_open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw EInOutError(SystemError(
            QCoreApplication::translate("SharedText", "Could not create %1").arg(name)));
    QByteArray bytes = text.left(kSharedTextMax).toUtf8();
    bytes.append('\0');
    const bool written = ::fchmod(fd, 0600) == 0 && ::ftruncate(fd, bytes.size()) == 0 &&
                         ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const QString error =
        SystemError(QCoreApplication::translate("SharedText", "Could not write %1").arg(name));
    ::close(fd);
    if (!written) {
        ::shm_unlink(m_name.constData());
        throw EInOutError(error);
    }
}

TSharedText::~TSharedText()
{
    ::shm_unlink(m_name.constData());
}
