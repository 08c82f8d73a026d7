#pragma once

// A stand-in desktop notification service on the test's private bus: it takes the name
// org.freedesktop.Notifications, records every Notify call and can play the user choosing an
// action of a notice.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace testsupport {

struct Notice
{
    uint Id = 0;
    QString AppName;
    QString Summary;
    QString Body;
    QStringList Actions; // key, label, key, label, ...
};

class NotificationService final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    ~NotificationService() override;
    // Takes the name; false when it could not.
    bool Start(QDBusConnection bus = QDBusConnection::sessionBus());
    QList<Notice> Notices() const { return m_notices; }
    // The user picks the action of that key on the notice.
    void Invoke(uint id, const QString &key) { emit ActionInvoked(id, key); }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout);
    QStringList GetCapabilities() const
    {
        return {QStringLiteral("actions"), QStringLiteral("body")};
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
    void Notified(); // in this process, after a Notify was recorded

private:
    QDBusConnection m_bus{QString()};
    bool m_started = false;
    QList<Notice> m_notices;
};

} // namespace testsupport
