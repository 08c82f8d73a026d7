// The schedule engine over a folder of 10,000 schedules: taking them all in at a start, and
// taking in one changed file and re-arming, each beside `ls -l` of the same folder in the same
// run. The idle process's wake-ups are counted by bench/schedmgr/idle-wakeups.sh.

#include "schedmgr/SchedEngine.h"
#include "schedmgr/SchedState.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kSchedules = 10000;

class StillClock final : public ISchedClock
{
public:
    qint64 NowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    void Arm(qint64 atMs) override { armed = atMs; }
    qint64 armed = 0;
};

// A daily schedule at a time of its own, so the earliest hit differs from file to file.
void WriteSchedule(const QString &path, int minute)
{
    TSchedule schedule;
    schedule.SetScheduleType(stSpecificTimes);
    schedule.SetStartTime(EncodeDate(2026, 1, 1));
    schedule.AddMoment(EncodeTime(minute / 60 % 24, minute % 60, 0));
    schedule.SetDays(QStringLiteral("1111111"));
    schedule.SetMonths(QStringLiteral("111111111111"));
    schedule.AddAgent(QStringLiteral("/opt/agents/News.agm"));
    schedule.SetFileName(path);
    schedule.SaveToFile();
}

struct World
{
    QTemporaryDir dir;
    std::unique_ptr<TTVRegistry> store;
    QString folder;

    World()
    {
        qputenv("TOLVANE_REGISTRY", (dir.path() + QStringLiteral("/registry.db")).toUtf8());
        store = std::make_unique<TTVRegistry>();
        store->SetRoot(dir.path() + QStringLiteral("/base/"));
        folder = dir.path() + QStringLiteral("/base/Schedules/");
        QDir().mkpath(folder);
        for (int i = 0; i < kSchedules; ++i)
            WriteSchedule(Path(i), i);
    }
    QString Path(int i) const
    {
        return folder + QStringLiteral("Schedule %1.ags").arg(i, 5, 10, QLatin1Char('0'));
    }
};

World &world()
{
    static World w;
    return w;
}

void LoadAll(benchmark::State &state)
{
    World &w = world();
    StillClock clock;
    TSchedState memory{QString()}; // in memory only
    for (auto _ : state) {
        TSchedEngine engine(clock, memory);
        engine.Start(w.folder, false);
        benchmark::DoNotOptimize(clock.armed);
    }
    TSchedEngine engine(clock, memory);
    engine.Start(w.folder, false);
    state.counters["schedules"] = double(engine.List().size());
}
BENCHMARK(LoadAll)->Unit(benchmark::kMillisecond);

void RearmAfterOneChange(benchmark::State &state)
{
    World &w = world();
    StillClock clock;
    TSchedState memory{QString()}; // in memory only
    TSchedEngine engine(clock, memory);
    engine.Start(w.folder, false);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteSchedule(w.Path(4242), ++n % 1440); // what the editor's save does to one file
        state.ResumeTiming();
        engine.Update({QFileInfo(w.Path(4242)).fileName()}); // as the folder watch reports it
        benchmark::DoNotOptimize(clock.armed);
    }
}
BENCHMARK(RearmAfterOneChange)->Unit(benchmark::kMicrosecond);

// A full reread of the folder, as after a lost watch or Refresh.
void RescanAll(benchmark::State &state)
{
    World &w = world();
    StillClock clock;
    TSchedState memory{QString()}; // in memory only
    TSchedEngine engine(clock, memory);
    engine.Start(w.folder, false);
    for (auto _ : state) {
        engine.Rescan();
        benchmark::DoNotOptimize(clock.armed);
    }
}
BENCHMARK(RescanAll)->Unit(benchmark::kMillisecond);

// The reference: listing the same folder with its file details.
void LsL(benchmark::State &state)
{
    World &w = world();
    for (auto _ : state) {
        QProcess ls;
        ls.setStandardOutputFile(QProcess::nullDevice());
        ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), w.folder});
        ls.waitForFinished(-1);
    }
}
BENCHMARK(LsL)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    world();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
