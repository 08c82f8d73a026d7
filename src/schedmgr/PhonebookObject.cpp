/*
 * Answers bus calls on the dial-up phonebook by joining the entries read from the file, the dialer
 * and the stored settings. Calls that change or dial an entry reload the file first and act on the
 * fresh list; the dialogs reload once more when they are accepted. Entry objects are made when a
 * caller first asks for one and dropped when their entry is found gone. Dialer reports go first to
 * listeners in this process, then to the registered bus names once a bus connection is set.
 */
#include "schedmgr/PhonebookObject.h"

#include "schedmgr/BusCall.h"
#include "schedmgr/PhoneEntryForm.h"
#include "schedmgr/PhoneEntryObject.h"
#include "schedmgr/UserPasswordForm.h"
#include "settings/TVRegistry.h"

#include "PhonebookAdaptor.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFileInfo>

const QString TPhonebookObject::Path = QStringLiteral("/Phonebook");
const QString TPhonebookObject::Interface = QStringLiteral("org.brenlow.Tolvane.Phonebook");

namespace {
// The "empty" entry object of the interface.
const QDBusObjectPath kNoEntry(QStringLiteral("/"));
// Zero is success: TPhonebookConnector takes any other value from Connect or SmartConnect as
// nothing started.
constexpr int kDone = 0;
constexpr int kNotDone = 1;
} // namespace

TPhonebookObject::TPhonebookObject(QObject *parent)
    : QObject(parent)
    , m_bus(QString())
{
    // Owned by this object as its Qt parent. It has to exist before Register, since registerObject
    // exports the adaptors found on the object.
    new PhonebookAdaptor(this);
    connect(&m_dialer, &TDialer::Report, this, &TPhonebookObject::SendReport);
    Reload();
}

TPhonebookObject::~TPhonebookObject()
{
    qDeleteAll(m_objects);
}

bool TPhonebookObject::Register(const QDBusConnection &bus)
{
    m_bus = bus;
    delete m_watcher;
    // A new watcher starts with no names; AddMessageWnd adds each receiver's name as it registers.
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // A receiver whose program left the bus is dropped with it.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this](const QString &name) {
                m_receivers.remove(name);
                m_watcher->removeWatchedService(name);
            });
    return m_bus.registerObject(Path, this);
}

// Load clears and refills the entry list, so a TPhoneEntry pointer taken from m_book before this
// call must not be used after it. Code that needs an entry across a reload copies it or its name
// and looks it up again.
void TPhonebookObject::Reload()
{
    m_book.Load(TPhonebook::DefaultFileName());
    DropStaleEntryObjects();
}

void TPhonebookObject::LoadRasApi32()
{
    busCall::Guard(*this, [&] { Reload(); });
}

// Nothing is held open between calls, so there is nothing to unload.
void TPhonebookObject::UnloadRasApi32() {}

bool TPhonebookObject::RasApi32Loaded()
{
    return busCall::Guard(*this, false, [&] {
        Reload();
        return m_book.Loaded();
    });
}

void TPhonebookObject::RefreshData()
{
    busCall::Guard(*this, [&] { Reload(); });
}

// Counts the list of the last reload without reading the file, as EntryNames and Entries do, so
// indexes from 1 to this count fit those two until something reloads.
int TPhonebookObject::EntryCount()
{
    return int(m_book.Entries().size());
}

QString TPhonebookObject::EntryNames(int index)
{
    if (index < 1 || index > m_book.Entries().size())
        return {};
    return m_book.Entries().at(index - 1).EntryName;
}

QDBusObjectPath TPhonebookObject::Entries(int index)
{
    if (index < 1 || index > m_book.Entries().size())
        return kNoEntry;
    return EntryObject(&m_book.Entries().at(index - 1));
}

QDBusObjectPath TPhonebookObject::Entries(const QString &name)
{
    return EntryObject(m_book.Find(name));
}

// IndexOf counts from 0 and gives -1 for no match, so adding 1 yields an index from 1, with 0 for
// an unknown name.
int TPhonebookObject::EntryIndex(const QString &name)
{
    return m_book.IndexOf(name) + 1;
}

// Keeps the order of the stored list, skips names the phonebook lacks and takes a repeated name
// once: a stored list of Home, Gone, home with only Home in the phonebook gives just Home.
QStringList TPhonebookObject::Group()
{
    QStringList group;
    TTVRegistry &registry = TVRegistry();
    const qint32 count = registry.ConnectionCount();
    for (qint32 i = 0; i < count; ++i) {
        const TPhoneEntry *entry = m_book.Find(registry.GetConnection(i).Name);
        if (entry && !group.contains(entry->EntryName, Qt::CaseInsensitive))
            group.append(entry->EntryName);
    }
    return group;
}

