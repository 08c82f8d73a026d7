// 1,500 schedules due at the same second, run by the real SchedMgr on a private bus: the time
// from the hit to the latest agent's start (each agent logs the moment it started), and the
// longest time the Schedule Manager did not answer the bus from just before the hit until every
// run's end is dealt with (a cheap call made over and over from here). The reference starts the
// same 1,500 agents from a shell loop, the time the system itself needs to start that many. Run on
// a private bus:
//   dbus-run-session -- build/bench/schedmgr/bench_schedmgr_burst
// TOLVANE_BENCH_SCHEDMGR=/other/SchedMgr measures another build of the program.

#include "RatioReporter.h"

#include "bus/SchedListing.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kSchedules = 1500;
// Time for the program to start and take the folder in before the hit.
constexpr qint64 kLeadMs = 6000;
const QString kService = QStringLiteral("org.brenlow.Tolvane.SchedMgr");

QString Program()
{
    const QString other = qEnvironmentVariable("TOLVANE_BENCH_SCHEDMGR");
    return other.isEmpty() ? QStringLiteral(SCHEDMGR_PROGRAM) : other;
}

// A private world: settings store, base folder, XDG folders, and the agent that logs its start.
struct World
{
    QTemporaryDir dir;
    QString folder;
    QString log;
    QString agent;

    World()
    {
        for (const char *name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "HOME"})
            qputenv(name, (dir.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TOLVANE_REGISTRY", (dir.path() + QStringLiteral("/registry.db")).toUtf8());
        TTVRegistry store;
        store.SetRoot(dir.path() + QStringLiteral("/base/"));
        store.SetRecycleSchedules(false);
        folder = dir.path() + QStringLiteral("/base/Schedules/");
        QDir().mkpath(folder);
        log = dir.path() + QStringLiteral("/starts.txt");
        agent = dir.path() + QStringLiteral("/stamp");
        QFile script(agent);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho $(date +%s%3N) >> '%1'\n").arg(log).toUtf8());
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    QList<qint64> Starts() const
    {
        QList<qint64> starts;
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    starts.append(line.toLongLong());
            }
        }
        return starts;
    }
};

// Whether the Schedule Manager still lists a run as going: the bus is watched until the ends
// of the runs are dealt with too.
bool AnyRunning(QDBusConnection &bus)
{
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(kService, QStringLiteral("/SchedMgr"),
                                                QStringLiteral("org.brenlow.Tolvane.SchedMgr"),
                                                QStringLiteral("ListSchedules")),
                 QDBus::Block, 60000);
    const TSchedListings rows = qdbus_cast<TSchedListings>(reply.arguments().value(0));
    return std::any_of(rows.begin(), rows.end(), [](const TSchedListing &row) {
        return row.Status == QLatin1String("Running");
    });
}

struct Burst
{
    double latestStartMs = -1;
    double longestSilenceMs = 0;
};

Burst RunBurst()
{
    World world;
    const qint64 at = (QDateTime::currentMSecsSinceEpoch() + kLeadMs) / 1000 * 1000;
    for (int i = 0; i < kSchedules; ++i) {
        TSchedule once;
        once.SetStartTime(FromQDateTime(QDateTime::fromMSecsSinceEpoch(at)));
        once.AddAgent(world.agent);
        once.SetFileName(world.folder +
                         QStringLiteral("Burst %1.ags").arg(i, 4, 10, QLatin1Char('0')));
        once.SaveToFile();
    }
    QProcess schedMgr;
    schedMgr.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    schedMgr.start(Program(), {QStringLiteral("-hide")});
    schedMgr.waitForStarted();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDeadlineTimer up(20000);
    while (!bus.interface()->isServiceRegistered(kService) && !up.hasExpired())
        QThread::msleep(10);
    Burst burst;
    // A call the Schedule Manager answers on its main thread, cheap in itself.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        kService, QStringLiteral("/SchedMgr"), QStringLiteral("org.brenlow.Tolvane.SchedMgr"),
        QStringLiteral("AddrCenter"));
    qint64 lastAnswer = QDateTime::currentMSecsSinceEpoch();
    QDeadlineTimer end(kLeadMs + 60000);
    while (!end.hasExpired() && schedMgr.state() == QProcess::Running) {
        bus.call(ping, QDBus::Block, 60000);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now > at - 1000)
            burst.longestSilenceMs = std::max(burst.longestSilenceMs, double(now - lastAnswer));
        lastAnswer = now;
        if (now > at && world.Starts().size() >= kSchedules && !AnyRunning(bus))
            break;
        QThread::msleep(5);
    }
    const QList<qint64> starts = world.Starts();
    if (starts.size() >= kSchedules)
        burst.latestStartMs = double(*std::max_element(starts.begin(), starts.end()) - at);
    schedMgr.terminate();
    if (!schedMgr.waitForFinished(20000))
        schedMgr.kill();
    schedMgr.waitForFinished();
    QDeadlineTimer gone(10000);
    while (bus.interface()->isServiceRegistered(kService) && !gone.hasExpired())
        QThread::msleep(10);
    return burst;
}

void BurstOf1500(benchmark::State &state)
{
    double silence = 0;
    for (auto _ : state) {
        const Burst burst = RunBurst();
        if (burst.latestStartMs < 0) {
            state.SkipWithError("not every schedule ran");
            return;
        }
        state.SetIterationTime(burst.latestStartMs / 1000);
        silence = std::max(silence, burst.longestSilenceMs);
    }
    state.counters["longest_silence_ms"] = silence;
}
BENCHMARK(BurstOf1500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the same agents started by a shell loop, from its start to the latest start.
void ShellStarts1500(benchmark::State &state)
{
    World world;
    for (auto _ : state) {
        QFile::remove(world.log);
        const qint64 from = QDateTime::currentMSecsSinceEpoch();
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("i=0; while [ $i -lt %1 ]; do '%2' & i=$((i+1)); done; wait")
                         .arg(kSchedules)
                         .arg(world.agent)});
        shell.waitForFinished(-1);
        const QList<qint64> starts = world.Starts();
        state.SetIterationTime(double(*std::max_element(starts.begin(), starts.end()) - from) /
                               1000);
    }
}
BENCHMARK(ShellStarts1500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"BurstOf1500/iterations:3/manual_time", "ShellStarts1500/iterations:3/manual_time"}};
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
