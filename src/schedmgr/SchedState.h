#pragma once

// What the Schedule Manager remembers of each schedule between its runs: when it last ran, how
// that ended, and up to when its hits are dealt with (run, skipped or missed on purpose). Kept in
// $XDG_STATE_HOME/tolvane/schedmgr.state (default ~/.local/state), one line per schedule, keyed
// by the schedule's file name without the suspension mark, so suspending keeps its history.
// Every change is written through a temporary file and a rename before it counts.

#include <QHash>
#include <QString>

struct TSchedMemory
{
    qint64 LastRun = 0; // ms since the epoch; 0: never
    qint64 Handled = 0; // hits up to here are dealt with
    QString LastResult;
};

class TSchedState final
{
public:
    // The default file; an empty name keeps the state in memory only.
    static QString DefaultFileName();
    explicit TSchedState(const QString &fileName = DefaultFileName());

    TSchedMemory Get(const QString &key) const { return m_entries.value(key); }
    bool Has(const QString &key) const { return m_entries.contains(key); }
    // Stores and writes the file; false when it could not be written (the value is kept).
    bool Set(const QString &key, const TSchedMemory &memory);
    QString FileName() const { return m_fileName; }
    QString LastError() const { return m_error; }

    // The key of a schedule file.
    static QString KeyOf(const QString &path);

private:
    void Load();
    bool Save();

    QString m_fileName;
    QString m_error;
    QHash<QString, TSchedMemory> m_entries;
};
