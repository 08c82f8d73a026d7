#include "hq/WrapTabBar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

TWrapTabBar::TWrapTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
}

int TWrapTabBar::LineWidth() const
{
    // The tab widget gives the bar at most its own width; its frame takes a little of it.
    const QWidget *holder = parentWidget();
    const int width = holder ? holder->width() - 4 : this->width();
    return qMax(width, 1);
}

TWrapTabBar::TLines TWrapTabBar::Layout(int width) const
{
    TLines result;
    result.rects.resize(count());
    QList<int> line;
    int x = 0;
    int lineHeight = 0;
    QList<int> heights;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize size = tabSizeHint(i);
        if (!line.isEmpty() && x + size.width() > width) {
            result.lines.append(line);
            heights.append(lineHeight);
            line.clear();
            x = 0;
            lineHeight = 0;
        }
        line.append(i);
        result.rects[i] = QRect(x, 0, size.width(), size.height());
        x += size.width();
        lineHeight = qMax(lineHeight, size.height());
    }
    if (!line.isEmpty()) {
        result.lines.append(line);
        heights.append(lineHeight);
    }
    // The current tab's line goes last, next to the page.
    for (int l = 0; l + 1 < result.lines.size(); ++l) {
        if (result.lines[l].contains(currentIndex())) {
            result.lines.append(result.lines.takeAt(l));
            heights.append(heights.takeAt(l));
            break;
        }
    }
    int y = 0;
    for (int l = 0; l < result.lines.size(); ++l) {
        for (int tab : std::as_const(result.lines[l])) {
            result.rects[tab].moveTop(y);
            result.rects[tab].setHeight(heights[l]);
        }
        y += heights[l];
    }
    result.height = y;
    return result;
}

QRect TWrapTabBar::WrappedTabRect(int index) const
{
    if (index < 0 || index >= count() || !isTabVisible(index))
        return {};
    return Layout(LineWidth()).rects.value(index);
}

int TWrapTabBar::WrappedTabAt(const QPoint &pos) const
{
    const TLines lines = Layout(LineWidth());
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i) && lines.rects[i].contains(pos))
            return i;
    }
    return -1;
}

int TWrapTabBar::LineCount() const
{
    return int(Layout(LineWidth()).lines.size());
}

QSize TWrapTabBar::sizeHint() const
{
    const TLines lines = Layout(LineWidth());
    int width = 0;
    for (const QRect &rect : lines.rects)
        width = qMax(width, rect.right() + 1);
    return {width, lines.height};
}

QSize TWrapTabBar::minimumSizeHint() const
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i)) {
            width = qMax(width, tabSizeHint(i).width());
            height = qMax(height, tabSizeHint(i).height());
        }
    }
    return {width, height};
}

void TWrapTabBar::paintEvent(QPaintEvent *)
{
    const TLines lines = Layout(width());
    QStylePainter painter(this);
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    // The current tab last, so its raised edges lie over its neighbours'.
    QList<int> order;
    for (const QList<int> &line : lines.lines)
        order.append(line);
    if (order.removeOne(currentIndex()))
        order.append(currentIndex());
    for (int tab : std::as_const(order)) {
        QStyleOptionTab option;
        initStyleOption(&option, tab);
        option.rect = lines.rects[tab];
        for (const QList<int> &line : lines.lines) {
            const qsizetype at = line.indexOf(tab);
            if (at < 0)
                continue;
            option.position = line.size() == 1        ? QStyleOptionTab::OnlyOneTab
                              : at == 0               ? QStyleOptionTab::Beginning
                              : at == line.size() - 1 ? QStyleOptionTab::End
                                                      : QStyleOptionTab::Middle;
            const qsizetype current = line.indexOf(currentIndex());
            option.selectedPosition = current < 0         ? QStyleOptionTab::NotAdjacent
                                      : current == at - 1 ? QStyleOptionTab::PreviousIsSelected
                                      : current == at + 1 ? QStyleOptionTab::NextIsSelected
                                                          : QStyleOptionTab::NotAdjacent;
        }
        option.state.setFlag(QStyle::State_MouseOver, underMouse() && option.rect.contains(mouse));
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void TWrapTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int tab = WrappedTabAt(event->position().toPoint());
    if (tab >= 0 && isTabEnabled(tab))
        setCurrentIndex(tab);
    event->accept();
}

void TWrapTabBar::mouseMoveEvent(QMouseEvent *event)
{
    // No dragging of tabs; the hovered tab is drawn lit.
    update();
    event->accept();
}

void TWrapTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TWrapTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    updateGeometry();
    update();
}

bool TWrapTabBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int tab = WrappedTabAt(help->pos());
        if (tab >= 0 && !tabToolTip(tab).isEmpty())
            QToolTip::showText(help->globalPos(), tabToolTip(tab), this);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        update();
        return true;
    default:
        return QTabBar::event(event);
    }
}
