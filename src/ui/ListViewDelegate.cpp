/*
 * Paints the items in every style and places the caption editor. Large Icons cells are drawn here
 * from start to end; the other styles get a hover tint and then Qt's styled painting. Both ways go
 * through initStyleOption, so a cut item is dimmed in either. The painted caption and the editor
 * of a large cell share largeTextRect, and m_editing, set and cleared with the editor, keeps
 * paintLargeIcon from drawing the caption beneath it.
 */
#include "ui/ListViewParts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

namespace listview_detail {

namespace {

constexpr qreal CutOpacity = 0.45;
constexpr int LargeIconTop = 6;
constexpr int LargeIconGap = 4;
constexpr int LargeTextLines = 2;

// Takes the active highlight even in an inactive window; alpha 40 of 255 leaves about 16% of it.
QColor hoverColor(const QPalette &palette)
{
    QColor color = palette.color(QPalette::Active, QPalette::Highlight);
    color.setAlpha(40);
    return color;
}

// An icon that yields no pixmap comes back unchanged. The copy takes over the source's device
// pixel ratio before painting, otherwise the picture would be drawn at the wrong scale on a
// high-DPI screen.
QIcon faded(const QIcon &icon, const QSize &size)
{
    QPixmap source = icon.pixmap(size);
    if (source.isNull())
        return icon;
    QPixmap result(source.size());
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(CutOpacity);
    painter.drawPixmap(0, 0, source);
    painter.end();
    return QIcon(result);
}

// Up to maxLines lines of text wrapped to width; the last line is elided when text remains.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption textOption(Qt::AlignHCenter);
    // A word wider than the cell is broken inside rather than running over the edge.
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line's start and length are read, as this is what lays
        // the line out.
        line.setLineWidth(width);
        // With maxLines 2 the first line is kept as wrapped; the second takes all the text from
        // its start, so elidedText shortens it only if that rest is wider than the cell.
        if (lines.size() == maxLines - 1) {
            lines.append(
                metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The cast gives null for the icon view, and the other methods use that to tell Details from the
// cell styles.
ItemDelegate::ItemDelegate(TListView *owner, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_owner(owner)
    , m_details(qobject_cast<QTreeView *>(view))
{
}

bool ItemDelegate::largeIcons() const
{
    return !m_details && m_owner->viewStyle() == TListView::LargeIcons;
}

void ItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(CutRole).toBool() && !option->icon.isNull())
        option->icon = faded(option->icon, option->decorationSize);
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    if (largeIcons()) {
        paintLargeIcon(painter, option, index);
        return;
    }
    // The tint goes down first so that the base class draws picture and text over it; a selected
    // item keeps its plain highlight.
    if ((option.state & QStyle::State_MouseOver) && !(option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, hoverColor(option.palette));
    QStyledItemDelegate::paint(painter, option, index);
}

// For a 100 by 80 cell at 0,0 and 32 pixel icons, top is 6 + 32 + 4 = 42 and the result is 92 wide
// and 79 - 42 - 2 = 35 high.
QRect ItemDelegate::largeTextRect(const QRect &cell) const
{
    const int top = cell.top() + LargeIconTop + m_owner->currentIconSize().height() + LargeIconGap;
    return QRect(cell.left() + 4, top, cell.width() - 8, cell.bottom() - top - 2);
}

void ItemDelegate::paintLargeIcon(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills text, icon and font from the model; the option passed in carries only the view's state
    // and geometry.
    initStyleOption(&opt, index);
    const QRect cell = opt.rect.adjusted(2, 2, -2, -2);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (selected) {
        QColor fill = opt.palette.color(group, QPalette::Highlight);
        // The selection stays visible but weaker while the window is inactive.
        if (group == QPalette::Inactive)
            fill.setAlpha(150);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    } else if (opt.state & QStyle::State_MouseOver) {
        painter->setBrush(hoverColor(opt.palette));
        painter->drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }

    const QSize iconSize = m_owner->currentIconSize();
    // center() rounds down for an even width, hence the + 1: a cell from 2 to 97 has its center at
    // 49, so a 32 pixel icon starts at 34 with 32 pixels free on both sides.
    const QRect iconRect(cell.center().x() - iconSize.width() / 2 + 1, cell.top() + LargeIconTop,
                         iconSize.width(), iconSize.height());
    opt.icon.paint(painter, iconRect);

    const QRect textRect = largeTextRect(opt.rect);
    const int lineHeight = opt.fontMetrics.height();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    int y = textRect.top();
    // Only the caption is left out during an edit; the icon and the selection are still painted.
    const bool editing = m_editing.isValid() && m_editing == index;
    for (const QString &line :
         editing ? QStringList()
                 : wrappedLines(opt.text, opt.font, textRect.width(), LargeTextLines)) {
        painter->drawText(QRect(textRect.left(), y, textRect.width(), lineHeight),
                          Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight;
    }
    painter->restore();
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every cell of the icon and list styles has the one size the owner computed, whatever the
    // item holds.
    if (!m_details)
        return m_owner->cellSize();
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Leaves 6 pixels around the taller of icon and text: 16 pixel icons with a 15 pixel font need
    // at least 22.
    const int rowHeight = std::max(m_details->iconSize().height(), option.fontMetrics.height()) + 6;
    size.setHeight(std::max(size.height(), rowHeight));
    return size;
}

QWidget *ItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    // A plain line edit of the item's width; the caption under it is not painted meanwhile.
    auto *editor = new QLineEdit(parent);
    editor->setAutoFillBackground(true);
    if (largeIcons())
        editor->setAlignment(Qt::AlignHCenter);
    // Kept as a persistent index, so it still names the same item when rows are inserted or
    // removed above it.
    m_editing = index;
    return editor;
}

void ItemDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Without this the caption would stay unpainted after the editor has gone.
    m_editing = QPersistentModelIndex();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void ItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!largeIcons()) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The editor is one text line high even if the caption wraps to two. Starting 3 pixels above
    // the text and being 6 higher than the font centers it on the first painted line.
    const QRect text = largeTextRect(option.rect);
    editor->setGeometry(text.left() - 2, text.top() - 3, text.width() + 4,
                        option.fontMetrics.height() + 6);
}

} // namespace listview_detail
