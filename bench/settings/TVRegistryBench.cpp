// One value read and one value write through the settings store, each opening and closing its
// keys, on a store file of its own in a temporary folder.

#include "settings/TVRegistry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
