#include "schedmgr/SchedHits.h"

#include "schedmgr/LocalTime.h"
#include "schedules/Schedule.h"

namespace {

// Wall times that the clocks skip or show twice can make an occurrence name no instant after
// the bound; the walk then goes on to the following occurrence. A few steps always suffice.
constexpr int kMaxSteps = 8;

qint64 OnWallClock(const TSchedule &schedule, qint64 afterMs)
{
    TDateTime from = wallclock::WallOf(afterMs);
    for (int step = 0; step < kMaxSteps; ++step) {
        const TDateTime wall = schedule.NextOccurrence(from);
        if (wall == 0)
            return 0;
        const qint64 instant = wallclock::InstantOf(wall, afterMs);
        if (instant != wallclock::kNoInstant)
            return instant;
        from = wall;
    }
    return 0;
}

// The grid of an interval in real seconds: the wall clock of the offset in force at the start,
// which has no DST, so its wall grid is the grid of elapsed time.
qint64 OnElapsedGrid(const TSchedule &schedule, qint64 afterMs)
{
    const qint64 start = wallclock::InstantOf(schedule.StartTime(), LLONG_MIN);
    if (start == wallclock::kNoInstant)
        return 0;
    const qint64 shift = qint64(wallclock::OffsetAt(start)) * 1000;
    TSchedule fixed = schedule;
    fixed.SetStartTime(wallclock::FromWallMs(start + shift));
    const TDateTime wall = fixed.NextOccurrence(wallclock::FromWallMs(afterMs + shift));
    if (wall == 0)
        return 0;
    return wallclock::WallMs(wall) - shift;
}

} // namespace

qint64 NextHit(const TSchedule &schedule, qint64 afterMs)
{
    try {
        switch (schedule.ScheduleType()) {
        case stOneTime:
        case stSpecificTimes:
            return OnWallClock(schedule, afterMs);
        case stInterval:
            if (schedule.IntervalUnit() >= iuHours && schedule.IntervalUnit() <= iuSeconds)
                return OnElapsedGrid(schedule, afterMs);
            return OnWallClock(schedule, afterMs);
        default:
            return 0;
        }
    } catch (const std::exception &) {
        return 0; // a time beyond the calendar: no hit
    }
}
