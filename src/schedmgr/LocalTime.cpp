/*
 * Converts between instants and local wall times by way of a plain millisecond count that knows no
 * change of clocks. The zone's offset comes from localtime_r. InstantOf goes the hard way round:
 * it tries the offsets in force a day before and a day after, and keeps those that prove true at
 * the instant they give.
 */
#include "schedmgr/LocalTime.h"

#include <QDate>

#include <algorithm>
#include <ctime>
#include <vector>

namespace wallclock {

namespace {
constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kJulianDayOf1970 = 2440588;

qint64 FloorDiv(qint64 a, qint64 b)
{
    // Rounds down also below zero, where C++ division rounds towards zero: -1 / 1000 is 0, but
    // FloorDiv(-1, 1000) is -1. Times before 1970 thus fall on the right day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
} // namespace

int OffsetAt(qint64 epochMs)
{
    const time_t t = time_t(FloorDiv(epochMs, 1000));
    tm parts{};
    if (!localtime_r(&t, &parts))
        return 0;
    return int(parts.tm_gmtoff);
}

TDateTime WallOf(qint64 epochMs)
{
    return FromWallMs(epochMs + qint64(OffsetAt(epochMs)) * 1000);
}

qint64 WallMs(TDateTime wall)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(wall, y, m, d);
    DecodeTime(wall, h, n, s, ms);
    const qint64 days = QDate(y, m, d).toJulianDay() - kJulianDayOf1970;
    return days * kMsPerDay + ((h * 60 + n) * 60 + s) * 1000 + ms;
}

TDateTime FromWallMs(qint64 wallMs)
{
    const qint64 days = FloorDiv(wallMs, kMsPerDay);
    const qint64 ms = wallMs - days * kMsPerDay;
    const QDate date = QDate::fromJulianDay(days + kJulianDayOf1970);
    return ComposeDateTime(EncodeDate(date.year(), date.month(), date.day()),
                           double(ms) / double(kMsPerDay));
}

qint64 InstantOf(TDateTime wall, qint64 afterMs)
{
    const qint64 w = WallMs(wall);
    // At most one change of offset lies within a day either side in any real time zone.
    const int before = OffsetAt(w - kMsPerDay);
    const int after = OffsetAt(w + kMsPerDay);
    std::vector<qint64> instants;
    for (const int offset : {before, after}) {
        const qint64 e = w - qint64(offset) * 1000;
        // On an ordinary day both offsets are equal and give the same instant, which is stored
        // once. When clocks fall back from +2 h to +1 h, 02:30 passes with both and yields 00:30
        // and 01:30 UTC.
        if (OffsetAt(e) == offset &&
            std::find(instants.begin(), instants.end(), e) == instants.end())
            instants.push_back(e);
    }
    std::sort(instants.begin(), instants.end());
    if (instants.empty()) {
        // A skipped wall time: the change of offset lies between the two readings; find it.
        qint64 lo = w - qint64(std::max(before, after)) * 1000;
        qint64 hi = w - qint64(std::min(before, after)) * 1000;
        // Halves the range with lo before the change and hi at or after it. For a jump from +1 h
        // to +2 h at 01:00 UTC, the skipped 02:30 starts with 00:30 and 01:30 UTC and ends at
        // 01:00 UTC, shown as 03:00. Cutting hi to a whole second lands on the change itself.
        while (hi - lo > 1000) {
            const qint64 mid = lo + (hi - lo) / 2;
            (OffsetAt(mid) == before ? lo : hi) = mid;
        }
        instants.push_back(FloorDiv(hi, 1000) * 1000);
    }
    for (const qint64 e : instants) {
        // Strictly later: passing the first of two repeated instants as the bound returns the
        // second.
        if (e > afterMs)
            return e;
    }
    return kNoInstant;
}

} // namespace wallclock
