#include "exec/HistoryReader.h"

#include "platform/MappedFile.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// ";yyyy-mm-dd hh:nn:ss;yyyy-mm-dd hh:nn:ss;" between the message and the report.
constexpr qsizetype kStampsLength = 41;
constexpr qsizetype kStampLength = 19;
// How much is copied in one call; a longer line makes the reading grow, up to the largest block.
constexpr qint64 kChunk = 64 << 20;
constexpr qint64 kLargestBlock = qint64(1) << 30;
// Less than this is copied (the few lines appended since the last reading); more is mapped.
constexpr qint64 kMapFrom = 1 << 20;
// A block this large is parsed in pieces side by side.
constexpr qsizetype kPiecesFrom = 8 << 20;
constexpr unsigned kMostPieces = 8;

int Digits(const char *p, int count, bool &ok)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned digit = unsigned(p[i]) - '0';
        ok = ok && digit <= 9;
        value = value * 10 + int(digit);
    }
    return value;
}

// The day of the last stamp read: the lines of a history come in order, most of a day's alike.
struct TDayCache
{
    char date[10] = {};
    TDateTime day = 0;
    bool valid = false;
};

// "yyyy-mm-dd hh:nn:ss" as it is written, without a string in between.
bool ReadStamp(const char *p, TDateTime &value, TDayCache *cache = nullptr)
{
    if (p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return false;
    bool ok = true;
    TDateTime date = 0, time = 0;
    if (cache && cache->valid && std::memcmp(cache->date, p, 10) == 0) {
        date = cache->day;
    } else {
        const int y = Digits(p, 4, ok), m = Digits(p + 5, 2, ok), d = Digits(p + 8, 2, ok);
        if (!ok || !TryEncodeDate(y, m, d, date))
            return false;
        if (cache) {
            std::memcpy(cache->date, p, 10);
            cache->day = date;
            cache->valid = true;
        }
    }
    const int h = Digits(p + 11, 2, ok), n = Digits(p + 14, 2, ok), s = Digits(p + 17, 2, ok);
    if (!ok || !TryEncodeTime(h, n, s, 0, time))
        return false;
    // The unset time reads back as -1, as every stamp of the program does.
    value = ComposeDateTime(date, time);
    if (value == 0)
        value = -1;
    return true;
}

// Opens a history file for reading; something else in its place (a FIFO, a device) would make
// the open wait for a writer, and reads as no file.
bool OpenHistory(QFile &file)
{
    QString why;
    return OpenRegularFile(file, why);
}

// The bytes [from, to) of the file, or fewer when it is shorter.
QByteArray ReadBytes(QFile &file, qint64 from, qint64 to)
{
    QByteArray bytes(to - from, Qt::Uninitialized);
    if (!file.seek(from))
        return {};
    const qint64 got = file.read(bytes.data(), bytes.size());
    bytes.truncate(std::max<qint64>(got, 0));
    return bytes;
}

// Where the line that holds the byte before `before` starts: after a line end, or at 0.
qint64 LineStartBefore(QFile &file, qint64 before)
{
    for (qint64 window = 64 << 10; before > 0; window *= 2) {
        const qint64 from = std::max<qint64>(0, before - window);
        const QByteArray bytes = ReadBytes(file, from, before - 1);
        const qsizetype end = bytes.lastIndexOf('\n');
        if (end >= 0)
            return from + end + 1;
        if (from == 0)
            return 0;
    }
    return 0;
}

// Maps the complete lines of [from, to) into lines as one block, when that is possible; the
// position after the last complete line, or from when nothing was mapped.
qint64 MapLines(QFile &file, qint64 from, qint64 to, THistoryLines &lines)
{
    const qint64 length = std::min(to - from, kLargestBlock);
    auto mapped = TMappedFile::Map(file.handle(), from, from + length);
    if (!mapped)
        return from;
    const QByteArrayView bytes(mapped->data(), mapped->size());
    const auto *last = static_cast<const char *>(memrchr(bytes.data(), '\n', size_t(bytes.size())));
    if (!last && from + length >= to)
        return from; // a last line still being written
    // Without a line end the line is longer than the largest block, and cut there.
    const qsizetype used = last ? last - bytes.data() + 1 : bytes.size();
    lines.AppendBlock(bytes.first(used), std::move(mapped));
    return from + used;
}

// Reads the complete lines of [from, to) into lines, a block of at most a chunk at a time (a
// line longer than the largest block is cut there); the position after the last complete line.
qint64 ReadLines(QFile &file, qint64 from, qint64 to, THistoryLines &lines)
{
    qint64 chunk = kChunk;
    while (from < to) {
        if (to - from >= kMapFrom) {
            const qint64 after = MapLines(file, from, to, lines);
            if (after != from) {
                from = after;
                continue;
            }
        }
        QByteArray bytes = ReadBytes(file, from, std::min(to, from + chunk));
        if (bytes.isEmpty())
            break;
        const qsizetype end = bytes.lastIndexOf('\n');
        if (end < 0) {
            if (from + bytes.size() >= to || bytes.size() < chunk)
                break; // a last line still being written
            if (chunk < kLargestBlock) {
                chunk *= 2;
                continue;
            }
            bytes.append('\n');
        }
        bytes.truncate(end < 0 ? bytes.size() : end + 1);
        from += end < 0 ? bytes.size() - 1 : bytes.size();
        lines.AppendBlock(std::move(bytes));
        chunk = kChunk;
    }
    return from;
}

} // namespace

