#include "app/SchedMgrLink.h"

#include "platform/Exceptions.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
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
    return method == QLatin1String("AddEntry") || method == QLatin1String("ModifyEntry") ||
           method == QLatin1String("EditUserPassword");
}

QString errorText(const QDBusMessage &reply)
{
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// Object paths become texts ("/" is no object); variants are unwrapped.
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        const QString path = value.value<QDBusObjectPath>().path();
        return path == QLatin1String("/") ? QString() : path;
    }
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    return value;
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
    return m_bus.isConnected() && m_bus.interface()->isServiceRegistered(ServiceName).value();
}

void TSchedMgrLink::Connect()
{
    if (!m_bus.isConnected())
        throw Exception(m_bus.lastError().message());
    auto schedMgr = Open(kSchedMgrPath, kSchedMgrInterface);
    const QString addrCenter = Invoke(*schedMgr, QStringLiteral("AddrCenter"), {}).toString();
    const QString phonebook = Invoke(*schedMgr, QStringLiteral("Phonebook"), {}).toString();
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
    if (!object->isValid())
        throw Exception(object->lastError().message());
    return object;
}

QDBusInterface &TSchedMgrLink::Object(TObject object) const
{
    QDBusInterface *target = object == SchedMgr     ? m_schedMgr.get()
                             : object == AddrCenter ? m_addrCenter.get()
                                                    : m_phonebook.get();
    if (!target)
        throw Exception(QStringLiteral("The Schedule Manager is not connected"));
    return *target;
}

QVariant TSchedMgrLink::Invoke(QDBusAbstractInterface &target, const QString &method,
                               const QVariantList &args)
{
    const int oldTimeout = target.timeout();
    if (opensDialog(method))
        target.setTimeout(INT_MAX);
    const QDBusMessage reply = target.callWithArgumentList(QDBus::Block, method, args);
    target.setTimeout(oldTimeout);
    return Reply(reply);
}

QVariant TSchedMgrLink::Reply(const QDBusMessage &reply) const
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Exception(errorText(reply));
    const QList<QVariant> values = reply.arguments();
    return values.isEmpty() ? QVariant() : plain(values.first());
}

QVariant TSchedMgrLink::Call(TObject object, const QString &method, const QVariantList &args)
{
    return Invoke(Object(object), method, args);
}

QVariant TSchedMgrLink::Property(TObject object, const QString &name)
{
    const QDBusInterface &target = Object(object);
    QDBusMessage get = QDBusMessage::createMethodCall(ServiceName, target.path(), kProperties,
                                                      QStringLiteral("Get"));
    get << target.interface() << name;
    return Reply(m_bus.call(get));
}

void TSchedMgrLink::SetProperty(TObject object, const QString &name, const QVariant &value)
{
    const QDBusInterface &target = Object(object);
    QDBusMessage set = QDBusMessage::createMethodCall(ServiceName, target.path(), kProperties,
                                                      QStringLiteral("Set"));
    set << target.interface() << name << QVariant::fromValue(QDBusVariant(value));
    Reply(m_bus.call(set));
}

QVariant TSchedMgrLink::EntryField(const QString &entry, const QString &name)
{
    if (entry.isEmpty())
        throw Exception(QStringLiteral("No such phonebook entry"));
    QDBusMessage get =
        QDBusMessage::createMethodCall(ServiceName, entry, kProperties, QStringLiteral("Get"));
    get << kEntryInterface << name;
    return Reply(m_bus.call(get));
}

QVariant TSchedMgrLink::CallEntry(const QString &entry, const QString &method,
                                  const QVariantList &args)
{
    if (entry.isEmpty())
        throw Exception(QStringLiteral("No such phonebook entry"));
    QDBusInterface target(ServiceName, entry, kEntryInterface, m_bus);
    return Invoke(target, method, args);
}

quint32 TSchedMgrLink::AddMessageWnd(std::function<void(uint code)> handler)
{
    QDBusInterface &phonebook = Object(Phonebook);
    if (!m_relay) {
        auto relay = std::make_unique<TReportRelay>(*this);
        if (!m_bus.connect(ServiceName, phonebook.path(), kPhonebookInterface,
                           QStringLiteral("ConnectionReport"), relay.get(), SLOT(Report(uint))))
            throw Exception(m_bus.lastError().message());
        m_relay = std::move(relay);
    }
    const quint32 receiver = ++m_lastReceiver;
    Invoke(phonebook, QStringLiteral("AddMessageWnd"), {QVariant::fromValue(receiver)});
    m_receivers.insert(receiver, std::move(handler));
    return receiver;
}

void TSchedMgrLink::RemoveMessageWnd(quint32 receiver)
{
    if (!m_receivers.remove(receiver))
        return;
    Invoke(Object(Phonebook), QStringLiteral("RemoveMessageWnd"), {QVariant::fromValue(receiver)});
}

void TSchedMgrLink::DeliverReport(uint code)
{
    // A handler may register or remove receivers; each one registered now hears the report once.
    const QList<quint32> receivers = m_receivers.keys();
    for (quint32 receiver : receivers) {
        const auto it = m_receivers.constFind(receiver);
        if (it != m_receivers.cend()) {
            const std::function<void(uint)> handler = it.value();
            handler(code);
        }
    }
}

#include "SchedMgrLink.moc"
