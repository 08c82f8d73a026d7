// The Schedule Manager link against a stand-in Schedule Manager served from a thread of its own,
// so that it answers while the front end's thread waits: a call that answers when its dialog
// closes lets the front end's timers and reports run meanwhile, and a Schedule Manager that went
// away is started again, given the report receivers anew, and asked once more.

#include "TestEnv.h"
#include "TestMain.h"

#include "app/LinkHooks.h"
#include "bus/SchedMgrLink.h"
#include "platform/Exceptions.h"
#include "ui/BusyCursor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

const QString kService = QStringLiteral("org.brenlow.Tolvane.SchedMgr");
const QString kPhonebookInterface = QStringLiteral("org.brenlow.Tolvane.Phonebook");

class PeerSchedMgr final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.brenlow.Tolvane.SchedMgr")
public slots:
    QDBusObjectPath AddrCenter() { return QDBusObjectPath(QStringLiteral("/AddrCenter")); }
    QDBusObjectPath Phonebook() { return QDBusObjectPath(QStringLiteral("/Phonebook")); }
    void Show() {}
};

class PeerAddrCenter final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.brenlow.Tolvane.AddrCenter")
public slots:
    void Show() {}
};

// AddEntry answers only when Answer is called (or after a few seconds, so that a front end
// that cannot let the test's events run still ends the test).
class PeerPhonebook final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.brenlow.Tolvane.Phonebook")
public:
    explicit PeerPhonebook(const QDBusConnection &bus)
        : m_bus(bus)
    {
    }
    QList<uint> Receivers()
    {
        QMutexLocker lock(&m_mutex);
        return m_receivers;
    }
    void Answer(int result)
    {
        if (m_pending.type() != QDBusMessage::MethodCallMessage)
            return;
        m_bus.send(m_pending.createReply(result));
        m_pending = QDBusMessage();
    }
    void Report(uint code)
    {
        QDBusMessage report = QDBusMessage::createSignal(
            QStringLiteral("/Phonebook"), kPhonebookInterface, QStringLiteral("ConnectionReport"));
        report << code;
        m_bus.send(report);
        // The named form follows each report, as the Schedule Manager sends it.
        QDBusMessage named =
            QDBusMessage::createSignal(QStringLiteral("/Phonebook"), kPhonebookInterface,
                                       QStringLiteral("ConnectionReportEntry"));
        named << code << QString();
        m_bus.send(named);
    }

public slots:
    int AddEntry()
    {
        setDelayedReply(true);
        m_pending = message();
        QTimer::singleShot(5000, this, [this] { Answer(0); });
        return 0;
    }
    bool RasApi32Loaded() { return true; }
    void AddMessageWnd(uint receiver)
    {
        QMutexLocker lock(&m_mutex);
        m_receivers.append(receiver);
    }
    void RemoveMessageWnd(uint) {}

private:
    QDBusConnection m_bus;
    QDBusMessage m_pending;
    QMutex m_mutex;
    QList<uint> m_receivers;
};

// One stand-in Schedule Manager: its own bus connection and thread, owning the service name.
class Peer final
{
public:
    explicit Peer(const QString &connectionName)
        : m_name(connectionName)
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {
        m_thread.start();
        m_schedMgr = new PeerSchedMgr;
        m_addrCenter = new PeerAddrCenter;
        phonebook = new PeerPhonebook(m_bus);
        for (QObject *object :
             {static_cast<QObject *>(m_schedMgr), static_cast<QObject *>(m_addrCenter),
              static_cast<QObject *>(phonebook)})
            object->moveToThread(&m_thread);
        const auto all = QDBusConnection::ExportAllSlots;
        m_bus.registerObject(QStringLiteral("/SchedMgr"), m_schedMgr, all);
        m_bus.registerObject(QStringLiteral("/AddrCenter"), m_addrCenter, all);
        m_bus.registerObject(QStringLiteral("/Phonebook"), phonebook, all);
        m_registered = m_bus.registerService(kService);
    }
    ~Peer()
    {
        Stop();
        m_thread.quit();
        m_thread.wait();
        delete m_schedMgr;
        delete m_addrCenter;
        delete phonebook;
    }
    bool Registered() const { return m_registered; }
    // The Schedule Manager goes away: its name and objects leave the bus.
    void Stop()
    {
        if (!m_bus.isConnected())
            return;
        m_bus.unregisterService(kService);
        QDBusConnection::disconnectFromBus(m_name);
        m_bus = QDBusConnection(QString());
    }
    // Runs work in the stand-in's thread.
    template<class Work> void Post(Work work)
    {
        QMetaObject::invokeMethod(phonebook, std::move(work), Qt::QueuedConnection);
    }

