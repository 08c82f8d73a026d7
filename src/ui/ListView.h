#pragma once

// The list view every window of the program is built on: items with a caption, a picture,
// sub-item texts and a data object of the owner's, shown in one of four styles over the same
// items. The view stays generic: what a key, a double click, a rename or a drop means is the
// owner's business, reported through the signals and handlers below.

#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QDragMoveEvent;
class QDropEvent;
class QItemSelection;
class QItemSelectionModel;
class QKeyEvent;
class QListView;
class QMimeData;
class QModelIndex;
class QStackedWidget;
class QTreeView;
class TImageList;
class TListView;

namespace listview_detail {
class ItemModel;
class ItemDelegate;
template<class Base> class RoutedView;
} // namespace listview_detail

class TListItem final
{
public:
    TListItem(const TListItem &) = delete;
    TListItem &operator=(const TListItem &) = delete;

    TListView *listView() const { return m_view; }
    // Position in the list; list order is index order.
    int index() const;

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // Index into the view's image list; -1 for no picture.
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // Texts of the Details columns after the first; more may be kept than there are columns.
    const QStringList &subItems() const { return m_subItems; }
    void setSubItems(const QStringList &texts);
    // The empty text when there is no such sub-item.
    QString subItem(int i) const { return m_subItems.value(i); }
    // Grows the list of sub-items with empty texts as needed.
    void setSubItem(int i, const QString &text);

    // The owner's object, owned by the item and gone with it.
    std::any &data() { return m_data; }
    const std::any &data() const { return m_data; }
    template<class T> T *dataAs() { return std::any_cast<T>(&m_data); }
    template<class T> const T *dataAs() const { return std::any_cast<T>(&m_data); }

    // A cut item is shown dimmed.
    bool cut() const { return m_cut; }
    void setCut(bool cut);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool focused() const;
    void setFocused(bool focused);

private:
    friend class TListView;
    friend class listview_detail::ItemModel;
    explicit TListItem(TListView *view)
        : m_view(view)
    {
    }

    TListView *m_view;
    mutable int m_index = 0;
    QString m_caption;
    int m_imageIndex = -1;
    QStringList m_subItems;
    std::any m_data;
    bool m_cut = false;
    bool m_selected = false;
};

class TListView : public QWidget
{
    Q_OBJECT
public:
    enum ViewStyle { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    // Three-way comparison: negative when a goes before b, 0 when equal, positive after.
    using Compare = std::function<int(const TListItem *a, const TListItem *b)>;

    explicit TListView(QWidget *parent = nullptr);
    ~TListView() override;

    int viewStyle() const { return m_style; }
    // 0 Large Icons, 1 Small Icons, 2 List, 3 Details; other values leave the style unchanged.
    void setViewStyle(int style);

    // Columns of the Details style: the first shows the captions, the others the sub-items. The
    // width is where a column starts; the last one fills the rest of the view, and a double click
    // on a divider fits the column before it to its texts.
    int addColumn(const QString &caption, int width, Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns();
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    QString columnCaption(int column) const;
    int columnWidth(int column) const;
    Qt::Alignment columnAlignment(int column) const;
    // The widths the user gave the columns before the last, as "120,60" (for the settings store),
    // and back; a text that does not fit the columns leaves the widths as they are.
    QString columnWidthsText() const;
    void setColumnWidthsText(const QString &text);
    void setShowColumnHeaders(bool show);
    // Marks the column the items are sorted by; -1 shows no mark.
    void setSortIndicator(int column, Qt::SortOrder order);

    // The pictures of Large Icons and of the other styles. The view does not own the lists and
    // forgets one that is destroyed.
    void setLargeImages(TImageList *images);
    TImageList *largeImages() const;
    void setSmallImages(TImageList *images);
    TImageList *smallImages() const;

    int count() const { return static_cast<int>(m_items.size()); }
    // nullptr outside 0..count()-1.
    TListItem *item(int index) const;
    TListItem *addItem(const QString &caption = {}, int imageIndex = -1);
    // index is clamped to 0..count().
    TListItem *insertItem(int index, const QString &caption = {}, int imageIndex = -1);
    // Deletes the item and its data object.
    void deleteItem(TListItem *item);
    void clear();
    // The item under a point of this widget, or nullptr.
    TListItem *itemAt(const QPoint &pos) const;

    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multi);
    // Selected items in list order.
    QList<TListItem *> selectedItems() const;
    int selectedCount() const;
    // The first selected item in list order, or nullptr.
    TListItem *selectedItem() const;
    TListItem *focusedItem() const { return m_focused; }
    void setFocusedItem(TListItem *item);
    void selectAll();
    void clearSelection();
    void scrollToItem(TListItem *item);

    // Bulk changes: between the outermost begin and end nothing repaints and the views hear of
    // the changes once, at the end.
    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    // Reorders the items; items that compare equal keep their order.
    void sortWith(const Compare &compare);
    // Lays the icons out again in the default arrangement.
    void arrange();
    bool autoArrange() const { return m_autoArrange; }
    void setAutoArrange(bool on);

