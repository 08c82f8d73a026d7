// One value read and one value write through TRegistry as the settings layer does them: open
// the product key, open the section below it, read or write, close.

#include "platform/Registry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times a full open, access and close cycle on one value of a store that also holds other
// sections. main points the environment at a temporary folder before the first TRegistry exists,
// then FillStore writes the value that ReadValue looks for.
const QString ProductKey = QStringLiteral("\\Software\\Brenlow\\Tolvane");
const QString Section = QStringLiteral("Dial-Up Networking");

// Adds 20 sections of 40 values, 800 in all, around the single value the benchmarks use.
void FillStore()
{
    TRegistry registry;
    for (int s = 0; s < 20; ++s) {
        registry.OpenKey(ProductKey + QStringLiteral("\\Section%1").arg(s), true);
        for (int v = 0; v < 40; ++v)
            registry.WriteString(QStringLiteral("Value%1").arg(v), QStringLiteral("%1").arg(v));
    }
    registry.OpenKey(ProductKey + QLatin1Char('\\') + Section, true);
    registry.WriteString(QStringLiteral("RedialDelay"), QStringLiteral("2"));
}

void ReadValue(benchmark::State &state)
{
    TRegistry registry;
    for (auto _ : state) {
        registry.OpenKey(ProductKey, false);
        // Section is a name relative to the product key, so that key has to be opened first.
        registry.OpenKey(Section, false);
        QString text;
        if (registry.ValueExists(QStringLiteral("RedialDelay")))
            text = registry.ReadString(QStringLiteral("RedialDelay"));
        registry.CloseKey();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(ReadValue);

void WriteValue(benchmark::State &state)
{
    TRegistry registry;
    int n = 0;
    for (auto _ : state) {
        registry.OpenKey(ProductKey, false);
        registry.OpenKey(Section, true);
        // Successive writes in a run differ: 1, 2, up to 99, then 0 and 1 again.
        registry.WriteString(QStringLiteral("RedialDelay"), QString::number(++n % 100));
        registry.CloseKey();
    }
}
BENCHMARK(WriteValue);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    qputenv("TOLVANE_REGISTRY", (dir.path() + QStringLiteral("/registry.db")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    FillStore();
    benchmark::Initialize(&argc, argv);
    // Arguments the library did not consume end the program here, before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
