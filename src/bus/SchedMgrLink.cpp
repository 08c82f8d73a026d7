#include "bus/SchedMgrLink.h"

#include "TAddrCenterProxy.h"
#include "TPhoneEntryProxy.h"
#include "TPhonebookProxy.h"
#include "TSchedMgrProxy.h"
#include "bus/BusAnswer.h"
#include "platform/Exceptions.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEventLoop>

#include <climits>

namespace {

const QString kSchedMgrPath = QStringLiteral("/SchedMgr");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// An object path as the link hands it out: "/" is no object.
QString PathText(const QDBusObjectPath &path)
{
    return path.path() == QLatin1String("/") ? QString() : path.path();
}

// Takes the first argument out of the reply to a hand-built message, or throws its error.
// Properties.Get wraps its value in a QDBusVariant, which is removed here so that callers can
// convert the value directly; a reply without arguments, as Set gives, yields an invalid QVariant.
QVariant Reply(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Exception(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
    const QVariant value = reply.arguments().value(0);
    return value.metaType() == QMetaType::fromType<QDBusVariant>()
               ? value.value<QDBusVariant>().variant()
               : value;
}

template<typename Proxy> std::unique_ptr<Proxy> Open(const QString &path, QDBusConnection bus)
{
    auto object = std::make_unique<Proxy>(TSchedMgrLink::ServiceName, path, bus);
    if (!object->isValid()) {
        const QString error = object->lastError().message();
        throw Exception(error.isEmpty() ? QStringLiteral("%1 did not answer").arg(path) : error);
    }
    return object;
}

} // namespace

const QString TSchedMgrLink::ServiceName = QStringLiteral("org.brenlow.Tolvane.SchedMgr");

TSchedMgrLink::TSchedMgrLink(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

// Defaulted here, where the proxy types are complete: the header only declares them, and the
// unique_ptr members need the full types to delete them.
TSchedMgrLink::~TSchedMgrLink() = default;

bool TSchedMgrLink::Running() const
{
    return m_bus.isConnected() && m_bus.interface()->isServiceRegistered(ServiceName).value();
}

void TSchedMgrLink::Attach()
{
    if (!m_bus.isConnected())
        throw Exception(m_bus.lastError().message());
    auto schedMgr = Open<TSchedMgrProxy>(kSchedMgrPath, m_bus);
    // Ends of runs, from whichever Schedule Manager runs now. Heard from the start, which also
    // has the bus keep the name's owner known, so the proxies made below need not ask for it.
    QObject::connect(schedMgr.get(), &TSchedMgrProxy::RunEnded, schedMgr.get(),
                     [this](const QString &path, qlonglong started, bool ok, const QString &result,
                            bool noticed) {
                         if (m_runEnded)
                             m_runEnded({path, started, ok, result, noticed});
                     });
    // Both questions go out before either answer is waited for.
    const auto addrCenterCall = schedMgr->AddrCenter();
    const auto phonebookCall = schedMgr->Phonebook();
    const QString addrCenter = PathText(BusAnswer(addrCenterCall));
    const QString phonebook = PathText(BusAnswer(phonebookCall));
    if (addrCenter.isEmpty() || phonebook.isEmpty())
        throw Exception(QStringLiteral("The Schedule Manager did not hand out its objects"));
    // The Address Center and the phonebook's dialogs are reached when first used: each proxy
    // asks the bus for the name's owner as it is made.
    m_addrCenterPath = addrCenter;
    m_addrCenter.reset();
    m_phonebookDialogs.reset();
    m_phonebook = Open<TPhonebookProxy>(phonebook, m_bus);
    m_listening = false;
    m_schedMgr = std::move(schedMgr);
}

// Throws until an Attach has succeeded. Inside Retried that counts as a failed call: with no
// Schedule Manager running it leads to a restart, with one running it reaches the caller.
TSchedMgrProxy &TSchedMgrLink::SchedMgr() const
{
    if (!m_schedMgr)
        throw Exception(QStringLiteral("The Schedule Manager is not connected"));
    return *m_schedMgr;
}

TAddrCenterProxy &TSchedMgrLink::AddrCenter() const
{
    if (!m_addrCenter) {
        if (m_addrCenterPath.isEmpty())
            throw Exception(QStringLiteral("The Schedule Manager is not connected"));
        m_addrCenter = Open<TAddrCenterProxy>(m_addrCenterPath, m_bus);
    }
    return *m_addrCenter;
}

TPhonebookProxy &TSchedMgrLink::Phonebook() const
{
    if (!m_phonebook)
        throw Exception(QStringLiteral("The Schedule Manager is not connected"));
    return *m_phonebook;
}

// A second proxy on the same phonebook path. The time-out is a setting of the proxy, so lifting it
// here leaves the ordinary questions asked through Phonebook() with the default limit.
TPhonebookProxy &TSchedMgrLink::PhonebookDialogs() const
{
    if (!m_phonebookDialogs) {
        if (!m_phonebook)
            throw Exception(QStringLiteral("The Schedule Manager is not connected"));
        m_phonebookDialogs = Open<TPhonebookProxy>(m_phonebook->path(), m_bus);
        m_phonebookDialogs->setTimeout(INT_MAX);
    }
    return *m_phonebookDialogs;
}

// Runs call and, when it fails while no Schedule Manager owns the bus name, restarts one and runs
// call once more. The whole lambda is repeated, so it must fetch its proxies inside. For example,
// RunSched fails on a vanished Schedule Manager, Running() is false, Restart attaches a new one,
// and the path is sent again. The return type follows the lambda, so void calls fit too.
template<typename Call> auto TSchedMgrLink::Retried(Call call) -> decltype(call())
{
    try {
        return call();
    } catch (const Exception &) {
        // An answer of a running Schedule Manager, failure or not, is its own.
        if (Running())
            throw;
    }
    // A program that is ending leaves a Schedule Manager that went away alone.
    if (m_ending && m_ending())
        throw EAbort();
    // Tested here because Restart calls m_restart without a check, and an empty std::function
    // throws std::bad_function_call.
    if (!m_restart)
        throw EExpectedError(QStringLiteral("The Schedule Manager could not be reached: it is not "
                                            "running."));
    Restart();
    try {
        return call();
    } catch (const Exception &e) {
        if (Running())
            throw;
        throw EExpectedError(
            QStringLiteral("The Schedule Manager could not be started: %1.").arg(e.Message()));
    }
}

// The answer of a call that comes when the user closes the dialog it opened. Meanwhile the
// front end repaints, runs its timers and hears connection reports; the user's input waits, so
// nothing the call's caller relies on goes away under it.
template<typename Reply> auto TSchedMgrLink::AfterDialog(Reply reply)
{
    QDBusPendingCallWatcher watcher(reply);
    if (!watcher.isFinished()) {
        const auto wait = [&watcher] {
            QEventLoop loop;
            QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop,
                             &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        };
        // The hook has to run wait before it returns: wait refers to the local watcher, and
        // without it BusAnswer below would block with no event loop until the dialog closes.
        if (m_dialogWait)
            m_dialogWait(wait);
        else
            wait();
    }
    return BusAnswer(reply);
}

// Starts the Schedule Manager the way the start-up does and takes its objects and the report
// receivers anew: a new one knows nothing of the old one's receivers.
void TSchedMgrLink::Restart()
{
    try {
        m_restart();
        Attach();
        // Listening starts before the receivers are announced, so that a report sent right after a
        // registration finds the signal connected. The receivers keep their ids, which the windows
        // still hold for RemoveMessageWnd.
        if (!m_receivers.isEmpty()) {
            ListenToReports();
            for (auto it = m_receivers.cbegin(); it != m_receivers.cend(); ++it)
                BusAnswer(m_phonebook->AddMessageWnd(it.key()));
        }
    } catch (const std::exception &e) {
        const auto *known = dynamic_cast<const Exception *>(&e);
        const QString reason = known ? known->Message() : QString::fromLocal8Bit(e.what());
        throw EExpectedError(
            QStringLiteral("The Schedule Manager could not be started: %1.").arg(reason));
    }
}

// The reports of the phonebook object of the Schedule Manager that runs now.
void TSchedMgrLink::ListenToReports()
{
    TPhonebookProxy &phonebook = Phonebook();
    // A second connection would deliver each report twice. The proxy is also the connection's
    // context object, so replacing it in Attach ends the connection.
    if (m_listening)
        return;
    // The named form of each report carries all a receiver needs.
    QObject::connect(&phonebook, &TPhonebookProxy::ConnectionReportEntry, &phonebook,
                     [this](uint code, const QString &entry) { DeliverReport(code, entry); });
    m_listening = true;
}

// Reads one property of an entry object with Properties.Get, so that a failure comes back as an
// error message which Reply throws. An empty path is refused before Retried and so cannot set off
// a restart.
QVariant TSchedMgrLink::EntryProperty(const QString &entry, const char *name)
{
    if (entry.isEmpty())
        throw Exception(QStringLiteral("No such phonebook entry"));
    return Retried([&] {
        QDBusMessage get =
            QDBusMessage::createMethodCall(ServiceName, entry, kProperties, QStringLiteral("Get"));
        get << QString::fromLatin1(TPhoneEntryProxy::staticInterfaceName())
            << QString::fromLatin1(name);
        return Reply(m_bus.call(get));
    });
}

void TSchedMgrLink::ShowSchedMgr()
{
    Retried([&] { BusAnswer(SchedMgr().Show()); });
}

void TSchedMgrLink::RunSched(const QString &path)
{
    Retried([&] { BusAnswer(SchedMgr().RunSched(path)); });
}

void TSchedMgrLink::InitChangeNotifier()
{
    Retried([&] { BusAnswer(SchedMgr().InitChangeNotifier()); });
}

void TSchedMgrLink::ShowAddrCenter()
{
    Retried([&] { BusAnswer(AddrCenter().Show()); });
}

void TSchedMgrLink::ToggleAddressTrapping(bool on)
{
    Retried([&] { BusAnswer(AddrCenter().ToggleAddressTrapping(on)); });
}

void TSchedMgrLink::LoadRasApi32()
{
    // Not waited for: the phonebook loads again as it answers RasApi32Loaded, which reports a
    // failure, and a Schedule Manager that went away is started again by the next call.
    (void)Phonebook().LoadRasApi32();
}

void TSchedMgrLink::UnloadRasApi32()
{
    Retried([&] { BusAnswer(Phonebook().UnloadRasApi32()); });
}

bool TSchedMgrLink::RasApi32Loaded()
{
    return Retried([&] { return BusAnswer(Phonebook().RasApi32Loaded()); });
}

bool TSchedMgrLink::RASAPI32Loaded()
{
    return Retried([&] { return BusAnswer(Phonebook().RASAPI32Loaded()); });
}

void TSchedMgrLink::AskPhonebookState(QObject *context,
                                      std::function<void(const TPhonebookState &state)> ready)
{
    TPhonebookProxy &phonebook = Phonebook();
    const QDBusPendingReply<bool> loaded = phonebook.RasApi32Loaded();
    const QDBusPendingReply<bool> dialing = phonebook.Dialing();
    const QDBusPendingReply<bool> connected = phonebook.Connected();
    const QDBusPendingReply<int> groups = phonebook.GroupCount();
    // The answers come back in the order asked, so the last one brings the others with it.
    auto *watcher = new QDBusPendingCallWatcher(groups, context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher,
        [this, watcher, loaded, dialing, connected, groups, ready = std::move(ready)] {
            watcher->deleteLater();
            if (loaded.isError() || dialing.isError() || connected.isError() || groups.isError()) {
                // Asked again, waiting: a Schedule Manager that went away is started again, and
                // the failure of one that runs goes to the caller's event handler.
                ISchedMgrLink::AskPhonebookState(watcher, ready);
                return;
            }
            TPhonebookState state;
            state.Loaded = loaded.value();
            state.Dialing = state.Loaded && dialing.value();
            state.Connected = state.Loaded && !state.Dialing && connected.value();
            state.GroupCount =
                state.Loaded && !state.Dialing && !state.Connected ? groups.value() : 0;
            ready(state);
        });
}

void TSchedMgrLink::RefreshData()
{
    Retried([&] { BusAnswer(Phonebook().RefreshData()); });
}

int TSchedMgrLink::EntryCount()
{
    return Retried([&] { return BusAnswer(Phonebook().EntryCount()); });
}

QString TSchedMgrLink::EntryNames(int index)
{
    return Retried([&] { return BusAnswer(Phonebook().EntryNames(index)); });
}

QString TSchedMgrLink::Entries(int index)
{
    return Retried([&] { return PathText(BusAnswer(Phonebook().Entries(index))); });
}

int TSchedMgrLink::EntryIndex(const QString &name)
{
    return Retried([&] { return BusAnswer(Phonebook().EntryIndex(name)); });
}

int TSchedMgrLink::GroupCount()
{
    return Retried([&] { return BusAnswer(Phonebook().GroupCount()); });
}

QString TSchedMgrLink::GroupNames(int index)
{
    return Retried([&] { return BusAnswer(Phonebook().GroupNames(index)); });
}

int TSchedMgrLink::AddEntry()
{
    return Retried([&] { return AfterDialog(PhonebookDialogs().AddEntry()); });
}

int TSchedMgrLink::ModifyEntry(const QString &name)
{
    return Retried([&] { return AfterDialog(PhonebookDialogs().ModifyEntry(name)); });
}

int TSchedMgrLink::EditUserPassword(const QString &name)
{
    return Retried([&] { return AfterDialog(PhonebookDialogs().EditUserPassword(name)); });
}

int TSchedMgrLink::DeleteEntry(const QString &name)
{
    return Retried([&] { return BusAnswer(Phonebook().DeleteEntry(name)); });
}

int TSchedMgrLink::RenameEntry(const QString &oldName, const QString &newName)
{
    return Retried([&] { return BusAnswer(Phonebook().RenameEntry(oldName, newName)); });
}

// The path is asked of Phonebook() on each run, because a restarted Schedule Manager may hand out
// another one.
QString TSchedMgrLink::EntryName()
{
    return Retried([&] {
        QDBusMessage get = QDBusMessage::createMethodCall(ServiceName, Phonebook().path(),
                                                          kProperties, QStringLiteral("Get"));
        get << QString::fromLatin1(TPhonebookProxy::staticInterfaceName())
            << QStringLiteral("EntryName");
        return Reply(m_bus.call(get)).toString();
    });
}

void TSchedMgrLink::SetEntryName(const QString &name)
{
    Retried([&] {
        QDBusMessage set = QDBusMessage::createMethodCall(ServiceName, Phonebook().path(),
                                                          kProperties, QStringLiteral("Set"));
        // Set expects its third argument as a D-Bus variant; without the QDBusVariant wrapper the
        // name would go out as a plain string.
        set << QString::fromLatin1(TPhonebookProxy::staticInterfaceName())
            << QStringLiteral("EntryName") << QVariant::fromValue(QDBusVariant(name));
        Reply(m_bus.call(set));
    });
}

int TSchedMgrLink::Connect()
{
    return Retried([&] { return BusAnswer(Phonebook().Connect()); });
}

int TSchedMgrLink::SmartConnect()
{
    return Retried([&] { return BusAnswer(Phonebook().SmartConnect()); });
}

bool TSchedMgrLink::Dialing()
{
    return Retried([&] { return BusAnswer(Phonebook().Dialing()); });
}

bool TSchedMgrLink::Connected()
{
    return Retried([&] { return BusAnswer(Phonebook().Connected()); });
}

qint64 TSchedMgrLink::ConnectedTime()
{
    return Retried([&] { return BusAnswer(Phonebook().ConnectedTime()); });
}

QString TSchedMgrLink::CurrentConnection()
{
    return Retried([&] { return PathText(BusAnswer(Phonebook().CurrentConnection())); });
}

void TSchedMgrLink::Hangup()
{
    Retried([&] { BusAnswer(Phonebook().Hangup()); });
}

QString TSchedMgrLink::EntryText(const QString &entry, TEntryText field)
{
    // Indexed by the value of TEntryText, so both lists must keep the same order and length:
    // AreaCode is 3, and names[3] is its property.
    static const char *const names[] = {"EntryName", "UserName",         "Password",
                                        "AreaCode",  "LocalPhoneNumber", "DeviceName",
                                        "UpCommand", "DownCommand"};
    return EntryProperty(entry, names[int(field)]).toString();
}

int TSchedMgrLink::EntryGroupOrder(const QString &entry)
{
    return EntryProperty(entry, "GroupOrder").toInt();
}

bool TSchedMgrLink::EntryTerminalAfterDial(const QString &entry)
{
    return EntryProperty(entry, "TerminalAfterDial").toBool();
}

int TSchedMgrLink::EntryEditUserPassword(const QString &entry, int owner)
{
    if (entry.isEmpty())
        throw Exception(QStringLiteral("No such phonebook entry"));
    // The entry's dialog, on the entry object rather than the phonebook.
    return Retried([&] {
        // Local to the lambda, so a second run builds a new proxy. It skips the validity check of
        // Open; a failure shows in the answer instead.
        TPhoneEntryProxy target(ServiceName, entry, m_bus);
        target.setTimeout(INT_MAX);
        return AfterDialog(target.EditUserPassword(owner));
    });
}

quint32 TSchedMgrLink::AddMessageWnd(std::function<void(uint code)> handler)
{
    return AddEntryReportWnd(
        [handler = std::move(handler)](uint code, const QString &) { handler(code); });
}

quint32
TSchedMgrLink::AddEntryReportWnd(std::function<void(uint code, const QString &entry)> handler)
{
    const quint32 receiver = m_lastReceiver + 1;
    const QDBusPendingCall call = Retried([&] {
        ListenToReports();
        return QDBusPendingCall(Phonebook().AddMessageWnd(receiver));
    });
    m_lastReceiver = receiver;
    m_receivers.insert(receiver, std::move(handler));
    // Not waited for: the Schedule Manager takes its calls in order, so it knows the receiver
    // before anything asked after this. One that went away meanwhile hears of every receiver as
    // the next call starts it again.
    auto *watcher = new QDBusPendingCallWatcher(call, m_phonebook.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher] {
        watcher->deleteLater();
        if (watcher->isError() && Running())
            qWarning("The Schedule Manager refused a receiver of its connection reports: %s",
                     qPrintable(watcher->error().message()));
    });
    return receiver;
}

void TSchedMgrLink::RemoveMessageWnd(quint32 receiver)
{
    // The handler goes first. The remote call below does without Retried, since a freshly started
    // Schedule Manager would not know this receiver anyway.
    if (!m_receivers.remove(receiver))
        return;
    // A Schedule Manager that went away has no receivers left to remove.
    try {
        BusAnswer(Phonebook().RemoveMessageWnd(receiver));
    } catch (const Exception &) {
        if (Running())
            throw;
    }
}

void TSchedMgrLink::DeliverReport(uint code, const QString &entry)
{
    // A handler may register or remove receivers; each one registered now hears the report once.
    const QList<quint32> receivers = m_receivers.keys();
    // With receivers 1, 2 and 3, a handler of 1 that removes 2 and adds 4 leaves 1 and 3 to hear
    // this report: 2 is no longer found, and 4 is not in the list.
    for (quint32 receiver : receivers) {
        const auto it = m_receivers.constFind(receiver);
        if (it != m_receivers.cend()) {
            // A copy, because a handler that removes its own receiver would otherwise destroy the
            // function object while it runs.
            const std::function<void(uint, const QString &)> handler = it.value();
            handler(code, entry);
        }
    }
}
