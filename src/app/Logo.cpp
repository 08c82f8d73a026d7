#include "app/Logo.h"

#include "ui/ThemeIcons.h"

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

void PaintLogo(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);

    QRadialGradient disc(square.center(), side / 2, square.topLeft() + QPointF(side / 3, side / 4));
    disc.setColorAt(0, QColor(0x5e, 0xc8, 0xf2));
    disc.setColorAt(1, QColor(0x1f, 0x5f, 0xb4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(square);

    // The orbit, tilted, and the agent travelling on it.
    painter.translate(square.center());
    painter.rotate(-25);
    QPen orbit(QColor(255, 255, 255, 220), side * 0.06);
    painter.setPen(orbit);
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(-side * 0.36, -side * 0.17, side * 0.72, side * 0.34);
    painter.drawEllipse(ring);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0, 0), side * 0.1, side * 0.1);
    painter.setBrush(QColor(0xff, 0xc1, 0x4d));
    painter.drawEllipse(QPointF(side * 0.36, 0), side * 0.075, side * 0.075);
    painter.restore();
}

namespace {

// Draws the mark at whatever size is asked for, when it is asked for, once per size: the window
// system takes every size of the window icon for each window made.
class TLogoIconEngine final : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        PaintLogo(*painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || size.isEmpty())
            return QIconEngine::pixmap(size, mode, state);
        static QHash<QPair<int, int>, QPixmap> drawn;
        QPixmap &pixmap = drawn[{size.width(), size.height()}];
        if (pixmap.isNull()) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            PaintLogo(painter, QRectF(QPointF(0, 0), size));
        }
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // What window managers and task bars take; any other size is drawn when asked for.
        QList<QSize> sizes;
        for (const int side : {16, 22, 32, 48, 64})
            sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine *clone() const override { return new TLogoIconEngine; }
    QString key() const override { return QStringLiteral("TLogoIconEngine"); }
};

} // namespace

QIcon LogoIcon()
{
    // A desktop's icon theme may draw the mark its own way; otherwise it is drawn here, as the
    // installed picture in the fallback theme shows it.
    if (HasDesktopIconTheme()) {
        QIcon icon = QIcon::fromTheme(QStringLiteral("org.brenlow.Tolvane"));
        if (!icon.isNull())
            return icon;
    }
    return QIcon(new TLogoIconEngine);
}
