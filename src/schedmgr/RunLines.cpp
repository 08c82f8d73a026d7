#include "schedmgr/RunLines.h"

#include "exec/TVHistory.h"

namespace {
constexpr double kStampSlack = 2.0 / 86400; // two seconds, in days
}

TRunLines::TRunLines() = default;
TRunLines::~TRunLines() = default;

QList<THistoryEntry> TRunLines::NewLines()
{
    QString file;
    try {
        file = TTVHistory::FileName();
    } catch (const std::exception &) {
        return {}; // no settings store to say where the history is
    }
    if (file != m_fileName || !m_reader) {
        m_fileName = file;
        m_reader = std::make_unique<THistoryReader>(file);
        // What was there before is nobody's run: the reader goes to the end without reading it.
        THistoryLines before;
        m_reader->ReadTail(before, 1);
    }
    QList<THistoryEntry> lines;
    for (THistoryEntry &line : m_reader->ReadNew()) {
        if (line.parsed && !m_own.contains(line.agent + QLatin1Char('\n') + line.msg))
            lines.append(std::move(line));
    }
    return lines;
}

void TRunLines::RunStarted()
{
    if (m_running++ == 0)
        NewLines(); // skip what came before
    else
        m_pending += NewLines();
}

void TRunLines::CatchUp()
{
    if (m_running > 0)
        m_pending += NewLines();
    else
        NewLines();
}

QList<THistoryEntry> TRunLines::RunEnded(double since)
{
    m_pending += NewLines();
    QList<THistoryEntry> lines;
    for (const THistoryEntry &line : std::as_const(m_pending)) {
        if (line.stop >= since - kStampSlack)
            lines.append(line);
    }
    if (--m_running <= 0) {
        m_running = 0;
        m_pending.clear();
        m_own.clear();
    }
    return lines;
}

void TRunLines::Own(const QString &agent, const QString &msg)
{
    m_own.insert(agent + QLatin1Char('\n') + msg);
}
