/*
 * Carries the front end's requests to the Schedule Manager over D-Bus and hands its connection
 * reports to the registered receivers. A request goes through Retried, which starts a Schedule
 * Manager that has gone away and repeats the request once, and then through Reply, which yields a
 * plain value or throws. Connect must have stored the three proxies before Object can lend them,
 * and Restart runs it again for a new Schedule Manager. The receiver table ties both directions
 * together: registration fills it, Restart announces its numbers anew and DeliverReport reads it.
 */
#include "app/SchedMgrLink.h"

#include "app/Application.h"
#include "platform/Exceptions.h"

#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>

#include <climits>

namespace {

const QString kSchedMgrPath = QStringLiteral("/SchedMgr");
const QString kSchedMgrInterface = QStringLiteral("org.brenlow.Tolvane.SchedMgr");
const QString kAddrCenterInterface = QStringLiteral("org.brenlow.Tolvane.AddrCenter");
const QString kPhonebookInterface = QStringLiteral("org.brenlow.Tolvane.Phonebook");
const QString kEntryInterface = QStringLiteral("org.brenlow.Tolvane.PhonebookEntry");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// These members answer only when the dialog they open is closed by the user.
bool opensDialog(const QString &method)
{
    // Invoke chooses its way of waiting by this list. A dialog method left out of it would freeze
    // the front end, and the call would fail at the proxy's ordinary time limit while the user
    // still works in the dialog.
    return method == QLatin1String("AddEntry") || method == QLatin1String("ModifyEntry") ||
           method == QLatin1String("EditUserPassword");
}

QString errorText(const QDBusMessage &reply)
{
    // A D-Bus error need not carry a message, so its name stands in and the exception still says
    // something.
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// Object paths become texts ("/" is no object); variants are unwrapped.
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        const QString path = value.value<QDBusObjectPath>().path();
        return path == QLatin1String("/") ? QString() : path;
    }
    // The answer to a property Get comes wrapped in a variant; unwrapping by recursion also turns
    // an object path inside one into text.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    return value;
}

