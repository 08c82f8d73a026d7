// The application search's walk of a large tree (default /usr, or $TOLVANE_BENCH_TREE) beside
// `find <tree> -xdev -type f` over the same tree in the same run, and the search window over
// that tree: the longest gap between its updates, the longest time its event loop was blocked,
// and how long Stop takes to end the walk.
//   build-bench/bench/discovery/bench_discovery --benchmark_repetitions=10

#include "discovery/ApplicationSearchForm.h"
#include "discovery/FileWalk.h"
#include "settings/TVRegistry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Runs the event loop until the search in form ends.
void WaitForEnd(TApplicationSearchForm &form)
{
    QEventLoop loop;
    QObject::connect(&form, &TApplicationSearchForm::SearchEnded, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string Tree()
{
    const QByteArray tree = qgetenv("TOLVANE_BENCH_TREE");
    return tree.isEmpty() ? std::string("/usr") : tree.toStdString();
}

const std::vector<std::string> kNames = {"claws-mail", "sylpheed", "kmail", "git",  "thunderbird",
                                         "firefox",    "chromium", "pan",   "wget", "curl"};

void BM_Walk(benchmark::State &state)
{
    std::uint64_t entries = 0;
    for (auto _ : state) {
        TFileWalk walk;
        walk.SetNames(kNames);
        std::atomic<bool> searching{true};
        walk.Walk(Tree(), searching);
        entries = walk.EntriesSeen();
    }
    state.counters["entries"] = double(entries);
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: find over the same tree, its output thrown away.
void BM_Find(benchmark::State &state)
{
    std::uint64_t entries = 0;
    {
        TFileWalk walk;
        std::atomic<bool> searching{true};
        walk.Walk(Tree(), searching);
        entries = walk.EntriesSeen();
    }
    const std::string tree = Tree();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char *argv[] = {const_cast<char *>("find"),  const_cast<char *>(tree.c_str()),
                        const_cast<char *>("-xdev"), const_cast<char *>("-type"),
                        const_cast<char *>("f"),     nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "find", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("find did not start");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->UseRealTime();

// A settings store and base folder with the definitions of kNames, for the windows.
struct World
{
    QTemporaryDir dir;
    std::unique_ptr<TTVRegistry> store;

    World()
    {
        qputenv("TOLVANE_REGISTRY", (dir.path() + QStringLiteral("/registry.db")).toUtf8());
        store = std::make_unique<TTVRegistry>();
        store->SetRoot(dir.path() + QStringLiteral("/"));
        QFile list(dir.path() + QStringLiteral("/AppList.ini"));
        if (!list.open(QIODevice::WriteOnly))
            return;
        QByteArray text;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            text += "[Application #" + QByteArray::number(int(i + 1)) +
                    "]\nTitle=" + QByteArray::fromStdString(kNames[i]) +
                    "\nFileName=" + QByteArray::fromStdString(kNames[i]) + "\n";
        list.write(text);
    }
    static World &Get()
    {
        static World world;
        return world;
    }
};

// The window over the tree: gaps between its updates and between turns of its event loop.
void BM_SearchWindow(benchmark::State &state)
{
    World::Get();
    double worstUpdateGap = 0;
    double worstBlock = 0;
    for (auto _ : state) {
        TApplicationSearchForm form;
        form.SetSearchRoots({QString::fromStdString(Tree())});
        form.show();
        QElapsedTimer clock;
        qint64 lastUpdate = -1;
        QObject::connect(&form, &TApplicationSearchForm::Progress, [&] {
            const qint64 now = clock.elapsed();
            if (lastUpdate >= 0)
                worstUpdateGap = std::max(worstUpdateGap, double(now - lastUpdate));
            lastUpdate = now;
        });
        QTimer tick;
        tick.setInterval(1);
        qint64 lastTick = -1;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (lastTick >= 0)
                worstBlock = std::max(worstBlock, double(now - lastTick));
            lastTick = now;
        });
        clock.start();
        tick.start();
        form.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        WaitForEnd(form);
        tick.stop();
    }
    state.counters["max_update_gap_ms"] = worstUpdateGap;
    state.counters["max_loop_block_ms"] = worstBlock;
}
BENCHMARK(BM_SearchWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// From Stop to the end of the walk, pressed 100 ms into a search.
void BM_StopLatency(benchmark::State &state)
{
    World::Get();
    double worst = 0;
    for (auto _ : state) {
        TApplicationSearchForm form;
        form.SetSearchRoots({QStringLiteral("/")});
        form.show();
        form.findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        QElapsedTimer clock;
        QTimer::singleShot(100, [&] {
            clock.start();
            form.findChild<QPushButton *>(QStringLiteral("StopBtn"))->click();
        });
        WaitForEnd(form);
        worst = std::max(worst, double(clock.elapsed()));
    }
    state.counters["max_stop_ms"] = worst;
}
BENCHMARK(BM_StopLatency)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
