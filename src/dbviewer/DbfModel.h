#pragma once

// The records of a dBASE table as a read-only item model: one column per field, one row per
// record, deleted records dimmed and marked "*" in the row header.

#include <QAbstractTableModel>

#include <memory>

class TDbfTable;

class TDbfModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDbfModel(std::unique_ptr<TDbfTable> table, QObject *parent = nullptr);
    ~TDbfModel() override;

    const TDbfTable &Table() const { return *m_table; }

signals:
    // The file was cut while open; the model has taken the records still there.
    void TableShrank();

public:
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void NoteShrink() const;
    void TakeShrink();

    std::unique_ptr<TDbfTable> m_table;
    mutable bool m_shrinkQueued = false;
};
