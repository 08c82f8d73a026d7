#pragma once

// For start-up measurements: once a window has painted for the first time, prints
// "first-paint <monotonic clock in nanoseconds>" on standard output and ends the event loop.
// The frame installs it when $TOLVANE_QUIT_AFTER_FIRST_PAINT is set; the bare window program of
// the start-up benchmark does the same, so both are measured alike.

#include <QObject>

class QWidget;

class TFirstPaintQuit final : public QObject
{
public:
    explicit TFirstPaintQuit(QWidget *window);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Installs it on window when the variable asks for it.
    static void InstallWhenAsked(QWidget *window);

private:
    bool m_seen = false;
};