namespace {

THistoryFields ParseFields(QByteArrayView line, TDayCache *days)
{
    THistoryFields fields;
    const char *p = line.data();
    const qsizetype n = line.size();
    // A message may hold ";" itself: the agent and kind come first, the times and report last.
    const auto *agentEnd = static_cast<const char *>(std::memchr(p, ';', size_t(n)));
    const auto *last = static_cast<const char *>(memrchr(p, ';', size_t(n)));
    if (!agentEnd || !last)
        return fields;
    const qsizetype a = agentEnd - p, r = last - p;
    // agent ; kind ; message ; start ; stop ; report, the message perhaps empty.
    if (r - kStampsLength + 1 < a + 3 || p[a + 2] != ';' || p[r - kStampsLength + 1] != ';' ||
        p[r - kStampLength - 1] != ';')
        return fields;
    const unsigned kind = unsigned(p[a + 1]) - '0';
    if (kind > 3 || !ReadStamp(p + r - 2 * kStampLength - 1, fields.start, days) ||
        !ReadStamp(p + r - kStampLength, fields.stop, days))
        return fields;
    fields.parsed = true;
    fields.kind = int(kind);
    fields.agentEnd = a;
    fields.msgBegin = a + 3;
    fields.msgEnd = r - kStampsLength + 1;
    fields.reportBegin = r + 1;
    return fields;
}

} // namespace

THistoryFields ParseHistoryFields(QByteArrayView line)
{
    return ParseFields(line, nullptr);
}

THistoryEntry ParseHistoryLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    const THistoryFields fields = ParseHistoryFields(bytes);
    THistoryEntry entry;
    entry.line = line;
    if (!fields.parsed)
        return entry;
    const QByteArrayView text(bytes);
    entry.parsed = true;
    entry.agent = QString::fromUtf8(text.first(fields.agentEnd));
    entry.kind = fields.kind;
    entry.msg = QString::fromUtf8(text.sliced(fields.msgBegin, fields.msgEnd - fields.msgBegin));
    entry.start = fields.start;
    entry.stop = fields.stop;
    entry.report = QString::fromUtf8(text.sliced(fields.reportBegin));
    return entry;
}

QByteArrayView THistoryLines::Text(qsizetype i) const
{
    const THistoryLine &line = m_lines[size_t(i)];
    return QByteArrayView(m_blocks[line.block].data + line.offset, line.length);
}

QByteArrayView THistoryLines::Agent(qsizetype i) const
{
    const THistoryLine &line = m_lines[size_t(i)];
    return line.kind < 0 ? QByteArrayView() : Text(i).first(line.agentEnd);
}

QByteArrayView THistoryLines::Msg(qsizetype i) const
{
    const THistoryLine &line = m_lines[size_t(i)];
    if (line.kind < 0)
        return Text(i);
    return Text(i).sliced(line.agentEnd + 3, line.reportBegin - kStampsLength - line.agentEnd - 3);
}

QByteArrayView THistoryLines::Report(qsizetype i) const
{
    const THistoryLine &line = m_lines[size_t(i)];
    return line.kind < 0 ? QByteArrayView() : Text(i).sliced(line.reportBegin);
}

THistoryEntry THistoryLines::Entry(qsizetype i) const
{
    const THistoryLine &line = m_lines[size_t(i)];
    THistoryEntry entry;
    entry.line = QString::fromUtf8(Text(i));
    if (line.kind < 0)
        return entry;
    entry.parsed = true;
    entry.agent = QString::fromUtf8(Agent(i));
    entry.kind = line.kind;
    entry.msg = QString::fromUtf8(Msg(i));
    entry.start = line.start;
    // The stop time as written, not as the rounded duration gives it back.
    ReadStamp(Text(i).data() + line.reportBegin - kStampLength - 1, entry.stop);
    entry.report = QString::fromUtf8(Report(i));
    return entry;
}

