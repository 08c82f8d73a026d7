#pragma once

// Reading History.dat back for display. Lines are taken as they stand: a line that does not have
// the six fields with a kind digit and two time stamps is kept whole as unparsed, never dropped.
// The reader remembers how far it has read, so a growing file is followed by reading only what
// was appended; a file that got shorter (replaced or emptied) is read again from its start.

#include "platform/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct THistoryEntry
{
    bool parsed = false;
    QString line; // the line as it stands
    QString agent;
    int kind = 0; // 0 information, 1 warning, 2 error, 3 question
    QString msg;
    TDateTime start = 0;
    TDateTime stop = 0;
    QString report;
};

THistoryEntry ParseHistoryLine(const QString &line);

class THistoryReader final
{
public:
    explicit THistoryReader(const QString &fileName)
        : m_fileName(fileName)
    {
    }

    // The complete lines appended since the last call (all lines the first time). restarted is
    // set when the file was read again from its start, so the caller drops what it had.
    QList<THistoryEntry> ReadNew(bool *restarted = nullptr);

private:
    QString m_fileName;
    qint64 m_offset = 0;
    QByteArray m_partial; // a last line still without its line end
};
