#pragma once

// The countdown before the Schedule Manager hangs up a connection it dialled: the seconds left
// and a Cancel button that keeps the connection.

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;

class TCountdownForm final : public QDialog
{
    Q_OBJECT
public:
    TCountdownForm(int seconds, std::function<void()> hangUp, QWidget *parent = nullptr);

    // Shows a countdown that deletes itself when done or cancelled.
    static TCountdownForm *Run(int seconds, std::function<void()> hangUp);
    int SecondsLeft() const { return m_left; }

private:
    void Tick();
    void ShowLeft();

    int m_left;
    std::function<void()> m_hangUp;
    QLabel *m_label;
    QTimer m_timer;
};
