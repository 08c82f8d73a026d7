// The details preview: up to 500 hits, each answer fed back in as the next reference time.

#include "schedules/Schedule.h"

#include <benchmark/benchmark.h>

namespace {

// Times chains of TSchedule::NextOccurrence calls on three kinds of schedule. Each benchmark
// builds its schedule before the timed loop and passes it to Preview, which does the counting.
constexpr int kPreviewHits = 500;

TSchedule Interval(std::int32_t interval, std::int32_t unit, const char *months)
{
    TSchedule s;
    s.SetScheduleType(stInterval);
    s.SetStartTime(EncodeDate(2026, 1, 1));
    s.SetInterval(interval);
    s.SetIntervalUnit(unit);
    s.SetDays(QStringLiteral("1111111"));
    s.SetMonths(QString::fromLatin1(months));
    return s;
}

void Preview(benchmark::State &state, const TSchedule &schedule)
{
    const TDateTime from = EncodeDate(2026, 1, 15) + EncodeTime(12, 0, 0);
    for (auto _ : state) {
        int hits = 0;
        // A result of 0 means no further hit. The step runs before the limit is tested, so 500
        // hits cost 501 calls.
        for (TDateTime t = schedule.NextOccurrence(from); t != 0 && hits < kPreviewHits;
             t = schedule.NextOccurrence(t))
            ++hits;
        if (hits != kPreviewHits)
            state.SkipWithError("the preview ran out of hits");
        benchmark::DoNotOptimize(hits);
    }
}

// Every second, but only in December, eleven months after the reference time.
void BM_PreviewOneSecondFarMonth(benchmark::State &state)
{
    // Only the first call has to cross the empty months; 500 hits a second apart span under nine
    // minutes.
    Preview(state, Interval(1, iuSeconds, "000000000001"));
}
BENCHMARK(BM_PreviewOneSecondFarMonth)->Unit(benchmark::kMicrosecond);

void BM_PreviewHourlyEveryDay(benchmark::State &state)
{
    // At 24 hits a day, 500 hits cover nearly 21 days.
    Preview(state, Interval(1, iuHours, "111111111111"));
}
BENCHMARK(BM_PreviewHourlyEveryDay)->Unit(benchmark::kMicrosecond);

void BM_PreviewWeekdaysTwiceADay(benchmark::State &state)
{
    TSchedule s;
    s.SetScheduleType(stSpecificTimes);
    s.SetStartTime(EncodeDate(2026, 1, 1));
    s.SetMoments(QStringLiteral("08:00:00;18:30:00"));
    // Two moments on five days make 10 hits a week, so the preview spans about 50 weeks.
    s.SetDays(QStringLiteral("0111110"));
    s.SetMonths(QStringLiteral("111111111111"));
    Preview(state, s);
}
BENCHMARK(BM_PreviewWeekdaysTwiceADay)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
