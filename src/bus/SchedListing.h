#pragma once

// One row of ListSchedules() on the bus: the schedule file, its next and last run as
// "yyyy-mm-dd hh:nn:ss" local times (empty: none), the last result and the status.

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

struct TSchedListing
{
    QString Path;
    QString NextRun;
    QString LastRun;
    QString LastResult;
    QString Status;
};
using TSchedListings = QList<TSchedListing>;

QDBusArgument &operator<<(QDBusArgument &argument, const TSchedListing &row);
const QDBusArgument &operator>>(const QDBusArgument &argument, TSchedListing &row);
void RegisterSchedListing();

Q_DECLARE_METATYPE(TSchedListing)
