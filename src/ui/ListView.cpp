/*
 * Keeps a list of items and shows it through an icon view or a details view, which share one model
 * and one selection model. Each item holds its own texts, selected mark and image number; a setter
 * on an item calls back into the list, which tells the model at once or, between beginUpdate and
 * endUpdate, only raises flags that endUpdate settles in one go. Selection runs both ways, from
 * items to views and back, and m_syncingSelection stops the echo. Views are made only when first
 * needed, so code that touches one directly must allow for null.
 */
#include "ui/ListView.h"

#include "ui/ImageList.h"
#include "ui/ListViewParts.h"

#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using listview_detail::ItemModel;
using listview_detail::ItemsMime;

namespace {

// Icon sides in pixels for a style that has no image list.
constexpr int DefaultLargeIcon = 32;
constexpr int DefaultSmallIcon = 16;

} // namespace

// The image lists are not owned here and may be destroyed first, hence the weak pointers. Each
// connection has its own handle, so a list set as both large and small loses only one of its two
// connections when one role is given to another list.
struct TListView::Images
{
    QPointer<TImageList> large;
    QPointer<TImageList> small;
    QMetaObject::Connection largeChange;
    QMetaObject::Connection smallChange;
};

// ---- TListItem

int TListItem::index() const
{
    // Inserting, deleting and sorting only mark the numbers as stale; they are put right here,
    // when somebody asks for one.
    m_view->renumber();
    return m_index;
}

void TListItem::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    // Comes before the repaint, so that a caption that is now the widest already has its wider
    // cell. A shorter caption does not narrow the cells.
    m_view->growListCell(this);
    m_view->itemChanged(this);
}

void TListItem::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    m_view->itemChanged(this);
}

void TListItem::setSubItems(const QStringList &texts)
{
    if (texts == m_subItems)
        return;
    m_subItems = texts;
    m_view->itemChanged(this);
}

void TListItem::setSubItem(int i, const QString &text)
{
    // A negative index is ignored. An index past the end goes on even with an empty text, because
    // the list of texts still has to grow.
    if (i < 0 || (i < m_subItems.size() && m_subItems.at(i) == text))
        return;
    // Fills the gap with empty texts: with one sub-item present, setting number 3 adds 1, 2 and 3,
    // and only the last gets the text.
    while (m_subItems.size() <= i)
        m_subItems.append(QString());
    m_subItems[i] = text;
    m_view->itemChanged(this);
}

void TListItem::setCut(bool cut)
{
    if (cut == m_cut)
        return;
    m_cut = cut;
    m_view->itemChanged(this);
}

void TListItem::setSelected(bool selected)
{
    // The mark itself is not set here: outside a bulk update it comes back through the selection
    // model and selectionModelChanged.
    m_view->itemSelectionSet(this, selected);
}

bool TListItem::focused() const
{
    return m_view->m_focused == this;
}

void TListItem::setFocused(bool focused)
{
    // Taking the focus away works only on the item that has it; otherwise setFocused(false) on one
    // item would clear the focus of another.
    if (focused)
        m_view->setFocusedItem(this);
    else if (this->focused())
        m_view->setFocusedItem(nullptr);
}

// ---- TListView

TListView::TListView(QWidget *parent)
    : QWidget(parent)
    , m_images(std::make_unique<Images>())
    , m_model(new ItemModel(this))
    , m_selection(new QItemSelectionModel(m_model, this))
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Both views use this one selection model, so changes by mouse, keys or code all arrive at the
    // same two handlers.
    connect(m_selection, &QItemSelectionModel::selectionChanged, this,
            &TListView::selectionModelChanged);
    connect(m_selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { currentModelChanged(current); });
    applyColumns();
}

TListView::~TListView()
{
    // The views go first, so nothing asks the model about items being destroyed; the selection
    // goes before the items, so it reports nothing about them.
    delete m_stack;
    m_stack = nullptr;
    delete m_selection;
    m_selection = nullptr;
}

// Gives a new view the settings both kinds share. Settings made before the view existed, such as
// multiple selection and dragging, are read from the fields here.
void TListView::setUpView(QAbstractItemView *view)
{
    view->setItemDelegate(new listview_detail::ItemDelegate(this, view));
    view->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    view->setTextElideMode(Qt::ElideRight);
    view->setFrameShape(QFrame::NoFrame);
    view->setModel(m_model);
    // setModel gave the view a selection model of its own. The shared one replaces it, and as the
    // view does not delete the old one, that is done here.
    QItemSelectionModel *own = view->selectionModel();
    view->setSelectionModel(m_selection);
    delete own;
    view->setDragEnabled(m_dragEnabled);
    m_stack->addWidget(view);
    // A widget made late goes to the end of the window's Tab order; it belongs where the list
    // is. The order is only set between widgets that take the focus.
    m_stack->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_stack, view);
    m_stack->setFocusPolicy(Qt::NoFocus);
}

