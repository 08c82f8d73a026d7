/*
 * Turns calls of the link into table lookups that leave a trace. Methods that name a remote object
 * go through Call() or Property(), which note the arguments or the object and end in Answer(); the
 * per-entry readers and the receiver methods go to Answer() directly, so they show up in Calls but
 * not in ObjectCalls. Answers and Failing are keyed by the bare member name and must be filled
 * before the call they are to affect. Receivers are kept apart from the answers, and Report()
 * calls them synchronously.
 */
#include "FakeSchedMgrLink.h"

#include "platform/Exceptions.h"

// The call is noted before the check for failure, so a test also finds the calls that threw. A
// member without an answer yields an invalid QVariant, which the callers convert to 0, false or an
// empty string.
QVariant FakeSchedMgrLink::Answer(const QString &member)
{
    Calls.append(member);
    if (Failing.contains(member))
        throw Exception(member + QStringLiteral(" failed"));
    return Answers.value(member);
}

QVariant FakeSchedMgrLink::Property(TObject object, const QString &name)
{
    // Indexed by TObject, so the order must match the enum: Phonebook is 2 and gives
    // "Phonebook.Connect".
    static const char *const names[] = {"SchedMgr", "AddrCenter", "Phonebook"};
    ObjectCalls.append(QLatin1String(names[object]) + QLatin1Char('.') + name);
    return Answer(name);
}

// Arguments are stored under the method name alone, without the object, and a later call replaces
// them. They are stored before Answer() can throw, so a failed call leaves its arguments behind
// too.
QVariant FakeSchedMgrLink::Call(TObject object, const QString &method, const QVariantList &args)
{
    LastArgs.insert(method, args);
    return Property(object, method);
}

void FakeSchedMgrLink::ShowSchedMgr()
{
    // ShowAddrCenter() uses the name "Show" as well: an answer or failure set for it applies to
    // both, and only ObjectCalls tells them apart.
    Call(SchedMgr, QStringLiteral("Show"));
}
void FakeSchedMgrLink::RunSched(const QString &path)
{
    Call(SchedMgr, QStringLiteral("RunSched"), {path});
}
void FakeSchedMgrLink::InitChangeNotifier()
{
    Call(SchedMgr, QStringLiteral("InitChangeNotifier"));
}
void FakeSchedMgrLink::ShowAddrCenter()
{
    Call(AddrCenter, QStringLiteral("Show"));
}
void FakeSchedMgrLink::ToggleAddressTrapping(bool on)
{
    Call(AddrCenter, QStringLiteral("ToggleAddressTrapping"), {on});
}
void FakeSchedMgrLink::LoadRasApi32()
{
    Call(Phonebook, QStringLiteral("LoadRasApi32"));
}
void FakeSchedMgrLink::UnloadRasApi32()
{
    Call(Phonebook, QStringLiteral("UnloadRasApi32"));
}
bool FakeSchedMgrLink::RasApi32Loaded()
{
    return Call(Phonebook, QStringLiteral("RasApi32Loaded")).toBool();
}
// Differs from the method above in case only. The keys are case-sensitive, so each needs its own
// entry in Answers.
bool FakeSchedMgrLink::RASAPI32Loaded()
{
    return Call(Phonebook, QStringLiteral("RASAPI32Loaded")).toBool();
}
void FakeSchedMgrLink::RefreshData()
{
    Call(Phonebook, QStringLiteral("RefreshData"));
}
int FakeSchedMgrLink::EntryCount()
{
    return Call(Phonebook, QStringLiteral("EntryCount")).toInt();
}
QString FakeSchedMgrLink::EntryNames(int index)
{
    return Call(Phonebook, QStringLiteral("EntryNames"), {index}).toString();
}
QString FakeSchedMgrLink::Entries(int index)
{
    return Call(Phonebook, QStringLiteral("Entries"), {index}).toString();
}
int FakeSchedMgrLink::EntryIndex(const QString &name)
{
    return Call(Phonebook, QStringLiteral("EntryIndex"), {name}).toInt();
}
int FakeSchedMgrLink::GroupCount()
{
    return Call(Phonebook, QStringLiteral("GroupCount")).toInt();
}
QString FakeSchedMgrLink::GroupNames(int index)
{
    return Call(Phonebook, QStringLiteral("GroupNames"), {index}).toString();
}
int FakeSchedMgrLink::AddEntry()
{
    return Call(Phonebook, QStringLiteral("AddEntry")).toInt();
}
int FakeSchedMgrLink::ModifyEntry(const QString &name)
{
    return Call(Phonebook, QStringLiteral("ModifyEntry"), {name}).toInt();
}
int FakeSchedMgrLink::EditUserPassword(const QString &name)
{
    return Call(Phonebook, QStringLiteral("EditUserPassword"), {name}).toInt();
}
int FakeSchedMgrLink::DeleteEntry(const QString &name)
{
    return Call(Phonebook, QStringLiteral("DeleteEntry"), {name}).toInt();
}
int FakeSchedMgrLink::RenameEntry(const QString &oldName, const QString &newName)
{
    return Call(Phonebook, QStringLiteral("RenameEntry"), {oldName, newName}).toInt();
}
QString FakeSchedMgrLink::EntryName()
{
    // Read as a property, so LastArgs gets no entry for it.
    return Property(Phonebook, QStringLiteral("EntryName")).toString();
}
void FakeSchedMgrLink::SetEntryName(const QString &name)
{
    Property(Phonebook, QStringLiteral("EntryName"));
}
int FakeSchedMgrLink::Connect()
{
    return Call(Phonebook, QStringLiteral("Connect")).toInt();
}
int FakeSchedMgrLink::SmartConnect()
{
    return Call(Phonebook, QStringLiteral("SmartConnect")).toInt();
}
bool FakeSchedMgrLink::Dialing()
{
    return Call(Phonebook, QStringLiteral("Dialing")).toBool();
}
bool FakeSchedMgrLink::Connected()
{
    return Call(Phonebook, QStringLiteral("Connected")).toBool();
}

