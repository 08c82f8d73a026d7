// One value read and one value write through the settings store, on a store file of its own in
// a temporary folder, beside the reference: a bare SQLite point query of the same value on the
// same file, through a connection of its own.

#include "RatioReporter.h"

#include "settings/TVRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

struct PrivateStore
{
    QTemporaryDir dir;
    PrivateStore()
    {
        qputenv("TOLVANE_REGISTRY", (dir.path() + QStringLiteral("/registry.db")).toUtf8());
    }
};

void ReadValue(benchmark::State &state)
{
    PrivateStore env;
    TTVRegistry store;
    store.SetDisconnectDelay(120);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.DisconnectDelay());
}
BENCHMARK(ReadValue);

void ReadAccountValue(benchmark::State &state)
{
    PrivateStore env;
    TTVRegistry store;
    store.SetInServer(QStringLiteral("pop.example.org"));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.InServer());
}
BENCHMARK(ReadAccountValue);

// What SQLite itself takes for one value: a prepared point query by key id and folded name, the
// key id looked up once beforehand.
void SqlitePointQuery(benchmark::State &state)
{
    PrivateStore env;
    {
        TTVRegistry store;
        store.SetDisconnectDelay(120);
    }
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(env.dir.path() + QStringLiteral("/registry.db"));
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    qint64 key = 1;
    sqlite3_stmt *find = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2", -1, &find,
                       nullptr);
    for (const char *name : {"software", "brenlow", "tolvane", "dial-up networking"}) {
        sqlite3_bind_int64(find, 1, key);
        sqlite3_bind_text(find, 2, name, -1, SQLITE_STATIC);
        key = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
        sqlite3_reset(find);
    }
    sqlite3_finalize(find);
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v3(db, "SELECT type, data FROM key_values WHERE key = ?1 AND folded = ?2", -1,
                       SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int64(select, 1, key);
        sqlite3_bind_text(select, 2, "disconnectdelay", -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
        else
            state.SkipWithError("the value was not found");
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(SqlitePointQuery);

void ReadFolder(benchmark::State &state)
{
    PrivateStore env;
    TTVRegistry store;
    store.SetRoot(env.dir.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Agents());
}
BENCHMARK(ReadFolder);

void WriteValue(benchmark::State &state)
{
    PrivateStore env;
    TTVRegistry store;
    qint32 n = 0;
    for (auto _ : state)
        store.SetDisconnectDelay(++n);
}
BENCHMARK(WriteValue);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        {{"ReadValue", "SqlitePointQuery"}, {"ReadAccountValue", "SqlitePointQuery"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
