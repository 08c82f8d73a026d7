#pragma once

// Replacing a file whole. The data goes to a temporary file beside the target, which is written,
// flushed and checked before it is renamed over the old one: a full disk or any failed write
// leaves the old file exactly as it was, and the caller learns why.
//
// A new file gets `newFileMode` (less the umask) from its first byte; the temporary file is never
// more open than that. An existing file keeps its mode.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class TAtomicFile final
{
public:
    explicit TAtomicFile(const QString &fileName, mode_t newFileMode = 0666);
    ~TAtomicFile(); // an uncommitted file is cancelled
    TAtomicFile(const TAtomicFile &) = delete;
    TAtomicFile &operator=(const TAtomicFile &) = delete;

    // When the folder cannot take a temporary file but the file itself may be written, write it
    // in place instead (not atomic; for files users keep in folders they cannot write).
    void SetDirectWriteFallback(bool fallback) { m_directFallback = fallback; }

    // Each returns false after a failure; ErrorString() then tells why and the target is untouched.
    bool Open();
    bool Write(const QByteArray &data);
    // Makes the written data the file's content; false (and the old file unchanged) when any part
    // of it did not reach the disk.
    bool Commit();
    // Drops what was written; the old file stays.
    void Cancel();

    QString ErrorString() const { return m_error; }
    // The errno of the failure (ENOSPC for a full disk), 0 when there was none.
    int ErrorCode() const { return m_errno; }

    // The whole replacement in one call: an empty text on success, else the reason.
    static QString Replace(const QString &fileName, const QByteArray &data,
                           mode_t newFileMode = 0666, bool directWriteFallback = false);

    // Removes the temporary files a replacement of this file left behind when its process was
    // killed. Only for callers that know no replacement of the file is under way (they hold its
    // writers' lock).
    static void RemoveLeftovers(const QString &fileName);

private:
    static QString TempPrefix(const QString &fileName); // the temporary files' names start so
    bool fail(int code);
    QString m_fileName; // the target, links resolved
    QString m_tempName;
    mode_t m_newFileMode;
    bool m_directFallback = false;
    bool m_direct = false;
    int m_fd = -1;
    int m_errno = 0;
    QString m_error;
};
