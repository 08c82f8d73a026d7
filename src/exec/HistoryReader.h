#pragma once

// Reading History.dat back for display. Lines are taken as they stand: a line that does not have
// the six fields with a kind digit and two time stamps is kept whole as unparsed, never dropped.
// A large reading maps the file instead of copying it, and each line is known by one small record
// of where its fields lie, so a file of a million lines costs one pass over its bytes, no string
// per field, and the texts are read from the page cache only for what is shown, sorted or
// searched. The reader remembers how far it has read, so a growing file is followed by reading
// only what was appended; a file that got shorter (replaced or emptied) is read again from its
// start.

#include "platform/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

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

// Where the fields of one line lie, counted from the line's start.
struct THistoryFields
{
    bool parsed = false;
    int kind = 0;
    qsizetype agentEnd = 0;    // the agent is [0, agentEnd)
    qsizetype msgBegin = 0;    // the message is [msgBegin, msgEnd)
    qsizetype msgEnd = 0;      //
    qsizetype reportBegin = 0; // the report runs to the line's end
    TDateTime start = 0;
    TDateTime stop = 0;
};

// The line without its line end.
THistoryFields ParseHistoryFields(QByteArrayView line);
THistoryEntry ParseHistoryLine(const QString &line);

// One line of the text read, as positions in it. Plain data, made by the reader only: a million
// of them are laid out without being cleared first.
struct THistoryLine
{
    quint32 block;       // the block of text it was read into
    quint32 offset;      // where it starts in that block
    quint32 length;      // without its line end
    quint32 agentEnd;    // the agent is [0, agentEnd); the message starts 3 after
    quint32 reportBegin; // the report is [reportBegin, length); the message ends 41 before
    quint32 agent;       // the agent's number in THistoryLines::Agents()
    qint32 seconds;      // how long the run took, never negative
    qint8 kind;          // 0 to 3; -1 when the line did not parse
    TDateTime start;
};

// Storage that leaves new elements as they are (no zeros written before the reader's own).
template<class T> struct TUnclearedAllocator : std::allocator<T>
{
    template<class U> struct rebind
    {
        using other = TUnclearedAllocator<U>;
    };
    TUnclearedAllocator() = default;
    template<class U> TUnclearedAllocator(const TUnclearedAllocator<U> &) {}
    template<class U> void construct(U *p) { ::new (static_cast<void *>(p)) U; }
    template<class U, class... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

// The lines read so far, oldest first, with the text they lie in.
class THistoryLines final
{
public:
    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool empty() const { return m_lines.empty(); }
    const THistoryLine &operator[](qsizetype i) const { return m_lines[size_t(i)]; }

    QByteArrayView Text(qsizetype i) const;
    QByteArrayView Agent(qsizetype i) const;
    QByteArrayView Msg(qsizetype i) const;
    QByteArrayView Report(qsizetype i) const;
    THistoryEntry Entry(qsizetype i) const;
    // The agents named by parsed lines, each once, in the order first seen.
    const QList<QByteArray> &Agents() const { return m_agents; }

    // Takes the complete lines of bytes (each ended by LF, a CR before it dropped) as one block.
    void AppendBlock(QByteArray bytes);
    // The same for bytes that `keep` holds (a mapping of the file) for as long as they are used.
    void AppendBlock(QByteArrayView bytes, std::shared_ptr<const void> keep);
    // Puts the lines of older before these (older was read from earlier in the files).
    void Prepend(THistoryLines &&older);
    void clear();

private:
    struct TBlock
    {
        const char *data = nullptr;
        std::shared_ptr<const void> keep; // what holds the bytes
    };

    quint32 AgentNumber(QByteArrayView agent);
    // Parses [from, until) of the bytes p of block into m_lines.
    void ParseLines(const char *p, qsizetype from, qsizetype until, quint32 block);
    void AppendParsed(THistoryLines &&piece);

    std::vector<TBlock> m_blocks;
    std::vector<THistoryLine, TUnclearedAllocator<THistoryLine>> m_lines;
    QList<QByteArray> m_agents;
    QHash<QByteArray, quint32> m_agentNumbers;
};

// What a first reading left for later: the bytes before the tail, file by file.
struct THistoryRange
{
    QString fileName;
    qint64 from = 0;
    qint64 to = 0;
};
using THistoryHead = QList<THistoryRange>;

class THistoryReader final
{
public:
    // The files in order, oldest first; lines are read from each in turn, and each is followed
    // as it grows.
    explicit THistoryReader(const QStringList &fileNames);
    explicit THistoryReader(const QString &fileName)
        : THistoryReader(QStringList{fileName})
    {
    }

    // Appends the complete lines written since the last call (all lines the first time). False,
    // with nothing read, when a file got shorter than what was read of it: the caller drops
    // its lines and reads again from the start.
    bool ReadInto(THistoryLines &lines);
    // The first reading for a window that shows the newest lines first: only the last tailBytes
    // or so of the newest file are read (whole lines); the rest is given back to be read apart
    // with ReadHead. Afterwards the reader stands at the end of every file.
    THistoryHead ReadTail(THistoryLines &lines, qint64 tailBytes);
    static void ReadHead(const THistoryHead &head, THistoryLines &lines);
    // Forgets what was read: the next reading starts at the beginning.
    void Restart();

    // The complete lines appended since the last call (all lines the first time). restarted is
    // set when the file was read again from its start, so the caller drops what it had.
    QList<THistoryEntry> ReadNew(bool *restarted = nullptr);

private:
    struct TSource
    {
        QString fileName;
        qint64 offset = 0; // just after the last complete line read
    };
    std::vector<TSource> m_sources;
};
