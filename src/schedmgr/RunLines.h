#pragma once

// The run history lines that agents wrote while runs went: History.dat is followed from where it
// was last read, and a run ending takes the lines stamped since it started (stamps tell seconds,
// so with a little slack). The Schedule Manager's own lines are left out, so that "Skipped" or
// "Could not connect" never pass for what an agent said.

#include "exec/HistoryReader.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class TRunLines final
{
public:
    TRunLines();
    ~TRunLines();

    // A run starts: what the file holds up to now is not its own.
    void RunStarted();
    // A run that started at `since` (a TDateTime) ended: the lines written while it went.
    QList<THistoryEntry> RunEnded(double since);
    // A line the Schedule Manager writes itself.
    void Own(const QString &agent, const QString &msg);
    // Reads what is there now (before the file is rotated away).
    void CatchUp();

private:
    QList<THistoryEntry> NewLines();

    QString m_fileName;
    std::unique_ptr<THistoryReader> m_reader;
    QList<THistoryEntry> m_pending; // read while runs went, not yet taken
    QSet<QString> m_own;            // agent + "\n" + message
    int m_running = 0;
};
