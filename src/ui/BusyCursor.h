#pragma once

// The hourglass for the lifetime of the guard: an override cursor of the application, so nested
// guards stack and each one takes off only its own.

class QWidget;

class TBusyCursor final
{
public:
    TBusyCursor();
    // Only while the window of over is on the screen: work for a window that is still being
    // put up (a view filled as the program starts) has nobody to show the hourglass to, and
    // making the cursor reads the desktop's cursor theme.
    explicit TBusyCursor(const QWidget *over);
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
    bool m_set = true;
};