    PeerPhonebook *phonebook = nullptr;

private:
    QString m_name;
    QDBusConnection m_bus;
    QThread m_thread;
    PeerSchedMgr *m_schedMgr = nullptr;
    PeerAddrCenter *m_addrCenter = nullptr;
    bool m_registered = false;
};

bool owned()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value();
}

} // namespace

class SchedMgrLinkTest final : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(!owned()); }
    void cleanup() { QTRY_VERIFY(!owned()); }

    // While the Schedule Manager's dialog is open the front end goes on: its timer fires, a
    // connection report arrives, and there is no hourglass; the answer comes when the dialog
    // closes.
    void aDialogCallLetsTheFrontEndRun()
    {
        Peer peer(QStringLiteral("peer"));
        QVERIFY(peer.Registered());
        TSchedMgrLink link;
        HookSchedMgrLink(link);
        link.Attach();
        QList<uint> reports;
        link.AddMessageWnd([&](uint code) {
            reports.append(code);
            // The user closes the dialog once the report has been shown.
            peer.Post([&peer] { peer.phonebook->Answer(1); });
        });
        int ticks = 0;
        bool hourglassMeanwhile = false;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            hourglassMeanwhile = hourglassMeanwhile || QGuiApplication::overrideCursor();
            if (++ticks == 3)
                peer.Post([&peer] { peer.phonebook->Report(5); });
        });
        tick.start(5);
        int answer = -1;
        {
            TBusyCursor busy;
            answer = link.AddEntry();
            QVERIFY(QGuiApplication::overrideCursor()); // back after the wait
        }
        QCOMPARE(answer, 1);
        QVERIFY(ticks >= 3);
        QCOMPARE(reports, QList<uint>{5});
        QVERIFY(!hourglassMeanwhile);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A call that finds the Schedule Manager gone starts it again, registers the receivers with
    // the new one and is answered; one that cannot be started is a plain message.
    void aScheduleManagerThatWentAwayIsStartedAgain()
    {
        auto first = std::make_unique<Peer>(QStringLiteral("first"));
        QVERIFY(first->Registered());
        TSchedMgrLink link;
        std::unique_ptr<Peer> second;
        int restarts = 0;
        // As the start-up does: start it, then let events run until it owns its name.
        link.SetRestarter([&] {
            ++restarts;
            second = std::make_unique<Peer>(QStringLiteral("second"));
            QTRY_VERIFY(link.Running());
        });
        link.Attach();
        const quint32 receiver = link.AddMessageWnd([](uint) {});
        QTRY_COMPARE(first->phonebook->Receivers(), QList<uint>{receiver});
        QVERIFY(link.RasApi32Loaded());
        QCOMPARE(restarts, 0);

        first.reset();
        QTRY_VERIFY(!owned());
        QVERIFY(link.RasApi32Loaded());
        QCOMPARE(restarts, 1);
        QVERIFY(second && second->Registered());
        QCOMPARE(second->phonebook->Receivers(), QList<uint>{receiver});
        QVERIFY_THROWS_NO_EXCEPTION(link.ShowAddrCenter());
        QCOMPARE(restarts, 1);

        // Gone again, and this time it does not come back.
        second.reset();
        QTRY_VERIFY(!owned());
        link.SetRestarter([] { throw Exception(QStringLiteral("SchedMgr did not start")); });
        try {
            link.ShowSchedMgr();
            QFAIL("no failure");
        } catch (const EExpectedError &e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("The Schedule Manager could not be started: SchedMgr did not "
                                    "start."));
        }
    }
};

TOLVANE_TEST(SchedMgrLinkTest)
#include "SchedMgrLinkTest.moc"