    // In-place editing of the caption. The editing handler may refuse (false) before the editor
    // opens, whoever opens it; the edited handler gets the typed text when the edit is confirmed
    // and answers whether the caption takes it (true) or stays as it was (false). Without
    // handlers editing is allowed and every text is kept.
    void setEditingHandler(std::function<bool(TListItem *item)> handler);
    void setEditedHandler(std::function<bool(TListItem *item, const QString &text)> handler);
    // Opens the editor on the item's caption; false when refused or not possible.
    bool editCaption(TListItem *item);
    bool isEditing() const;

    // Dragging the selected items with the mouse (off unless enabled). The start handler may
    // answer false, which makes the drag show the no-drop cursor and drop nowhere. A drag of
    // list items over a view asks that view's drag-over handler whether the source's items may
    // be dropped on target (nullptr over empty space); a drop then raises itemsDropped.
    void setDragEnabled(bool enabled);
    void setStartDragHandler(std::function<bool()> handler);
    void setDragOverHandler(std::function<bool(TListView *source, TListItem *target)> handler);

    QAbstractItemModel *model() const;
    // The item view that shows the current style, for keyboard and mouse input (made on first
    // use: the list makes only the view of the style it shows).
    QAbstractItemView *currentView() const;

signals:
    // The selection changed (once per user action, once per bulk update).
    void selectionChanged();
    // Double click on an item, or Enter on a selected one (the focused one when it is selected,
    // else the first selected); Enter with nothing selected, or on a view nobody activates
    // items of, goes on to the window.
    void itemActivated(TListItem *item);
    // Every key pressed while the view has the focus (not while editing), before the view's own
    // handling of it. Enter is also an activation: act on it there.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void columnClicked(int column);
    void contextMenuRequested(const QPoint &globalPos);
    void itemsDropped(TListView *source, TListItem *target);

protected:
    bool event(QEvent *event) override;
    // Drops that are not list items (files from a file manager, say); the base takes none.
    virtual bool acceptsForeignDrop(const QMimeData *mime) const;
    virtual void foreignDrop(const QMimeData *mime);

private:
    friend class TListItem;
    friend class listview_detail::ItemModel;
    friend class listview_detail::ItemDelegate;
    template<class Base> friend class listview_detail::RoutedView;

    struct Column
    {
        QString caption;
        int width;
        Qt::Alignment alignment;
    };

    void itemChanged(TListItem *item);
    void itemSelectionSet(TListItem *item, bool selected);
    void renumber() const;
    void applyStyle();
    // The inner view of a style is made when the style first shows: most lists never leave
    // the style they start in.
    QListView *iconView();
    QTreeView *detailsView();
    void setUpView(QAbstractItemView *view);
    void applyColumns();
    void applyColumnWidths();
    void applySelection();
    void selectionModelChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void currentModelChanged(const QModelIndex &current);
    void imagesChanged();
    void updateCellSize();
    void growListCell(const TListItem *item);
    void measureListCells();
    QSize cellSize() const { return m_cellSize; }
    TImageList *currentImages() const;
    QSize currentIconSize() const;

    // Event routes of the inner views.
    bool handleKey(QKeyEvent *event);
    void handleFocusIn();
    void handleActivate(const QModelIndex &index);
    bool allowEdit(const QModelIndex &index);
    void commitEdit(const QModelIndex &index, const QString &text);
    void startItemDrag();
    TListView *itemDropSource(const QDropEvent *event, QAbstractItemView *view,
                              TListItem **target) const;
    bool handleDragEnter(QDragMoveEvent *event, QAbstractItemView *view);
    bool handleDragMove(QDragMoveEvent *event, QAbstractItemView *view);
    void handleDrop(QDropEvent *event, QAbstractItemView *view);

    std::vector<std::unique_ptr<TListItem>> m_items;
    mutable bool m_indexDirty = false;
    std::vector<Column> m_columns;
    bool m_showColumnHeaders = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_style = LargeIcons;
    bool m_multiSelect = true;
    bool m_autoArrange = true;
    TListItem *m_focused = nullptr;

    int m_updateDepth = 0;
    bool m_structureDirty = false;
    bool m_dataDirty = false;
    bool m_selectionDirty = false;
    bool m_selectionChangedInUpdate = false;
    bool m_syncingSelection = false;
    quint64 m_deletions = 0;  // tells a handler's caller that items may be gone
    int m_listTextWidth = -1; // widest caption, -1 until measured
    QSize m_cellSize;

    std::function<bool(TListItem *)> m_editingHandler;
    std::function<bool(TListItem *, const QString &)> m_editedHandler;
    std::function<bool()> m_startDragHandler;
    std::function<bool(TListView *, TListItem *)> m_dragOverHandler;
    bool m_dragEnabled = false;

    struct Images;
    std::unique_ptr<Images> m_images;
    listview_detail::ItemModel *m_model;
    // Both views show one selection and one current item.
    QItemSelectionModel *m_selection;
    QStackedWidget *m_stack;
    QListView *m_iconView = nullptr;
    QTreeView *m_detailsView = nullptr;
};
