/*
 * Paints a flat panel whose bevels are pairs of horizontal lines; the setters only store a bevel
 * and request a repaint, and paintEvent draws everything from that state.
 */
#include "ui/BevelToolBar.h"

#include <QPainter>

TBevelToolBar::TBevelToolBar(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void TBevelToolBar::SetBevelOuter(TBevel bevel)
{
    m_outer = bevel;
    update();
}

void TBevelToolBar::SetBevelInner(TBevel bevel)
{
    m_inner = bevel;
    update();
}

void TBevelToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QRect r = rect();
    // Each drawn bevel shrinks r by one pixel, so the outer must come first. In a bar 30 high they
    // take rows 0 and 29, then 1 and 28; None shrinks nothing.
    const auto drawBevel = [&](TBevel bevel) {
        if (bevel == None)
            return;
        const QColor highlight = palette().color(QPalette::Light);
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor above = bevel == Raised ? highlight : shadow;
        const QColor below = bevel == Raised ? shadow : highlight;
        // Full width of the panel: the lines have no vertical edges.
        painter.fillRect(QRect(0, r.top(), width(), 1), above);
        painter.fillRect(QRect(0, r.bottom(), width(), 1), below);
        r.adjust(1, 1, -1, -1);
    };
    drawBevel(m_outer);
    drawBevel(m_inner);
}
