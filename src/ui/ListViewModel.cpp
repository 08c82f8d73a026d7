/*
 * Presents the owner's items to the Qt views as a flat table without storing anything itself. Each
 * read looks the item up by row in the owner, and an edited caption is handed to the owner's
 * commitEdit. Since the data lives elsewhere, views learn of changes only through the
 * notifications sent here.
 */
#include "ui/ImageList.h"
#include "ui/ListViewParts.h"

namespace listview_detail {

ItemModel::ItemModel(TListView *owner)
    : QAbstractTableModel(owner)
    , m_owner(owner)
{
}

int ItemModel::rowCount(const QModelIndex &parent) const
{
    // Items have no children, which the tree view finds out by asking with a valid parent.
    return parent.isValid() ? 0 : m_owner->count();
}

int ItemModel::columnCount(const QModelIndex &parent) const
{
    // One column remains even when none are defined, so the captions can still be shown.
    return parent.isValid() ? 0 : std::max(1, m_owner->columnCount());
}

QVariant ItemModel::data(const QModelIndex &index, int role) const
{
    const TListItem *item = m_owner->item(index.row());
    if (!item)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Sub-items start at the second column: column 1 shows sub-item 0, and a missing one gives
        // an empty text.
        return column == 0 ? item->caption() : item->subItem(column - 1);
    case Qt::ToolTipRole:
        return column == 0 ? QVariant(item->caption()) : QVariant();
    case Qt::DecorationRole:
        if (column == 0) {
            if (TImageList *images = m_owner->currentImages())
                return images->Icon(item->imageIndex());
        }
        return {};
    case Qt::TextAlignmentRole:
        return static_cast<int>(m_owner->columnAlignment(column) | Qt::AlignVCenter);
    case CutRole:
        return item->cut();
    default:
        return {};
    }
}

QVariant ItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_owner->columnCaption(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(m_owner->columnAlignment(section) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ItemModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the empty space of a view, which must accept drops too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != 0 || !m_owner->item(index.row()))
        return false;
    // commitEdit reports no result, so true means only that the text was handed over, not that the
    // caption took it.
    m_owner->commitEdit(index, value.toString());
    return true;
}

void ItemModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ItemModel::allChanged()
{
    // An empty model has no valid corner indexes to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ItemModel::reorder(const std::function<void()> &sort)
{
    emit layoutAboutToBeChanged();
    // Taken after layoutAboutToBeChanged, because views may create persistent indexes in answer to
    // it.
    const QModelIndexList before = persistentIndexList();
    std::vector<const TListItem *> itemsBefore;
    // Rows lose their meaning once sorted, so each index is tied to its item: if the item of row 2
    // moves to row 0, index (2, 1) becomes (0, 1). The sort must therefore not delete items.
    for (const QModelIndex &index : before)
        itemsBefore.push_back(m_owner->item(index.row()));
    sort();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(itemsBefore[i] ? index(itemsBefore[i]->index(), before[i].column())
                                    : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

} // namespace listview_detail
