/*
 * Watches a window through an event filter and, after its first paint event, queues a call that
 * prints the monotonic time and quits the application.
 */
#include "ui/FirstPaintQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

TFirstPaintQuit::TFirstPaintQuit(QWidget *window)
    : QObject(window)
{
    window->installEventFilter(this);
}

void TFirstPaintQuit::InstallWhenAsked(QWidget *window)
{
    // The window is the parent of the new object and deletes it.
    if (qEnvironmentVariableIsSet("TOLVANE_QUIT_AFTER_FIRST_PAINT"))
        new TFirstPaintQuit(window);
}

bool TFirstPaintQuit::eventFilter(QObject *watched, QEvent *event)
{
    // Further paints can arrive before the queued call runs; m_seen keeps the output to one line.
    if (event->type() == QEvent::Paint && !m_seen) {
        m_seen = true;
        // Queued: after the children have painted in the same pass.
        QMetaObject::invokeMethod(
            this,
            [] {
                timespec now;
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