QListView *TListView::iconView()
{
    if (m_iconView)
        return m_iconView;
    m_iconView = new listview_detail::IconView(this);
    setUpView(m_iconView);
    // updateCellSize may have worked out the cell before this view existed. Without this line it
    // would later find the size unchanged and leave the new view without a grid.
    if (m_cellSize.isValid())
        m_iconView->setGridSize(m_cellSize);
    return m_iconView;
}

QTreeView *TListView::detailsView()
{
    if (m_detailsView)
        return m_detailsView;
    m_detailsView = new listview_detail::DetailsView(this);
    setUpView(m_detailsView);
    m_detailsView->setRootIsDecorated(false);
    m_detailsView->setItemsExpandable(false);
    m_detailsView->setUniformRowHeights(true);
    m_detailsView->setAllColumnsShowFocus(true);
    m_detailsView->setAlternatingRowColors(false);
    m_detailsView->setHeaderHidden(!m_showColumnHeaders);
    m_detailsView->setIconSize(m_images->small ? m_images->small->Size()
                                               : QSize(DefaultSmallIcon, DefaultSmallIcon));
    QHeaderView *header = m_detailsView->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The sort mark may have been chosen before there was a header; the kept column and order are
    // shown now. A negative column means no mark.
    header->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        header->setSortIndicator(m_sortColumn, m_sortOrder);
    connect(header, &QHeaderView::sectionClicked, this, &TListView::columnClicked);
    // Needs the header's sections, which exist only after setUpView has set the model.
    applyColumnWidths();
    return m_detailsView;
}

// ---- Styles and columns

void TListView::setViewStyle(int style)
{
    // Relies on the style numbers running without a gap from LargeIcons up to Details; a number
    // outside that range changes nothing.
    if (style < LargeIcons || style > Details || style == m_style)
        return;
    m_style = style;
    // Until a view is needed (shown, or asked for) only the style is kept.
    if (m_iconView || m_detailsView)
        applyStyle();
}

// At Polish, a list with no hidden parent between it and its window gets its view before the
// window appears. A list on a hidden page fails that test and waits for its own Show event.
bool TListView::event(QEvent *event)
{
    // A list on a page that is not shown (another tab) gets its view when it first shows.
    if ((event->type() == QEvent::Polish && isVisibleTo(window())) || event->type() == QEvent::Show)
        currentView();
    return QWidget::event(event);
}

void TListView::applyStyle()
{
    // The focus may have been given to the list before it had a view.
    QWidget *focus = window()->focusWidget();
    const bool hadFocus = focus && (focus == this || focus == m_stack->currentWidget());
    // Makes the view for the style if there is none yet. The other view, once made, stays in the
    // stack for switching back.
    QAbstractItemView *view = m_style == Details ? static_cast<QAbstractItemView *>(detailsView())
                                                 : static_cast<QAbstractItemView *>(iconView());
    if (m_style != Details) {
        m_iconView->setViewMode(m_style == LargeIcons ? QListView::IconMode : QListView::ListMode);
        m_iconView->setFlow(m_style == List ? QListView::TopToBottom : QListView::LeftToRight);
        m_iconView->setWrapping(true);
        m_iconView->setResizeMode(QListView::Adjust);
        m_iconView->setWordWrap(m_style == LargeIcons);
        m_iconView->setSpacing(0);
        m_iconView->setUniformItemSizes(true);
        // Icons stay in their arrangement; a static movement also resets dragging and drops.
        m_iconView->setMovement(QListView::Static);
        m_iconView->setDragEnabled(m_dragEnabled);
        m_iconView->setAcceptDrops(true);
        m_iconView->viewport()->setAcceptDrops(true);
    }
    // Runs after m_style and the view mode are set, since icon size and cell size depend on the
    // style, and before the view comes to the front.
    updateCellSize();
    m_stack->setCurrentWidget(view);
    // The list itself does not handle keys, so focus given to it is passed to the view now shown.
    setFocusProxy(view);
    if (hadFocus)
        view->setFocus();
    // The new view has its own scroll position, so the focused item is brought into sight again.
    if (m_focused)
        view->scrollTo(m_model->index(m_focused->index(), 0));
}

QSize TListView::currentIconSize() const
{
    // A destroyed image list reads as null here, and the default sizes take over.
    if (TImageList *images = currentImages())
        return images->Size();
    return m_style == LargeIcons ? QSize(DefaultLargeIcon, DefaultLargeIcon)
                                 : QSize(DefaultSmallIcon, DefaultSmallIcon);
}

TImageList *TListView::currentImages() const
{
    return m_style == LargeIcons ? m_images->large.data() : m_images->small.data();
}

// Cells are never wider than this for the caption, so measuring stops once one reaches it.
constexpr int WidestListText = 320;

