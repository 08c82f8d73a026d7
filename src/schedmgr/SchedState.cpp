#include "schedmgr/SchedState.h"

#include "schedules/Schedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const char kSeparator = '\t';
// The journal is folded into the file once it holds this many lines more than there are
// schedules, so each change costs one line written, and the folding is paid for by the lines.
constexpr qint64 kJournalSlack = 1000;

QString Field(const QList<QByteArray> &fields, int n)
{
    return n < fields.size() ? QString::fromUtf8(fields.at(n)) : QString();
}
} // namespace

QString TSchedState::DefaultFileName()
{
    QString home = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative value is ignored.
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/state");
    return home + QStringLiteral("/tolvane/schedmgr.state");
}

QString TSchedState::BootId()
{
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed())
                                              : QString();
    }();
    return id;
}

TSchedState::TSchedState(const QString &fileName)
    : m_fileName(fileName)
{
    Load();
}

TSchedState::~TSchedState()
{
    Flush();
}

// The folder is not part of the key, so a schedule keeps its memory when the Schedules folder
// moves.
QString TSchedState::KeyOf(const QString &path)
{
    return QFileInfo(ActiveScheduleName(path)).fileName();
}

void TSchedState::Load()
{
    if (m_fileName.isEmpty())
        return;
    QFile file(m_fileName);
    if (file.open(QIODevice::ReadOnly))
        Replay(file.readAll());
    QFile journal(JournalName());
    if (!journal.open(QIODevice::ReadOnly))
        return;
    Replay(journal.readAll());
    journal.close();
    // Folded at once: a line cut short by a crash must not run into the next one appended.
    if (!Compact())
        qWarning("SchedMgr: cannot write %s: %s", qPrintable(m_fileName), qPrintable(m_error));
}

void TSchedState::Replay(const QByteArray &text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            break; // the last line was cut short: it never counted
        const QList<QByteArray> fields = text.mid(start, end - start).split(kSeparator);
        start = end + 1;
        if (fields.size() < 3 || fields.at(0).isEmpty())
            continue; // a damaged line costs that schedule its memory, nothing more
        TSchedMemory memory;
        memory.LastRun = fields.at(1).toLongLong();
        memory.Handled = fields.at(2).toLongLong();
        memory.LastResult = Field(fields, 3).trimmed();
        const QStringList running = Field(fields, 4).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!running.isEmpty()) {
            memory.Boot = running.first();
            for (const QString &group : running.mid(1)) {
                if (const qint64 id = group.toLongLong(); id > 1)
                    memory.Groups.append(id);
            }
        }
        m_entries.insert(QUrl::fromPercentEncoding(fields.at(0)), memory);
    }
}

void TSchedState::Set(const QString &key, const TSchedMemory &memory)
{
    m_entries.insert(key, memory);
    m_dirty.insert(key);
}

QByteArray TSchedState::Line(const QString &key, const TSchedMemory &memory) const
{
    QString result = memory.LastResult;
    result.replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Names may hold any character; encoded, a name never breaks its line.
    QByteArray line = QUrl::toPercentEncoding(key) + kSeparator +
                      QByteArray::number(memory.LastRun) + kSeparator +
                      QByteArray::number(memory.Handled) + kSeparator + result.toUtf8();
    if (!memory.Groups.isEmpty()) {
        line += kSeparator + memory.Boot.toLatin1();
        for (const qint64 group : memory.Groups)
            line += ' ' + QByteArray::number(group);
    }
    return line + '\n';
}

bool TSchedState::Flush()
{
    if (m_fileName.isEmpty())
        m_dirty.clear();
    if (m_dirty.isEmpty())
        return true;
    if (m_journalLines > qint64(m_entries.size()) + kJournalSlack)
        return Compact();
    QByteArray text;
    for (const QString &key : std::as_const(m_dirty))
        text += Line(key, m_entries.value(key));
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    const QByteArray name = QFile::encodeName(JournalName());
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ok && ::fdatasync(fd) == 0;
    if (!ok)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        // What did reach the journal may end in half a line; folding starts it afresh.
        Compact();
        return false;
    }
    m_journalLines += m_dirty.size();
    m_dirty.clear();
    return true;
}

bool TSchedState::Compact()
{
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    QByteArray text;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        text += Line(it.key(), it.value());
    if (file.write(text) != text.size() || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    // The file holds everything now; a journal left by a crash here only says it again.
    QFile::remove(JournalName());
    m_journalLines = 0;
    m_dirty.clear();
    return true;
}