int TPhonebookObject::GroupCount()
{
    return busCall::Guard(*this, 0, [&] { return int(Group().size()); });
}

QString TPhonebookObject::GroupNames(int index)
{
    return busCall::Guard(*this, QString(), [&] {
        // Checked before subtracting: index - 1 overflows for the smallest int.
        return index < 1 ? QString() : Group().value(index - 1);
    });
}

int TPhonebookObject::GroupOrder(const QString &name)
{
    const QStringList group = Group();
    for (int i = 0; i < group.size(); ++i) {
        if (group.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// The names handed to the form are a snapshot. The phonebook can change while the dialog is open,
// so the name is checked again after a second reload before saving.
int TPhonebookObject::AddEntry()
{
    return busCall::Guard(*this, kNotDone, [&] {
        Reload();
        if (!m_book.Loaded())
            return kNotDone;
        auto *form = new TPhoneEntryForm;
        QStringList names;
        for (const TPhoneEntry &entry : m_book.Entries())
            names.append(entry.EntryName);
        form->SetTakenNames(names);
        return busCall::AnswerOnClose(*this, form, [this, form](bool accepted) {
            if (!accepted)
                return kNotDone;
            Reload();
            const TPhoneEntry entry = form->Entry();
            if (m_book.Find(entry.EntryName)) // taken meanwhile: never overwrite another entry
                return kNotDone;
            m_book.Save(entry);
            return kDone;
        });
    });
}

int TPhonebookObject::ModifyEntry(const QString &name)
{
    return busCall::Guard(*this, kNotDone, [&] {
        Reload();
        const TPhoneEntry *entry = m_book.Find(name);
        if (!entry)
            return kNotDone;
        // The plain password goes into a copy, so the list itself keeps only what the file holds.
        TPhoneEntry shown = *entry;
        shown.Password = TPhonebook::PasswordOf(*entry);
        auto *form = new TPhoneEntryForm;
        form->SetEntry(shown, true);
        return busCall::AnswerOnClose(*this, form, [this, form](bool accepted) {
            if (!accepted)
                return kNotDone;
            Reload();
            const TPhoneEntry edited = form->Entry();
            if (!m_book.Find(edited.EntryName)) // deleted meanwhile
                return kNotDone;
            m_book.Save(edited);
            return kDone;
        });
    });
}

int TPhonebookObject::EditUserPassword(const QString &name)
{
    return EditUserPasswordOn(*this, name);
}

int TPhonebookObject::EditUserPasswordOn(QDBusContext &context, const QString &name)
{
    return busCall::Guard(context, kNotDone, [&] {
        Reload();
        const TPhoneEntry *entry = m_book.Find(name);
        if (!entry)
            return kNotDone;
        auto *form = new TUserPasswordForm;
        form->SetFields(entry->EntryName, entry->UserName, TPhonebook::PasswordOf(*entry));
        // Copied because the reload in the callback invalidates the entry pointer.
        const QString entryName = entry->EntryName;
        return busCall::AnswerOnClose(context, form, [this, form, entryName](bool accepted) {
            if (!accepted)
                return kNotDone;
            Reload();
            const TPhoneEntry *current = m_book.Find(entryName);
            if (!current)
                return kNotDone;
            TPhoneEntry edited = *current;
            edited.UserName = form->UserName();
            // Both fields are set: with an empty Password and a KeptPassword still in place,
            // TPhonebook::Write would keep the old secret, and a password the user cleared would
            // come back.
            edited.Password = form->Password();
            edited.KeptPassword.clear(); // the password typed, or none
            m_book.Save(edited);
            return kDone;
        });
    });
}

// Guards DeleteEntry and RenameEntry: Hangup finds the hang-up command by the dialer's current
// name, so an entry in use has to stay under that name.
bool TPhonebookObject::InUse(const QString &name) const
{
    return (m_dialer.Dialing() || m_dialer.Connected()) &&
           m_dialer.CurrentName().compare(name, Qt::CaseInsensitive) == 0;
}

int TPhonebookObject::DeleteEntry(const QString &name)
{
    return busCall::Guard(*this, kNotDone, [&] {
        Reload();
        if (InUse(name) || !m_book.Delete(name))
            return kNotDone;
        DropStaleEntryObjects();
        return kDone;
    });
}

int TPhonebookObject::RenameEntry(const QString &oldName, const QString &newName)
{
    return busCall::Guard(*this, kNotDone, [&] {
        Reload();
        if (InUse(oldName) || !m_book.Rename(oldName, newName))
            return kNotDone;
        DropStaleEntryObjects();
        return kDone;
    });
}

// Settings in seconds become milliseconds, and the timeout is at least one second: a RedialDelay
// of 5 gives 5000, a DialTimeout of 0 gives 1000. Without Redial there is a single attempt.
TDialPlan TPhonebookObject::Plan(const QList<TPhoneEntry> &entries, bool smart)
{
    TTVRegistry &registry = TVRegistry();
    TDialPlan plan;
    plan.Entries = entries;
    plan.Attempts = registry.Redial() ? registry.MaxAttempts() : 1;
    plan.RedialDelayMs = registry.RedialDelay() * 1000;
    plan.TimeoutMs = qMax(1, registry.DialTimeout()) * 1000;
    plan.Smart = smart;
    return plan;
}

// Dials the entry named by the EntryName property, which has to be set first. The result says only
// whether dialing began; how it ended comes through the reports.
int TPhonebookObject::Connect()
{
    return busCall::Guard(*this, kNotDone, [&] {
        Reload();
        const TPhoneEntry *entry = m_book.Find(m_entryName);
        if (!entry)
            return kNotDone;
        return m_dialer.Dial(Plan({*entry}, false)) ? kDone : kNotDone;
    });
}

int TPhonebookObject::SmartConnect()
{
    return busCall::Guard(*this, kNotDone, [&] {
        Reload();
        QList<TPhoneEntry> entries;
        // Find cannot give null here: Group returns only names it has just found in the same list,
        // with no reload in between.
        for (const QString &name : Group())
            entries.append(*m_book.Find(name));
        return m_dialer.Dial(Plan(entries, true)) ? kDone : kNotDone;
    });
}

QDBusObjectPath TPhonebookObject::CurrentConnection()
{
    const QString name = m_dialer.CurrentName();
    if (name.isEmpty())
        return kNoEntry;
    const TPhoneEntry *entry = m_book.Find(name);
    if (!entry) // edited away while in use; the dialer still knows its name
        return kNoEntry;
    return EntryObject(entry);
}

void TPhonebookObject::Hangup()
{
    busCall::Guard(*this, [&] {
        Reload();
        // Null when the entry was removed from the file during the connection; the dialer then
        // gets an empty command.
        const TPhoneEntry *entry = m_book.Find(m_dialer.CurrentName());
        // The command as it stands now, so a corrected hang-up command takes effect.
        m_dialer.Hangup(entry ? entry->DownCommand : QString());
    });
}

void TPhonebookObject::AddMessageWnd(uint receiver)
{
    if (!calledFromDBus())
        return;
    const QString name = message().service();
    // The same pair is stored once, so registering id 5 twice needs only one removal. Calls from
    // inside the process are ignored above, as they carry no bus name.
    if (!m_receivers.contains(name, receiver))
        m_receivers.insert(name, receiver);
    if (m_watcher && !m_watcher->watchedServices().contains(name))
        m_watcher->addWatchedService(name);
}

void TPhonebookObject::RemoveMessageWnd(uint receiver)
{
    if (!calledFromDBus())
        return;
    // The name stays watched even after its last receiver is removed; the watch ends when the
    // program leaves the bus.
    m_receivers.remove(message().service(), receiver);
}

QDBusObjectPath TPhonebookObject::EntryObject(const TPhoneEntry *entry)
{
    if (!entry)
        return kNoEntry;
    // The lower-case key makes Home and HOME share one object, so a caller gets the same path
    // however it spells the name.
    const QString key = entry->EntryName.toLower();
    TPhoneEntryObject *object = m_objects.value(key);
    if (!object) {
        object = new TPhoneEntryObject(this, entry->EntryName);
        m_objects.insert(key, object);
        if (m_bus.isConnected())
            m_bus.registerObject(object->ObjectPath(), object);
    }
    return QDBusObjectPath(object->ObjectPath());
}

// Find ignores letter case, so a rename from Home to HOME keeps the object, while one from Home to
// Work drops it and a new one is made on demand. Each object leaves the bus before it is deleted.
void TPhonebookObject::DropStaleEntryObjects()
{
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (m_book.Find(it.key())) {
            ++it;
            continue;
        }
        if (m_bus.isConnected())
            m_bus.unregisterObject(it.value()->ObjectPath());
        delete it.value();
        it = m_objects.erase(it);
    }
}

void TPhonebookObject::SendReport(uint code, const QString &entry)
{
    // Emitted before the bus check, so TPhonebookConnector hears reports even with no bus
    // connected.
    emit Reported(code);
    if (!m_bus.isConnected())
        return;
    // One key per program: a name with several receiver ids gets each signal once.
    const QList<QString> names = m_receivers.uniqueKeys();
    for (const QString &name : names) {
        QDBusMessage signal = QDBusMessage::createTargetedSignal(
            name, Path, Interface, QStringLiteral("ConnectionReport"));
        signal << code;
        m_bus.send(signal);
        QDBusMessage named = QDBusMessage::createTargetedSignal(
            name, Path, Interface, QStringLiteral("ConnectionReportEntry"));
        named << code << entry;
        m_bus.send(named);
    }
}
