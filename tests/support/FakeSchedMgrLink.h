#pragma once

// A stand-in for the Schedule Manager link, to test windows on their own: it records the members
// called (by their remote names) and answers from a table; a member named in Failing throws as a
// failed call would. A test that needs other answers derives from it.

#include "contracts/ISchedMgrLink.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class FakeSchedMgrLink : public ISchedMgrLink
{
public:
    void ShowSchedMgr() override;
    void RunSched(const QString &path) override;
    void InitChangeNotifier() override;
    void ShowAddrCenter() override;
    void ToggleAddressTrapping(bool on) override;
    void LoadRasApi32() override;
    void UnloadRasApi32() override;
    bool RasApi32Loaded() override;
    bool RASAPI32Loaded() override;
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

    // Hands a connection report to every registered receiver, as the Schedule Manager would.
    void Report(uint code);

    QHash<QString, QVariant> Answers;      // by member name
    QSet<QString> Failing;                 // members that throw Exception("<name> failed")
    QStringList Calls;                     // members called, in order
    QStringList ObjectCalls;               // the same with their object: "Phonebook.Connect"
    QHash<QString, QVariantList> LastArgs; // the arguments of each method's last call
    QHash<quint32, std::function<void(uint)>> Receivers;

private:
    enum TObject { SchedMgr, AddrCenter, Phonebook };
    QVariant Answer(const QString &member);
    QVariant Call(TObject object, const QString &method, const QVariantList &args = {});
    QVariant Property(TObject object, const QString &name);
    quint32 m_lastReceiver = 0;
};
