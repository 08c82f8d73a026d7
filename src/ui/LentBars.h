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
    bool Lent() const { return m_lent; }

private:
    IFrameBars *m_bars;
    bool m_lent = false;
};
