#include "extras/HistoryModel.h"

#include <algorithm>
#include <functional>

namespace {

// Translated when shown.
const char *const kHeaders[THistoryModel::kColumns] = {
    QT_TRANSLATE_NOOP("THistoryModel", "Time"),     QT_TRANSLATE_NOOP("THistoryModel", "Agent"),
    QT_TRANSLATE_NOOP("THistoryModel", "Kind"),     QT_TRANSLATE_NOOP("THistoryModel", "Message"),
    QT_TRANSLATE_NOOP("THistoryModel", "Duration"), QT_TRANSLATE_NOOP("THistoryModel", "Report")};
// The picture of a line that does not parse.
constexpr int kUnparsedIcon = 4;
// More new lines than this in a sorted list are sorted in with the rest, not one by one.
constexpr qsizetype kInsertOneByOne = 256;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

struct TLowerHash
{
    size_t operator()(char c) const { return std::hash<char>()(Lower(c)); }
};
struct TLowerEqual
{
    bool operator()(char a, char b) const { return Lower(a) == Lower(b); }
};

int CompareNoCase(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

QString THistoryModel::KindText(int kind)
{
    static const char *const kinds[] = {QT_TRANSLATE_NOOP("THistoryModel", "Information"),
                                        QT_TRANSLATE_NOOP("THistoryModel", "Warning"),
                                        QT_TRANSLATE_NOOP("THistoryModel", "Error"),
                                        QT_TRANSLATE_NOOP("THistoryModel", "Question")};
    return kind >= 0 && kind < 4 ? tr(kinds[kind]) : QString();
}

THistoryModel::THistoryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void THistoryModel::SetIcons(const QList<QIcon> &icons)
{
    m_icons = icons;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void THistoryModel::SetLines(THistoryLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    ResolveAgent();
    Rebuild();
    endResetModel();
}

void THistoryModel::AddNewer(THistoryLines lines)
{
    const qsizetype from = m_lines.size();
    // Only the new lines are numbered again, however many were read before.
    lines.Prepend(std::move(m_lines));
    m_lines = std::move(lines);
    ResolveAgent();
    std::vector<quint32> fresh;
    for (qsizetype i = m_lines.size() - 1; i >= from; --i) {
        if (Matches(i))
            fresh.push_back(quint32(i));
    }
    if (fresh.empty())
        return;
    if (m_sortColumn < 0) {
        // Newest first: all of them at the top.
        beginInsertRows({}, 0, int(fresh.size()) - 1);
        m_rows.insert(m_rows.begin(), fresh.begin(), fresh.end());
        endInsertRows();
        return;
    }
    if (qsizetype(fresh.size()) > kInsertOneByOne) {
        beginResetModel();
        Rebuild();
        endResetModel();
        return;
    }
    for (const quint32 line : fresh) {
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), line,
                                         [this](quint32 a, quint32 b) { return Before(a, b); });
        const int row = int(at - m_rows.begin());
        beginInsertRows({}, row, row);
        m_rows.insert(at, line);
        endInsertRows();
    }
}

void THistoryModel::AddOlder(THistoryLines lines)
{
    const auto older = quint32(lines.size());
    if (older == 0)
        return;
    m_lines.Prepend(std::move(lines));
    ResolveAgent();
    // The lines shown keep their rows; only their numbers move up.
    for (quint32 &line : m_rows)
        line += older;
    if (m_sortColumn >= 0) {
        beginResetModel();
        Rebuild();
        endResetModel();
        return;
    }
    // Oldest last: all of them at the bottom.
    std::vector<quint32> fresh;
    for (qsizetype i = older - 1; i >= 0; --i) {
        if (Matches(i))
            fresh.push_back(quint32(i));
    }
    if (fresh.empty())
        return;
    beginInsertRows({}, rowCount(), rowCount() + int(fresh.size()) - 1);
    m_rows.insert(m_rows.end(), fresh.begin(), fresh.end());
    endInsertRows();
}

void THistoryModel::SetFilter(const QString &agent, int kind, const QString &text)
{
    if (agent == m_agentText && kind == m_kind && text == m_text)
        return;
    m_agentText = agent;
    m_kind = kind;
    m_text = text;
    m_needle.clear();
    m_search = nullptr;
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii && !text.isEmpty()) {
        // Plain ASCII: compared byte by byte, the line never made a string.
        m_needle = text.toLatin1();
        m_search = [searcher =
                        std::boyer_moore_horspool_searcher<const char *, TLowerHash, TLowerEqual>(
                            m_needle.cbegin(), m_needle.cend())](QByteArrayView line) {
            return std::search(line.begin(), line.end(), searcher) != line.end();
        };
    }
    beginResetModel();
    ResolveAgent();
    Rebuild();
    endResetModel();
}

void THistoryModel::ResolveAgent()
{
    if (m_agentText.isEmpty()) {
        m_agent = -1;
        return;
    }
    m_agent = m_lines.Agents().indexOf(m_agentText.toUtf8());
    if (m_agent < 0)
        m_agent = -2;
}

bool THistoryModel::Matches(qsizetype i) const
{
    const THistoryLine &line = m_lines[i];
    if (m_agent != -1 && (line.kind < 0 || qint64(line.agent) != m_agent))
        return false;
    if (m_kind >= 0 && line.kind != m_kind)
        return false;
    if (m_text.isEmpty())
        return true;
    const QByteArrayView text = m_lines.Text(i);
    if (m_search)
        return m_search(text);
    return QString::fromUtf8(text).contains(m_text, Qt::CaseInsensitive);
}

