#pragma once

// Desktop notifications through the session's notification service
// (org.freedesktop.Notifications). A notice goes out only when such a service runs or can be
// started by the bus; without one nothing is shown and nothing waits. The action the user picks
// on a notice runs its callback; the first action is also the notice's default (a click on it).

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class TDesktopNotifier final : public QObject
{
    Q_OBJECT
public:
    static const QString ServiceName;
    static const QString Path;
    static const QString Interface;

    struct TAction
    {
        QString Key;
        QString Label;
        std::function<void()> Run;
    };

    explicit TDesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                              QObject *parent = nullptr);

    bool ServiceAvailable() const;
    // Sends the notice; false when no notification service is there.
    bool Notify(const QString &summary, const QString &body, const QList<TAction> &actions = {});

signals:
    void Shown(uint id); // the service took the notice

private slots:
    void ActionInvoked(uint id, const QString &key);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    std::map<uint, QList<TAction>> m_open; // the actions of each notice still shown
};
