/*
 * Keeps the output of each run in a log of its own, in one folder per key under the user's state
 * directory. The file name carries the run's start and the modification time its end; LogAt finds
 * a run again from these and the folder name, without an index. Constructing opens the log and
 * removes the oldest ones, Append and Note fill it up to a cap, and Close stamps the end.
 */
#include "exec/RunLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {
const QString kStampForm = QStringLiteral("yyyyMMdd-HHmmss-zzz");
constexpr qint64 kSlackMs = 2000;

QString StateHome()
{
    QString home = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative path is passed over for the default under the home directory.
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/state");
    return home;
}

// Names may hold any character; encoded, a name is always one plain folder name.
QString FolderOf(const QString &key)
{
    return TRunLog::Folder() + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('/');
}

qint64 StartOf(const QFileInfo &log)
{
    const QDateTime at = QDateTime::fromString(log.completeBaseName(), kStampForm);
    // Zero marks a name that does not read as a stamp; LogAt skips such a log.
    return at.isValid() ? at.toMSecsSinceEpoch() : 0;
}
} // namespace

QString TRunLog::Folder()
{
    return StateHome() + QStringLiteral("/tolvane/runs/");
}

QStringList TRunLog::LogsOf(const QString &key)
{
    QStringList logs;
    const QFileInfoList files =
        QDir(FolderOf(key)).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        logs.append(file.absoluteFilePath());
    return logs; // the names are start stamps, so by name is by time
}

QString TRunLog::LogAt(qint64 atMs, const QString &name)
{
    QString best;
    qint64 bestStart = 0;
    bool bestNamed = false;
    const QFileInfoList folders = QDir(Folder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        const QString key = QUrl::fromPercentEncoding(folder.fileName().toLatin1());
        const bool named = !name.isEmpty() && QFileInfo(key).completeBaseName() == name;
        const QFileInfoList logs =
            QDir(folder.absoluteFilePath())
                .entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
        for (const QFileInfo &log : logs) {
            const qint64 start = StartOf(log);
            const qint64 end = log.lastModified().toMSecsSinceEpoch();
            // With 2000 ms allowed at both ends, a log from 10:00:00 to 10:00:30 matches times
            // from 09:59:58 to 10:00:32.
            if (start == 0 || start > atMs + kSlackMs || end + kSlackMs < atMs)
                continue;
            // A log whose key has the wanted name beats one without, whatever their starts;
            // between equals the later start wins.
            if ((named && !bestNamed) || (named == bestNamed && start >= bestStart)) {
                bestStart = start;
                bestNamed = named;
                best = log.absoluteFilePath();
            }
        }
    }
    return best;
}

TRunLog::TRunLog(const QString &key, qint64 startMs)
{
    const QString folder = FolderOf(key);
    if (!QDir().mkpath(folder))
        return;
    QString name = folder + QDateTime::fromMSecsSinceEpoch(startMs).toString(kStampForm);
    // Two runs in the same millisecond (a test clock) still get a log each.
    for (int n = 1; QFileInfo::exists(name + QStringLiteral(".log")); ++n)
        name = folder + QDateTime::fromMSecsSinceEpoch(startMs).toString(kStampForm) +
               QStringLiteral("-%1").arg(n);
    m_file.setFileName(name + QStringLiteral(".log"));
    // NewOnly fails rather than overwrite a file made since the check above; the log then stays
    // closed and Append drops what it gets.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    QStringList logs = LogsOf(key);
    while (logs.size() > kKeptPerSchedule)
        QFile::remove(logs.takeFirst());
}

void TRunLog::Append(const QByteArray &bytes)
{
    if (!m_file.isOpen() || m_cut || bytes.isEmpty())
        return;
    const qint64 room = kCapBytes - m_written;
    const qint64 taken = std::min<qint64>(room, bytes.size());
    if (taken > 0)
        m_written += std::max<qint64>(0, m_file.write(bytes.constData(), taken));
    // With 10 bytes of room and 25 arriving, 10 are written, then the notice, which m_written does
    // not count; m_cut drops later output.
    if (taken < bytes.size()) {
        m_cut = true;
        m_file.write("\n[The rest of the output was left out: the log is kept to 1 MB.]\n");
    }
    m_file.flush(); // readable while the run goes
}

void TRunLog::Note(const QString &text)
{
    Append(text.toUtf8() + '\n');
}

// The time can only be set while the file is open; Append has flushed by then, so closing has no
// output left to write that would move it.
void TRunLog::Close()
{
    // Its time is the run's end, by which a history line of the run finds it.
    if (m_file.isOpen())
        m_file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    m_file.close();
}
