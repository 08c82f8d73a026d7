// When a schedule fires next. Both repeating kinds look twelve calendar months ahead; the
// interval kind jumps from a day that does not qualify straight to the first grid point of the
// next day that does, so a one-second grid costs no more than an hourly one.

#include "schedules/Schedule.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr int kLookAheadMonths = 12;
// The dates the calendar can name: 0001-01-01 to 9999-12-31.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;
constexpr int kLastYear = 9999;

struct TDate
{
    int y = 0;
    int m = 0;
    int d = 0;
};

// A month counted from year 0, so that months compare and add as plain numbers.
int MonthIndex(int y, int m)
{
    return y * 12 + m - 1;
}

bool InCalendar(TDateTime t)
{
    return t >= kFirstDay && t < kLastDay + 1;
}

// The month and day selection of a schedule, read once per call.
class TDayFilter final
{
public:
    explicit TDayFilter(const TSchedule &schedule)
        : m_extended(schedule.DayExtended())
    {
        for (int m = 1; m <= 12; ++m)
            m_months[m] = schedule.GetMonth(m);
        for (int p = 1; p <= 32; ++p)
            m_days[p] = schedule.GetDay(p);
    }

    // firstWeekday: the weekday of the 1st of the month, 0 = Sunday.
    bool Qualifies(const TDate &date, int daysInMonth, int firstWeekday) const
    {
        if (!m_months[date.m])
            return false;
        if (m_extended)
            return m_days[date.d] || (date.d == daysInMonth && m_days[32]);
        return m_days[((date.d - 1) % 7 + firstWeekday) % 7 + 1];
    }

    bool Qualifies(const TDate &date) const
    {
        return Qualifies(date, DaysInMonth(date.y, date.m), FirstWeekday(date.y, date.m));
    }

    // The first qualifying day on or after from, up to the end of the month lastMonth.
    std::optional<TDate> FirstFrom(TDate from, int lastMonth) const
    {
        for (int index = MonthIndex(from.y, from.m); index <= lastMonth; ++index, from.d = 1) {
            TDate date{index / 12, index % 12 + 1, from.d};
            if (date.y > kLastYear)
                break;
            if (!m_months[date.m])
                continue;
            const int days = DaysInMonth(date.y, date.m);
            const int firstWeekday = FirstWeekday(date.y, date.m);
            for (; date.d <= days; ++date.d) {
                if (Qualifies(date, days, firstWeekday))
                    return date;
            }
        }
        return std::nullopt;
    }

private:
    static int FirstWeekday(int y, int m) { return DayOfWeek(EncodeDate(y, m, 1)) - 1; }

    bool m_extended;
    bool m_months[13] = {};
    bool m_days[33] = {};
};

TDate DateOf(TDateTime t)
{
    TDate date;
    DecodeDate(t, date.y, date.m, date.d);
    return date;
}

TDate DayAfter(const TDate &date)
{
    if (date.d < DaysInMonth(date.y, date.m))
        return {date.y, date.m, date.d + 1};
    return date.m == 12 ? TDate{date.y + 1, 1, 1} : TDate{date.y, date.m + 1, 1};
}

int SecondOfDay(TDateTime t)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(t, h, n, s, ms);
    return h * 3600 + n * 60 + s;
}

TDateTime AtSecond(const TDate &date, int second)
{
    return ComposeDateTime(EncodeDate(date.y, date.m, date.d), second / 86400.0);
}

TDateTime NextSpecificTime(const TSchedule &schedule, TDateTime from)
{
    std::vector<int> moments;
    for (int n = 1;; ++n) {
        const TDateTime moment = schedule.GetMoment(n);
        if (moment < 0)
            break;
        moments.push_back(static_cast<int>(std::lround(moment * 86400)));
    }
    if (moments.empty() || !InCalendar(from))
        return 0;

    const TDayFilter filter(schedule);
    const TDate start = DateOf(from);
    const int reference = SecondOfDay(from);
    const int lastMonth = MonthIndex(start.y, start.m) + kLookAheadMonths - 1;
    std::optional<TDate> day = filter.FirstFrom(start, lastMonth);
    if (day && day->y == start.y && day->m == start.m && day->d == start.d) {
        // On the starting day only times after the reference time of day count.
        for (const int moment : moments) {
            if (moment > reference)
                return AtSecond(*day, moment);
        }
        day = filter.FirstFrom(DayAfter(start), lastMonth);
    }
    return day ? AtSecond(*day, moments.front()) : 0;
}

