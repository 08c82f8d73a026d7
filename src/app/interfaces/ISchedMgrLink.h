#pragma once

// The link to the Schedule Manager: its application object and the AddrCenter and Phonebook
// objects read from it, kept for the whole run. Members are called by name, as late-bound calls;
// a failing call throws Exception with the Schedule Manager's (or the bus's) message. Objects
// that calls return (the phonebook entries of Entries and CurrentConnection) come back as texts
// naming the object, the empty text for none, and are read with EntryField.
//   link.Call(ISchedMgrLink::Phonebook, "EntryCount").toInt();
//   const QString entry = link.Call(ISchedMgrLink::Phonebook, "Entries", {1}).toString();
//   link.EntryField(entry, "EntryName").toString();
// Header-only (target tolvane_app_interfaces), so that windows of libraries below the frame can
// be handed the one link; tests may hand them a fake.

#include <QString>
#include <QVariant>
#include <QVariantList>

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
};
