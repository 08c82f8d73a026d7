// Filling the Missions view from a folder of 10,000 missions, with the view counting how often
// it heard of changes: one model reset per fill and no per-item insertion means one bulk update.
// Compare with `ls -l` of the same folder (bench/hq/compare-ls.sh).

#include "hq/HQ.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

constexpr int kMissions = 10000;

struct World
{
    QTemporaryDir dir;
    std::unique_ptr<TTVRegistry> store;
    QString missions;

    World()
    {
        qputenv("TOLVANE_REGISTRY", (dir.path() + QStringLiteral("/registry.db")).toUtf8());
        store = std::make_unique<TTVRegistry>();
        const QString base = dir.path() + QStringLiteral("/base/");
        missions = base + QStringLiteral("Missions/");
        QDir().mkpath(missions);
        QDir().mkpath(base + QStringLiteral("Agents/"));
        store->SetAgents(base + QStringLiteral("Agents/"));
        store->SetMissions(missions);
        store->SetSchedules(base + QStringLiteral("Schedules/"));
        const QByteArray body = "[MissionInfo]\r\nAgent=News.agp\r\n";
        for (int i = 0; i < kMissions; ++i) {
            QFile file(missions + QStringLiteral("Mission %1.agm").arg(i, 5, 10, QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly))
                file.write(body);
        }
    }
};

World &world()
{
    static World w;
    return w;
}

void FillMissionView(benchmark::State &state)
{
    World &w = world();
    THQForm form(nullptr);
    form.show();
    form.findChild<QTabWidget *>(QStringLiteral("PageControl"))
        ->setCurrentIndex(THQForm::MissionTab);
    form.SetViewStyle(int(state.range(0)));
    TListView *view = form.View(THQForm::MissionTab);
    int resets = 0;
    int inserts = 0;
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, [&inserts] { ++inserts; });
    int fills = 0;
    for (auto _ : state) {
        form.FillMissionView();
        ++fills;
        benchmark::DoNotOptimize(view->count());
    }
    if (view->count() != kMissions)
        state.SkipWithError("the view does not list every mission");
    state.counters["items"] = view->count();
    state.counters["resets_per_fill"] = double(resets) / fills;
    state.counters["inserts_per_fill"] = double(inserts) / fills;
    Q_UNUSED(w);
}
BENCHMARK(FillMissionView)
    ->Arg(THQForm::LargeIcons)
    ->Arg(THQForm::Details)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    world();
    qInfo("missions folder: %s", qPrintable(world().missions));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
