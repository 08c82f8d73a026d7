// The next-occurrence computation against a plain walk that tries every day and every grid point
// one by one, on many random schedules and reference times.

#include "TestMain.h"

#include "schedules/Schedule.h"
#include "settings/Helpers.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace {

// 64 bits wide because it is multiplied by day numbers: a day in 2026 is about number 46,000,
// which gives some 4e12 ms, far beyond 32 bits.
constexpr std::int64_t kMsPerDay = 86400000;

// The day mask has two readings. In extended mode flags 1 to 31 are dates and flag 32 is the last
// day of the month, whatever its date; otherwise flags 1 to 7 are weekdays, beginning with Sunday.
bool WalkDayQualifies(const TSchedule &s, int y, int m, int d)
{
    if (s.DayExtended())
        return s.GetDay(d) || (d == DaysInMonth(y, m) && s.GetDay(32));
    // The weekday is counted on from the first of the month. For 2026-05-04 the 1st is a Friday,
    // so w1 is 5 and (3 + 5) % 7 + 1 gives flag 2, Monday.
    const int w1 = DayOfWeek(EncodeDate(y, m, 1)) - 1;
    return s.GetDay(((d - 1) % 7 + w1) % 7 + 1);
}

// Looks at twelve calendar months, the one of p included, and returns the first hit. The same
// month a year later is outside that window, so a schedule whose next day lies there gets 0.
TDateTime WalkSpecificTimes(const TSchedule &s, TDateTime p)
{
    // Moments are numbered from 1 and a negative value ends the list, so a negative first one
    // means there is no time to run at.
    if (s.GetMoment(1) < 0)
        return 0;
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, ms = 0;
    DecodeDate(p, y, m, d);
    DecodeTime(p, h, n, sec, ms);
    // Milliseconds are dropped: at 07:59:59.999 the reference is 28799, so 08:00:00, second 28800,
    // still counts as later.
    const int reference = h * 3600 + n * 60 + sec;
    for (int month = 0; month < 12; ++month) {
        // Ends the walk before a date in year 10000 has to be encoded.
        if (y > 9999)
            return 0;
        if (s.GetMonth(m)) {
            for (int day = month == 0 ? d : 1; day <= DaysInMonth(y, m); ++day) {
                if (!WalkDayQualifies(s, y, m, day))
                    continue;
                for (int j = 1; s.GetMoment(j) >= 0; ++j) {
                    const TDateTime t = s.GetMoment(j);
                    // On the starting day a moment has to be later than the reference second; on a
                    // later day the first one stored wins, even if it is not the earliest.
                    // Rounding matters because a fraction of a day times 86400 may come out
                    // slightly below the whole second.
                    if (month > 0 || day > d || std::lround(t * 86400) > reference)
                        return ComposeDateTime(EncodeDate(y, m, day), t);
                }
            }
        }
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return 0;
}

// Before 1899-12-30 a value's day part counts back while its fraction counts forward; the walk
// steps on the straight line of milliseconds: midnight of day d is d * kMsPerDay.
std::int64_t LineMs(TDateTime t)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, ms = 0;
    DecodeDate(t, y, m, d);
    DecodeTime(t, h, n, sec, ms);
    // Value -1.25 is 1899-12-29 06:00 and becomes -86400000 + 21600000 = -64800000, while -1.75,
    // the same day at 18:00, becomes -21600000. On this line the later time is the larger number.
    return std::llround(EncodeDate(y, m, d)) * kMsPerDay + ((h * 60 + n) * 60 + sec) * 1000 + ms;
}

// The inverse of LineMs. Division truncates towards zero, so a negative remainder needs one more
// step down: -64800000 first gives day 0, then day -1 with 21600000 ms, a quarter of a day, left
// over.
TDateTime ValueOfLineMs(std::int64_t c)
{
    std::int64_t day = c / kMsPerDay;
    if (c % kMsPerDay < 0)
        --day;
    return ComposeDateTime(double(day), double(c - day * kMsPerDay) / kMsPerDay);
}

