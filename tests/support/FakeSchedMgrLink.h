#pragma once

// A stand-in for the Schedule Manager link, to test windows on their own: it records the members
// called and answers from a table; a member named in Failing throws as a failed call would.

#include "app/interfaces/ISchedMgrLink.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class FakeSchedMgrLink final : public ISchedMgrLink
{
public:
    QVariant Call(TObject object, const QString &method, const QVariantList &args = {}) override;
    QVariant Property(TObject object, const QString &name) override;
    void SetProperty(TObject object, const QString &name, const QVariant &value) override;
    QVariant EntryField(const QString &entry, const QString &name) override;
    QVariant CallEntry(const QString &entry, const QString &method,
                       const QVariantList &args = {}) override;
    quint32 AddMessageWnd(std::function<void(uint code)> handler) override;
    void RemoveMessageWnd(quint32 receiver) override;

    // Hands a connection report to every registered receiver, as the Schedule Manager would.
    void Report(uint code);

    QHash<QString, QVariant> Answers;      // by member name
    QSet<QString> Failing;                 // members that throw Exception("<name> failed")
    QStringList Calls;                     // members called, in order
    QStringList ObjectCalls;               // the same with their object: "Phonebook.Connect"
    QHash<QString, QVariantList> LastArgs; // the arguments of each method's last Call
    QHash<quint32, std::function<void(uint)>> Receivers;

private:
    QVariant Answer(const QString &member);
    QVariant Answer(TObject object, const QString &member);
    quint32 m_lastReceiver = 0;
};
