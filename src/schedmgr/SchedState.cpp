/*
 * Keeps one record per schedule in a hash, read from a text file at construction and written back
 * whole at every Set. A line holds the encoded key, last run, handled time and result, separated
 * by tabs. Load skips what it cannot use, while Save reports failure through its return value and
 * m_error.
 */
#include "schedmgr/SchedState.h"

#include "schedules/Schedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {
const QLatin1Char kSeparator('\t');
}

QString TSchedState::DefaultFileName()
{
    QString home = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative value is ignored.
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/state");
    return home + QStringLiteral("/tolvane/schedmgr.state");
}

TSchedState::TSchedState(const QString &fileName)
    : m_fileName(fileName)
{
    Load();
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
    if (!file.open(QIODevice::ReadOnly))
        return; // nothing remembered yet
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(kSeparator);
        // Trimming also removes the tab before an empty result, so three fields are a whole line.
        if (fields.size() < 3 || fields.at(0).isEmpty())
            continue; // a damaged line costs that schedule its memory, nothing more
        TSchedMemory memory;
        // Text that is no number reads as 0, which means never.
        memory.LastRun = fields.at(1).toLongLong();
        memory.Handled = fields.at(2).toLongLong();
        memory.LastResult = fields.mid(3).join(QLatin1Char(' '));
        m_entries.insert(QUrl::fromPercentEncoding(fields.at(0).toLatin1()), memory);
    }
}

bool TSchedState::Set(const QString &key, const TSchedMemory &memory)
{
    m_entries.insert(key, memory);
    return Save();
}

bool TSchedState::Save()
{
    if (m_fileName.isEmpty())
        return true;
    // A failure here shows when the file is opened.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    QByteArray text;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        // A tab or line break in the result would split the record.
        QString result = it->LastResult;
        result.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(kSeparator, QLatin1Char(' '));
        // Names may hold any character; encoded, a name never breaks its line.
        text += (QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + kSeparator +
                 QString::number(it->LastRun) + kSeparator + QString::number(it->Handled) +
                 kSeparator + result)
                    .toUtf8() +
                '\n';
    }
    // Without a successful commit the old file stays as it was.
    if (file.write(text) != text.size() || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