quint32 THistoryLines::AgentNumber(QByteArrayView agent)
{
    // Lines of one agent tend to come together.
    if (!m_agents.isEmpty() && m_agents.last() == agent)
        return quint32(m_agents.size() - 1);
    const QByteArray key = QByteArray::fromRawData(agent.data(), agent.size());
    if (auto found = m_agentNumbers.constFind(key); found != m_agentNumbers.cend())
        return *found;
    const auto number = quint32(m_agents.size());
    m_agents.append(agent.toByteArray());
    m_agentNumbers.insert(m_agents.last(), number);
    return number;
}

void THistoryLines::AppendBlock(QByteArray bytes)
{
    auto keep = std::make_shared<const QByteArray>(std::move(bytes));
    const QByteArrayView view(*keep);
    AppendBlock(view, std::move(keep));
}

void THistoryLines::AppendBlock(QByteArrayView bytes, std::shared_ptr<const void> keep)
{
    const auto block = quint32(m_blocks.size());
    m_blocks.push_back({bytes.data(), std::move(keep)});
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    const unsigned pieces =
        n < kPiecesFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, kMostPieces);
    if (pieces == 1) {
        ParseLines(p, 0, n, block);
        return;
    }
    // Pieces that start at line starts, each parsed with agents numbered of its own; joined in
    // order, the agents are numbered as one pass would have.
    std::vector<qsizetype> starts{0};
    for (unsigned i = 1; i < pieces; ++i) {
        const qsizetype guess = std::max(starts.back(), n / pieces * qsizetype(i));
        const auto *end =
            static_cast<const char *>(std::memchr(p + guess, '\n', size_t(n - guess)));
        starts.push_back(end ? end - p + 1 : n);
    }
    starts.push_back(n);
    std::vector<THistoryLines> parsed(pieces);
    std::vector<std::thread> helpers;
    for (unsigned i = 0; i < pieces; ++i)
        helpers.emplace_back([&, i] { parsed[i].ParseLines(p, starts[i], starts[i + 1], block); });
    for (std::thread &helper : helpers)
        helper.join();
    helpers.clear();
    // Then each piece is copied into its place side by side, its agents numbered as one.
    std::vector<std::vector<quint32>> renumber(pieces);
    std::vector<size_t> at(pieces + 1, m_lines.size());
    for (unsigned i = 0; i < pieces; ++i) {
        const QList<QByteArray> &agents = parsed[i].m_agents;
        for (const QByteArray &agent : agents)
            renumber[i].push_back(AgentNumber(agent));
        at[i + 1] = at[i] + parsed[i].m_lines.size();
    }
    m_lines.resize(at[pieces]); // not written yet: each piece writes its own part
    for (unsigned i = 0; i < pieces; ++i) {
        helpers.emplace_back([&, i] {
            THistoryLine *to = m_lines.data() + at[i];
            for (const THistoryLine &from : parsed[i].m_lines) {
                *to = from;
                if (from.kind >= 0)
                    to->agent = renumber[i][from.agent];
                ++to;
            }
            parsed[i].m_lines = {};
        });
    }
    for (std::thread &helper : helpers)
        helper.join();
}

void THistoryLines::ParseLines(const char *p, qsizetype from, qsizetype until, quint32 block)
{
    // Lines are rarely shorter than 64 bytes; a reading of a line or two leaves room for more.
    const size_t needed = m_lines.size() + size_t((until - from) / 64);
    if (needed > m_lines.capacity())
        m_lines.reserve(std::max(needed, m_lines.capacity() * 2));
    TDayCache days;
    // The agents met last, tried before the table: a history has few agents, in turns.
    constexpr int kRecent = 8;
    QByteArrayView recentText[kRecent];
    quint32 recentNumber[kRecent] = {};
    int recentNext = 0;
    while (from < until) {
        const auto *end =
            static_cast<const char *>(std::memchr(p + from, '\n', size_t(until - from)));
        const qsizetype to = end ? end - p : until;
        qsizetype stop = to;
        if (stop > from && p[stop - 1] == '\r')
            --stop;
        if (stop > from) {
            const QByteArrayView text(p + from, stop - from);
            const THistoryFields fields = ParseFields(text, &days);
            THistoryLine line{};
            line.kind = -1;
            line.block = block;
            line.offset = quint32(from);
            line.length = quint32(stop - from);
            if (fields.parsed) {
                const QByteArrayView agent = text.first(fields.agentEnd);
                int known = 0;
                while (known < kRecent &&
                       (recentText[known].data() == nullptr || recentText[known] != agent))
                    ++known;
                if (known == kRecent) {
                    known = recentNext;
                    recentNext = (recentNext + 1) % kRecent;
                    recentText[known] = agent;
                    recentNumber[known] = AgentNumber(agent);
                }
                line.agent = recentNumber[known];
                line.kind = qint8(fields.kind);
                line.agentEnd = quint32(fields.agentEnd);
                line.reportBegin = quint32(fields.reportBegin);
                line.start = fields.start;
                line.seconds =
                    qint32(std::lround(std::max(0.0, (fields.stop - fields.start) * 86400.0)));
            }
            m_lines.push_back(line);
        }
        from = to + 1;
    }
}

