#pragma once

// The SQLite file behind TRegistry. One object per store file and process, shared by every
// accessor through a weak cache, so a changed $TOLVANE_REGISTRY opens the new file next time.
// Every call is one transaction (writes take the write lock up front). Only key ids are cached,
// and only while the file's data version says no other connection has written since.

#include "platform/Registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QHash>
#include <QPair>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

class RegistryDatabase final
{
public:
    // The shared database of the file, opened (and created with mode 0600) when no accessor
    // of this process has it open. Throws ERegistryException naming the file when it is not a
    // settings store or is damaged; such a file is never written to.
    static std::shared_ptr<RegistryDatabase> ForFile(const QString &fileName);

    explicit RegistryDatabase(const QString &fileName);
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase &) = delete;
    RegistryDatabase &operator=(const RegistryDatabase &) = delete;

    QString FileName() const { return m_fileName; }
    static qint64 RootId(HKEY root);

    // Key ids; 0 means absent. Components are single key names without "\".
    qint64 FindKey(qint64 from, const QStringList &components);
    qint64 CreateKey(qint64 from, const QStringList &components);
    bool DeleteKey(qint64 id); // with everything below it
    QStringList SubKeyNames(qint64 id);
    bool HasSubKeys(qint64 id);

    std::optional<RegistryValue> ReadValue(qint64 key, const QString &name);
    // Each read's value at its "\"-separated key path below from, all from one snapshot of the
    // file: up to two of them in one statement once their keys are known.
    void ReadValues(qint64 from, std::span<RegistryRead> reads);
    QStringList ValueNames(qint64 key);
    void WriteValue(qint64 key, const RegistryValue &value);
    bool DeleteValue(qint64 key, const QString &name);

    // Runs work, and every call it makes, as one write transaction: all of it or nothing.
    void Batch(const std::function<void()> &work);
    // Moves the log into the file and empties it, so that overwritten values are gone from both.
    void ForgetOverwritten();

private:
    class Statement;
    class Transaction;
    enum StatementId {
        Begin,
        BeginImmediate,
        Commit,
        Rollback,
        FindChild,
        InsertKey,
        ListKeys,
        AnyKey,
        DeleteTree,
        SelectValue,
        ListValues,
        UpsertValue,
        RemoveValue,
        SelectValues,
        StatementCount
    };

    void Open();
    void CheckStore();
    void Exec(const char *sql);
    [[noreturn]] void Fail(const QString &what, int rc) const;
    sqlite3_stmt *Prepared(StatementId id);
    qint64 FindChildKey(qint64 parent, const QString &name);
    bool ReadKnownValues(qint64 from, std::span<RegistryRead> reads);
    qint64 WalkKey(qint64 from, const QString &path); // 0 when absent
    void ForgetKeys();
    void Connect(); // opens the connection and checks the store
    void Disconnect();
    qint64 DataVersion() const;
    static RegistryValue ValueOfRow(const Statement &row, int first); // name, type, data

    QString m_fileName;
    bool m_readOnly = false; // opened as an unchanging file: no journal can be made beside it
    // Opened so because the disk was full (the journal's index could not grow): writes say so.
    bool m_diskFull = false;
    mutable bool m_failedFull = false; // the last failure was a full disk
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statements[StatementCount] = {};
    // One operation (or batch) at a time on the shared connection; a batch's calls nest.
    std::recursive_mutex m_mutex;
    int m_depth = 0;        // transactions open on this connection, the batch's included
    bool m_spoiled = false; // a call inside the batch failed
    // (from, path as given) -> key id, 0 for absent; valid while DataVersion() is m_keysVersion.
    QHash<QPair<qint64, QString>, qint64> m_keys;
    qint64 m_keysVersion = -1;
};