// Finds the width of the widest caption for the cells of the list styles. An empty list gives 0,
// which updateCellSize raises to its minimum.
void TListView::measureListCells()
{
    const QFontMetrics metrics(font());
    // Shaping every caption of a large folder cost five times the rest of the fill. Latin
    // captions are measured by the advances of their characters, each looked up once (their
    // sum is the shaped width, kerning aside); other scripts are shaped whole.
    constexpr char16_t kLatin = 0x250;
    // One place for each character below the limit; -1 means not measured yet.
    std::vector<int> advances(kLatin, -1);
    int widest = 0;
    for (const auto &item : m_items) {
        int width = 0;
        for (const QChar c : std::as_const(item->m_caption)) {
            if (c.unicode() >= kLatin) {
                // Marks a caption with a character at or above the limit. The sum so far is
                // dropped and the caption is measured whole below.
                width = -1;
                break;
            }
            int &advance = advances[c.unicode()];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            width += advance;
        }
        if (width < 0)
            width = metrics.horizontalAdvance(item->m_caption);
        widest = std::max(widest, width);
        // Later captions cannot matter: a widest of 410 and one of 320 both end as 320 in
        // updateCellSize.
        if (widest >= WidestListText)
            break;
    }
    m_listTextWidth = widest;
}

// Adjusts the cell width for one new or changed caption without measuring the rest. If the widest
// was 140 pixels, a caption of 180 makes it 180, and one of 90 changes nothing; the cells shrink
// only at the next full measure.
void TListView::growListCell(const TListItem *item)
{
    // Nothing to do in a bulk update, after which endUpdate has everything measured again, nor
    // before the first measure (-1), nor when the text is already at its limit.
    if (updating() || m_listTextWidth < 0 || m_listTextWidth >= WidestListText)
        return;
    const int width = QFontMetrics(font()).horizontalAdvance(item->m_caption);
    if (width > m_listTextWidth) {
        m_listTextWidth = width;
        updateCellSize();
    }
}

// Works out icon and cell size for the current style and hands them to the views that exist. Call
// it after anything that changes the style, the image size or the widest caption.
void TListView::updateCellSize()
{
    const QSize icon = currentIconSize();
    const QFontMetrics metrics(font());
    // With a 32-pixel icon and a text line of 15, a large cell is 32 + 64 = 96 wide and 6 + 32 + 4
    // + 30 + 8 = 80 high.
    QSize cell;
    if (m_style == LargeIcons) {
        // Room for two lines of caption under the icon, as file managers show them.
        cell = QSize(std::max(icon.width() + 64, 96),
                     6 + icon.height() + 4 + 2 * metrics.height() + 8);
    } else if (m_style == Details) {
        // The captions' cells are not shown: measured when a list style is chosen.
        cell = QSize(icon.width() + 60 + 22, std::max(icon.height(), metrics.height()) + 6);
    } else {
        // The Details style has no cells: the captions are measured once a cell style shows.
        if (m_listTextWidth < 0 && m_style != Details)
            measureListCells();
        // With a 16-pixel icon, a widest caption of 100 gives a cell of 16 + 100 + 22 = 138. A
        // list of very short captions is held at 60, so 98.
        const int text = std::clamp(m_listTextWidth, 60, WidestListText);
        cell = QSize(icon.width() + text + 22, std::max(icon.height(), metrics.height()) + 6);
    }
    if (m_detailsView)
        m_detailsView->setIconSize(m_images->small ? m_images->small->Size()
                                                   : QSize(DefaultSmallIcon, DefaultSmallIcon));
    const bool cellChanged = cell != m_cellSize;
    // Kept even when there is no icon view, because iconView applies it to the view on making it.
    m_cellSize = cell;
    if (!m_iconView)
        return;
    m_iconView->setIconSize(icon);
    if (cellChanged) {
        m_iconView->setGridSize(cell);
        // Uniform item sizes are measured once; measuring again takes the new size.
        m_iconView->setUniformItemSizes(false);
        m_iconView->setUniformItemSizes(true);
    }
    // In a bulk update the model does not yet know the new items, so the layout waits.
    if (!updating())
        m_iconView->doItemsLayout();
}

int TListView::addColumn(const QString &caption, int width, Qt::Alignment alignment)
{
    m_columns.push_back({caption, width, alignment});
    // Every added column resets the model, which is why columns are best added before the items.
    applyColumns();
    return columnCount() - 1;
}

void TListView::clearColumns()
{
    m_columns.clear();
    applyColumns();
}

QString TListView::columnCaption(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return m_columns[column].caption;
}

int TListView::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    // Once there is a header, its width is the one the user sees and may have dragged; until then
    // the stored width stands.
    return m_detailsView ? m_detailsView->header()->sectionSize(column) : m_columns[column].width;
}

Qt::Alignment TListView::columnAlignment(int column) const
{
    if (column < 0 || column >= columnCount())
        return Qt::AlignLeft;
    return m_columns[column].alignment;
}

