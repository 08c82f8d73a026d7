#pragma once

// The inner parts of TListView: the one item model over its items, the delegate that paints
// them in every style, and the two Qt views (one for the icon and list styles, one for Details)
// that hand their input back to the TListView.

#include "ui/ListView.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

class QLineEdit;

namespace listview_detail {

enum Role { CutRole = Qt::UserRole + 1 };

// What a drag of list items carries: the view they come from, and whether its owner refused
// the drag, which then drops nowhere.
class ItemsMime final : public QMimeData
{
public:
    static QString format() { return QStringLiteral("application/x-tolvane-list-items"); }
    ItemsMime(TListView *source, bool refused)
        : m_source(source)
        , m_refused(refused)
    {
        setData(format(), QByteArray());
    }
    TListView *source() const { return m_refused ? nullptr : m_source.data(); }

private:
    QPointer<TListView> m_source;
    bool m_refused;
};

class ItemModel final : public QAbstractTableModel
{
public:
    explicit ItemModel(TListView *owner);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The change notifications TListView sends, named for what happened.
    void insertingRow(int row) { beginInsertRows({}, row, row); }
    void rowInserted() { endInsertRows(); }
    void removingRow(int row) { beginRemoveRows({}, row, row); }
    void rowRemoved() { endRemoveRows(); }
    void resetting() { beginResetModel(); }
    void wasReset() { endResetModel(); }
    void rowChanged(int row);
    void allChanged();
    // Reorders the owner's items with sort while keeping selection and current item in place.
    void reorder(const std::function<void()> &sort);

private:
    TListView *m_owner;
};

class ItemDelegate final : public QStyledItemDelegate
{
public:
    // One delegate per inner view; the Details view's paints rows, the other one cells.
    ItemDelegate(TListView *owner, QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    void paintLargeIcon(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;
    QRect largeTextRect(const QRect &cell) const;
    bool largeIcons() const;

    TListView *m_owner;
    QTreeView *m_details;
    mutable QPersistentModelIndex m_editing;
};

// Input of both inner views goes back to the owner, which keeps the view generic.
template<class Base> class RoutedView : public Base
{
public:
    explicit RoutedView(TListView *owner)
        : Base(owner)
        , m_owner(owner)
    {
        this->setMouseTracking(true);
        this->viewport()->setAttribute(Qt::WA_Hover);
        this->setEditTriggers(QAbstractItemView::SelectedClicked);
        this->setSelectionBehavior(QAbstractItemView::SelectRows);
        this->setAcceptDrops(true);
        QObject::connect(this, &QAbstractItemView::doubleClicked, owner,
                         [owner](const QModelIndex &index) { owner->handleActivate(index); });
    }

    bool editing() const { return this->state() == QAbstractItemView::EditingState; }

protected:
    bool edit(const QModelIndex &index, QAbstractItemView::EditTrigger trigger,
              QEvent *event) override
    {
        // A programmatic edit (AllEditTriggers) was already asked for by editCaption.
        const bool userStarted = trigger != QAbstractItemView::AllEditTriggers &&
                                 (this->editTriggers() & trigger) && !editing();
        if (userStarted && index.isValid() && !m_owner->allowEdit(index))
            return false;
        return Base::edit(index, trigger, event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_owner->handleKey(event))
            Base::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        m_owner->handleFocusIn();
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // From the Menu key (or Shift+F10): at the focused item, as a click there would be.
        const QModelIndex current = this->currentIndex();
        if (event->reason() == QContextMenuEvent::Keyboard && current.isValid()) {
            const QRect item = this->visualRect(current).intersected(this->viewport()->rect());
            if (!item.isEmpty()) {
                emit m_owner->contextMenuRequested(this->viewport()->mapToGlobal(item.center()));
                return;
            }
        }
        emit m_owner->contextMenuRequested(event->globalPos());
    }
    void startDrag(Qt::DropActions) override { m_owner->startItemDrag(); }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (m_owner->handleDragEnter(event, this))
            event->accept();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (m_owner->handleDragMove(event, this))
            event->accept();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent *) override {}
    void dropEvent(QDropEvent *event) override { m_owner->handleDrop(event, this); }

    TListView *m_owner;
};

class IconView final : public RoutedView<QListView>
{
public:
    using RoutedView::RoutedView;
};

class DetailsView final : public RoutedView<QTreeView>
{
public:
    using RoutedView::RoutedView;
};

} // namespace listview_detail
