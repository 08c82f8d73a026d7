/*
 * Sends notices over D-Bus without waiting and leads the user's later choice back to a callback.
 * Notify queues the call, and the reply brings the id under which the notice's actions are filed.
 * ActionInvoked looks them up by that id, and NotificationClosed drops them. Replies and signals
 * arrive through the event loop, so no callback runs without one.
 */
#include "platform/DesktopNotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

const QString TDesktopNotifier::ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString TDesktopNotifier::Path = QStringLiteral("/org/freedesktop/Notifications");
const QString TDesktopNotifier::Interface = QStringLiteral("org.freedesktop.Notifications");

namespace {
const QString kDefaultAction = QStringLiteral("default");
}

TDesktopNotifier::TDesktopNotifier(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(ServiceName, Path, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(ActionInvoked(uint, QString)));
    m_bus.connect(ServiceName, Path, Interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(NotificationClosed(uint, uint)));
}

bool TDesktopNotifier::ServiceAvailable() const
{
    if (!m_bus.isConnected())
        return false;
    // A service that is not running still counts when the bus can start it on demand; the Notify
    // call itself then starts it.
    QDBusConnectionInterface *bus = m_bus.interface();
    return bus->isServiceRegistered(ServiceName) ||
           bus->activatableServiceNames().value().contains(ServiceName);
}

bool TDesktopNotifier::Notify(const QString &summary, const QString &body,
                              const QList<TAction> &actions)
{
    if (!ServiceAvailable())
        return false;
    // The list alternates key and label. One action with key "open" and label "Open" is sent as
    // default, Open, open, Open.
    QStringList actionList;
    if (!actions.isEmpty())
        actionList << kDefaultAction << actions.first().Label;
    for (const TAction &action : actions)
        actionList << action.Key << action.Label;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.brenlow.Tolvane.SchedMgr"));
    QDBusMessage call =
        QDBusMessage::createMethodCall(ServiceName, Path, Interface, QStringLiteral("Notify"));
    // Order and exact types form the D-Bus signature, hence the casts. The 0 asks for a new notice
    // instead of replacing one, and -1 leaves the display time to the service.
    call << QStringLiteral("Tolvane") << uint(0) << QStringLiteral("org.brenlow.Tolvane") << summary
         << body << actionList << hints << qint32(-1);
    // Never waited for: a slow service must not hold up the schedules.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, actions](QDBusPendingCallWatcher *done) {
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError()) {
                    qWarning("Notification not shown: %s", qPrintable(reply.error().message()));
                    return;
                }
                // Filed before Shown is emitted, so a receiver of that signal finds the actions
                // already in place.
                if (!actions.isEmpty())
                    m_open[reply.value()] = actions;
                emit Shown(reply.value());
            });
    return true;
}

void TDesktopNotifier::ActionInvoked(uint id, const QString &key)
{
    const auto it = m_open.find(id);
    if (it == m_open.end() || it->second.isEmpty())
        return;
    // A copy, because a callback may process events and let NotificationClosed erase the entry
    // while the list is still in use.
    const QList<TAction> actions = it->second;
    if (key == kDefaultAction) {
        if (actions.first().Run)
            actions.first().Run();
        return;
    }
    for (const TAction &action : actions) {
        if (action.Key == key && action.Run)
            return action.Run();
    }
}

void TDesktopNotifier::NotificationClosed(uint id, uint)
{
    m_open.erase(id);
}