void THistoryLines::Prepend(THistoryLines &&older)
{
    if (older.empty() && older.m_blocks.empty())
        return;
    // Their agents keep their numbers; these lines' agents are numbered again after them.
    std::vector<quint32> renumber(size_t(m_agents.size()));
    for (qsizetype i = 0; i < m_agents.size(); ++i)
        renumber[size_t(i)] = older.AgentNumber(m_agents[i]);
    const auto blocks = quint32(older.m_blocks.size());
    for (THistoryLine &line : m_lines) {
        line.block += blocks;
        if (line.kind >= 0)
            line.agent = renumber[line.agent];
    }
    older.m_blocks.insert(older.m_blocks.end(), std::make_move_iterator(m_blocks.begin()),
                          std::make_move_iterator(m_blocks.end()));
    older.m_lines.insert(older.m_lines.end(), m_lines.begin(), m_lines.end());
    *this = std::move(older);
}

void THistoryLines::clear()
{
    m_blocks.clear();
    m_lines.clear();
    m_agents.clear();
    m_agentNumbers.clear();
}

THistoryReader::THistoryReader(const QStringList &fileNames)
{
    for (const QString &name : fileNames)
        m_sources.push_back({name, 0});
}

void THistoryReader::Restart()
{
    for (TSource &source : m_sources)
        source.offset = 0;
}

bool THistoryReader::ReadInto(THistoryLines &lines)
{
    for (const TSource &source : m_sources) {
        // A file that is gone counts as empty.
        if (QFile(source.fileName).size() < source.offset)
            return false;
    }
    for (TSource &source : m_sources) {
        QFile file(source.fileName);
        if (OpenHistory(file))
            source.offset = ReadLines(file, source.offset, file.size(), lines);
    }
    return true;
}

THistoryHead THistoryReader::ReadTail(THistoryLines &lines, qint64 tailBytes)
{
    // From the newest file back until the tail holds tailBytes (a newly begun History.dat may
    // hold a line or none): whole lines only, the tail of a file starting at a line start.
    struct TTail
    {
        TSource *source;
        qint64 from;
    };
    std::vector<TTail> tails;
    THistoryHead head;
    qint64 wanted = std::max<qint64>(tailBytes, 1);
    for (auto source = m_sources.rbegin(); source != m_sources.rend(); ++source) {
        QFile file(source->fileName);
        if (!OpenHistory(file)) {
            source->offset = 0;
            continue;
        }
        const qint64 size = file.size();
        source->offset = size;
        if (wanted <= 0) {
            if (size > 0)
                head.prepend({source->fileName, 0, size});
            continue;
        }
        const qint64 end = LineStartBefore(file, size + 1);
        const qint64 from = end <= wanted ? 0 : LineStartBefore(file, end - wanted + 1);
        wanted -= end - from;
        tails.push_back({&*source, from});
        if (from > 0) {
            head.prepend({source->fileName, 0, from});
            wanted = 0;
        }
    }
    for (auto tail = tails.rbegin(); tail != tails.rend(); ++tail) {
        QFile file(tail->source->fileName);
        if (OpenHistory(file))
            tail->source->offset = ReadLines(file, tail->from, file.size(), lines);
    }
    return head;
}

void THistoryReader::ReadHead(const THistoryHead &head, THistoryLines &lines)
{
    for (const THistoryRange &range : head) {
        QFile file(range.fileName);
        if (OpenHistory(file))
            ReadLines(file, range.from, range.to, lines);
    }
}

QList<THistoryEntry> THistoryReader::ReadNew(bool *restarted)
{
    if (restarted)
        *restarted = false;
    THistoryLines lines;
    if (!ReadInto(lines)) {
        if (restarted)
            *restarted = true;
        Restart();
        ReadInto(lines);
    }
    QList<THistoryEntry> entries;
    entries.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        entries.append(lines.Entry(i));
    return entries;
}
