#pragma once

// The Schedule Manager's application object on the bus, /SchedMgr: its window, running a
// schedule now, the folder watching, and the paths of the other two objects, which it owns.

#include "platform/ChangeNotifiers.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>

class TAddrCenterObject;
class TPhonebookObject;
class TSchedMgrForm;

class TSchedMgrObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString ServiceName; // owned while the program runs
    static const QString Path;

    explicit TSchedMgrObject(QObject *parent = nullptr);
    ~TSchedMgrObject() override;

    // Serves the three objects on the connection (the bus name is the caller's business).
    bool Register(QDBusConnection bus);

    TAddrCenterObject *AddrCenterObject() const { return m_addrCenter; }
    TPhonebookObject *PhonebookObject() const { return m_phonebook; }
    TSchedMgrForm *Form(); // made when first asked for

    // Members of the bus interface.
    void Show();
    void RunSched(const QString &path);
    void InitChangeNotifier();
    QDBusObjectPath AddrCenter() const;
    QDBusObjectPath Phonebook() const;

private:
    TAddrCenterObject *m_addrCenter;
    TPhonebookObject *m_phonebook;
    QPointer<TSchedMgrForm> m_form;
    TChangeNotifier m_notifier; // the Schedules folder, for the window's list
};
