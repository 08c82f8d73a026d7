#pragma once

// The tool buttons and status line a child window of the frame lends to the frame while it is
// the active child, and takes back when another child becomes active or it closes.

class IFrameBars;
class QStatusBar;
class QWidget;

class TLentBars final
{
public:
    explicit TLentBars(IFrameBars *bars)
        : m_bars(bars)
    {
    }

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
    IFrameBars *m_bars;
    bool m_lent = false;
};
