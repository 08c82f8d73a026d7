/*
 * Plays the notification service through QtDBus, which maps incoming calls to the public slots.
 * Start() must succeed before clients can reach it; each Notify() then adds a notice and signals
 * the test.
 */
#include "NotificationService.h"

#include <QDBusConnectionInterface>

namespace testsupport {

namespace {
const QString kName = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

NotificationService::~NotificationService()
{
    if (!m_started)
        return;
    m_bus.unregisterService(kName);
    m_bus.unregisterObject(kPath);
}

bool NotificationService::Start(QDBusConnection bus)
{
    m_bus = bus;
    // The object goes first, so that a client which sees the name finds the object already there.
    if (!m_bus.registerObject(kPath, this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return false;
    m_started = true;
    return m_bus.registerService(kName);
}

uint NotificationService::Notify(const QString &appName, uint, const QString &,
                                 const QString &summary, const QString &body,
                                 const QStringList &actions, const QVariantMap &, int)
{
    // Numbers start at 1 and follow the order of arrival. A call meant to replace a notice still
    // adds a new one.
    Notice notice{uint(m_notices.size() + 1), appName, summary, body, actions};
    m_notices.append(notice);
    emit Notified();
    return notice.Id;
}

} // namespace testsupport
