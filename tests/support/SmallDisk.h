#pragma once

// A tiny file system of its own (a tmpfs mounted for the test), to show what a full disk does.
// Mounting needs the superuser; where it cannot be mounted, mounted() is false and the test skips
// with SKIP_WITHOUT_SMALL_DISK.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class SmallDisk final
{
public:
    explicit SmallDisk(int kilobytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Takes up every free byte but `leave` (rounded to pages), so that a write beyond that fails
    // with "No space left on device".
    void fill(qint64 leave = 0) const;
    // Gives the space back.
    void unfill() const;
    // Remounts read-only (or writable again).
    bool setReadOnly(bool readOnly) const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace testsupport

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                              \
    do {                                                                                           \
        if (!(disk).mounted())                                                                     \
            QSKIP("cannot mount a small tmpfs here (needs the superuser)");                        \
    } while (false)