// The grid is stepped one period at a time, in whole milliseconds so that it does not drift.
TDateTime WalkGrid(const TSchedule &s, TDateTime a)
{
    static const std::int64_t unitSeconds[] = {7 * 86400, 86400, 3600, 60, 1};
    // Checked before the table is read and the period is used: an unknown unit would index outside
    // the table, and a period of 0 or less would break the division or keep the loop from moving
    // forward.
    if (s.Interval() <= 0 || s.IntervalUnit() < 0 || s.IntervalUnit() > 4)
        return 0;
    const TDateTime start = s.StartTime();
    const std::int64_t period = s.Interval() * unitSeconds[s.IntervalUnit()];
    std::int64_t c = LineMs(start);
    // The elapsed seconds round half to even, as the computation does.
    const auto line = [](TDateTime t) { return t >= 0 ? t : 2 * std::trunc(t) - t; };
    // If a lies before the start, c stays on the start, which is then itself the first candidate.
    // With a exactly on the start, the elapsed time is 0 and c moves one period on.
    if (line(a) >= line(start)) {
        const auto elapsed =
            static_cast<std::int64_t>(std::nearbyint((line(a) - line(start)) * 86400));
        // For an hourly grid from 10:00 asked at 10:59:59.6, 3599.6 s round to 3600, and 3600 /
        // 3600 + 1 = 2 periods lead to 12:00.
        c += (elapsed / period + 1) * period * 1000;
    }
    int y0 = 0, m0 = 0, d = 0;
    DecodeDate(ValueOfLineMs(c), y0, m0, d);
    for (;;) {
        const TDateTime candidate = ValueOfLineMs(c);
        int y = 0, m = 0;
        DecodeDate(candidate, y, m, d);
        // The twelve months count from the first candidate's month. From May 2026 (m0 = 5), April
        // 2027 gives 16 and is still allowed, May 2027 gives 17 and ends the search. Without this
        // limit a weekly grid that misses the selected weekdays would loop without end.
        if ((y - y0) * 12 + m > m0 + 11)
            return 0;
        if (s.GetMonth(m) && WalkDayQualifies(s, y, m, d))
            return candidate;
        c += period * 1000;
    }
}

// Start and reference are compared on the millisecond line, since plain values before 1899-12-30
// order times within a day backwards. Specific times are searched from the later of the two,
// whereas WalkGrid deals with a future start itself. The remaining kinds have no clock time and
// give 0.
TDateTime WalkNext(const TSchedule &s, TDateTime after)
{
    const TDateTime start = s.StartTime();
    const bool startIsLater = LineMs(start) > LineMs(after);
    if (s.ScheduleType() == stOneTime)
        return startIsLater ? start : 0;
    if (s.ScheduleType() == stSpecificTimes)
        return WalkSpecificTimes(s, startIsLater ? start : after);
    if (s.ScheduleType() == stInterval)
        return WalkGrid(s, after);
    return 0;
}

// Draws schedules and reference times from one generator, so each draw shifts those after it:
// adding or reordering a call changes all later cases of a seed.
class TRandomSchedules final
{
public:
    explicit TRandomSchedules(std::uint32_t seed)
        : m_random(seed)
    {
    }

