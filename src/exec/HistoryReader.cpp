#include "exec/HistoryReader.h"

#include "platform/Exceptions.h"
#include "settings/Helpers.h"

#include <QFile>

namespace {

bool ReadStamp(const QString &text, TDateTime &value)
{
    if (text.size() != 19)
        return false;
    try {
        value = StampToDateTime(text);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

THistoryEntry ParseHistoryLine(const QString &line)
{
    THistoryEntry entry;
    entry.line = line;
    // A message may hold ";" itself: the agent and kind come first, the times and report last.
    const QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() < 6)
        return entry;
    const QString kind = fields[1];
    const qsizetype n = fields.size();
    if (kind.size() != 1 || kind[0] < u'0' || kind[0] > u'3' ||
        !ReadStamp(fields[n - 3], entry.start) || !ReadStamp(fields[n - 2], entry.stop))
        return entry;
    entry.parsed = true;
    entry.agent = fields[0];
    entry.kind = kind[0].unicode() - u'0';
    entry.msg = fields.mid(2, n - 5).join(QLatin1Char(';'));
    entry.report = fields[n - 1];
    return entry;
}

QList<THistoryEntry> THistoryReader::ReadNew(bool *restarted)
{
    if (restarted)
        *restarted = false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (m_offset > 0 && restarted)
            *restarted = true;
        m_offset = 0;
        m_partial.clear();
        return {};
    }
    if (file.size() < m_offset) {
        m_offset = 0;
        m_partial.clear();
        if (restarted)
            *restarted = true;
    }
    file.seek(m_offset);
    QByteArray bytes = m_partial + file.readAll();
    m_offset += bytes.size() - m_partial.size();
    const qsizetype end = bytes.lastIndexOf('\n');
    m_partial = bytes.mid(end + 1);
    bytes.truncate(end + 1);

    QList<THistoryEntry> entries;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype to = bytes.indexOf('\n', from);
        qsizetype stop = to;
        if (stop > from && bytes[stop - 1] == '\r')
            --stop;
        if (stop > from)
            entries.append(
                ParseHistoryLine(QString::fromUtf8(bytes.constData() + from, stop - from)));
        from = to + 1;
    }
    return entries;
}
