// Filling the Missions view from folders of 1,000, 10,000 and 50,000 missions, beside `ls -l` of
// the same folder run as a process in the same run. The view counts how often it heard of
// changes: one model reset per fill and no per-item insertion means one bulk update.

#include "RatioReporter.h"

#include "hq/HQForm.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// LsLong hands this to posix_spawnp, so ls runs with the same environment as the benchmark.
extern char **environ;

namespace {

const int kSizes[] = {1000, 10000, 50000};

// The temporary folder is made at the first call and removed with everything in it when the static
// is destroyed at exit. The settings store and the mission folders all live below it.
QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// The missions folder of a size, made on first use.
QString MissionsFolder(int count)
{
    static std::map<int, QString> folders;
    if (auto found = folders.find(count); found != folders.end())
        return found->second;
    const QString folder = Dir().path() + QStringLiteral("/Missions%1/").arg(count);
    QDir().mkpath(folder);
    const QByteArray body = "[MissionInfo]\r\nAgent=News.agp\r\n";
    for (int i = 0; i < count; ++i) {
        // Zero-padding to five digits gives every size names of equal length: 0 becomes "Mission
        // 00000.agm" and the last of 50,000 "Mission 49999.agm".
        QFile file(folder + QStringLiteral("Mission %1.agm").arg(i, 5, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(body);
    }
    folders[count] = folder;
    return folder;
}

// The environment variable is set before the store is constructed, so the path is in place from
// its first moment. The store is never deleted, so its destructor does not run at exit.
TTVRegistry &Store()
{
    static TTVRegistry *store = [] {
        qputenv("TOLVANE_REGISTRY", (Dir().path() + QStringLiteral("/registry.db")).toUtf8());
        auto *made = new TTVRegistry;
        const QString base = Dir().path() + QStringLiteral("/base/");
        QDir().mkpath(base + QStringLiteral("Agents/"));
        made->SetAgents(base + QStringLiteral("Agents/"));
        made->SetSchedules(base + QStringLiteral("Schedules/"));
        return made;
    }();
    return *store;
}

// The store names the folder before the form is built, and the tab and style are chosen before the
// signals are connected. The two counters therefore hear of nothing from that setup.
void FillMissionView(benchmark::State &state, THQForm::TViewStyle style)
{
    const int count = int(state.range(0));
    Store().SetMissions(MissionsFolder(count));
    THQForm form;
    form.show();
    form.findChild<QTabWidget *>(QStringLiteral("PageControl"))
        ->setCurrentIndex(int(THQForm::MissionTab));
    form.SetViewStyle(style);
    TListView *view = form.View(THQForm::MissionTab);
    int resets = 0;
    int inserts = 0;
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, [&inserts] { ++inserts; });
    int fills = 0;
    for (auto _ : state) {
        form.FillView(THQForm::MissionTab);
        ++fills;
        benchmark::DoNotOptimize(view->count());
    }
    // A fill that left missions out would look fast, so a wrong row count turns the result into an
    // error.
    if (view->count() != count)
        state.SkipWithError("the view does not list every mission");
    // kIsRate divides the items by the measured seconds and kInvert turns that over into time per
    // item. With 1,000 missions, 20 fills in 2 seconds are 10,000 items a second, so 0.0001
    // seconds, or 100 µs, each.
    state.counters["per_item_us"] = benchmark::Counter(
        double(count) * fills, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Dividing by the fills keeps the figure independent of how many iterations the library chose:
    // 20 resets in 20 fills give 1.
    state.counters["resets_per_fill"] = double(resets) / fills;
    state.counters["inserts_per_fill"] = double(inserts) / fills;
}

void FillDetails(benchmark::State &state)
{
    FillMissionView(state, THQForm::Details);
}
void FillLargeIcons(benchmark::State &state)
{
    FillMissionView(state, THQForm::LargeIcons);
}

// The reference: `ls -l` of the same folder, as a whole process, its output thrown away.
void LsLong(benchmark::State &state)
{
    // argv points into this array's data, so it must live until the last spawn.
    const QByteArray folder = QFile::encodeName(MissionsFolder(int(state.range(0))));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char ls[] = "ls", l[] = "-l";
    char *argv[] = {ls, l, const_cast<char *>(folder.constData()), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // posix_spawnp returns an error number, not -1. Waiting inside the loop times the whole
        // life of ls and reaps it before the next one starts.
        if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0) {
            state.SkipWithError("ls -l failed");
            break;
        }
    }
    // Each spawn reuses the same actions, so they are released only here, which the break above
    // reaches too.
    posix_spawn_file_actions_destroy(&actions);
}

void Sizes(benchmark::internal::Benchmark *b)
{
    for (int count : kSizes)
        b->Arg(count);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(FillDetails)->Apply(Sizes);
BENCHMARK(FillLargeIcons)->Apply(Sizes);
BENCHMARK(LsLong)->Apply(Sizes);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Store and folders are made up front, which keeps writing the mission files out of the
    // benchmarks' own runs.
    Store();
    for (int count : kSizes)
        MissionsFolder(count);
    // The names must match those the library builds from function and argument, such as
    // "FillDetails/1000" against "LsLong/1000". An option that adds a suffix to the name, such as
    // a fixed iteration count, has to be added here as well.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int count : kSizes) {
        for (const char *fill : {"FillDetails", "FillLargeIcons"})
            pairs.emplace_back(std::string(fill) + "/" + std::to_string(count),
                               "LsLong/" + std::to_string(count));
    }
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
