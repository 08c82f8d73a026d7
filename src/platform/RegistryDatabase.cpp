#include "platform/RegistryDatabase.h"

#include "platform/Autostart.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// Marks our files, so that another program's SQLite database is refused instead of altered.
constexpr int ApplicationId = 0x544C5652;
// Stored as user_version when a store is set up. CheckStore refuses a store of ours with a higher
// number and accepts a lower one as it stands.
constexpr int SchemaVersion = 1;
// Serves twice: as SQLite's own wait for a lock, and as the limit of the loop in CheckStore that
// switches to WAL, where SQLite's wait does not help.
constexpr int BusyTimeoutMs = 5000;

// Lookups and uniqueness go by the folded column, while name keeps the spelling for listing. The
// root keys hang under parent 0, which is no key's id, and their ids 1 to 3 must agree with
// RootId. Values go with their key through the cascade, but parent has no such reference, so
// removing the keys below a key is left to the DeleteTree statement.
const char *const Schema = R"sql(
CREATE TABLE keys (
    id INTEGER PRIMARY KEY,
    parent INTEGER NOT NULL,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    UNIQUE (parent, folded)
);
CREATE TABLE key_values (
    key INTEGER NOT NULL REFERENCES keys (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB,
    PRIMARY KEY (key, folded)
) WITHOUT ROWID;
INSERT INTO keys (id, parent, name, folded) VALUES
    (1, 0, 'HKEY_CURRENT_USER', 'hkey_current_user'),
    (2, 0, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine'),
    (3, 0, 'HKEY_CLASSES_ROOT', 'hkey_classes_root');
)sql";

// Indexed by StatementId, so the order here must be the order of that enumeration. The upsert
// leaves name alone on a conflict: writing "SIZE" over an existing "Size" replaces type and data
// but keeps the spelling "Size".
const char *const StatementTexts[] = {
    "BEGIN",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2",
    "INSERT INTO keys (parent, name, folded) VALUES (?1, ?2, ?3)",
    "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded",
    "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1",
    ("WITH RECURSIVE tree (id) AS (SELECT ?1 UNION ALL"
     " SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id)"
     " DELETE FROM keys WHERE id IN tree"),
    "SELECT name, type, data FROM key_values WHERE key = ?1 AND folded = ?2",
    "SELECT name FROM key_values WHERE key = ?1 ORDER BY folded",
    ("INSERT INTO key_values (key, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
     " ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, data = excluded.data"),
    "DELETE FROM key_values WHERE key = ?1 AND folded = ?2",
    // Two point queries, each row led by its query's index (an OR would build a temporary table).
    ("SELECT 0, name, type, data FROM key_values WHERE key = ?1 AND folded = ?2 UNION ALL"
     " SELECT 1, name, type, data FROM key_values WHERE key = ?3 AND folded = ?4"),
};

// Stored type codes are those of the Windows registry, so exported files read naturally.
int TypeCode(TRegDataType type)
{
    switch (type) {
    case TRegDataType::String:
        return 1;
    case TRegDataType::ExpandString:
        return 2;
    case TRegDataType::Binary:
        return 3;
    case TRegDataType::Integer:
        return 4;
    case TRegDataType::Unknown:
        break;
    }
    // Unknown is stored as 0, which TypeOfCode turns back into Unknown.
    return 0;
}

// The inverse of TypeCode. A code outside 1 to 4 is not an error: it reads as Unknown, and
// ValueOfRow then returns the value with its name but without data.
TRegDataType TypeOfCode(int code)
{
    switch (code) {
    case 1:
        return TRegDataType::String;
    case 2:
        return TRegDataType::ExpandString;
    case 3:
        return TRegDataType::Binary;
    case 4:
        return TRegDataType::Integer;
    }
    return TRegDataType::Unknown;
}

// Must be applied both when a name is stored and when it is looked up: "Run" and "RUN" meet only
// because both become "run" in the folded column.
QString Folded(const QString &name)
{
    return name.toCaseFolded();
}

// Only these mean the file itself is bad; everything else (a full disk, a read-only file system,
// missing rights) leaves an intact store that must not be given up.
bool IsDamage(int rc)
{
    // Extended result codes keep the primary code in the low byte. SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff gives 11, SQLITE_CORRUPT.
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// No journal files can be made beside the store: a read-only file system or folder, or a store
// file that may not be written.
bool CannotWriteBeside(const QString &fileName)
{
    // The store file has to exist by now, because access() also fails for a missing file and the
    // store would then count as read-only. Open creates it first.
    const QByteArray file = QFile::encodeName(fileName);
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    struct statvfs fs;
    // A failing statvfs decides nothing; the access checks below then give the answer.
    if (::statvfs(folder.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
        return true;
    return ::access(folder.constData(), W_OK) != 0 || ::access(file.constData(), W_OK) != 0;
}

// Guards Cache(). Being local statics, both are built on first use, so accessors created during
// static initialisation find them ready.
std::mutex &CacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Weak pointers, so the map does not keep a connection open: it closes when the last accessor
// sharing it goes away.
std::map<QString, std::weak_ptr<RegistryDatabase>> &Cache()
{
    static std::map<QString, std::weak_ptr<RegistryDatabase>> cache;
    return cache;
}

} // namespace

// A prepared statement in use: binds parameters, steps, and resets itself when done.
class RegistryDatabase::Statement final
{
public:
    // The prepared statement belongs to the connection, not to this object. Two live Statements
    // with the same id would overwrite each other's bindings and position, so keep the scope short
    // and hold the connection's lock throughout.
    Statement(RegistryDatabase &db, StatementId id)
        : m_db(db)
        , m_stmt(db.Prepared(id))
    {
    }
    ~Statement()
    {
        // A select left on a row, as after the single Step in FindChildKey, would keep its read
        // snapshot open and refuse new bindings until it is reset.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &Bind(int index, qint64 value)
    {
        Check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    Statement &Bind(int index, const QString &text)
    {
        // The UTF-8 copy dies with this call, so SQLITE_TRANSIENT is needed to make SQLite take
        // its own copy before returning.
        const QByteArray utf8 = text.toUtf8();
        Check(
            sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &BindBlob(int index, const QByteArray &bytes)
    {
        Check(sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }

    // True while a row is available.
    bool Step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        // Whatever is neither a row nor the end throws, so false means that the statement ran to
        // completion.
        if (rc != SQLITE_DONE)
            m_db.Fail(QString(), rc);
        return false;
    }

    qint64 Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString Text(int column) const
    {
        // The text is fetched before its length because the fetch may convert the value, and the
        // length must be that of the converted form. Passing the length keeps embedded zero
        // characters.
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray Blob(int column) const
    {
        // SQLite returns a null pointer for an empty blob; with length 0 this becomes an empty
        // array.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK)
            m_db.Fail(QString(), rc);
    }

    RegistryDatabase &m_db;
    sqlite3_stmt *m_stmt;
};

// One operation's transaction, rolled back unless committed. Holds the connection's lock. Inside
// a batch it joins the batch's transaction, and one left uncommitted spoils the whole batch.
class RegistryDatabase::Transaction final
{
public:
    // The write argument counts only at depth 0. A write nested in a Batch is covered because
    // Batch begins with BEGIN IMMEDIATE. Taking the write lock at the start lets the busy timeout
    // apply, whereas a read transaction that turns to writing after another process has committed
    // is refused at once.
    Transaction(RegistryDatabase &db, bool write)
        : m_db(db)
        , m_lock(db.m_mutex)
    {
        if (m_db.m_depth == 0) {
            Statement(m_db, write ? BeginImmediate : Begin).Step();
            m_db.m_spoiled = false;
        }
        // Counted only after BEGIN succeeded. If BEGIN throws, the destructor does not run and the
        // depth must still be 0.
        ++m_db.m_depth;
    }
    ~Transaction()
    {
        --m_db.m_depth;
        if (m_done)
            return;
        // An inner operation cannot roll back alone. If the work of a Batch catches the exception
        // of a failed WriteValue and carries on, depth drops from 2 to 1 with m_spoiled set, and
        // the Commit of the Batch throws instead of keeping half the change.
        if (m_db.m_depth > 0) {
            m_db.m_spoiled = true;
            return;
        }
        // Stepped directly, not through Statement, which could throw inside a destructor. The
        // result is ignored because SQLite may already have rolled back by itself after the error.
        sqlite3_stmt *rollback = m_db.Prepared(Rollback);
        sqlite3_step(rollback);
        sqlite3_reset(rollback);
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void Commit()
    {
        if (m_db.m_depth == 1) {
            if (m_db.m_spoiled)
                m_db.Fail(
                    QCoreApplication::translate("RegistryDatabase",
                                                "a part of the change failed; nothing was changed"),
                    SQLITE_ABORT);
            Statement(m_db, RegistryDatabase::Commit).Step();
        }
        m_done = true;
    }

private:
    RegistryDatabase &m_db;
    // Released after the destructor's body, so the rollback still runs under the lock. It is
    // recursive because operations call one another on the same thread, as CreateKey does FindKey.
    std::lock_guard<std::recursive_mutex> m_lock;
    bool m_done = false;
};

void RegistryDatabase::Batch(const std::function<void()> &work)
{
    // Declared first and so released last: on leaving, the transaction ends, then the remembered
    // keys are dropped, and only then can another thread use the connection.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Keys made or seen inside the batch may be rolled back with it.
    struct Forget
    {
        RegistryDatabase &db;
        ~Forget() { db.ForgetKeys(); }
    } forget{*this};
    Transaction txn(*this, true);
    work();
    txn.Commit();
}

void RegistryDatabase::ForgetOverwritten()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_readOnly)
        return;
    // Older frames of the log still hold what the file no longer does. Another process reading
    // at this moment keeps the log alive; it is emptied at the next checkpoint then.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::shared_ptr<RegistryDatabase> RegistryDatabase::ForFile(const QString &fileName)
{
    // The absolute path is the cache key, so a relative and an absolute name of the same place
    // share one connection.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Held while the database is opened too, so two threads asking for the same file cannot open
    // it twice.
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto &cache = Cache();
    if (auto found = cache.find(path); found != cache.end()) {
        if (auto db = found->second.lock())
            return db;
    }
    std::erase_if(cache, [](const auto &entry) { return entry.second.expired(); });
    // If opening throws, nothing has been cached and the next call tries again from the start.
    auto db = std::make_shared<RegistryDatabase>(path);
    cache[path] = db;
    return db;
}

RegistryDatabase::RegistryDatabase(const QString &fileName)
    : m_fileName(fileName)
{
    // The destructor does not run for an object whose constructor threw, so statements and
    // connection are released here. SQLite usually hands back a connection even when opening
    // fails, and it has to be closed as well.
    try {
        Open();
    } catch (...) {
        for (sqlite3_stmt *stmt : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
        throw;
    }
}

RegistryDatabase::~RegistryDatabase()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has prepared
    // statements.
    for (sqlite3_stmt *stmt : m_statements)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

// These ids are the rows the Schema inserts. Changing one side alone would make existing stores
// lose their roots.
qint64 RegistryDatabase::RootId(HKEY root)
{
    switch (root) {
    case HKEY::CurrentUser:
        return 1;
    case HKEY::LocalMachine:
        return 2;
    case HKEY::ClassesRoot:
        return 3;
    }
    return 1;
}

void RegistryDatabase::Fail(const QString &what, int rc) const
{
    QString reason =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The system's reason, where the failure came from a file operation.
    const int kind = rc & 0xff;
    const int system =
        m_db && (kind == SQLITE_IOERR || kind == SQLITE_CANTOPEN || kind == SQLITE_FULL)
            ? sqlite3_system_errno(m_db)
            : 0;
    m_failedFull = kind == SQLITE_FULL || system == ENOSPC || system == EDQUOT ||
                   (m_diskFull && kind == SQLITE_READONLY);
    if (kind == SQLITE_BUSY)
        reason = QCoreApplication::translate("RegistryDatabase", "it is locked by another program");
    else if (m_failedFull)
        reason = QCoreApplication::translate("RegistryDatabase",
                                             "the disk is full; nothing was changed");
    else if (kind == SQLITE_READONLY || system == EROFS || system == EACCES || system == EPERM)
        reason = QCoreApplication::translate(
            "RegistryDatabase", "it cannot be written here (read-only file, folder or file "
                                "system); nothing was changed");
    else if (system != 0)
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(strerror(system)));
    if (!what.isEmpty())
        reason = what + QStringLiteral(": ") + reason;
    throw ERegistryException(
        QCoreApplication::translate("RegistryDatabase", "Settings store %1: %2")
            .arg(m_fileName, reason));
}

// Takes several statements separated by semicolons and stops at the first that fails. Those before
// it stay in effect unless the caller has opened a transaction, as the setup of a new store does.
void RegistryDatabase::Exec(const char *sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Fail(QString(), rc);
}

void RegistryDatabase::Open()
{
    const QFileInfo info(m_fileName);
    if (!info.exists()) {
        if (!QDir().mkpath(info.absolutePath()))
            throw ERegistryException(
                QCoreApplication::translate("RegistryDatabase",
                                            "Settings store %1: cannot create the folder %2")
                    .arg(m_fileName, info.absolutePath()));
        // Created here first so that the file, and the journal files SQLite gives the same
        // mode, are readable by the user alone.
        const int fd = ::open(QFile::encodeName(m_fileName).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            throw ERegistryException(
                QCoreApplication::translate("RegistryDatabase",
                                            "Settings store %1: cannot create the file: %2")
                    .arg(m_fileName, QString::fromLocal8Bit(strerror(errno))));
    }
    // Where no journal can be made, an intact store is still read, as a file nobody changes.
    m_readOnly = CannotWriteBeside(m_fileName);
    try {
        Connect();
    } catch (const ERegistryException &) {
        // A full disk: the journal's index cannot grow, so not even a read gets through. With
        // no journal holding changes the file is whole, and it is read as a file nobody changes.
        const QFileInfo wal(m_fileName + QStringLiteral("-wal"));
        if (m_readOnly || !m_failedFull || (wal.exists() && wal.size() > 0))
            throw;
        Disconnect();
        m_readOnly = true;
        m_diskFull = true;
        Connect();
    }
}

void RegistryDatabase::Disconnect()
{
    for (sqlite3_stmt *&stmt : m_statements) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
}

void RegistryDatabase::Connect()
{
    const QByteArray uri =
        QUrl::fromLocalFile(m_fileName).toEncoded() + (m_readOnly ? "?immutable=1" : "");
    const int rc = sqlite3_open_v2(uri.constData(), &m_db,
                                   (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                   nullptr);
    if (rc != SQLITE_OK)
        Fail(QCoreApplication::translate("RegistryDatabase", "cannot open the file"), rc);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    CheckStore();
    // The transaction's own now, so that a rollback on the way out never has to prepare one;
    // the others when first used: a program reads a few values, and parsing every statement
    // at each open is time before the first window shows.
    for (StatementId id : {Begin, BeginImmediate, Commit, Rollback})
        Prepared(id);
    // The autostart entries are reachable as soon as the store exists.
    if (!m_readOnly)
        CreateKey(RootId(HKEY::LocalMachine), TAutostart::RunKeyPath());
}

// Reads before anything is written: a file that is not ours, or is damaged, is refused and left
// exactly as it is.
void RegistryDatabase::CheckStore()
{
    const auto damaged = [this](const QString &reason) {
        throw ERegistryException(
            QCoreApplication::translate(
                "RegistryDatabase",
                "The settings store %1 is damaged or is not a settings store (%2). "
                "It has been left unchanged; move it away to start with empty "
                "settings.")
                .arg(m_fileName, reason));
    };
    const auto query = [this, &damaged](const char *sql) -> QString {
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        QString result;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                result =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK && !IsDamage(rc))
            Fail(QString(), rc);
        if (rc != SQLITE_OK)
            damaged(message);
        return result;
    };

    // One read transaction, so that a store another process is setting up is seen whole.
    query("BEGIN");
    const QString check = query("PRAGMA quick_check(1)");
    const int appId = query("PRAGMA application_id").toInt();
    const int tables = query("SELECT count(*) FROM sqlite_schema").toInt();
    const int version = query("PRAGMA user_version").toInt();
    query("COMMIT");
    if (check != QLatin1String("ok"))
        damaged(check);
    if (appId != ApplicationId && (appId != 0 || tables != 0))
        damaged(QCoreApplication::translate("RegistryDatabase", "it belongs to another program"));
    if (appId == ApplicationId && version > SchemaVersion)
        throw ERegistryException(
            QCoreApplication::translate(
                "RegistryDatabase",
                "The settings store %1 was written by a newer version of the program")
                .arg(m_fileName));

    if (m_readOnly) {
        if (appId != ApplicationId)
            Fail(QCoreApplication::translate("RegistryDatabase", "cannot set up a new store"),
                 SQLITE_READONLY);
        return;
    }
    // Switching a new file to WAL needs it to itself, and SQLite does not wait for that.
    QElapsedTimer waited;
    waited.start();
    while (query("PRAGMA journal_mode") != QLatin1String("wal")) {
        const int rc = sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
            Fail(QString(), rc);
        if (waited.elapsed() > BusyTimeoutMs)
            Fail(
                QCoreApplication::translate("RegistryDatabase", "cannot switch to the WAL journal"),
                SQLITE_BUSY);
        if (rc != SQLITE_OK)
            QThread::msleep(5);
    }
    // Secure delete zeroes what a change frees, so that a replaced password leaves no copy behind.
    Exec("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON");
    if (appId == ApplicationId)
        return;
    // A new, empty file: another process may be setting it up at the same moment.
    Exec("BEGIN IMMEDIATE");
    try {
        if (query("PRAGMA application_id").toInt() != ApplicationId) {
            Exec(Schema);
            Exec(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                     .arg(ApplicationId)
                     .arg(SchemaVersion)
                     .toUtf8()
                     .constData());
        }
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt *RegistryDatabase::Prepared(StatementId id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    sqlite3_stmt *&stmt = m_statements[id];
    if (!stmt && sqlite3_prepare_v3(m_db, StatementTexts[id], -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                                    nullptr) != SQLITE_OK)
        Fail(QCoreApplication::translate("RegistryDatabase", "cannot prepare a statement"),
             sqlite3_errcode(m_db));
    return stmt;
}

// Returns 0 when there is no such child; that is free as a mark because key ids start at 1. The
// caller holds the lock.
qint64 RegistryDatabase::FindChildKey(qint64 parent, const QString &name)
{
    Statement find(*this, FindChild);
    find.Bind(1, parent).Bind(2, Folded(name));
    return find.Step() ? find.Int(0) : 0;
}

// Follows the whole path in one snapshot, so a change by another process cannot show up halfway.
// An empty list returns the starting id without checking that it exists.
qint64 RegistryDatabase::FindKey(qint64 from, const QStringList &components)
{
    Transaction txn(*this, false);
    qint64 id = from;
    for (const QString &name : components) {
        id = FindChildKey(id, name);
        if (id == 0)
            break;
    }
    // A missing key is an ordinary result, so the transaction is completed in that case too; left
    // uncommitted inside a batch, it would spoil the batch.
    txn.Commit();
    return id;
}

qint64 RegistryDatabase::CreateKey(qint64 from, const QStringList &components)
{
    // Most opens with create find an existing key: look first without taking the write lock.
    if (const qint64 existing = FindKey(from, components))
        return existing;
    // The walk starts over under the write lock, because another process may have made some of the
    // keys since the look above. For A\B where A has id 7, the first step finds 7 and the second
    // inserts B with parent 7.
    Transaction txn(*this, true);
    qint64 id = from;
    for (const QString &name : components) {
        qint64 child = FindChildKey(id, name);
        if (child == 0) {
            Statement insert(*this, InsertKey);
            insert.Bind(1, id).Bind(2, name).Bind(3, Folded(name)).Step();
            child = sqlite3_last_insert_rowid(m_db);
            ForgetKeys(); // a key remembered as absent now exists
        }
        id = child;
    }
    txn.Commit();
    return id;
}

bool RegistryDatabase::DeleteKey(qint64 id)
{
    Transaction txn(*this, true);
    ForgetKeys();
    // Collects the key and its descendants by following parent links, then deletes them together;
    // their values follow through the cascade.
    Statement(*this, DeleteTree).Bind(1, id).Step();
    // Rows removed by the cascade are not counted, so this is above 0 exactly when the key itself
    // or a descendant was deleted.
    const bool deleted = sqlite3_changes(m_db) > 0;
    txn.Commit();
    return deleted;
}

QStringList RegistryDatabase::SubKeyNames(qint64 id)
{
    // A single select sees one snapshot by itself, so the lock is enough and no transaction is
    // opened. The statement is declared after it and so is reset before the lock is released.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    QStringList names;
    Statement list(*this, ListKeys);
    list.Bind(1, id);
    while (list.Step())
        names.append(list.Text(0));
    return names;
}

bool RegistryDatabase::HasSubKeys(qint64 id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Statement any(*this, AnyKey);
    return any.Bind(1, id).Step();
}

// first is the column where the name stands: 0 for SelectValue, 1 for SelectValues, whose column 0
// holds the query's index. The data is copied out because SQLite's pointers last only until the
// next step or reset.
RegistryValue RegistryDatabase::ValueOfRow(const Statement &row, int first)
{
    RegistryValue value;
    value.name = row.Text(first);
    value.type = TypeOfCode(int(row.Int(first + 1)));
    switch (value.type) {
    case TRegDataType::String:
    case TRegDataType::ExpandString:
        value.text = row.Text(first + 2);
        break;
    case TRegDataType::Integer:
        value.number = qint32(row.Int(first + 2));
        break;
    case TRegDataType::Binary:
        value.bytes = row.Blob(first + 2);
        break;
    case TRegDataType::Unknown:
        break;
    }
    return value;
}

// An absent key and an absent value look the same here: both give none.
std::optional<RegistryValue> RegistryDatabase::ReadValue(qint64 key, const QString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Statement select(*this, SelectValue);
    select.Bind(1, key).Bind(2, Folded(name));
    if (!select.Step())
        return std::nullopt;
    return ValueOfRow(select, 0);
}

// A version of -1 means nothing is remembered, and ReadKnownValues then declines at once.
void RegistryDatabase::ForgetKeys()
{
    m_keys.clear();
    m_keysVersion = -1;
}

qint64 RegistryDatabase::WalkKey(qint64 from, const QString &path)
{
    qint64 id = from;
    // Empty parts are skipped, so "\A\\B" and "A\B" lead to the same key and an empty path yields
    // the starting key. The caller supplies the transaction that makes the steps consistent.
    for (const QString &name : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        id = FindChildKey(id, name);
        if (id == 0)
            break;
    }
    return id;
}

// The version of the file as of the latest read on this connection. It changes with every
// commit, of this connection or any other, and reading it takes no lock.
qint64 RegistryDatabase::DataVersion() const
{
    // Real versions are unsigned and so not negative once widened; a failure gives -1, which
    // cannot match a remembered version and leads to a fresh lookup.
    unsigned int version = 0;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return -1;
    return version;
}

// The one-statement read, when every key is known; false when the keys must be looked up again.
bool RegistryDatabase::ReadKnownValues(qint64 from, std::span<RegistryRead> reads)
{
    // There are prepared statements for one and for two reads only; longer lists take the path
    // with a transaction in ReadValues.
    if (m_keysVersion < 0 || reads.empty() || reads.size() > 2)
        return false;
    qint64 ids[2];
    QString folded[2];
    for (size_t i = 0; i < reads.size(); ++i) {
        // Paths are compared as spelled, so "A" and "a" are remembered separately. An absent key
        // is remembered as id 0, under which no value is stored, so reading it finds nothing.
        const auto found = m_keys.constFind(qMakePair(from, reads[i].key));
        if (found == m_keys.constEnd())
            return false;
        ids[i] = found.value();
        folded[i] = Folded(reads[i].name);
    }
    // Cleared first because an absent value produces no row and would otherwise keep an old
    // result. If this method finally returns false, ReadValues overwrites whatever was filled in
    // here.
    for (RegistryRead &read : reads)
        read.value.reset();
    if (reads.size() == 1) {
        Statement select(*this, SelectValue);
        if (select.Bind(1, ids[0]).Bind(2, folded[0]).Step())
            reads[0].value = ValueOfRow(select, 0);
    } else {
        Statement select(*this, SelectValues);
        select.Bind(1, ids[0]).Bind(2, folded[0]).Bind(3, ids[1]).Bind(4, folded[1]);
        while (select.Step())
            reads[size_t(select.Int(0))].value = ValueOfRow(select, 1);
    }
    // The statement's snapshot is the latest read: the ids are good if nothing changed before it.
    return DataVersion() == m_keysVersion;
}

void RegistryDatabase::ReadValues(qint64 from, std::span<RegistryRead> reads)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Any commit makes the remembered version differ, so the first read after one takes the longer
    // path below and later reads are quick again.
    if (ReadKnownValues(from, reads))
        return;
    if (reads.empty())
        return;
    // Looked up afresh: what is remembered may be out of date, which is known only afterwards.
    Transaction txn(*this, false);
    std::vector<qint64> keys;
    keys.reserve(reads.size());
    for (RegistryRead &read : reads) {
        keys.push_back(WalkKey(from, read.key));
        read.value = keys.back() == 0 ? std::nullopt : ReadValue(keys.back(), read.name);
    }
    // Every read above ran a statement, so this is the version of the transaction's snapshot.
    const qint64 now = DataVersion();
    txn.Commit();
    // With 5 remembered and 6 found now, older ids may belong to deleted or recreated keys, so the
    // map is emptied before this call's keys go in. With equal versions they are added to those
    // already there.
    if (now != m_keysVersion)
        ForgetKeys();
    m_keysVersion = now;
    for (size_t i = 0; i < reads.size(); ++i)
        m_keys.insert(qMakePair(from, reads[i].key), keys[i]);
}

QStringList RegistryDatabase::ValueNames(qint64 key)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    QStringList names;
    Statement list(*this, ListValues);
    list.Bind(1, key);
    while (list.Step())
        names.append(list.Text(0));
    return names;
}

void RegistryDatabase::WriteValue(qint64 key, const RegistryValue &value)
{
    Transaction txn(*this, true);
    Statement upsert(*this, UpsertValue);
    upsert.Bind(1, key).Bind(2, value.name).Bind(3, Folded(value.name));
    upsert.Bind(4, TypeCode(value.type));
    switch (value.type) {
    case TRegDataType::String:
    case TRegDataType::ExpandString:
        upsert.Bind(5, value.text);
        break;
    case TRegDataType::Integer:
        upsert.Bind(5, qint64(value.number));
        break;
    case TRegDataType::Binary:
    case TRegDataType::Unknown:
        upsert.BindBlob(5, value.bytes);
        break;
    }
    try {
        upsert.Step();
    } catch (const ERegistryException &) {
        if (sqlite3_extended_errcode(m_db) != SQLITE_CONSTRAINT_FOREIGNKEY)
            throw;
        throw ERegistryException(
            QCoreApplication::translate(
                "RegistryDatabase",
                "Settings store %1: the key of the value \"%2\" has been deleted")
                .arg(m_fileName, value.name));
    }
    txn.Commit();
}

bool RegistryDatabase::DeleteValue(qint64 key, const QString &name)
{
    Transaction txn(*this, true);
    Statement(*this, RemoveValue).Bind(1, key).Bind(2, Folded(name)).Step();
    // A delete that matches nothing is not an error; it counts 0 rows and the method returns
    // false.
    const bool deleted = sqlite3_changes(m_db) > 0;
    txn.Commit();
    return deleted;
}
