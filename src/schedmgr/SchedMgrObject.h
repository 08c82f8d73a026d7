#pragma once

// The Schedule Manager's application object on the bus, /SchedMgr: its window, running a
// schedule now, the list of schedules, the folder watching, and the paths of the other two
// objects, which it owns. It owns the schedule engine on the real clock too.

#include "bus/SchedListing.h"
#include "schedmgr/FolderEvents.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>

#include <memory>

class TAddrCenterObject;
class TDesktopNotifier;
class TRunNotices;
class TSchedTray;
class TPhonebookConnector;
class TPhonebookObject;
class TSchedClock;
class TSchedEngine;
class TSchedMgrForm;
class TSchedState;
class TSystemNetwork;

class TSchedMgrObject final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString ServiceName; // owned while the program runs
    static const QString Path;

    // atLogin: the start of the session (SchedMgr -hide), which runs the startup schedules.
    explicit TSchedMgrObject(bool atLogin = false, QObject *parent = nullptr);
    ~TSchedMgrObject() override;

    // Serves the three objects on the connection (the bus name is the caller's business).
    bool Register(QDBusConnection bus);
    // Takes in the Schedules folder and starts running schedules. Called once this process is
    // the one Schedule Manager (it owns the bus name), so two starts never run a hit twice.
    void StartEngine();

    TAddrCenterObject *AddrCenterObject() const { return m_addrCenter; }
    TPhonebookObject *PhonebookObject() const { return m_phonebook; }
    TSchedMgrForm *Form(); // made when first asked for
    TSchedEngine *Engine() const { return m_engine; }
    TSchedTray *Tray() const { return m_tray; }
    TDesktopNotifier *Notifier() const { return m_notifier; }

    // Shows the tray icon where the desktop has a tray.
    bool ShowTray();
    // The Run History window is the front end's: it is asked for it on the bus, and started by
    // the bus when it does not run.
    void ShowRunHistory();

    // Members of the bus interface.
    void Show();
    void RunSched(const QString &path);
    void StopSched(const QString &path);
    void InitChangeNotifier();
    TSchedListings ListSchedules();
    QDBusObjectPath AddrCenter() const;
    QDBusObjectPath Phonebook() const;

signals:
    void RunStarted(const QString &path);
    void RunEnded(const QString &path, qlonglong started, bool ok, const QString &result,
                  bool noticed);

private:
    void SettingsChanged();

    TAddrCenterObject *m_addrCenter;
    TPhonebookObject *m_phonebook;
    QPointer<TSchedMgrForm> m_form;
    TSchedClock *m_clock;
    std::unique_ptr<TSchedState> m_state;
    TSchedEngine *m_engine;
    TPhonebookConnector *m_connector;
    TSystemNetwork *m_network;
    TSchedTray *m_tray;
    TDesktopNotifier *m_notifier;
    TRunNotices *m_notices;
    TFolderEvents m_scheduleEvents; // the Schedules folder
    TFolderEvents m_settingsEvents; // the settings store's folder: a new Schedules folder
    bool m_atLogin = false;         // until the first folder is taken
    bool m_started = false;
};
