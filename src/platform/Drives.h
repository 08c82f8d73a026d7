#pragma once

// The drives of the system: the mount table's local file systems ("fixed") and network file
// systems; pseudo file systems (proc, sysfs, tmpfs, cgroup, ...) are not drives. A file system
// mounted at several places is listed once, at its shortest mount point.

#include <QList>
#include <QString>

struct TDrive
{
    QString path; // the mount point, with a trailing "/"
    bool network = false;
};

// From /proc/self/mountinfo, in mount order.
QList<TDrive> LogicalDrives();
// The same from a mount table text in the mountinfo form (tests).
QList<TDrive> DrivesFromMountInfo(const QByteArray &mountInfo);
bool HasNetworkDrive();