std::int64_t UnitSeconds(std::int32_t unit)
{
    switch (unit) {
    case iuWeeks:
        return 7 * 86400;
    case iuDays:
        return 86400;
    case iuHours:
        return 3600;
    case iuMinutes:
        return 60;
    case iuSeconds:
        return 1;
    default:
        return 0;
    }
}

// Date-time values as a straight time line in days: before 1899-12-30 the stored fraction counts
// forward from midnight while the day part counts back, so -1.25 (1899-12-29 06:00) is -0.75.
double LinearDays(TDateTime t)
{
    return t >= 0 ? t : 2 * std::trunc(t) - t;
}

// A millisecond of that line back as a date-time value.
TDateTime ValueOfLinearMs(std::int64_t ms)
{
    if (ms >= 0)
        return static_cast<TDateTime>(ms) / kMsPerDay;
    const std::int64_t day = -((-ms + kMsPerDay - 1) / kMsPerDay);
    const double time = static_cast<double>(ms - day * kMsPerDay) / kMsPerDay;
    return ComposeDateTime(static_cast<double>(day), time);
}

// The grid is counted in whole milliseconds of the time line from the start, so it never drifts
// and runs the same way on either side of 1899-12-30.
TDateTime NextOnGrid(const TSchedule &schedule, TDateTime after)
{
    const TDateTime start = schedule.StartTime();
    const std::int64_t unit = UnitSeconds(schedule.IntervalUnit());
    // A negative interval would run the grid backwards, away from every later time.
    if (schedule.Interval() <= 0 || unit == 0 || !InCalendar(start) || !InCalendar(after))
        return 0;
    const std::int64_t periodSeconds = schedule.Interval() * unit;
    const std::int64_t periodMs = periodSeconds * 1000;
    const double startDays = LinearDays(start);
    const double afterDays = LinearDays(after);
    const std::int64_t startMs = std::llround(startDays * kMsPerDay);

    std::int64_t candidateMs = startMs;
    if (afterDays >= startDays) {
        // The elapsed seconds round half to even; the next grid point after them is the first.
        const auto elapsed =
            static_cast<std::int64_t>(std::nearbyint((afterDays - startDays) * 86400));
        candidateMs += (elapsed / periodSeconds + 1) * periodMs;
    }

    const TDayFilter filter(schedule);
    if (!InCalendar(ValueOfLinearMs(candidateMs)))
        return 0;
    const TDate first = DateOf(ValueOfLinearMs(candidateMs));
    const int lastMonth = MonthIndex(first.y, first.m) + kLookAheadMonths - 1;
    for (;;) {
        const TDateTime candidate = ValueOfLinearMs(candidateMs);
        if (!InCalendar(candidate))
            return 0;
        const TDate date = DateOf(candidate);
        if (MonthIndex(date.y, date.m) > lastMonth)
            return 0;
        if (filter.Qualifies(date))
            return candidate;
        const std::optional<TDate> next = filter.FirstFrom(DayAfter(date), lastMonth);
        if (!next)
            return 0;
        const auto day = static_cast<std::int64_t>(EncodeDate(next->y, next->m, next->d));
        const std::int64_t gap = day * kMsPerDay - startMs;
        candidateMs = startMs + (gap + periodMs - 1) / periodMs * periodMs;
    }
}

} // namespace

TDateTime TSchedule::NextOccurrence(TDateTime after) const
{
    const TDateTime start = m_rec.StartTime;
    // Compared on the time line: before 1899-12-30 a greater value is not a later time.
    const bool startIsLater = LinearDays(start) > LinearDays(after);
    if (m_rec.ScheduleType == stOneTime)
        return startIsLater ? start : 0;
    const TDateTime from = startIsLater ? start : after;
    switch (m_rec.ScheduleType) {
    case stSpecificTimes:
        return NextSpecificTime(*this, from);
    case stInterval:
        return NextOnGrid(*this, after);
    default:
        return 0;
    }
}
