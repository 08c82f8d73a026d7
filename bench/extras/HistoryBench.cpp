// How long the Run History window takes to open on a History.dat of 100,000 lines (reading,
// parsing and filling the list); set beside `wc -l` of the same file (compare-wc.sh), which this
// program writes to $TMPDIR/tolvane-bench-history/base/History.dat.

#include "exec/HistoryReader.h"
#include "extras/HistoryForm.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QString WriteHistory(int lines)
{
    const QString base = QDir::tempPath() + QStringLiteral("/tolvane-bench-history/base/");
    QDir().mkpath(base);
    QFile file(base + QStringLiteral("History.dat"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < lines; ++i)
        file.write("Web Watcher;" + QByteArray::number(i % 4) + ";Page changed at run " +
                   QByteArray::number(i) + ";2026-01-02 10:00:00;2026-01-02 10:00:05;/o/Shop " +
                   QByteArray::number(i) + ".html\r\n");
    return base;
}

void BM_OpenHistory(benchmark::State &state)
{
    const QString base = WriteHistory(int(state.range(0)));
    qputenv("TOLVANE_REGISTRY",
            (QDir::tempPath() + QStringLiteral("/tolvane-bench-history/registry.db")).toUtf8());
    TTVRegistry store;
    store.SetRoot(base);
    for (auto _ : state) {
        THistoryForm form;
        form.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.View()->count());
    }
}
// The reading and parsing alone, without the window.
void BM_ReadHistory(benchmark::State &state)
{
    const QString base = WriteHistory(int(state.range(0)));
    for (auto _ : state) {
        THistoryReader reader(base + QStringLiteral("History.dat"));
        benchmark::DoNotOptimize(reader.ReadNew().size());
    }
}
BENCHMARK(BM_ReadHistory)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHistory)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