void TListView::applyColumns()
{
    // Columns are set up before the items come; a reset is the simple way to show new ones.
    m_syncingSelection = true;
    // The reset empties the shared selection. While the flag is up nothing of that reaches the
    // items, so applySelection below can put their own marks and focus back into the views.
    m_model->resetting();
    m_model->wasReset();
    m_syncingSelection = false;
    applyColumnWidths();
    applySelection();
}

void TListView::applyColumnWidths()
{
    if (!m_detailsView)
        return;
    QHeaderView *header = m_detailsView->header();
    for (int i = 0; i < columnCount(); ++i)
        header->resizeSection(i, m_columns[i].width);
    // The last column takes whatever room is left, whatever width is stored for it.
    header->setStretchLastSection(true);
}

// Leaves out the last column, since it stretches. Three columns of 120, 80 and the remaining room
// give "120,80"; a single column gives an empty text.
QString TListView::columnWidthsText() const
{
    QStringList widths;
    for (int i = 0; i + 1 < columnCount(); ++i)
        widths << QString::number(columnWidth(i));
    return widths.join(QLatin1Char(','));
}

// Takes the form that columnWidthsText writes. Everything is checked before anything is set, so a
// text with one bad part leaves all widths as they were.
void TListView::setColumnWidthsText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The text has to fit the present columns: "120,80" is taken by a list of three columns and
    // ignored by one of four.
    if (parts.size() != columnCount() - 1)
        return;
    QList<int> widths;
    for (const QString &part : parts) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        // Zero is allowed; a negative width, one above 10000 or a part that is no whole number
        // rejects the whole text.
        if (!ok || width < 0 || width > 10000)
            return;
        widths << width;
    }
    for (int i = 0; i < widths.size(); ++i) {
        m_columns[i].width = widths.at(i);
        if (m_detailsView)
            m_detailsView->header()->resizeSection(i, widths.at(i));
    }
}

void TListView::setShowColumnHeaders(bool show)
{
    m_showColumnHeaders = show;
    if (m_detailsView)
        m_detailsView->setHeaderHidden(!show);
}

void TListView::setSortIndicator(int column, Qt::SortOrder order)
{
    // Only the mark in the header is set; the items are not sorted here. The values are kept for a
    // details view made later.
    m_sortColumn = column;
    m_sortOrder = order;
    if (!m_detailsView)
        return;
    QHeaderView *header = m_detailsView->header();
    header->setSortIndicatorShown(column >= 0);
    header->setSortIndicator(column, order);
}

// ---- Images

void TListView::setLargeImages(TImageList *images)
{
    if (images == m_images->large)
        return;
    // The old list must stop calling imagesChanged, or its changes would go on repainting a view
    // that no longer shows it.
    disconnect(m_images->largeChange);
    m_images->large = images;
    if (images)
        m_images->largeChange =
            connect(images, &TImageList::Change, this, &TListView::imagesChanged);
    imagesChanged();
}

TImageList *TListView::largeImages() const
{
    return m_images->large.data();
}

void TListView::setSmallImages(TImageList *images)
{
    if (images == m_images->small)
        return;
    disconnect(m_images->smallChange);
    m_images->small = images;
    if (images)
        m_images->smallChange =
            connect(images, &TImageList::Change, this, &TListView::imagesChanged);
    imagesChanged();
}

TImageList *TListView::smallImages() const
{
    return m_images->small.data();
}

void TListView::imagesChanged()
{
    // Image lists change once per added picture; repaint and relayout only when the size moved.
    if ((m_iconView && m_iconView->iconSize() != currentIconSize()) ||
        (m_detailsView && m_images->small && m_detailsView->iconSize() != m_images->small->Size()))
        updateCellSize();
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView),
                                    static_cast<QAbstractItemView *>(m_detailsView)}) {
        if (view)
            view->viewport()->update();
    }
}

// ---- Items

TListItem *TListView::item(int index) const
{
    // Callers pass the row of a model index straight in. An invalid index has row -1 and so gives
    // nullptr, which stands for no item.
    if (index < 0 || index >= count())
        return nullptr;
    return m_items[index].get();
}

TListItem *TListView::addItem(const QString &caption, int imageIndex)
{
    return insertItem(count(), caption, imageIndex);
}

TListItem *TListView::insertItem(int index, const QString &caption, int imageIndex)
{
    // An index out of range is moved to the nearest end: 9 in a list of three appends, and -1
    // inserts at the front.
    index = std::clamp(index, 0, count());
    std::unique_ptr<TListItem> item(new TListItem(this));
    item->m_caption = caption;
    item->m_imageIndex = imageIndex;
    TListItem *added = item.get();
    // In a bulk update the model is not told of single rows; the reset in endUpdate shows them all
    // at once.
    if (updating()) {
        m_items.insert(m_items.begin() + index, std::move(item));
        m_structureDirty = true;
    } else {
        // The model must hear of the row before the item goes in and again after it, with nothing
        // else changing the list in between.
        m_model->insertingRow(index);
        m_items.insert(m_items.begin() + index, std::move(item));
        // Set before rowInserted, because the views hear of the row there and may ask for an
        // item's index while they do.
        m_indexDirty = true;
        m_model->rowInserted();
        growListCell(added);
    }
    m_indexDirty = true;
    return added;
}

