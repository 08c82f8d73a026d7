// The whole program started to the first paint of its main window, with the Schedule Manager
// running and no splash, beside the fair reference (a plain Qt program of the main window's
// shape: menu bar, tool bar, five tabs of list views, three with 100 icon items) and a bare Qt
// main window program, measured the same way: each prints
// the monotonic clock at its first paint ($TOLVANE_QUIT_AFTER_FIRST_PAINT) and quits; the time
// counts from just before the process is spawned. Peak RSS comes from the ended process, its
// private dirty memory from the running one at its first paint. Then the
// wake-ups per second of each process while it waits: ours with the splash up, the bare window
// idle. Run on a private bus:
//   dbus-run-session -- build-bench/bench/startup/bench_startup --benchmark_repetitions=10

#include "RatioReporter.h"

#include "settings/TVRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

QTemporaryDir &Dir()
{
    static QTemporaryDir dir;
    return dir;
}

qint64 MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

pid_t Spawn(const char *program, posix_spawn_file_actions_t *actions,
            const char *argument = nullptr)
{
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(argument), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program, actions, nullptr, argv, environ) == 0 ? pid : -1;
}

struct Started
{
    double seconds = -1; // to the first paint
    double peakRssMb = 0;
    double privateDirtyMb = 0; // at the first paint: memory of its own, not shared code pages
};

// Private_Dirty of a running process (heap, stacks, written data), or 0 once it has ended.
double PrivateDirtyMb(pid_t pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Private_Dirty:"))
            return line.mid(14).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// One run of a program to its first paint.
Started RunToFirstPaint(const char *program, const char *argument)
{
    Started result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const qint64 start = MonotonicNs();
    const pid_t pid = Spawn(program, &actions, argument);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return result;
    }
    QByteArray text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, n);
        // Sampled as soon as the line arrives, while the program is still quitting.
        if (result.privateDirtyMb == 0 && text.contains('\n'))
            result.privateDirtyMb = PrivateDirtyMb(pid);
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const int at = text.indexOf("first-paint ");
    if (at < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result;
    const qint64 painted = text.mid(at + 12).trimmed().toLongLong();
    result.seconds = double(painted - start) / 1e9;
    result.peakRssMb = double(usage.ru_maxrss) / 1024.0;
    return result;
}

// The largest peak RSS and private dirty memory of each benchmark's runs, for the ratios at the
// end.
std::map<std::string, double> g_peakRss;
std::map<std::string, double> g_privateDirty;

void StartToFirstPaint(benchmark::State &state, const std::string &name, const char *program,
                       const char *argument = nullptr)
{
    qputenv("TOLVANE_QUIT_AFTER_FIRST_PAINT", "1");
    double rss = 0, dirty = 0;
    for (auto _ : state) {
        const Started run = RunToFirstPaint(program, argument);
        if (run.seconds < 0) {
            state.SkipWithError("the program did not paint and quit");
            break;
        }
        state.SetIterationTime(run.seconds);
        rss = std::max(rss, run.peakRssMb);
        dirty = std::max(dirty, run.privateDirtyMb);
    }
    state.counters["peak_rss_MB"] = rss;
    state.counters["private_dirty_MB"] = dirty;
    g_peakRss[name] = rss;
    g_privateDirty[name] = dirty;
    qunsetenv("TOLVANE_QUIT_AFTER_FIRST_PAINT");
}

