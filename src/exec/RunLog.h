#pragma once

// The output of one run of a schedule: what its agents write on stdout and stderr, kept in a file
// of its own under $XDG_STATE_HOME/tolvane/runs/<schedule>/ (default ~/.local/state), named after
// the run's start. A log stops growing at its cap, so a runaway agent cannot fill the disk, and
// only the newest logs of each schedule are kept.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

class TRunLog final
{
public:
    static constexpr qint64 kCapBytes = 1024 * 1024;
    static constexpr int kKeptPerSchedule = 20;

    // The folder of all run logs.
    static QString Folder();
    // The logs of a schedule (its key: the file name without the suspension mark), oldest first.
    static QStringList LogsOf(const QString &key);
    // The log of the run that went at that moment (ms since the epoch): the newest one started
    // no later than it (with a little slack, as history stamps tell whole seconds) and not
    // ended long before it; of runs that overlapped, the one of the schedule named `name`, when
    // there is one. Empty when there is none.
    static QString LogAt(qint64 atMs, const QString &name = QString());

    // Opens a new log for a run of that schedule starting at startMs and removes the oldest
    // beyond the kept number. A log that cannot be made leaves the run without one.
    TRunLog(const QString &key, qint64 startMs);

    QString FileName() const { return m_file.fileName(); }
    bool IsOpen() const { return m_file.isOpen(); }
    // Appends what an agent wrote, up to the cap; what comes after it is dropped with a note.
    void Append(const QByteArray &bytes);
    // A line of our own between the agents' output ("== agent =="), under the same cap.
    void Note(const QString &text);
    void Close();

private:
    QFile m_file;
    qint64 m_written = 0;
    bool m_cut = false;
};