void TListView::deleteItem(TListItem *item)
{
    if (!item || item->m_view != this)
        return;
    // Read before anything changes; the item is destroyed by the erase further down and must not
    // be used after it.
    const int row = item->index();
    if (m_focused == item)
        m_focused = nullptr;
    // commitEdit compares this count to notice that items were deleted while its handler ran.
    ++m_deletions;
    if (updating()) {
        if (item->m_selected)
            m_selectionChangedInUpdate = true;
        m_items.erase(m_items.begin() + row);
        m_structureDirty = true;
    } else {
        const bool wasSelected = item->m_selected;
        // Taking out a row makes the selection model move its current row and drop selected ones.
        // Those reports are ignored while the items shift, and the result is read afterwards.
        m_syncingSelection = true;
        m_model->removingRow(row);
        m_items.erase(m_items.begin() + row);
        m_indexDirty = true;
        m_model->rowRemoved();
        m_syncingSelection = false;
        // The selection model has settled on a current row by now. With none left the row is -1,
        // and the focus becomes null.
        m_focused = this->item(m_selection->currentIndex().row());
        // Sent last, when items, model and focus agree again, so a listener can read or change the
        // list.
        if (wasSelected)
            emit selectionChanged();
    }
    m_indexDirty = true;
}

void TListView::clear()
{
    if (m_items.empty())
        return;
    // One step stands for the whole list, since commitEdit looks only for a difference.
    ++m_deletions;
    // Counted before the items go; an unselected list is cleared without a selectionChanged.
    const bool anySelected = selectedCount() > 0;
    m_focused = nullptr;
    if (updating()) {
        m_items.clear();
        m_structureDirty = true;
        m_selectionChangedInUpdate |= anySelected;
        return;
    }
    m_syncingSelection = true;
    m_model->resetting();
    m_items.clear();
    m_model->wasReset();
    m_syncingSelection = false;
    if (anySelected)
        emit selectionChanged();
}

TListItem *TListView::itemAt(const QPoint &pos) const
{
    QAbstractItemView *view = currentView();
    // The viewport can start lower than the list, below the column headers for example, so the
    // position is converted first.
    const QPoint local = view->viewport()->mapFrom(this, pos);
    return item(view->indexAt(local).row());
}

// Numbers all items in one pass. Reading many indexes after a change costs that single pass, but a
// loop that inserts and reads an index in turn pays for a pass every time.
void TListView::renumber() const
{
    if (!m_indexDirty)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->m_index = static_cast<int>(i);
    m_indexDirty = false;
}

void TListView::itemChanged(TListItem *item)
{
    // If items were also added, removed or sorted, the reset in endUpdate covers this change too.
    if (updating()) {
        m_dataDirty = true;
        return;
    }
    m_model->rowChanged(item->index());
}

// ---- Selection and focus

void TListView::setMultiSelect(bool multi)
{
    if (multi == m_multiSelect)
        return;
    m_multiSelect = multi;
    const auto mode =
        multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_iconView),
                                    static_cast<QAbstractItemView *>(m_detailsView)}) {
        if (view)
            view->setSelectionMode(mode);
    }
    // Of several selected items the first in list order stays. The bulk update joins the clearing
    // and the selecting into one selectionChanged.
    if (!multi && selectedCount() > 1) {
        TListItem *keep = selectedItem();
        beginUpdate();
        clearSelection();
        keep->setSelected(true);
        endUpdate();
    }
}

void TListView::itemSelectionSet(TListItem *item, bool selected)
{
    // In a single-choice list, selecting goes on even for an item already marked, so that it
    // surely ends as the only one.
    if (item->m_selected == selected && (selected == false || m_multiSelect))
        return;
    // The model may not match the items now, so the marks are set directly and endUpdate carries
    // them over. A single choice first clears all the others, as the selection model would.
    if (updating()) {
        if (selected && !m_multiSelect) {
            for (const auto &other : m_items)
                other->m_selected = false;
        }
        item->m_selected = selected;
        m_selectionDirty = true;
        m_selectionChangedInUpdate = true;
        return;
    }
    const auto how = selected ? (m_multiSelect ? QItemSelectionModel::Select
                                               : QItemSelectionModel::ClearAndSelect)
                              : QItemSelectionModel::Deselect;
    // The item's mark is set by selectionModelChanged, which this call sets off; the same path
    // serves a click in a view.
    m_selection->select(m_model->index(item->index(), 0), how | QItemSelectionModel::Rows);
}

QList<TListItem *> TListView::selectedItems() const
{
    QList<TListItem *> result;
    for (const auto &item : m_items) {
        if (item->m_selected)
            result.append(item.get());
    }
    return result;
}