void Ours(benchmark::State &state)
{
    StartToFirstPaint(state, "Ours", TOLVANE_PROGRAM);
}
void FairWindow(benchmark::State &state)
{
    StartToFirstPaint(state, "FairWindow", FAIR_WINDOW_PROGRAM);
}
void BareWindow(benchmark::State &state)
{
    StartToFirstPaint(state, "BareWindow", BARE_WINDOW_PROGRAM);
}
// Not the reference: the bare window with a menu bar and a line of text, for what fonts cost.
void BareWindowWithText(benchmark::State &state)
{
    StartToFirstPaint(state, "BareWindowWithText", BARE_WINDOW_PROGRAM, "--text");
}
BENCHMARK(Ours)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(FairWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BareWindowWithText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Context switches of every thread of a process so far.
long long ContextSwitches(pid_t pid)
{
    long long total = 0;
    for (const QString &task : QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// Wake-ups per second of a waiting process, counted over the second after it settled.
void WakeupsWhileWaiting(benchmark::State &state, const char *program)
{
    for (auto _ : state) {
        const pid_t pid = Spawn(program, nullptr);
        QThread::msleep(1500);
        const long long before = ContextSwitches(pid);
        QThread::msleep(1000);
        const long long after = ContextSwitches(pid);
        if (before == 0 || kill(pid, 0) != 0)
            state.SkipWithError("the program did not stay up");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        state.counters["wakeups_per_s"] = double(after - before);
    }
}

void OursWithSplash(benchmark::State &state)
{
    TTVRegistry store;
    store.SetSplashDelay(5000);
    WakeupsWhileWaiting(state, TOLVANE_PROGRAM);
    store.SetSplashDelay(0);
}
void BareWindowIdle(benchmark::State &state)
{
    WakeupsWhileWaiting(state, BARE_WINDOW_PROGRAM);
}
BENCHMARK(OursWithSplash)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindowIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

pid_t g_schedMgr = -1;

// A base folder with three tabs of 100 items, the Schedule Manager running, no splash.
bool SetUp()
{
    const QString home = Dir().path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("TOLVANE_REGISTRY", (home + QStringLiteral("/registry.db")).toUtf8());
    // Offscreen unless asked for another platform (xcb on a desktop session, say).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString base = home + QStringLiteral("/base/");
    {
        TTVRegistry store;
        store.SetRoot(base);
        store.SetSplashDelay(0);
        store.SetFirstUse(false);
        const QString folders[] = {store.Agents(), store.Missions(), store.Schedules()};
        const char *const extensions[] = {".agp", ".agm", ".ags"};
        for (int f = 0; f < 3; ++f) {
            QDir().mkpath(folders[f]);
            for (int i = 0; i < 100; ++i) {
                QFile file(folders[f] + QStringLiteral("Item %1").arg(i) +
                           QLatin1String(extensions[f]));
                if (file.open(QIODevice::WriteOnly))
                    file.write("[MissionInfo]\r\n");
            }
        }
    }
    char hide[] = "-hide";
    char *argv[] = {const_cast<char *>(SCHEDMGR_PROGRAM), hide, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, SCHEDMGR_PROGRAM, nullptr, nullptr, argv, environ) != 0)
        return false;
    g_schedMgr = pid;
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (int i = 0; i < 500; ++i) {
        if (bus.interface()->isServiceRegistered(QStringLiteral("org.brenlow.Tolvane.SchedMgr")))
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!SetUp()) {
        std::fprintf(stderr, "The Schedule Manager did not start (is there a session bus?)\n");
        return 1;
    }
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"Ours/iterations:10/manual_time", "FairWindow/iterations:10/manual_time"},
        {"Ours/iterations:10/manual_time", "BareWindow/iterations:10/manual_time"},
        {"Ours/iterations:10/manual_time", "BareWindowWithText/iterations:10/manual_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *reference : {"FairWindow", "BareWindow"}) {
        const double ours = g_peakRss["Ours"], theirs = g_peakRss[reference];
        if (ours > 0 && theirs > 0)
            std::printf("peak RSS ratio Ours / %s = %.1f / %.1f MB = %.2f\n", reference, ours,
                        theirs, ours / theirs);
        // What is left of the RSS is clean pages of code and fonts, shared with every process.
        const double oursDirty = g_privateDirty["Ours"], theirsDirty = g_privateDirty[reference];
        if (oursDirty > 0 && theirsDirty > 0)
            std::printf("private dirty at first paint Ours / %s = %.1f / %.1f MB = %.2f\n",
                        reference, oursDirty, theirsDirty, oursDirty / theirsDirty);
    }
    benchmark::Shutdown();
    kill(g_schedMgr, SIGTERM);
    waitpid(g_schedMgr, nullptr, 0);
    return 0;
}
