#include "exec/TVHistory.h"

#include "platform/Exceptions.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fields are not quoted; a line break inside one would split the entry over two lines.
QString oneLine(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// One write() on a file opened for appending: the line lands whole at the end of the file, even
// when another process appends at the same moment. A write cut short (a full disk) is taken back
// where nobody has appended behind it, and a line left without its end by such a write is ended
// first, so entries never run together. False when the line could not be written whole.
void lockFile(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// The file open at fd is still the one of that name: not renamed away by a rotation meanwhile.
bool stillNamed(int fd, const QByteArray &name)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::stat(name.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens the file of that name and takes the writers' lock on it; when a rotation renamed it
// while this waited for the lock, the new file of that name is taken instead.
int openLocked(const QByteArray &name, int flags)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
        if (fd < 0)
            return -1;
        lockFile(fd);
        if (stillNamed(fd, name))
            return fd;
        ::close(fd);
    }
    return -1;
}

bool appendLine(const QString &fileName, QByteArray line)
{
    // Writers of the history take turns, so that the look at the last byte sees no line in the
    // middle of being appended, and a rotation never takes a file from under a writer.
    const int fd = openLocked(QFile::encodeName(fileName), O_RDWR | O_APPEND | O_CREAT);
    if (fd < 0)
        return false;
    struct stat st;
    char last = '\n';
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 &&
        last != '\n')
        line.prepend("\r\n");
    const off_t start = ::lseek(fd, 0, SEEK_END);
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool whole = done == line.size();
    if (!whole && done > 0 && start >= 0 && ::fstat(fd, &st) == 0 && st.st_size == start + done)
        (void)::ftruncate(fd, start);
    return ::close(fd) == 0 && whole;
}

} // namespace

TTVHistory::TTVHistory()
    : m_startTime(Now())
{
}

TTVHistory::~TTVHistory()
{
    try {
        Write();
    } catch (...) {
        // Nobody is told about a lost entry, least of all from a destructor.
    }
}

QString TTVHistory::FileName()
{
    const QString root = TVRegistry().Root();
    return root.isEmpty() ? QString() : root + QStringLiteral("History.dat");
}

QStringList TTVHistory::RotatedFileNames()
{
    const QString file = FileName();
    QStringList names;
    if (file.isEmpty())
        return names;
    const QString stem = file.chopped(4); // without ".dat"
    for (int n = 1;; ++n) {
        const QString name = stem + QStringLiteral(".%1.dat").arg(n);
        if (!QFile::exists(name))
            break;
        names.append(name);
    }
    return names;
}

bool TTVHistory::Rotate(qint64 maxBytes, int keep, const std::function<void()> &whileLocked)
{
    const QString file = FileName();
    if (file.isEmpty() || keep < 1)
        return false;
    const QByteArray name = QFile::encodeName(file);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || st.st_size <= maxBytes)
        return false; // the usual case, without taking the lock
    const int fd = openLocked(name, O_RDONLY);
    if (fd < 0)
        return false;
    bool rotated = false;
    if (::fstat(fd, &st) == 0 && st.st_size > maxBytes) {
        if (whileLocked)
            whileLocked();
        const QString stem = file.chopped(4);
        const auto numbered = [&stem](int n) { return stem + QStringLiteral(".%1.dat").arg(n); };
        // The oldest go, also those left by an earlier, larger number kept.
        for (int n = keep; QFile::exists(numbered(n)); ++n)
            QFile::remove(numbered(n));
        for (int n = keep - 1; n >= 1; --n) {
            if (QFile::exists(numbered(n)))
                QFile::rename(numbered(n), numbered(n + 1));
        }
        rotated = ::rename(name.constData(), QFile::encodeName(numbered(1)).constData()) == 0;
    }
    ::close(fd); // lets the writers waiting on the old file see it went, and open the new one
    return rotated;
}

void TTVHistory::SetStartTime(TDateTime value)
{
    m_startTime = value;
    m_pending = true;
}

void TTVHistory::SetStopTime(TDateTime value)
{
    m_stopTime = value;
    m_pending = true;
}

void TTVHistory::SetAgent(const QString &value)
{
    m_agent = DiskSpelling(value);
    m_pending = true;
}

void TTVHistory::SetMsg(const QString &value)
{
    m_msg = value;
    m_pending = true;
}

void TTVHistory::SetReport(const QString &value)
{
    m_report = value;
    m_pending = true;
}

bool TTVHistory::WriteInformation()
{
    m_entryType = Information;
    return Write();
}

bool TTVHistory::WriteWarning()
{
    m_entryType = Warning;
    return Write();
}

bool TTVHistory::WriteError()
{
    m_entryType = Error;
    return Write();
}

bool TTVHistory::WriteQuestion()
{
    m_entryType = Question;
    return Write();
}

bool TTVHistory::Write()
{
    if (!m_pending || m_agent.isEmpty() || m_msg.isEmpty())
        return true;
    // One moment for the stop of this entry and the start of the next.
    const TDateTime now = Now();
    if (m_stopTime == 0)
        m_stopTime = now;
    const QString line = oneLine(m_agent) + u';' + QString::number(m_entryType) + u';' +
                         oneLine(m_msg) + u';' + StampText(m_startTime) + u';' +
                         StampText(m_stopTime) + u';' + oneLine(m_report) + QStringLiteral("\r\n");
    // Reset first: the entry counts as handled even when the file cannot be written.
    m_pending = false;
    m_startTime = now;
    m_stopTime = 0;
    m_msg.clear();
    try {
        const QString fileName = FileName();
        if (!fileName.isEmpty() && appendLine(fileName, line.toUtf8()))
            return true;
    } catch (const Exception &) {
        // No settings store or no Root folder: the entry is lost, as any other I/O failure.
    }
    qWarning("Could not write an entry of the run history: %s", qPrintable(line.trimmed()));
    return false;
}