qint64 FakeSchedMgrLink::ConnectedTime()
{
    return Call(Phonebook, QStringLiteral("ConnectedTime")).toLongLong();
}
QString FakeSchedMgrLink::CurrentConnection()
{
    return Call(Phonebook, QStringLiteral("CurrentConnection")).toString();
}
void FakeSchedMgrLink::Hangup()
{
    Call(Phonebook, QStringLiteral("Hangup"));
}

QString FakeSchedMgrLink::EntryText(const QString &, TEntryText field)
{
    // Indexed by the value of TEntryText, so the order of the names must follow that enum.
    static const char *const names[] = {"EntryName", "UserName",         "Password",
                                        "AreaCode",  "LocalPhoneNumber", "DeviceName",
                                        "UpCommand", "DownCommand"};
    // The entry asked for plays no part: each field has one answer for all entries, and
    // "EntryName" shares its answer with EntryName().
    return Answer(QLatin1String(names[int(field)])).toString();
}
int FakeSchedMgrLink::EntryGroupOrder(const QString &)
{
    return Answer(QStringLiteral("GroupOrder")).toInt();
}
bool FakeSchedMgrLink::EntryTerminalAfterDial(const QString &)
{
    return Answer(QStringLiteral("TerminalAfterDial")).toBool();
}
int FakeSchedMgrLink::EntryEditUserPassword(const QString &, int)
{
    return Answer(QStringLiteral("EditUserPassword")).toInt();
}

// Answer() comes first, so a failure set for this member throws before anything is registered.
// Numbers count up from 1 and are not given back on removal, so an old number does not hit a newer
// receiver.
quint32 FakeSchedMgrLink::AddMessageWnd(std::function<void(uint code)> handler)
{
    Answer(QStringLiteral("AddMessageWnd"));
    Receivers.insert(++m_lastReceiver, std::move(handler));
    return m_lastReceiver;
}

// Registers through AddMessageWnd() and is recorded, and made to fail, under that name. The
// handler gets an empty entry name with every report.
quint32
FakeSchedMgrLink::AddEntryReportWnd(std::function<void(uint code, const QString &entry)> handler)
{
    return AddMessageWnd([handler = std::move(handler)](uint code) { handler(code, QString()); });
}

// The receiver is gone even when the member is set to fail, since the removal comes first. An
// unknown number removes nothing.
void FakeSchedMgrLink::RemoveMessageWnd(quint32 receiver)
{
    Receivers.remove(receiver);
    Answer(QStringLiteral("RemoveMessageWnd"));
}

void FakeSchedMgrLink::Report(uint code)
{
    // A copy of the handlers, so that one may add or remove receivers while it runs. One removed
    // during the round is still called in it, one added waits for the next report; the order is
    // that of the hash, not of registration.
    const auto handlers = Receivers.values();
    for (const auto &handler : handlers)
        handler(code);
}
