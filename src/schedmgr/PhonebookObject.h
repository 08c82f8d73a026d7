#pragma once

// The phonebook on the bus, /Phonebook: the entries of the phonebook file, the SmartConnect
// group (the stored SmartConnect list as far as the phonebook has those entries), dialing and the
// connection reports. Each bus name that registered a receiver gets ConnectionReport(code).

#include "schedmgr/Dialer.h"
#include "schedmgr/Phonebook.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QMultiHash>
#include <QObject>

class QDBusServiceWatcher;
class TPhoneEntryObject;

class TPhonebookObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_PROPERTY(QString EntryName READ EntryName WRITE SetEntryName)
public:
    static const QString Path;
    static const QString Interface;

    explicit TPhonebookObject(QObject *parent = nullptr);
    ~TPhonebookObject() override;

    // Serves the phonebook and its entries on the connection.
    bool Register(const QDBusConnection &bus);

    // Members of the bus interface.
    void LoadRasApi32();
    void UnloadRasApi32();
    bool RasApi32Loaded();
    bool RASAPI32Loaded() { return RasApi32Loaded(); }
    void RefreshData();
    int EntryCount();
    QString EntryNames(int index);
    QDBusObjectPath Entries(int index);
    QDBusObjectPath Entries(const QString &name);
    int EntryIndex(const QString &name);
    int GroupCount();
    QString GroupNames(int index);
    int AddEntry();
    int ModifyEntry(const QString &name);
    int EditUserPassword(const QString &name);
    int DeleteEntry(const QString &name);
    int RenameEntry(const QString &oldName, const QString &newName);
    QString EntryName() const { return m_entryName; }
    void SetEntryName(const QString &name) { m_entryName = name; }
    int Connect();
    int SmartConnect();
    bool Dialing() const { return m_dialer.Dialing(); }
    bool Connected() const { return m_dialer.Connected(); }
    qlonglong ConnectedTime() const { return m_dialer.ConnectedTime(); }
    QDBusObjectPath CurrentConnection();
    void Hangup();
    void AddMessageWnd(uint receiver);
    void RemoveMessageWnd(uint receiver);

    // For the entry objects: the entry of that name, its place in the group (from 1, 0 when not
    // in it) and the user name and password dialog answered on the given call.
    const TPhoneEntry *Find(const QString &name) const { return m_book.Find(name); }
    int GroupOrder(const QString &name);
    int EditUserPasswordOn(QDBusContext &context, const QString &name);

signals:
    // Every connection report, for this process's own listeners.
    void Reported(uint code);

private:
    void Reload();
    QStringList Group();
    TDialPlan Plan(const QList<TPhoneEntry> &entries, bool smart);
    bool InUse(const QString &name) const;
    QDBusObjectPath EntryObject(const TPhoneEntry *entry);
    void DropStaleEntryObjects();
    void SendReport(uint code, const QString &entry);

    TPhonebook m_book;
    TDialer m_dialer;
    QString m_entryName;
    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    QMultiHash<QString, uint> m_receivers;         // bus name -> receiver ids
    QHash<QString, TPhoneEntryObject *> m_objects; // lower-case entry name -> its object
};
