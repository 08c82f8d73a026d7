// The schedule engine over folders of 1,000, 10,000 and 100,000 schedules: taking them all in at
// a start beside `ls -l` of the same folder in the same run, and taking in one changed file and
// re-arming, which should cost the same at every size. The idle process's wake-ups are counted
// by bench/schedmgr/idle-wakeups.sh.

#include "RatioReporter.h"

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

#include <map>

namespace {

const int kSizes[] = {1000, 10000, 100000};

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

// The text WriteSchedule gives, made once per minute of the day: the folders are filled by
// copying it, which spares each file the flush to disk of a real save.
QByteArray ScheduleText(int minute)
{
    static QTemporaryDir dir;
    static std::map<int, QByteArray> texts;
    QByteArray &text = texts[minute % 1440];
    if (text.isEmpty()) {
        const QString path = dir.path() + QStringLiteral("/one.ags");
        WriteSchedule(path, minute % 1440);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        text = file.readAll();
    }
    return text;
}

// A Schedules folder of so many schedules, with a settings store open beside it. The folders
// stay in $TMPDIR/tolvane-bench-schedmgr for the next run.
struct World
{
    std::unique_ptr<TTVRegistry> store;
    QString folder;

    explicit World(int schedules)
    {
        const QString base = QDir::tempPath() + QStringLiteral("/tolvane-bench-schedmgr/");
        qputenv("TOLVANE_REGISTRY", (base + QStringLiteral("registry.db")).toUtf8());
        store = std::make_unique<TTVRegistry>();
        store->SetRoot(base + QStringLiteral("base/"));
        folder = base + QString::number(schedules) + QStringLiteral("/Schedules/");
        QDir dir(folder);
        if (dir.exists() &&
            dir.entryList({QStringLiteral("*.ags")}, QDir::Files).size() == schedules)
            return;
        dir.removeRecursively();
        QDir().mkpath(folder);
        for (int i = 0; i < schedules; ++i) {
            QFile file(Path(i));
            file.open(QIODevice::WriteOnly);
            file.write(ScheduleText(i));
        }
    }
    QString Path(int i) const
    {
        return folder + QStringLiteral("Schedule %1.ags").arg(i, 6, 10, QLatin1Char('0'));
    }
};

World &world(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<World>> worlds;
    auto &w = worlds[int(state.range(0))];
    if (!w)
        w = std::make_unique<World>(int(state.range(0)));
    return *w;
}

void LoadAll(benchmark::State &state)
{
    World &w = world(state);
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

void RearmAfterOneChange(benchmark::State &state)
{
    World &w = world(state);
    StillClock clock;
    TSchedState memory{QString()}; // in memory only
    TSchedEngine engine(clock, memory);
    engine.Start(w.folder, false);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteSchedule(w.Path(420), ++n % 1440); // what the editor's save does to one file
        state.ResumeTiming();
        engine.Update({QFileInfo(w.Path(420)).fileName()}); // as the folder watch reports it
        benchmark::DoNotOptimize(clock.armed);
    }
}

// A full reread of the folder, as after a lost watch or Refresh.
void RescanAll(benchmark::State &state)
{
    World &w = world(state);
    StillClock clock;
    TSchedState memory{QString()}; // in memory only
    TSchedEngine engine(clock, memory);
    engine.Start(w.folder, false);
    for (auto _ : state) {
        engine.Rescan();
        benchmark::DoNotOptimize(clock.armed);
    }
}

// The reference: listing the same folder with its file details.
void LsL(benchmark::State &state)
{
    World &w = world(state);
    for (auto _ : state) {
        QProcess ls;
        ls.setStandardOutputFile(QProcess::nullDevice());
        ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), w.folder});
        ls.waitForFinished(-1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const int size : kSizes) {
        benchmark::RegisterBenchmark("LsL", LsL)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("LoadAll", LoadAll)->Arg(size)->Unit(benchmark::kMillisecond);
        // Each change is a real save, flushed to disk (untimed): a fixed number of them.
        benchmark::RegisterBenchmark("RearmAfterOneChange", RearmAfterOneChange)
            ->Arg(size)
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RescanAll", RescanAll)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int size : kSizes) {
        const std::string n = "/" + std::to_string(size);
        pairs.emplace_back("LoadAll" + n, "LsL" + n);
        pairs.emplace_back("RescanAll" + n, "LsL" + n);
    }
    // Flat: one change costs the same in a large folder as in a small one.
    pairs.emplace_back("RearmAfterOneChange/10000/iterations:300",
                       "RearmAfterOneChange/1000/iterations:300");
    pairs.emplace_back("RearmAfterOneChange/100000/iterations:300",
                       "RearmAfterOneChange/1000/iterations:300");
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