    TSchedule Make()
    {
        TSchedule s;
        const int kind = Int(0, 19);
        // One schedule in twenty is one-time and one in twenty is of kind 3 to 5; the rest are of
        // kind 1 or 2, where the search has work to do.
        s.SetScheduleType(kind == 0 ? stOneTime : kind == 1 ? Int(3, 5) : Int(1, 2));
        s.SetStartTime(Int(0, 19) == 0 ? -1 : Moment(Int(0, 3) == 0));
        for (int n = Int(0, 4); n > 0; --n) {
            // Now and then an entry that is not a time is put into the list, so that both sides
            // must treat the moments around it alike.
            if (Int(0, 15) == 0)
                s.SetMoments(s.Moments() + QStringLiteral(";x"));
            else
                s.AddMoment(Int(0, 5) == 0 ? 0 : Int(0, 86399) / 86400.0);
        }
        s.SetDayExtended(Int(0, 1) == 1);
        // The extended flag is set before this line because it decides the usual length, 32 or 7.
        // One mask in ten has a length from 0 to 40 instead, to try flags beyond the end of the
        // mask.
        s.SetDays(Mask(Int(0, 9) == 0 ? Int(0, 40) : s.DayExtended() ? 32 : 7));
        s.SetMonths(Int(0, 9) == 0 ? Mask(12, 1) : Mask(Int(0, 19) == 0 ? Int(0, 12) : 12));
        // Comes last because its short periods replace the day and month masks set above.
        SetGrid(s);
        return s;
    }

    // A reference time near the start, sometimes on it or on a grid point.
    TDateTime After(const TSchedule &s)
    {
        const TDateTime start = s.StartTime() == -1 ? Moment(false) : s.StartTime();
        switch (Int(0, 5)) {
        case 0:
            return start;
        case 1:
            // A whole number of periods from the start falls on a grid point, where the answer has
            // to be the following one.
            return Later(start, Int(1, 400) * PeriodSeconds(s) / 86400.0);
        default:
            return Later(start, Int(-40000, 800000) / 1000.0 +
                                    (Int(0, 2) == 0 ? Int(0, 999) / 8.64e7 : 0));
        }
    }

private:
    // The time that many days (may be fewer than none) after t on the straight time line.
    static TDateTime Later(TDateTime t, double days)
    {
        // Plain addition holds while both ends are at or above 0. Below that, -1.25 (06:00) plus
        // half a day would give -0.75, which reads as 18:00 on 1899-12-30; through the line it
        // becomes -1.75, 18:00 on the same day.
        if (t >= 0 && t + days >= 0)
            return t + days;
        return ValueOfLineMs(LineMs(t) + std::llround(days * kMsPerDay));
    }

    static double PeriodSeconds(const TSchedule &s)
    {
        static const double unitSeconds[] = {7 * 86400, 86400, 3600, 60, 1};
        const bool known = s.IntervalUnit() >= 0 && s.IntervalUnit() <= 4;
        return known ? s.Interval() * unitSeconds[s.IntervalUnit()] : 3600;
    }

    // The standard fixes the generator's numbers but not how the distribution maps them, nor the
    // order in which arguments are evaluated, so a seed is sure to repeat its cases only with the
    // same compiler and library.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // One moment in eight lies before 1899-12-30, where the day part of a value is negative.
    TDateTime Moment(bool withMs)
    {
        const bool early = Int(0, 7) == 0;
        // Days stop at 28 so that each date exists in each month; it also keeps the early dates
        // before 1899-12-30.
        const TDateTime date = early ? EncodeDate(Int(1890, 1899), Int(1, 12), Int(1, 28))
                                     : EncodeDate(Int(1995, 2045), Int(1, 12), Int(1, 28));
        return ComposeDateTime(date, Int(0, 86399) / 86400.0 + (withMs ? Int(0, 999) / 8.64e7 : 0));
    }

    // A mask of the given length whose density varies from schedule to schedule.
    QString Mask(int length, int ones = -1)
    {
        QString mask(length, QLatin1Char('0'));
        const int density = Int(0, 100);
        for (int i = 0; i < length; ++i)
            mask[i] = Int(0, 99) < density ? QLatin1Char('1') : QLatin1Char('0');
        // Exactly one flag is wanted, so the random pattern is discarded. A length of 0 is left
        // out because there is no position to pick.
        if (ones == 1 && length > 0) {
            mask.fill(QLatin1Char('0'));
            mask[Int(0, length - 1)] = QLatin1Char('1');
        }
        return mask;
    }

