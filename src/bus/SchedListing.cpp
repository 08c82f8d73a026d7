/*
 * Carries schedule rows over D-Bus as a structure of five strings; both operators must keep the
 * same field order, and RegisterSchedListing must run before rows are sent or read.
 */
#include "bus/SchedListing.h"

#include <QDBusMetaType>

QDBusArgument &operator<<(QDBusArgument &argument, const TSchedListing &row)
{
    argument.beginStructure();
    argument << row.Path << row.NextRun << row.LastRun << row.LastResult << row.Status;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TSchedListing &row)
{
    argument.beginStructure();
    argument >> row.Path >> row.NextRun >> row.LastRun >> row.LastResult >> row.Status;
    argument.endStructure();
    return argument;
}

void RegisterSchedListing()
{
    qDBusRegisterMetaType<TSchedListing>();
    qDBusRegisterMetaType<TSchedListings>();
}
