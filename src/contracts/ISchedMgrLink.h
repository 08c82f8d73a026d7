#pragma once

// The link to the Schedule Manager: its application object and the AddrCenter and Phonebook
// objects read from it, kept for the whole run. One typed member per remote method the windows
// use (the bus interfaces in src/bus/dbus/*.xml), so a wrong name or argument does not compile;
// a failing call throws Exception with the Schedule Manager's (or the bus's) message. Phonebook
// indexes start at 1. The phonebook entry objects that Entries and CurrentConnection return come
// back as texts naming the object, the empty text for none, and are read with the Entry* members.
//   const QString entry = link.Entries(1);
//   link.EntryText(entry, ISchedMgrLink::TEntryText::EntryName);
// The phonebook's connection reports reach a window that registered for them:
//   const quint32 id = link.AddMessageWnd([this](uint code) { ConnectionReport(code); });
//   link.RemoveMessageWnd(id);
// Header-only (target tolvane_contracts), so that windows of libraries below the frame can
// be handed the one link; tests may hand them a fake.

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>

// The phonebook's connection reports, as the Schedule Manager sends them.
enum TPhonebookReport : uint {
    ReportDialing = 2,
    ReportConnected = 5,
    ReportEnded = 7,
    ReportFailed = 9, // one attempt failed
    ReportTimedOut = 10,
    ReportGivenUp = 11, // a SmartConnect tried every entry; about no entry
};

class ISchedMgrLink
{
public:
    // The text fields of a phonebook entry object.
    enum class TEntryText {
        EntryName,
        UserName,
        Password, // never the password itself: "********" when one is stored, else empty
        AreaCode,
        LocalPhoneNumber,
        DeviceName,
        UpCommand,
        DownCommand
    };

    virtual ~ISchedMgrLink() = default;

    // The Schedule Manager's application object.
    virtual void ShowSchedMgr() = 0;
    virtual void RunSched(const QString &path) = 0;
    // Hears of every run that ends: the schedule file, when the run started (ms since the
    // epoch), whether it went well, its result as the Schedule Manager shows it, and whether the
    // Schedule Manager has told the desktop of its failure already. A link that hears nothing
    // may ignore it.
    struct TRunEnd
    {
        QString Path;
        qint64 StartedMs = 0;
        bool Ok = false;
        QString Result;
        bool Noticed = false;
    };
    using TRunEnded = std::function<void(const TRunEnd &end)>;
    virtual void SetRunEnded(TRunEnded handler) { (void)handler; }
    virtual void InitChangeNotifier() = 0;

    // The Internet Address Center.
    virtual void ShowAddrCenter() = 0;
    virtual void ToggleAddressTrapping(bool on) = 0;

    // The phonebook.
    virtual void LoadRasApi32() = 0;
    virtual void UnloadRasApi32() = 0;
    virtual bool RasApi32Loaded() = 0;
    virtual bool RASAPI32Loaded() = 0;
    virtual void RefreshData() = 0;
    virtual int EntryCount() = 0;
    virtual QString EntryNames(int index) = 0;
    virtual QString Entries(int index) = 0;
    virtual int EntryIndex(const QString &name) = 0;
    virtual int GroupCount() = 0;
    virtual QString GroupNames(int index) = 0;
    // The entry dialogs of the Schedule Manager: 0 when saved, 1 when cancelled. They answer when
    // the user closes the dialog; meanwhile the caller's windows repaint.
    virtual int AddEntry() = 0;
    virtual int ModifyEntry(const QString &name) = 0;
    virtual int EditUserPassword(const QString &name) = 0;
    // 0 on success; 1 when the entry is unknown or in use, or the new name is not free.
    virtual int DeleteEntry(const QString &name) = 0;
    virtual int RenameEntry(const QString &oldName, const QString &newName) = 0;
    // The entry that Connect dials.
    virtual QString EntryName() = 0;
    virtual void SetEntryName(const QString &name) = 0;
    // 0 when dialing started (reports follow), 1 when it could not start.
    virtual int Connect() = 0;
    virtual int SmartConnect() = 0;
    virtual bool Dialing() = 0;
    virtual bool Connected() = 0;
    // How long the connection has been up, in seconds; 0 when none is.
    virtual qint64 ConnectedTime() = 0;
    virtual QString CurrentConnection() = 0;
    virtual void Hangup() = 0;

    // What a window shows of the phonebook as it opens; each flag past Loaded only as far as
    // the one before leaves it open (not dialing: Connected; neither: GroupCount).
    struct TPhonebookState
    {
        bool Loaded = false; // RasApi32Loaded
        bool Dialing = false;
        bool Connected = false;
        int GroupCount = 0;
    };
    // Asks for that state; ready runs with it once the answers are in, unless context has gone
    // by then. A link that does not wait for them calls it from the event loop; this one waits,
    // and calls it before returning.
    virtual void AskPhonebookState(QObject *context,
                                   std::function<void(const TPhonebookState &state)> ready)
    {
        (void)context;
        TPhonebookState state;
        state.Loaded = RasApi32Loaded();
        if (state.Loaded)
            state.Dialing = Dialing();
        if (state.Loaded && !state.Dialing)
            state.Connected = Connected();
        if (state.Loaded && !state.Dialing && !state.Connected)
            state.GroupCount = GroupCount();
        ready(state);
    }

    // A phonebook entry object returned by Entries or CurrentConnection.
    virtual QString EntryText(const QString &entry, TEntryText field) = 0;
    // 1-based place in the SmartConnect group, 0 when not in it.
    virtual int EntryGroupOrder(const QString &entry) = 0;
    virtual bool EntryTerminalAfterDial(const QString &entry) = 0;
    // The entry's user name and password dialog: 0 when saved, 1 when cancelled.
    virtual int EntryEditUserPassword(const QString &entry, int owner) = 0;

    // Registers a receiver of the phonebook's connection reports (TPhonebookReport); the handler
    // runs in the event loop as each report arrives. Returns the receiver's id for
    // RemoveMessageWnd.
    virtual quint32 AddMessageWnd(std::function<void(uint code)> handler) = 0;
    // The same, with the name of the entry each report is about (empty for ReportGivenUp).
    virtual quint32
    AddEntryReportWnd(std::function<void(uint code, const QString &entry)> handler) = 0;
    // Unknown ids are ignored; the handler is not called again even when the call fails.
    virtual void RemoveMessageWnd(quint32 receiver) = 0;
};