int TListView::selectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const auto &item) { return item->m_selected; }));
}

TListItem *TListView::selectedItem() const
{
    for (const auto &item : m_items) {
        if (item->m_selected)
            return item.get();
    }
    return nullptr;
}

void TListView::setFocusedItem(TListItem *item)
{
    // An item of another list is ignored, since its index would point at an unrelated row here.
    if (item && item->m_view != this)
        return;
    if (updating()) {
        m_focused = item;
        m_selectionDirty = true;
        return;
    }
    const QModelIndex index = item ? m_model->index(item->index(), 0) : QModelIndex();
    // NoUpdate moves the current row and leaves the selection alone: focus and selection are
    // separate.
    m_selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // The selection model reports only a current row that really moved, so the field is also set
    // here.
    m_focused = item;
}

void TListView::selectAll()
{
    if (!m_multiSelect || m_items.empty())
        return;
    // Collects the marks, so the views get one new selection and listeners one signal instead of
    // one for each item.
    beginUpdate();
    for (const auto &item : m_items)
        item->setSelected(true);
    endUpdate();
}

void TListView::clearSelection()
{
    // Items that are not selected return early from itemSelectionSet, so clearing an empty
    // selection sends no signal.
    beginUpdate();
    for (const auto &item : m_items)
        item->setSelected(false);
    endUpdate();
}

void TListView::scrollToItem(TListItem *item)
{
    // Skipped in a bulk update, when the item's row may not exist in the model yet.
    if (item && item->m_view == this && !updating())
        currentView()->scrollTo(m_model->index(item->index(), 0));
}

void TListView::selectionModelChanged(const QItemSelection &selected,
                                      const QItemSelection &deselected)
{
    // The change comes from the list itself, which already holds the right marks or is about to
    // apply them.
    if (m_syncingSelection)
        return;
    // Ranges include both ends: one from row 2 to row 4 marks three items.
    auto mark = [this](const QItemSelection &selection, bool state) {
        for (const QItemSelectionRange &range : selection) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                if (TListItem *it = item(row))
                    it->m_selected = state;
            }
        }
    };
    mark(deselected, false);
    mark(selected, true);
    if (updating())
        m_selectionChangedInUpdate = true;
    else
        emit selectionChanged();
}

void TListView::currentModelChanged(const QModelIndex &current)
{
    // Code that raises the flag takes care of m_focused itself; a row passed through on the way
    // must not overwrite it.
    if (!m_syncingSelection)
        m_focused = item(current.row());
}

// Puts the items' own selection and focus into the views, as one change.
void TListView::applySelection()
{
    // Neighbouring selected rows are joined into one range: rows 1, 2, 3 and 6 give the ranges 1
    // to 3 and 6 to 6. That keeps the selection small when a long list is selected whole.
    QItemSelection selection;
    int runStart = -1;
    const int rows = count();
    const int lastColumn = m_model->columnCount() - 1;
    // Goes one step past the last row, where selected is false, so that a run reaching the end of
    // the list is closed too.
    for (int row = 0; row <= rows; ++row) {
        const bool selected = row < rows && m_items[row]->m_selected;
        if (selected && runStart < 0)
            runStart = row;
        if (!selected && runStart >= 0) {
            selection.select(m_model->index(runStart, 0), m_model->index(row - 1, lastColumn));
            runStart = -1;
        }
    }
    // The items already hold this state, so the reports it causes are not written back to them.
    m_syncingSelection = true;
    m_selection->select(selection, QItemSelectionModel::ClearAndSelect);
    m_selection->setCurrentIndex(m_focused ? m_model->index(m_focused->index(), 0) : QModelIndex(),
                                 QItemSelectionModel::NoUpdate);
    m_syncingSelection = false;
}

// ---- Bulk update, sorting, arrangement

void TListView::beginUpdate()
{
    // Updates can be nested; only the outermost one stops the painting and, in endUpdate, starts
    // it again.
    if (m_updateDepth++ == 0)
        m_stack->setUpdatesEnabled(false);
}

void TListView::endUpdate()
{
    // A call without a matching beginUpdate does nothing, and an inner one only lowers the depth.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // A reset makes the views read everything again, so changed texts need the separate notice
    // below only when no item came, went or moved.
    if (m_structureDirty) {
        m_syncingSelection = true;
        m_model->resetting();
        m_model->wasReset();
        m_syncingSelection = false;
        // Marks the widest caption as unknown, so updateCellSize measures all captions again in
        // the list styles.
        m_listTextWidth = -1;
        updateCellSize();
        // The reset emptied the shared selection, so the items' marks must be applied even if none
        // of them changed.
        m_selectionDirty = true;
    } else if (m_dataDirty) {
        m_model->allChanged();
        m_listTextWidth = -1;
        updateCellSize();
    }
    if (m_selectionDirty)
        applySelection();
    // Copied and the flags lowered before the signal, because a listener may start a bulk update
    // of its own, which has to begin with clean flags.
    const bool selectionMoved = m_selectionChangedInUpdate;
    m_structureDirty = m_dataDirty = m_selectionDirty = m_selectionChangedInUpdate = false;
    m_stack->setUpdatesEnabled(true);
    if (selectionMoved)
        emit selectionChanged();
}

