/*
 * Serves the history as a table through m_rows, a list of line numbers into m_lines, where 0 is
 * the oldest line. Filtering and sorting change m_rows and leave the lines alone. Rebuild() picks
 * the lines that match and SortRows() orders them, handing a long list to a thread through
 * SortAside(). That thread shares m_lines, so changes go through Writable(), which copies the
 * lines while they are shared. Steps that make a running sort out of date raise m_version, and its
 * result is then dropped or sorted again.
 */
#include "extras/HistoryModel.h"

#include <QThread>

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
// From so many rows on a sort goes aside: sorting a million by their messages takes most of a
// second.
constexpr qsizetype kSortAsideFrom = 50000;

// Folds ASCII letters only: 'Q' becomes 'q', while the bytes of a multibyte UTF-8 character stay
// as they are.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Must fold as TLowerEqual does: the searcher looks characters up by hash, and two that count as
// equal need the same one.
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

// Whether line a comes before line b sorted by column; equal keys keep the newest first,
// whichever the order.
bool LineBefore(const THistoryLines &lines, int column, Qt::SortOrder sortOrder, quint32 a,
                quint32 b)
{
    int order = 0;
    const THistoryLine &x = lines[a];
    const THistoryLine &y = lines[b];
    switch (column) {
    case THistoryModel::TimeColumn:
        // Lines that did not parse have no start and count as smaller than those that did: with x
        // unparsed and y parsed this is 0 - 1 = -1. Two unparsed lines tie.
        order = x.kind < 0 || y.kind < 0 ? (y.kind < 0) - (x.kind < 0)
                                         : (x.start > y.start) - (x.start < y.start);
        break;
    case THistoryModel::AgentColumn:
        order = CompareNoCase(lines.Agent(a), lines.Agent(b));
        break;
    case THistoryModel::KindColumn:
        // An unparsed line has a negative kind and so comes before Information in ascending order.
        order = x.kind - y.kind;
        break;
    case THistoryModel::MsgColumn:
        order = CompareNoCase(lines.Msg(a), lines.Msg(b));
        break;
    case THistoryModel::DurationColumn:
        order = x.seconds < y.seconds ? -1 : x.seconds > y.seconds;
        break;
    case THistoryModel::ReportColumn:
        order = CompareNoCase(lines.Report(a), lines.Report(b));
        break;
    default:
        break;
    }
    if (order != 0)
        return sortOrder == Qt::AscendingOrder ? order < 0 : order > 0;
    return a > b;
}

// Sorts rows (line numbers) by column; -1 is the order of the file, newest first.
void SortLines(const THistoryLines &lines, std::vector<quint32> &rows, int column,
               Qt::SortOrder order)
{
    if (column < 0) {
        std::sort(rows.begin(), rows.end(), std::greater<quint32>());
        return;
    }
    if (column == THistoryModel::AgentColumn) {
        // Few agents: their names are compared once, then only their ranks.
        const QList<QByteArray> &agents = lines.Agents();
        // byName lists agent numbers in the order of their names, and rank is its inverse. For the
        // agents zeta (0) and Alpha (1), byName is {1, 0}, so rank[1] = 0 and rank[0] = 1.
        std::vector<quint32> byName(size_t(agents.size()));
        for (size_t i = 0; i < byName.size(); ++i)
            byName[i] = quint32(i);
        std::sort(byName.begin(), byName.end(), [&agents](quint32 a, quint32 b) {
            return CompareNoCase(agents[a], agents[b]) < 0;
        });
        std::vector<qint64> rank(byName.size());
        for (size_t i = 0; i < byName.size(); ++i)
            rank[byName[i]] = qint64(i);
        const bool ascending = order == Qt::AscendingOrder;
        std::sort(rows.begin(), rows.end(), [&](quint32 a, quint32 b) {
            const THistoryLine &x = lines[a];
            const THistoryLine &y = lines[b];
            // The agent number of an unparsed line is not used as an index; -1 puts the line
            // before all ranks.
            const qint64 ra = x.kind < 0 ? -1 : rank[x.agent];
            const qint64 rb = y.kind < 0 ? -1 : rank[y.agent];
            if (ra != rb)
                return ascending ? ra < rb : ra > rb;
            return a > b;
        });
        return;
    }
    std::sort(rows.begin(), rows.end(), [&lines, column, order](quint32 a, quint32 b) {
        return LineBefore(lines, column, order, a, b);
    });
}

} // namespace

