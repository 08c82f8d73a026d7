// Desktop notices over the private bus: nothing without a notification service; with the
// stand-in service (on a connection of its own, as another program would be) the notice's texts
// and actions, the chosen action's callback, and a closed notice's actions gone.

#include "NotificationService.h"
#include "TestMain.h"

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QSignalSpy>

class DesktopNotifierTest : public QObject
{
    Q_OBJECT

private slots:
    void noServiceNoNotice()
    {
        TDesktopNotifier notifier;
        QVERIFY(!notifier.ServiceAvailable());
        QVERIFY(!notifier.Notify(QStringLiteral("Nobody"), QStringLiteral("listens")));
    }

    void actionsReachTheirCallbacks()
    {
        QDBusConnection other =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("service"));
        {
            testsupport::NotificationService service;
            QVERIFY(service.Start(other));
            TDesktopNotifier notifier;
            QSignalSpy shown(&notifier, &TDesktopNotifier::Shown);
            QStringList chosen;
            QVERIFY(notifier.Notify(
                QStringLiteral("Done"), QStringLiteral("Body"),
                {{QStringLiteral("one"), QStringLiteral("First"), [&] { chosen << "one"; }},
                 {QStringLiteral("two"), QStringLiteral("Second"), [&] { chosen << "two"; }}}));
            QVERIFY(shown.wait());
            const testsupport::Notice notice = service.Notices().value(0);
            QCOMPARE(notice.Summary, QStringLiteral("Done"));
            QCOMPARE(notice.Body, QStringLiteral("Body"));
            QCOMPARE(notice.Actions,
                     (QStringList{"default", "First", "one", "First", "two", "Second"}));

            service.Invoke(notice.Id, QStringLiteral("two"));
            QTRY_COMPARE(chosen, QStringList{"two"});
            service.Invoke(notice.Id, QStringLiteral("default"));
            QTRY_COMPARE(chosen, (QStringList{"two", "one"}));
            // Once closed, the notice's actions are forgotten: a later click (of a notice of
            // another program with the same number) runs nothing.
            emit service.NotificationClosed(notice.Id, 2);
            service.Invoke(notice.Id, QStringLiteral("one"));
            QVERIFY(notifier.Notify(QStringLiteral("Again"), QString()));
            QVERIFY(shown.wait());
            QCOMPARE(chosen, (QStringList{"two", "one"}));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }
};
TOLVANE_TEST(DesktopNotifierTest)
#include "DesktopNotifierTest.moc"