void TListView::sortWith(const Compare &compare)
{
    if (!compare || m_items.size() < 2)
        return;
    auto sort = [this, &compare] {
        // Compare returns a number below zero when the first item comes first. Items that compare
        // equal keep their order: b1, a, b2 sorted by letter gives a, b1, b2.
        std::stable_sort(m_items.begin(), m_items.end(), [&compare](const auto &a, const auto &b) {
            return compare(a.get(), b.get()) < 0;
        });
        m_indexDirty = true;
    };
    // The items are in their new order at once, but the views show it only after the reset in
    // endUpdate.
    if (updating()) {
        sort();
        m_structureDirty = true;
    } else {
        // Here the model gets the sort as a function to run, instead of being told about it
        // afterwards.
        m_model->reorder(sort);
    }
}

void TListView::arrange()
{
    if (m_iconView && !updating())
        m_iconView->doItemsLayout();
}

void TListView::setAutoArrange(bool on)
{
    m_autoArrange = on;
    arrange();
}

// ---- Editing

void TListView::setEditingHandler(std::function<bool(TListItem *)> handler)
{
    m_editingHandler = std::move(handler);
}

void TListView::setEditedHandler(std::function<bool(TListItem *, const QString &)> handler)
{
    m_editedHandler = std::move(handler);
}

bool TListView::editCaption(TListItem *item)
{
    // Refused in a bulk update, when rows may not match, and while another caption is being
    // edited.
    if (!item || item->m_view != this || updating() || isEditing())
        return false;
    const QModelIndex index = m_model->index(item->index(), 0);
    // The owner is asked before the view scrolls or takes the focus, so a refusal has no visible
    // effect.
    if (!allowEdit(index))
        return false;
    QAbstractItemView *view = currentView();
    view->scrollTo(index);
    view->setFocus();
    view->edit(index);
    // Reports whether an editor really opened, not just that one was asked for.
    return isEditing();
}

bool TListView::isEditing() const
{
    // Looks at the views directly instead of through currentView, so that asking does not make a
    // view.
    if (m_style == Details)
        return m_detailsView &&
               static_cast<listview_detail::DetailsView *>(m_detailsView)->editing();
    return m_iconView && static_cast<listview_detail::IconView *>(m_iconView)->editing();
}

bool TListView::allowEdit(const QModelIndex &index)
{
    TListItem *it = item(index.row());
    // Without a handler, every existing item may be edited.
    return it && (!m_editingHandler || m_editingHandler(it));
}

void TListView::commitEdit(const QModelIndex &index, const QString &text)
{
    TListItem *it = item(index.row());
    if (!it)
        return;
    // Any deletion during the handler drops the text, even that of another item. If the count goes
    // from 7 to 8 because the handler cleared and refilled the list, the pointer may be dead and
    // is not touched.
    const quint64 deletions = m_deletions;
    const bool keep = !m_editedHandler || m_editedHandler(it, text);
    // The handler may have rebuilt the list; then the item is gone and the new list stands.
    if (keep && deletions == m_deletions)
        it->setCaption(text);
}

// ---- Keys and activation

bool TListView::handleKey(QKeyEvent *event)
{
    // Sent for every key, before Enter is looked at. The target is looked up only after it,
    // because a listener may have changed the list.
    emit keyPressed(event->key(), event->modifiers());
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter opens a selected item where the owner opens items; anywhere else it goes on to the
    // window (a dialog's default button, a wizard's Next).
    TListItem *target = m_focused && m_focused->selected() ? m_focused : selectedItem();
    // Without a listener for itemActivated, Enter would be swallowed for nothing.
    if (!target || !isSignalConnected(QMetaMethod::fromSignal(&TListView::itemActivated))) {
        // The event stays unaccepted, so Qt offers it to the parent widgets, while true keeps the
        // calling view from using it.
        event->ignore();
        return true;
    }
    event->accept();
    emit itemActivated(target);
    return true;
}

void TListView::handleFocusIn()
{
    // In a dialog the row the keys stand on is the choice: a single-choice list that takes the
    // focus with nothing chosen chooses the row it shows as current.
    if (m_multiSelect || selectedItem() || !m_focused || !qobject_cast<QDialog *>(window()))
        return;
    // Goes the usual way through the selection model, so listeners hear of it as they would of a
    // click.
    m_focused->setSelected(true);
}

void TListView::handleActivate(const QModelIndex &index)
{
    if (TListItem *it = item(index.row()))
        emit itemActivated(it);
}

// ---- Drag and drop

