#include "schedmgr/SchedClock.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QSocketNotifier>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

TSchedClock::TSchedClock(QObject *parent)
    : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TSchedClock::Readable);
    } else {
        qWarning("SchedMgr: no timerfd (%s); schedules will not run by themselves",
                 strerror(errno));
    }
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected())
        system.connect(QStringLiteral("org.freedesktop.login1"),
                       QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
}

TSchedClock::~TSchedClock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 TSchedClock::NowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void TSchedClock::Arm(qint64 atMs)
{
    if (m_fd < 0)
        return;
    itimerspec due{};
    if (atMs > 0) {
        due.it_value.tv_sec = time_t(atMs / 1000);
        due.it_value.tv_nsec = long(atMs % 1000) * 1000000L;
    }
    // The cancel flag makes a set clock end the wait with ECANCELED, so the engine re-arms.
    if (::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &due, nullptr) != 0)
        qWarning("SchedMgr: cannot arm the timer: %s", strerror(errno));
}

void TSchedClock::Readable()
{
    quint64 expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == EAGAIN)
        return; // nothing after all
    // Fired, or ECANCELED for a clock that was set: either way the engine looks again, in the
    // time zone as it is now.
    ::tzset();
    if (m_wake)
        m_wake();
}

void TSchedClock::PrepareForSleep(bool sleeping)
{
    if (sleeping || !m_wake)
        return;
    ::tzset();
    m_wake();
}
