#pragma once

// The link to the Schedule Manager: its application object and the AddrCenter and Phonebook
// objects read from it, kept for the whole run. Members are called by name, as late-bound calls;
// a failing call throws Exception with the Schedule Manager's (or the bus's) message. Objects
// that calls return (the phonebook entries of Entries and CurrentConnection) come back as texts
// naming the object, the empty text for none, and are read with EntryField.
//   link.Call(ISchedMgrLink::Phonebook, "EntryCount").toInt();
//   const QString entry = link.Call(ISchedMgrLink::Phonebook, "Entries", {1}).toString();
//   link.EntryField(entry, "EntryName").toString();
// The phonebook's connection reports reach a window that registered for them:
//   const quint32 id = link.AddMessageWnd([this](uint code) { ConnectionReport(code); });
//   link.RemoveMessageWnd(id);
// Header-only (target tolvane_app_interfaces), so that windows of libraries below the frame can
// be handed the one link; tests may hand them a fake.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

class ISchedMgrLink
{
public:
    enum TObject { SchedMgr, AddrCenter, Phonebook };

    virtual ~ISchedMgrLink() = default;

    virtual QVariant Call(TObject object, const QString &method, const QVariantList &args = {}) = 0;
    virtual QVariant Property(TObject object, const QString &name) = 0;
    virtual void SetProperty(TObject object, const QString &name, const QVariant &value) = 0;

    // A field of a phonebook entry object returned by a call.
    virtual QVariant EntryField(const QString &entry, const QString &name) = 0;
    virtual QVariant CallEntry(const QString &entry, const QString &method,
                               const QVariantList &args = {}) = 0;

    // Registers a receiver of the phonebook's connection reports (2 dialing, 5 connected, 7
    // ended, 9 failed attempt, 10 time-out, 11 SmartConnect given up); the handler runs in the
    // event loop as each report arrives. Returns the receiver's id for RemoveMessageWnd.
    virtual quint32 AddMessageWnd(std::function<void(uint code)> handler) = 0;
    // Unknown ids are ignored; the handler is not called again even when the call fails.
    virtual void RemoveMessageWnd(quint32 receiver) = 0;
};