// Gives an empty text for a number outside 0 to 3, such as the negative kind of an unparsed line.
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
    , m_lines(std::make_shared<THistoryLines>())
{
}

// The sorter holds its own reference to the lines and its own rows, but a running QThread must not
// be deleted, so its end is awaited.
THistoryModel::~THistoryModel()
{
    if (m_sorter) {
        m_sorter->wait();
        delete m_sorter;
    }
}

// The lines for changing. While a sort aside shares them, the model moves on to a copy and the
// thread keeps reading the old ones; without a sort nothing is copied.
THistoryLines &THistoryModel::Writable()
{
    if (m_lines.use_count() > 1)
        m_lines = std::make_shared<THistoryLines>(*m_lines);
    return *m_lines;
}

// The icons are indexed by kind, with the one for unparsed lines at kUnparsedIcon.
void THistoryModel::SetIcons(const QList<QIcon> &icons)
{
    m_icons = icons;
    // An empty model has no last row to name in dataChanged.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void THistoryModel::SetLines(THistoryLines lines)
{
    beginResetModel();
    m_lines = std::make_shared<THistoryLines>(std::move(lines));
    // An agent's number can differ in the new lines, and Rebuild() matches by number.
    ResolveAgent();
    Rebuild();
    endResetModel();
}

// Appends lines at the newest end. The old lines keep their numbers, so m_rows stays valid and
// only the lines from the old size on are matched.
void THistoryModel::AddNewer(THistoryLines lines)
{
    const qsizetype from = m_lines->size();
    // Only the new lines are numbered again, however many were read before.
    lines.Prepend(std::move(Writable()));
    *m_lines = std::move(lines);
    ResolveAgent();
    std::vector<quint32> fresh;
    // Goes from the newest down, the order in which they are shown: with three old lines and two
    // new ones, fresh is {4, 3}.
    for (qsizetype i = m_lines->size() - 1; i >= from; --i) {
        if (Matches(i))
            fresh.push_back(quint32(i));
    }
    // Leaves m_version alone: the rows did not change, so a sort under way still fits.
    if (fresh.empty())
        return;
    ++m_version;
    if (m_sortColumn < 0 || !m_sorted) {
        // Newest first: all of them at the top (a sort aside sorts them in when it ends).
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
    // Each line is a row insertion of its own, so the view keeps its selection and place. Before()
    // must order lines as m_rows is ordered, or the binary search would miss the spot.
    for (const quint32 line : fresh) {
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), line,
                                         [this](quint32 a, quint32 b) { return Before(a, b); });
        const int row = int(at - m_rows.begin());
        beginInsertRows({}, row, row);
        m_rows.insert(at, line);
        endInsertRows();
    }
}

