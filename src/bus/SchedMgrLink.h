#pragma once

// The one link to the Schedule Manager over the session bus, through the proxies generated from
// its interfaces (src/bus/dbus/*.xml); every failure is thrown as Exception with the bus error's
// message. A call that finds the Schedule Manager gone starts it again (with the restarter),
// takes its objects and the report receivers anew and is tried once more; a Schedule Manager
// that stays gone is an EExpectedError. Calls that answer when a dialog of the Schedule Manager
// closes wait in a local event loop, so the front end repaints and hears its reports meanwhile.
// Widget-free: what the windows do around such a wait (the hourglass) and whether the program is
// ending are hooks the front end sets.

#include "contracts/ISchedMgrLink.h"

#include <QDBusConnection>
#include <QMap>

#include <memory>

class TAddrCenterProxy;
class TPhonebookProxy;
class TSchedMgrProxy;

class TSchedMgrLink final : public ISchedMgrLink
{
public:
    static const QString ServiceName; // org.brenlow.Tolvane.SchedMgr

    explicit TSchedMgrLink(QDBusConnection bus = QDBusConnection::sessionBus());
    ~TSchedMgrLink() override;

    // True while a Schedule Manager owns its bus name.
    bool Running() const;
    QDBusConnection Bus() const { return m_bus; }
    // Takes the application object and reads its AddrCenter and Phonebook objects.
    void Attach();
    bool Attached() const { return m_phonebook != nullptr; }
    // How a Schedule Manager that went away is started again; without one, a call that finds it
    // gone fails.
    void SetRestarter(std::function<void()> restart) { m_restart = std::move(restart); }
    // True while the program ends: a Schedule Manager that went away is then left alone.
    void SetEnding(std::function<bool()> ending) { m_ending = std::move(ending); }
    // Runs the wait for a dialog of the Schedule Manager (wait()), doing what the windows need
    // around it.
    void SetDialogWait(std::function<void(const std::function<void()> &wait)> around)
    {
        m_dialogWait = std::move(around);
    }

    void ShowSchedMgr() override;
    void RunSched(const QString &path) override;
    void SetRunEnded(TRunEnded handler) override { m_runEnded = std::move(handler); }
    void InitChangeNotifier() override;
    void ShowAddrCenter() override;
    void ToggleAddressTrapping(bool on) override;
    void LoadRasApi32() override;
    void UnloadRasApi32() override;
    bool RasApi32Loaded() override;
    bool RASAPI32Loaded() override;
    // Asks all four questions at once and does not wait: ready runs as the last answer arrives.
    void AskPhonebookState(QObject *context,
                           std::function<void(const TPhonebookState &state)> ready) override;
    void RefreshData() override;
    int EntryCount() override;
    QString EntryNames(int index) override;
    QString Entries(int index) override;
    int EntryIndex(const QString &name) override;
    int GroupCount() override;
    QString GroupNames(int index) override;
    int AddEntry() override;
    int ModifyEntry(const QString &name) override;
    int EditUserPassword(const QString &name) override;
    int DeleteEntry(const QString &name) override;
    int RenameEntry(const QString &oldName, const QString &newName) override;
    QString EntryName() override;
    void SetEntryName(const QString &name) override;
    int Connect() override;
    int SmartConnect() override;
    bool Dialing() override;
    bool Connected() override;
    qint64 ConnectedTime() override;
    QString CurrentConnection() override;
    void Hangup() override;
    QString EntryText(const QString &entry, TEntryText field) override;
    int EntryGroupOrder(const QString &entry) override;
    bool EntryTerminalAfterDial(const QString &entry) override;
    int EntryEditUserPassword(const QString &entry, int owner) override;
    quint32 AddMessageWnd(std::function<void(uint code)> handler) override;
    quint32
    AddEntryReportWnd(std::function<void(uint code, const QString &entry)> handler) override;
    void RemoveMessageWnd(quint32 receiver) override;

private:
    template<typename Call> auto Retried(Call call) -> decltype(call());
    template<typename Reply> auto AfterDialog(Reply reply);
    void Restart();
    void ListenToReports();
    void DeliverReport(uint code, const QString &entry);
    TSchedMgrProxy &SchedMgr() const;
    TAddrCenterProxy &AddrCenter() const;
    TPhonebookProxy &Phonebook() const;
    TPhonebookProxy &PhonebookDialogs() const; // no reply time-out: the user closes the dialog
    QVariant EntryProperty(const QString &entry, const char *name);

    QDBusConnection m_bus;
    std::unique_ptr<TSchedMgrProxy> m_schedMgr;
    QString m_addrCenterPath;
    mutable std::unique_ptr<TAddrCenterProxy> m_addrCenter; // made when first used
    std::unique_ptr<TPhonebookProxy> m_phonebook;
    mutable std::unique_ptr<TPhonebookProxy> m_phonebookDialogs; // made when first used
    bool m_listening = false; // the phonebook's reports reach DeliverReport
    std::function<void()> m_restart;
    std::function<bool()> m_ending;
    std::function<void(const std::function<void()> &)> m_dialogWait;
    TRunEnded m_runEnded;
    QMap<quint32, std::function<void(uint, const QString &)>> m_receivers;
    quint32 m_lastReceiver = 0;
};
