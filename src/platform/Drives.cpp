/*
 * Turns the kernel's mount table into a list of drives. LogicalDrives reads the table and
 * DrivesFromMountInfo parses it: each line is filtered by file system type, its mount point is
 * unescaped, and mounts of one device are merged. HasNetworkDrive reads the table afresh on each
 * call.
 */
#include "platform/Drives.h"

#include <QFile>
#include <QSet>

namespace {

// Matches whole names only. A type found neither here nor in IsLocalType is left out of the list,
// so a new file system has to be added to one of the two sets.
bool IsNetworkType(const QByteArray &type)
{
    static const QSet<QByteArray> types{"nfs",       "nfs4",           "cifs",  "smb3",
                                        "smbfs",     "fuse.sshfs",     "sshfs", "9p",
                                        "davfs",     "fuse.davfs2",    "afs",   "ncpfs",
                                        "glusterfs", "fuse.glusterfs", "ceph",  "fuse.rclone"};
    return types.contains(type);
}

bool IsLocalType(const QByteArray &type)
{
    static const QSet<QByteArray> types{
        "ext2",  "ext3", "ext4",    "xfs",     "btrfs",   "vfat",     "msdos",
        "exfat", "ntfs", "ntfs3",   "fuseblk", "hfsplus", "jfs",      "reiserfs",
        "f2fs",  "zfs",  "overlay", "udf",     "iso9660", "bcachefs", "nilfs2"};
    return types.contains(type);
}

// mountinfo escapes blanks and a few others as \ooo.
QString Unescape(const QByteArray &field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        // Needs three characters after the backslash. "\040" is octal for 32, a blank; i then
        // skips the digits. A sequence that is not octal is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

} // namespace

QList<TDrive> DrivesFromMountInfo(const QByteArray &mountInfo)
{
    QList<TDrive> drives;
    QList<QByteArray> devices; // major:minor of each listed drive
    for (const QByteArray &line : mountInfo.split('\n')) {
        // id parent major:minor root mountpoint options [optional...] - type source superoptions
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so the type is found from the lone "-" and not by
        // a fixed index.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size())
            continue;
        const QByteArray type = fields[dash + 1];
        const bool network = IsNetworkType(type);
        if (!network && !IsLocalType(type))
            continue;
        QString path = Unescape(fields[4]);
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        const QByteArray device = fields[2];
        // devices and drives share their indexes. If 8:1 is seen at "/mnt/data/" and then at
        // "/data/", the first entry keeps its place and takes the shorter path.
        const qsizetype seen = devices.indexOf(device);
        if (seen >= 0) {
            if (path.size() < drives[seen].path.size())
                drives[seen].path = path;
            continue;
        }
        devices.append(device);
        drives.append({path, network});
    }
    return drives;
}

QList<TDrive> LogicalDrives()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    // An unreadable table gives an empty list, which makes HasNetworkDrive answer false.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DrivesFromMountInfo(file.readAll());
}

bool HasNetworkDrive()
{
    for (const TDrive &drive : LogicalDrives()) {
        if (drive.network)
            return true;
    }
    return false;
}
