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

    QHash<QString, QVariant> Answers; // by member name
    QSet<QString> Failing;            // members that throw Exception("<name> failed")
    QStringList Calls;                // members called, in order

private:
    QVariant Answer(const QString &member);
};