// Puts lines in front of those held, which raises the number of each line already shown. With two
// older lines, rows {1, 0} become {3, 2}, and {1, 0} is then added below them.
void THistoryModel::AddOlder(THistoryLines lines)
{
    const auto older = quint32(lines.size());
    if (older == 0)
        return;
    Writable().Prepend(std::move(lines));
    // A sort aside that is still running works with the old numbers, so its result must not be
    // taken.
    ++m_version;
    ResolveAgent();
    // The lines shown keep their rows; only their numbers move up.
    for (quint32 &line : m_rows)
        line += older;
    if (m_sortColumn >= 0) {
        // In a sorted list older lines can belong anywhere, so the rows are built and sorted
        // afresh.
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

// An empty agent, a negative kind and an empty text each let all lines through. Setting the same
// filter again does nothing, which spares a reset and the loss of the selection.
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
    // Lower() knows ASCII only, so a text with another character leaves m_search empty, and
    // Matches() then compares as Unicode.
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii && !text.isEmpty()) {
        // Plain ASCII: compared byte by byte, the line never made a string.
        m_needle = text.toLatin1();
        // The searcher keeps pointers into m_needle, so the two have to be replaced together.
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

// Turns the agent's name into its number in the present lines, to be done again whenever these
// change. -1 means no filter; -2, for a name not found, equals no line's number, so nothing
// matches.
void THistoryModel::ResolveAgent()
{
    if (m_agentText.isEmpty()) {
        m_agent = -1;
        return;
    }
    m_agent = m_lines->Agents().indexOf(m_agentText.toUtf8());
    if (m_agent < 0)
        m_agent = -2;
}

bool THistoryModel::Matches(qsizetype i) const
{
    const THistoryLine &line = (*m_lines)[i];
    // An unparsed line belongs to no agent, so a filter by agent hides it.
    if (m_agent != -1 && (line.kind < 0 || qint64(line.agent) != m_agent))
        return false;
    if (m_kind >= 0 && line.kind != m_kind)
        return false;
    if (m_text.isEmpty())
        return true;
    // The text is looked for in the whole line and not just in the message.
    const QByteArrayView text = m_lines->Text(i);
    if (m_search)
        return m_search(text);
    return QString::fromUtf8(text).contains(m_text, Qt::CaseInsensitive);
}

bool THistoryModel::Before(quint32 a, quint32 b) const
{
    return LineBefore(*m_lines, m_sortColumn, m_sortOrder, a, b);
}

// Fills m_rows from scratch and sorts it. Callers wrap it in beginResetModel() and
// endResetModel(), as it tells the views nothing about the rows.
void THistoryModel::Rebuild()
{
    ++m_version;
    m_rows.clear();
    const qsizetype n = m_lines->size();
    // Without a filter the numbers are simply counted down: three lines give {2, 1, 0}.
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
    SortRows();
}

void THistoryModel::SortRows()
{
    const bool wasSorted = m_sorted;
    if (m_sortColumn < 0 || qsizetype(m_rows.size()) < kSortAsideFrom) {
        if (m_sortColumn >= 0)
            SortLines(*m_lines, m_rows, m_sortColumn, m_sortOrder);
        // Also ends the wait for a sort still running aside: its handler sees m_sorted and drops
        // the result.
        m_sorted = true;
    } else {
        // Shown in the order of the file until the sort ends.
        m_sorted = false;
        SortAside();
    }
    if (m_sorted != wasSorted)
        emit SortingChanged(!m_sorted);
}

// Sorts a copy of the rows in a thread, one sort at a time. The version noted at the start tells
// at the end whether rows, lines and order are still those that were sorted.
void THistoryModel::SortAside()
{
    if (m_sorter)
        return; // once it ends, the rows as they are then are sorted again
    auto rows = std::make_shared<std::vector<quint32>>(m_rows);
    const quint64 version = m_version;
    // The lines stay as they are for the sort: a change meanwhile is made to a copy.
    m_sorter = QThread::create([lines = std::shared_ptr<const THistoryLines>(m_lines), rows,
                                column = m_sortColumn,
                                order = m_sortOrder] { SortLines(*lines, *rows, column, order); });
    connect(m_sorter, &QThread::finished, this, [this, rows, version] {
        // Cleared first, since SortAside() below returns at once while m_sorter is set.
        delete std::exchange(m_sorter, nullptr);
        if (m_sorted)
            return; // another order came meanwhile, at once
        // The rows or the order changed meanwhile: the result is thrown away and the present rows
        // are sorted with the present column.
        if (version != m_version) {
            SortAside();
            return;
        }
        m_sorted = true;
        Rearrange(std::move(*rows));
        emit SortingChanged(false);
    });
    m_sorter->start();
}

// Puts the same lines in another order, without a reset. The rows passed must hold just the lines
// of m_rows; callers sort a copy of it.
void THistoryModel::Rearrange(std::vector<quint32> rows)
{
    ++m_version;
    // Selection models save their state as persistent indexes on this signal, so the list of these
    // is taken after it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows keep their selection and current row as they move.
    const QModelIndexList before = persistentIndexList();
    std::vector<quint32> lines;
    lines.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        lines.push_back(m_rows[size_t(index.row())]);
    m_rows = std::move(rows);
    if (!before.isEmpty()) {
        std::vector<int> rowOf;
        rowOf.assign(size_t(m_lines->size()), -1);
        for (size_t row = 0; row < m_rows.size(); ++row)
            rowOf[m_rows[row]] = int(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int row = rowOf[lines[size_t(i)]];
            after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Called by the view when a header is clicked; column -1, which stands for the order of the file,
// comes when the mark is cleared.
void THistoryModel::sort(int column, Qt::SortOrder order)
{
    if (column >= kColumns)
        column = -1;
    // Without a column the direction has no meaning, so it is not compared.
    if (column == m_sortColumn && (column < 0 || order == m_sortOrder))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    ++m_version;
    if (column >= 0 && qsizetype(m_rows.size()) >= kSortAsideFrom) {
        // Announced once only: a second click during a long sort finds m_sorted already false. The
        // rows stay as they are shown until the thread ends.
        if (m_sorted) {
            m_sorted = false;
            emit SortingChanged(true);
        }
        SortAside();
        return;
    }
    std::vector<quint32> rows = m_rows;
    // With no line filtered out, the order of the file can be counted down and needs no sort,
    // however long the list.
    if (column < 0 && rows.size() == size_t(m_lines->size())) {
        for (size_t i = 0; i < rows.size(); ++i) // all of them, newest first
            rows[i] = quint32(rows.size() - 1 - i);
    } else {
        SortLines(*m_lines, rows, column, order);
    }
    Rearrange(std::move(rows));
    // A sort aside was still awaited for an earlier order; with m_sorted set, its result will be
    // dropped.
    if (!m_sorted) {
        m_sorted = true;
        emit SortingChanged(false);
    }
}

// Answers -1 for a row out of range, an invalid index's -1 included; EntryAt() and data() then
// give back something empty.
qsizetype THistoryModel::LineAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? qsizetype(m_rows[size_t(row)]) : -1;
}

THistoryEntry THistoryModel::EntryAt(int row) const
{
    const qsizetype line = LineAt(row);
    return line < 0 ? THistoryEntry() : m_lines->Entry(line);
}

// A table has no rows below a cell, so a valid parent has none.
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
    const THistoryLines &lines = *m_lines;
    const THistoryLine &line = lines[i];
    if (role == Qt::DecorationRole && index.column() == TimeColumn) {
        // Kinds 0 to 3 are also the places of their icons; before SetIcons() the list is empty and
        // no picture is shown.
        const int icon = line.kind < 0 ? kUnparsedIcon : line.kind;
        return icon < m_icons.size() ? QVariant(m_icons[icon]) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (line.kind < 0) // as it stands: the whole line in the message column
        return index.column() == MsgColumn ? QString::fromUtf8(lines.Text(i)) : QString();
    switch (index.column()) {
    case TimeColumn:
        return m_dates.Text(line.start);
    case AgentColumn:
        return QString::fromUtf8(lines.Agent(i));
    case KindColumn:
        return KindText(line.kind);
    case MsgColumn:
        return QString::fromUtf8(lines.Msg(i));
    case DurationColumn:
        return DurationText(line.seconds);
    case ReportColumn:
        return QString::fromUtf8(lines.Report(i));
    default:
        return {};
    }
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other sections, roles and the vertical header are left to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumns)
        return tr(kHeaders[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
