// The schedule reader and what is computed from it: loading any bytes, every accessor, the next
// occurrence (later than the time asked, on the grid of an interval schedule), and saving: what
// is saved reads back to the same record, whose second save is the same file.

#include "FuzzSupport.h"

#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"

#include <QFile>

#include <cmath>

namespace {

// The straight time line in milliseconds (before 1899-12-30 the fraction counts forward).
std::int64_t LineMs(TDateTime t)
{
    const double days = t >= 0 ? t : 2 * std::trunc(t) - t;
    return std::llround(days * 86400000.0);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::int64_t PeriodMs(const TSchedule &s)
{
    static const std::int64_t seconds[] = {7 * 86400, 86400, 3600, 60, 1};
    if (s.Interval() <= 0 || s.IntervalUnit() < 0 || s.IntervalUnit() > 4)
        return 0;
    return s.Interval() * seconds[s.IntervalUnit()] * 1000;
}

void CheckNext(const TSchedule &s, TDateTime after)
{
    const TDateTime next = s.NextOccurrence(after);
    if (next == 0)
        return;
    const QString detail = StampText(after) + QStringLiteral(" -> ") + StampText(next);
    FUZZ_CHECK(LineMs(next) > LineMs(after) ||
                   (s.ScheduleType() != stInterval && std::abs(next - after) < 1.0 / 86400000),
               detail);
    if (s.ScheduleType() == stInterval && PeriodMs(s) > 0)
        FUZZ_CHECK((LineMs(next) - LineMs(s.StartTime())) % PeriodMs(s) == 0, detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::WriteFile(QStringLiteral("input.ags"), fuzz::Bytes(data, size));
    TSchedule s;
    try {
        s.LoadFromFile(path);
    } catch (const EConvertError &) {
        return 0; // a start time naming no real date is refused
    }
    for (int n = 0; n <= 40 && (n == 0 || !s.GetAgent(n).isEmpty()); ++n)
        (void)s.GetAgent(n);
    for (int n = 0; n <= 40 && (n == 0 || s.GetMoment(n) >= 0); ++n)
        (void)s.GetMoment(n);
    for (int p = -1; p <= 33; ++p)
        (void)s.GetDay(p);
    for (int m = -1; m <= 13; ++m)
        (void)s.GetMonth(m);

    // Reference times around the start, and a short chain of hits fed back in.
    const TDateTime start = s.StartTime();
    if (std::isfinite(start) && std::abs(start) < 3e6) {
        for (const double offset : {-1.0, 0.0, 1.0 / 86400, 0.5, 40.0}) {
            TDateTime after = start + offset;
            for (int step = 0; step < 3 && after != 0; ++step) {
                CheckNext(s, after);
                after = s.NextOccurrence(after);
            }
        }
    }

    const QString saved = fuzz::Folder() + QStringLiteral("/saved.ags");
    s.SetFileName(saved);
    try {
        s.SaveToFile();
    } catch (const EInOutError &) {
        return 0; // a value with a line break is refused, nothing is written
    }
    TSchedule again;
    again.LoadFromFile(saved);
    const QByteArray first = ReadAll(saved);
    again.SetFileName(saved);
    again.SaveToFile();
    FUZZ_CHECK(ReadAll(saved) == first, QString::fromUtf8(first));
    return 0;
}
