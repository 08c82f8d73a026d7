#pragma once

// The engine's clock and timer on the real clock: a CLOCK_REALTIME timerfd armed at the absolute
// time of the next hit, cancelled by the kernel when the clock is set (by hand or by time sync),
// and logind's PrepareForSleep on the system bus for the resume. Each of them wakes the engine;
// nothing else does, so an idle Schedule Manager does not wake at all.

#include "schedmgr/SchedEngine.h"

#include <QObject>

#include <functional>

class QSocketNotifier;

class TSchedClock final : public QObject, public ISchedClock
{
    Q_OBJECT
public:
    explicit TSchedClock(QObject *parent = nullptr);
    ~TSchedClock() override;

    // Called on every wake-up: the timer, a change of the clock, a resume.
    void SetWake(std::function<void()> wake) { m_wake = std::move(wake); }

    qint64 NowMs() const override;
    void Arm(qint64 atMs) override;

private slots:
    void PrepareForSleep(bool sleeping);

private:
    void Readable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_wake;
};
