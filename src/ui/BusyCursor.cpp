/*
 * Sets the wait cursor on construction and takes it off on destruction, with m_set recording
 * whether there is one to take off.
 */
#include "ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

TBusyCursor::TBusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TBusyCursor::TBusyCursor(const QWidget *over)
{
    const QWindow *window = over ? over->window()->windowHandle() : nullptr;
    // A null widget or a missing window handle leaves the cursor alone.
    m_set = window && window->isExposed();
    if (m_set)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TBusyCursor::~TBusyCursor()
{
    if (m_set)
        QGuiApplication::restoreOverrideCursor();
}