void TListView::setDragEnabled(bool enabled)
{
    // Kept for views not made yet; setUpView reads it.
    m_dragEnabled = enabled;
    if (m_iconView)
        m_iconView->setDragEnabled(enabled);
    if (m_detailsView)
        m_detailsView->setDragEnabled(enabled);
}

void TListView::setStartDragHandler(std::function<bool()> handler)
{
    m_startDragHandler = std::move(handler);
}

void TListView::setDragOverHandler(std::function<bool(TListView *, TListItem *)> handler)
{
    m_dragOverHandler = std::move(handler);
}

void TListView::startItemDrag()
{
    const QList<TListItem *> dragged = selectedItems();
    if (dragged.isEmpty())
        return;
    // A refusal by the handler does not stop the drag from starting; it travels with the data as a
    // flag.
    const bool refused = m_startDragHandler && !m_startDragHandler();
    auto *drag = new QDrag(this);
    drag->setMimeData(new ItemsMime(this, refused));
    // The picture under the pointer is that of the focused item if it is among those dragged, else
    // that of the first selected one.
    TListItem *shown = m_focused && m_focused->m_selected ? m_focused : dragged.first();
    if (TImageList *images = currentImages()) {
        const QPixmap picture = images->Pixmap(shown->imageIndex());
        if (!picture.isNull()) {
            drag->setPixmap(picture);
            drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
        }
    }
    // Returns only when the drag has ended. The drop may have changed this list, so the pointers
    // in dragged are not to be used after it.
    drag->exec(Qt::MoveAction);
}

// The source of a drag of list items that may be dropped on target here, else nullptr.
TListView *TListView::itemDropSource(const QDropEvent *event, QAbstractItemView *view,
                                     TListItem **target) const
{
    // The cast succeeds only for the object made by startItemDrag in this program; other data
    // gives a null source.
    const auto *mime = dynamic_cast<const ItemsMime *>(event->mimeData());
    TListView *source = mime ? mime->source() : nullptr;
    if (!source || !m_dragOverHandler)
        return nullptr;
    *target = item(view->indexAt(event->position().toPoint()).row());
    // The owner decides, and may be given a null target, which means the pointer is over no item.
    return m_dragOverHandler(source, *target) ? source : nullptr;
}

// A drag of list items is taken for the whole view as it enters, even over the dragged items
// themselves: a refused enter gets no more moves, so each move decides for the item under it.
bool TListView::handleDragEnter(QDragMoveEvent *event, QAbstractItemView *view)
{
    const auto *mime = dynamic_cast<const ItemsMime *>(event->mimeData());
    // Data that is not list items is decided on right here, with no exception for the entering
    // position.
    if (!mime || !mime->source() || !m_dragOverHandler)
        return handleDragMove(event, view);
    if (!handleDragMove(event, view))
        event->setDropAction(Qt::IgnoreAction);
    return true;
}

bool TListView::handleDragMove(QDragMoveEvent *event, QAbstractItemView *view)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(ItemsMime::format())) {
        TListItem *target = nullptr;
        // Returning false leaves the event to the caller; the next move asks again for the item
        // then under the pointer.
        if (!itemDropSource(event, view, &target))
            return false;
        event->setDropAction(Qt::MoveAction);
        return true;
    }
    if (!acceptsForeignDrop(mime))
        return false;
    event->acceptProposedAction();
    return true;
}

void TListView::handleDrop(QDropEvent *event, QAbstractItemView *view)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(ItemsMime::format())) {
        TListItem *target = nullptr;
        // The owner is asked once more for the exact place of the drop rather than relying on the
        // answer to the last move.
        TListView *source = itemDropSource(event, view, &target);
        if (!source) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        // No item is moved here; that is left to whoever listens to itemsDropped, for which a null
        // target means the drop hit no item.
        emit itemsDropped(source, target);
        return;
    }
    if (!acceptsForeignDrop(mime)) {
        event->ignore();
        return;
    }
    // Accepted before the data is handed over, so foreignDrop has only the data to deal with.
    event->acceptProposedAction();
    foreignDrop(mime);
}

bool TListView::acceptsForeignDrop(const QMimeData *) const
{
    // Both handleDragMove and handleDrop ask this before taking data that is not list items; the
    // answer here refuses it all.
    return false;
}

void TListView::foreignDrop(const QMimeData *) {}

// ---- Access for owners and tests

QAbstractItemModel *TListView::model() const
{
    return m_model;
}

QAbstractItemView *TListView::currentView() const
{
    QAbstractItemView *view = m_style == Details ? static_cast<QAbstractItemView *>(m_detailsView)
                                                 : static_cast<QAbstractItemView *>(m_iconView);
    if (view)
        return view;
    // The first view is made when one is first needed.
    const_cast<TListView *>(this)->applyStyle();
    // Goes only one level deep, since applyStyle has just made the view for the current style and
    // the second call finds it.
    return currentView();
}
