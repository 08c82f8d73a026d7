#pragma once

// The tool buttons and status line a child window of the frame lends to the frame while it is
// the active child, and takes back when another child becomes active or it closes. A frame
// shows one child's bars at a time: a child lending them first takes back the bars another child
// of the same frame still has lent, whatever order the activations came in.

#include <QPointer>
#include <QStatusBar>
#include <QWidget>

class IFrameBars;

class TLentBars final
{
public:
    explicit TLentBars(IFrameBars *bars)
        : m_bars(bars)
    {
    }
    ~TLentBars();
    TLentBars(const TLentBars &) = delete;
    TLentBars &operator=(const TLentBars &) = delete;

    // Lends or takes back the child's bars; nothing when they are already so, or without a frame.
    void SetLent(bool lent, QWidget *toolbar, QStatusBar *statusBar);
    // The child's active state changed: it lends its bars on becoming active. Going inactive
    // because the program did (another program took the focus) keeps them lent until another
    // child becomes active.
    void Follow(bool active, QWidget *toolbar, QStatusBar *statusBar);
    // Call once the child sits in its window of the frame, before following it: that window
    // hears of the program going inactive too, and goes inactive on hearing it, so the watch of
    // the program must hear of it first.
    static void WatchProgram();
    bool Lent() const { return m_lent; }

private:
    void TakeBack();

    IFrameBars *m_bars;
    bool m_lent = false;
    QPointer<QWidget> m_toolbar;
    QPointer<QStatusBar> m_statusBar;
};