// Takes the hourglass off while the user works in a dialog of the Schedule Manager, and puts
// back as many as there were.
class TNoHourglass final
{
public:
    TNoHourglass()
    {
        // Override cursors form a stack, and taking off one would show the next. With two
        // hourglasses set, the loop runs twice and m_taken ends at 2.
        while (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            ++m_taken;
        }
    }
    ~TNoHourglass()
    {
        // The count must match, because whoever set an hourglass will still take its own off
        // later.
        for (int i = 0; i < m_taken; ++i)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    TNoHourglass(const TNoHourglass &) = delete;
    TNoHourglass &operator=(const TNoHourglass &) = delete;

private:
    int m_taken = 0;
};

// The answer of a call that comes when the user closes the dialog it opened. Meanwhile the
// front end repaints, runs its timers and hears connection reports; the user's input waits, so
// nothing the call's caller relies on goes away under it.
QDBusMessage AnswerAfterDialog(QDBusAbstractInterface &target, const QString &method,
                               const QVariantList &args)
{
    const int oldTimeout = target.timeout();
    // The limit is read when the call is sent, so it is raised for this one call and put back at
    // once; other calls on the same proxy keep theirs.
    target.setTimeout(INT_MAX);
    const QDBusPendingCall pending = target.asyncCallWithArgumentList(method, args);
    target.setTimeout(oldTimeout);
    QDBusPendingCallWatcher watcher(pending);
    // A call that has already finished, for example because it could not be sent, needs no loop
    // and leaves the cursor alone.
    if (!watcher.isFinished()) {
        TNoHourglass noHourglass;
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return watcher.reply();
}

} // namespace

// Receives the phonebook's ConnectionReport signal for the link, which is no QObject itself.
class TReportRelay final : public QObject
{
    Q_OBJECT
public:
    explicit TReportRelay(TSchedMgrLink &link)
        : m_link(link)
    {
    }

public slots:
    // ListenToReports names this slot by its text, Report(uint), so a changed name or argument
    // type would still compile and fail at run time.
    void Report(uint code) { m_link.DeliverReport(code); }

private:
    TSchedMgrLink &m_link;
};

const QString TSchedMgrLink::ServiceName = QStringLiteral("org.brenlow.Tolvane.SchedMgr");

TSchedMgrLink::TSchedMgrLink(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

TSchedMgrLink::~TSchedMgrLink() = default;

bool TSchedMgrLink::Running() const
{
    // The connection is tested first because an unconnected bus has no interface object to ask.
    // The bus answers, not the Schedule Manager, so one that is registered but slow counts as
    // running.
    return m_bus.isConnected() && m_bus.interface()->isServiceRegistered(ServiceName).value();
}

void TSchedMgrLink::Connect()
{
    if (!m_bus.isConnected())
        throw Exception(m_bus.lastError().message());
    auto schedMgr = Open(kSchedMgrPath, kSchedMgrInterface);
    // Invoke is used directly: Call would go through Retried, whose Restart comes back here, and
    // would look for proxies that are not stored yet.
    const QString addrCenter = Invoke(*schedMgr, QStringLiteral("AddrCenter"), {}).toString();
    const QString phonebook = Invoke(*schedMgr, QStringLiteral("Phonebook"), {}).toString();
    // An answer of "/" counts as missing too, since plain makes it an empty text.
    if (addrCenter.isEmpty() || phonebook.isEmpty())
        throw Exception(QStringLiteral("The Schedule Manager did not hand out its objects"));
    m_addrCenter = Open(addrCenter, kAddrCenterInterface);
    m_phonebook = Open(phonebook, kPhonebookInterface);
    m_schedMgr = std::move(schedMgr);
}

std::unique_ptr<QDBusInterface> TSchedMgrLink::Open(const QString &path,
                                                    const QString &interface) const
{
    auto object = std::make_unique<QDBusInterface>(ServiceName, path, interface, m_bus);
    // A proxy does not throw when its remote program is absent, it is merely invalid; that becomes
    // an Exception here, naming the path when D-Bus gives no text.
    if (!object->isValid()) {
        const QString error = object->lastError().message();
        throw Exception(error.isEmpty() ? QStringLiteral("%1 did not answer").arg(path) : error);
    }
    return object;
}

QDBusInterface &TSchedMgrLink::Object(TObject object) const
{
    QDBusInterface *target = object == SchedMgr     ? m_schedMgr.get()
                             : object == AddrCenter ? m_addrCenter.get()
                                                    : m_phonebook.get();
    // Thrown inside Retried, this leads to a restart when no Schedule Manager runs and reaches the
    // caller when one does.
    if (!target)
        throw Exception(QStringLiteral("The Schedule Manager is not connected"));
    return *target;
}

QVariant TSchedMgrLink::Invoke(QDBusAbstractInterface &target, const QString &method,
                               const QVariantList &args)
{
    if (opensDialog(method))
        return Reply(AnswerAfterDialog(target, method, args));
    // Blocks without handling events, so no timer or report runs in the middle of an ordinary
    // call, unlike during a dialog call.
    return Reply(target.callWithArgumentList(QDBus::Block, method, args));
}

// Runs the call at most twice. The call must fetch its proxy through Object each time, because
// Restart replaces the proxies between the two tries.
QVariant TSchedMgrLink::Retried(const std::function<QVariant()> &call)
{
    try {
        return call();
    } catch (const Exception &) {
        // An answer of a running Schedule Manager, failure or not, is its own.
        if (Running())
            throw;
    }
    // A program that is ending leaves a Schedule Manager that went away alone.
    if (TApplication::Terminated())
        throw EAbort();
    if (!m_restart)
        throw EExpectedError(QStringLiteral("The Schedule Manager could not be reached: it is not "
                                            "running."));
    Restart();
    try {
        return call();
    } catch (const Exception &e) {
        // The second failure is final: a running Schedule Manager's own error passes unchanged,
        // and one that is gone again is reported as not started.
        if (Running())
            throw;
        throw EExpectedError(
            QStringLiteral("The Schedule Manager could not be started: %1.").arg(e.Message()));
    }
}

// Starts the Schedule Manager the way the start-up does and takes its objects and the report
// receivers anew: a new one knows nothing of the old one's receivers.
void TSchedMgrLink::Restart()
{
    try {
        m_restart();
        Connect();
        if (!m_receivers.isEmpty()) {
            // Listening comes before the receivers are announced, so no report falls in between.
            // They keep their old numbers, which their owners still hold for RemoveMessageWnd.
            ListenToReports();
            for (auto it = m_receivers.cbegin(); it != m_receivers.cend(); ++it)
                Invoke(*m_phonebook, QStringLiteral("AddMessageWnd"),
                       {QVariant::fromValue(it.key())});
        }
    } catch (const std::exception &e) {
        const auto *known = dynamic_cast<const Exception *>(&e);
        const QString reason = known ? known->Message() : QString::fromLocal8Bit(e.what());
        throw EExpectedError(
            QStringLiteral("The Schedule Manager could not be started: %1.").arg(reason));
    }
}

// The relay listens to the phonebook object of the Schedule Manager that runs now.
void TSchedMgrLink::ListenToReports()
{
    QDBusInterface &phonebook = Object(Phonebook);
    // The subscription goes by service name and path, so it also holds for a new Schedule Manager
    // whose phonebook has the same path.
    if (m_relay && m_relayPath == phonebook.path())
        return;
    const QString report = QStringLiteral("ConnectionReport");
    if (m_relay) {
        m_bus.disconnect(ServiceName, m_relayPath, kPhonebookInterface, report, m_relay.get(),
                         SLOT(Report(uint)));
    } else {
        m_relay = std::make_unique<TReportRelay>(*this);
    }
    // Empty means not listening: if the connection below fails, the next call tries again instead
    // of returning early.
    m_relayPath.clear();
    if (!m_bus.connect(ServiceName, phonebook.path(), kPhonebookInterface, report, m_relay.get(),
                       SLOT(Report(uint))))
        throw Exception(m_bus.lastError().message());
    m_relayPath = phonebook.path();
}

QVariant TSchedMgrLink::Reply(const QDBusMessage &reply) const
{
    // Anything but a proper reply, a timeout included, becomes an Exception, which is what Retried
    // acts on. A reply without values gives an invalid QVariant.
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Exception(errorText(reply));
    const QList<QVariant> values = reply.arguments();
    return values.isEmpty() ? QVariant() : plain(values.first());
}

QVariant TSchedMgrLink::Call(TObject object, const QString &method, const QVariantList &args)
{
    return Retried([&] { return Invoke(Object(object), method, args); });
}

QVariant TSchedMgrLink::Property(TObject object, const QString &name)
{
    return Retried([&] {
        const QDBusInterface &target = Object(object);
        // The property is read by an explicit Get message, so that a failure arrives as an error
        // reply that Reply can throw.
        QDBusMessage get = QDBusMessage::createMethodCall(ServiceName, target.path(), kProperties,
                                                          QStringLiteral("Get"));
        get << target.interface() << name;
        return Reply(m_bus.call(get));
    });
}

void TSchedMgrLink::SetProperty(TObject object, const QString &name, const QVariant &value)
{
    Retried([&] {
        const QDBusInterface &target = Object(object);
        QDBusMessage set = QDBusMessage::createMethodCall(ServiceName, target.path(), kProperties,
                                                          QStringLiteral("Set"));
        // Set expects a variant as its third argument; the bare value would go out under its own
        // type and not match.
        set << target.interface() << name << QVariant::fromValue(QDBusVariant(value));
        return Reply(m_bus.call(set));
    });
}

QVariant TSchedMgrLink::EntryField(const QString &entry, const QString &name)
{
    // Tested outside Retried, so that a missing entry never starts a Schedule Manager.
    if (entry.isEmpty())
        throw Exception(QStringLiteral("No such phonebook entry"));
    return Retried([&] {
        QDBusMessage get =
            QDBusMessage::createMethodCall(ServiceName, entry, kProperties, QStringLiteral("Get"));
        get << kEntryInterface << name;
        return Reply(m_bus.call(get));
    });
}

QVariant TSchedMgrLink::CallEntry(const QString &entry, const QString &method,
                                  const QVariantList &args)
{
    if (entry.isEmpty())
        throw Exception(QStringLiteral("No such phonebook entry"));
    return Retried([&] {
        // Entries have no kept proxy; one is built for each try from the entry's path.
        QDBusInterface target(ServiceName, entry, kEntryInterface, m_bus);
        return Invoke(target, method, args);
    });
}

quint32 TSchedMgrLink::AddMessageWnd(std::function<void(uint code)> handler)
{
    const quint32 receiver = m_lastReceiver + 1;
    Retried([&] {
        ListenToReports();
        return Invoke(Object(Phonebook), QStringLiteral("AddMessageWnd"),
                      {QVariant::fromValue(receiver)});
    });
    // Recorded only after success. Were the number in the table earlier, a Restart within Retried
    // would announce it and the second try would announce it again. With 1 to 3 registered,
    // Restart announces those and the retry adds 4 once.
    m_lastReceiver = receiver;
    m_receivers.insert(receiver, std::move(handler));
    return receiver;
}

void TSchedMgrLink::RemoveMessageWnd(quint32 receiver)
{
    // Removed here first, so the handler hears nothing more even if the call below fails; an
    // unknown number is ignored. Retried is not used, as it would start a Schedule Manager just to
    // remove a receiver.
    if (!m_receivers.remove(receiver))
        return;
    // A Schedule Manager that went away has no receivers left to remove.
    try {
        Invoke(Object(Phonebook), QStringLiteral("RemoveMessageWnd"),
               {QVariant::fromValue(receiver)});
    } catch (const Exception &) {
        if (Running())
            throw;
    }
}

void TSchedMgrLink::DeliverReport(uint code)
{
    // A handler may register or remove receivers; each one registered now hears the report once.
    const QList<quint32> receivers = m_receivers.keys();
    for (quint32 receiver : receivers) {
        // Looked up again because an earlier handler may have removed it. If 1, 2 and 3 are
        // registered and 1 removes 2 and adds 4, then 1 and 3 hear this report.
        const auto it = m_receivers.constFind(receiver);
        if (it != m_receivers.cend()) {
            // A copy, because a handler that removes its own receiver would otherwise destroy the
            // function while it runs.
            const std::function<void(uint)> handler = it.value();
            handler(code);
        }
    }
}

#include "SchedMgrLink.moc"