bool THistoryModel::Before(quint32 a, quint32 b) const
{
    // Equal keys keep the newest first, whichever the order.
    int order = 0;
    const THistoryLine &x = m_lines[a];
    const THistoryLine &y = m_lines[b];
    switch (m_sortColumn) {
    case TimeColumn:
        order = x.kind < 0 || y.kind < 0 ? (y.kind < 0) - (x.kind < 0)
                                         : (x.start > y.start) - (x.start < y.start);
        break;
    case AgentColumn:
        order = CompareNoCase(m_lines.Agent(a), m_lines.Agent(b));
        break;
    case KindColumn:
        order = x.kind - y.kind;
        break;
    case MsgColumn:
        order = CompareNoCase(m_lines.Msg(a), m_lines.Msg(b));
        break;
    case DurationColumn:
        order = x.seconds < y.seconds ? -1 : x.seconds > y.seconds;
        break;
    case ReportColumn:
        order = CompareNoCase(m_lines.Report(a), m_lines.Report(b));
        break;
    default:
        break;
    }
    if (order != 0)
        return m_sortOrder == Qt::AscendingOrder ? order < 0 : order > 0;
    return a > b;
}

void THistoryModel::Rebuild()
{
    m_rows.clear();
    const qsizetype n = m_lines.size();
    if (m_agent == -1 && m_kind < 0 && m_text.isEmpty()) {
        m_rows.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i)
            m_rows[size_t(i)] = quint32(n - 1 - i);
    } else {
        for (qsizetype i = n - 1; i >= 0; --i) {
            if (Matches(i))
                m_rows.push_back(quint32(i));
        }
    }
    if (m_sortColumn < 0)
        return;
    if (m_sortColumn == AgentColumn) {
        // Few agents: their names are compared once, then only their ranks.
        const QList<QByteArray> &agents = m_lines.Agents();
        std::vector<quint32> byName(size_t(agents.size()));
        for (size_t i = 0; i < byName.size(); ++i)
            byName[i] = quint32(i);
        std::sort(byName.begin(), byName.end(), [&agents](quint32 a, quint32 b) {
            return CompareNoCase(agents[a], agents[b]) < 0;
        });
        std::vector<qint64> rank(byName.size());
        for (size_t i = 0; i < byName.size(); ++i)
            rank[byName[i]] = qint64(i);
        const bool ascending = m_sortOrder == Qt::AscendingOrder;
        std::sort(m_rows.begin(), m_rows.end(), [&](quint32 a, quint32 b) {
            const THistoryLine &x = m_lines[a];
            const THistoryLine &y = m_lines[b];
            const qint64 ra = x.kind < 0 ? -1 : rank[x.agent];
            const qint64 rb = y.kind < 0 ? -1 : rank[y.agent];
            if (ra != rb)
                return ascending ? ra < rb : ra > rb;
            return a > b;
        });
        return;
    }
    std::sort(m_rows.begin(), m_rows.end(), [this](quint32 a, quint32 b) { return Before(a, b); });
}

void THistoryModel::sort(int column, Qt::SortOrder order)
{
    if (column >= kColumns)
        column = -1;
    if (column == m_sortColumn && (column < 0 || order == m_sortOrder))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows keep their selection and current row as they move.
    const QModelIndexList before = persistentIndexList();
    std::vector<quint32> lines;
    lines.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        lines.push_back(m_rows[size_t(index.row())]);
    m_sortColumn = column;
    m_sortOrder = order;
    Rebuild();
    if (!before.isEmpty()) {
        std::vector<int> rowOf;
        rowOf.assign(size_t(m_lines.size()), -1);
        for (size_t row = 0; row < m_rows.size(); ++row)
            rowOf[m_rows[row]] = int(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(index(rowOf[lines[size_t(i)]], before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

qsizetype THistoryModel::LineAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? qsizetype(m_rows[size_t(row)]) : -1;
}

THistoryEntry THistoryModel::EntryAt(int row) const
{
    const qsizetype line = LineAt(row);
    return line < 0 ? THistoryEntry() : m_lines.Entry(line);
}

int THistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int THistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant THistoryModel::data(const QModelIndex &index, int role) const
{
    const qsizetype i = LineAt(index.row());
    if (i < 0)
        return {};
    const THistoryLine &line = m_lines[i];
    if (role == Qt::DecorationRole && index.column() == TimeColumn) {
        const int icon = line.kind < 0 ? kUnparsedIcon : line.kind;
        return icon < m_icons.size() ? QVariant(m_icons[icon]) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (line.kind < 0) // as it stands: the whole line in the message column
        return index.column() == MsgColumn ? QString::fromUtf8(m_lines.Text(i)) : QString();
    switch (index.column()) {
    case TimeColumn:
        return m_dates.Text(line.start);
    case AgentColumn:
        return QString::fromUtf8(m_lines.Agent(i));
    case KindColumn:
        return KindText(line.kind);
    case MsgColumn:
        return QString::fromUtf8(m_lines.Msg(i));
    case DurationColumn:
        return DurationText(line.seconds);
    case ReportColumn:
        return QString::fromUtf8(m_lines.Report(i));
    default:
        return {};
    }
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumns)
        return tr(kHeaders[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
