#pragma once

// What the Schedule Manager remembers of each schedule between its runs: when it last ran, how
// that ended, up to when its hits are dealt with (run, skipped or missed on purpose), and the
// process groups of a run still going. Kept in $XDG_STATE_HOME/tolvane/schedmgr.state (default
// ~/.local/state), one line per schedule, keyed by the schedule's file name without the
// suspension mark, so suspending keeps its history. Changes are appended to a journal beside it
// (one write and one sync per batch, whatever the number of schedules) and folded into the file
// through a temporary file and a rename now and then; a change counts once its flush returned.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

struct TSchedMemory
{
    qint64 LastRun = 0; // ms since the epoch; 0: never
    qint64 Handled = 0; // hits up to here are dealt with
    QString LastResult;
    // The process groups of the run still going, and the boot they belong to: a restarted
    // Schedule Manager treats the schedule as running while one of them lives.
    QString Boot;
    QList<qint64> Groups;
};

class TSchedState final
{
public:
    // The default file; an empty name keeps the state in memory only.
    static QString DefaultFileName();
    explicit TSchedState(const QString &fileName = DefaultFileName());
    ~TSchedState();
    TSchedState(const TSchedState &) = delete;
    TSchedState &operator=(const TSchedState &) = delete;

    TSchedMemory Get(const QString &key) const { return m_entries.value(key); }
    bool Has(const QString &key) const { return m_entries.contains(key); }
    // Stores the value; it reaches the disk with the next Flush.
    void Set(const QString &key, const TSchedMemory &memory);
    // Writes what was set since the last flush; false when it could not be written (the values
    // are kept and go with the next flush).
    bool Flush();
    bool Pending() const { return !m_dirty.isEmpty(); }
    QString FileName() const { return m_fileName; }
    QString JournalName() const { return m_fileName + QStringLiteral(".journal"); }
    QString LastError() const { return m_error; }

    // The key of a schedule file.
    static QString KeyOf(const QString &path);
    // This boot's identity, for process groups remembered across a restart.
    static QString BootId();

private:
    void Load();
    void Replay(const QByteArray &text);
    QByteArray Line(const QString &key, const TSchedMemory &memory) const;
    // Folds the journal into the file.
    bool Compact();

    QString m_fileName;
    QString m_error;
    QHash<QString, TSchedMemory> m_entries;
    QSet<QString> m_dirty;
    qint64 m_journalLines = 0;
};
