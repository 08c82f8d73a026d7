// Walking a long ";" list of agents entry by entry, as the Schedule Manager does when it runs a
// schedule, beside its reference: one split of the same text.

#include "schedules/Schedule.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QString AgentList(int count)
{
    QStringList agents;
    for (int i = 0; i < count; ++i)
        agents.append(QStringLiteral("/home/me/Tolvane/Agents/Agent%1.agp").arg(i));
    return agents.join(u';');
}

void BM_WalkAgents(benchmark::State &state)
{
    const QString list = AgentList(int(state.range(0)));
    for (auto _ : state) {
        // A schedule read afresh each time, as a run reads it from its file.
        TSchedule schedule;
        schedule.SetAgents(QString(list.constData(), list.size()));
        qsizetype total = 0;
        for (int n = 1;; ++n) {
            const QString agent = schedule.GetAgent(n);
            if (agent.isEmpty())
                break;
            total += agent.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WalkAgents)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

// The reference: the least any walk must do, one split.
void BM_SplitOnce(benchmark::State &state)
{
    const QString list = AgentList(int(state.range(0)));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString &agent : list.split(u';'))
            total += agent.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitOnce)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

} // namespace
