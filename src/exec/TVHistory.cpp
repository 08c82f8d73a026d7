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
bool appendLine(const QString &fileName, QByteArray line)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // Writers of the history take turns, so that the look at the last byte sees no line in the
    // middle of being appended.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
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
