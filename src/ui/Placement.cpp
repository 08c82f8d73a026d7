/*
 * Writes a window's position, size and maximised state as text and applies such text to a window
 * again. Both directions work on the normal rectangle, so reading starts from where the window is
 * now and a 0 or unreadable field leaves that part unchanged.
 */
#include "ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool isSizeable(const QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
        return false;
    // Equal minimum and maximum sizes are what setFixedSize leaves behind.
    return window->minimumSize() != window->maximumSize();
}

// A top-level window remembers its restored rectangle itself; a child window (a frame's child)
// is placed by its geometry within its parent.
QRect normalRect(const QWidget *window)
{
    if (window->isWindow() && !window->normalGeometry().isEmpty())
        return window->normalGeometry();
    return window->geometry();
}

QSize screenSize(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

int toNumber(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString PlacementToText(const QWidget *window)
{
    const QRect r = normalRect(window);
    const bool sizeable = isSizeable(window);
    return QStringLiteral("%1;%2;%3;%4;%5")
        .arg(r.left())
        .arg(r.top())
        .arg(sizeable ? r.width() : 0)
        .arg(sizeable ? r.height() : 0)
        .arg(window->isMaximized() ? 1 : 0);
}

void PlacementFromText(QWidget *window, const QString &text)
{
    if (text.isEmpty())
        return;
    QRect r = normalRect(window);
    const QStringList parts = text.split(QLatin1Char(';'));
    // Every part but the last was followed by ";".
    for (int i = 0; i < parts.size() - 1 && i < 4; ++i) {
        const int value = toNumber(parts.at(i));
        if (value <= 0)
            continue;
        switch (i) {
        case 0:
            // moveLeft and moveTop keep the size; setLeft and setTop would stretch the rectangle
            // instead.
            r.moveLeft(value);
            break;
        case 1:
            r.moveTop(value);
            break;
        case 2:
            r.setWidth(value);
            break;
        case 3:
            r.setHeight(value);
            break;
        }
    }
    const QSize screen = screenSize(window);
    if (screen.isValid()) {
        // Added up by hand because QRect::right() is one less than left + width. On a screen 1920
        // wide, left 1800 and width 400 end at 2200, so left goes back by 280 to 1520.
        const int right = r.left() + r.width();
        const int bottom = r.top() + r.height();
        if (right > screen.width())
            r.moveLeft(r.left() - (right - screen.width()));
        if (bottom > screen.height())
            r.moveTop(r.top() - (bottom - screen.height()));
    }
    // Set before maximising, so that this rectangle is the one the window restores to.
    window->setGeometry(r);
    if (toNumber(parts.last()) > 0)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}