    // Short periods cost the plain walk one step a second, so they come with dense masks.
    void SetGrid(TSchedule &s)
    {
        const int pick = Int(0, 99);
        if (pick < 3) {
            s.SetInterval(Int(-3, 0));
            s.SetIntervalUnit(Int(0, 4));
        } else if (pick < 5) {
            s.SetInterval(Int(1, 10));
            s.SetIntervalUnit(Int(0, 1) == 0 ? -1 : 5);
        } else if (pick < 12) {
            s.SetInterval(Int(1, 900));
            s.SetIntervalUnit(iuSeconds);
            s.SetDayExtended(false);
            // One weekday is switched off, so a walk in steps of one second crosses at most one
            // unselected day, 86400 steps.
            s.SetDays(QStringLiteral("1111111").replace(Int(0, 6), 1, QLatin1Char('0')));
            s.SetMonths(QStringLiteral("111111111111"));
        } else {
            // The smallest interval for each unit, from weeks to seconds. Quarter hours or 900
            // seconds hold a walk of 366 days to 35136 steps.
            static const int minimum[] = {1, 1, 1, 15, 900};
            const int unit = Int(0, 4);
            s.SetIntervalUnit(unit);
            s.SetInterval(Int(minimum[unit], unit <= iuDays ? 60 : minimum[unit] * 300));
        }
    }

    std::mt19937 m_random;
};

QString Describe(const TSchedule &s, TDateTime after)
{
    return QStringLiteral("type %1 start %2 moments '%3' interval %4 unit %5 extended %6 days '%7' "
                          "months '%8' after %9")
        .arg(s.ScheduleType())
        .arg(StampText(s.StartTime()), s.Moments())
        .arg(s.Interval())
        .arg(s.IntervalUnit())
        .arg(s.DayExtended())
        .arg(s.Days(), s.Months(), StampText(after));
}

// Answers are compared as text, so a difference in the last bits of a double does not count. No
// occurrence stays a plain 0 instead of being printed as a date.
QString Answer(TDateTime t)
{
    return t == 0 ? QStringLiteral("0") : StampText(t);
}

} // namespace

class NextOccurrenceDifferentialTest final : public QObject
{
    Q_OBJECT

private slots:
    void sameAnswersAsThePlainWalk()
    {
        const std::uint32_t seed = 20260504;
        TRandomSchedules random(seed);
        int compared = 0, hits = 0, shortGrid = 0;
        for (int i = 0; i < 20000; ++i) {
            const TSchedule s = random.Make();
            // A few independent reference times, then a short chain of hits fed back in.
            TDateTime after = random.After(s);
            for (int step = 0; step < 6; ++step) {
                const TDateTime fast = s.NextOccurrence(after);
                const TDateTime walked = WalkNext(s, after);
                ++compared;
                // The counts are printed at the end to show how many of the comparisons had a real
                // hit, since two zeros also agree.
                hits += walked != 0;
                shortGrid +=
                    walked != 0 && s.ScheduleType() == stInterval && s.IntervalUnit() == iuSeconds;
                if (Answer(fast) != Answer(walked))
                    QFAIL(qPrintable(QStringLiteral("seed %1, case %2: %3 gives %4, walk %5")
                                         .arg(seed)
                                         .arg(i)
                                         .arg(Describe(s, after), Answer(fast), Answer(walked))));
                // Steps 0 to 2 each use a random reference time; after that a hit becomes the next
                // reference, which tests being asked exactly on an occurrence. After a 0 there is
                // nothing to feed back, so a new time is drawn.
                after = step < 2 || walked == 0 ? random.After(s) : walked;
            }
        }
        qInfo("%d answers compared, %d hits, %d short", compared, hits, shortGrid);
    }
};

TOLVANE_TEST(NextOccurrenceDifferentialTest)
#include "NextOccurrenceDifferentialTest.moc"
