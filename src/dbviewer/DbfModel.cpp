/*
 * Serves a table's cells to a grid, reading them from the table on demand. When a read finds the
 * file cut, data queues one TakeShrink, which rereads the record count inside a model reset and
 * then tells listeners. The queued flag keeps further failing reads from queuing more resets
 * meanwhile.
 */
#include "dbviewer/DbfModel.h"

#include "dbviewer/DbfTable.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <climits>

TDbfModel::TDbfModel(std::unique_ptr<TDbfTable> table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(std::move(table))
{
}

TDbfModel::~TDbfModel() = default;

// A view asks for data while it paints: the rows change only once it is done.
void TDbfModel::NoteShrink() const
{
    if (!m_table->Shrunk() || m_shrinkQueued)
        return;
    m_shrinkQueued = true;
    QMetaObject::invokeMethod(const_cast<TDbfModel *>(this), &TDbfModel::TakeShrink,
                              Qt::QueuedConnection);
}

void TDbfModel::TakeShrink()
{
    beginResetModel();
    m_table->Reread();
    endResetModel();
    // Cleared after Reread has reset the table's own flag, so a later cut can queue a new pass.
    m_shrinkQueued = false;
    emit TableShrank();
}

int TDbfModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children. The count is capped because it may
    // exceed int: the header can declare up to 4294967295 records.
    return parent.isValid() ? 0 : int(qMin<qint64>(m_table->RecordCount(), INT_MAX));
}

int TDbfModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table->Fields().size());
}

QVariant TDbfModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TDbfField &field = m_table->Fields().at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QString value = m_table->Value(index.row(), index.column());
        // Comes after Value, since that read is what discovers the cut.
        NoteShrink();
        return value;
    }
    case Qt::TextAlignmentRole:
        if (field.type == 'N' || field.type == 'F')
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (m_table->Deleted(index.row()))
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        break;
    }
    return {};
}

QVariant TDbfModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_table->Fields().size() ? m_table->Fields().at(section).name : QString();
    const QString number = QString::number(section + 1);
    // Rows are numbered from 1: section 0 shows "1", or "*1" when deleted.
    return m_table->Deleted(section) ? QStringLiteral("*") + number : number;
}
