#include "platform/DateTime.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace {

constexpr qint64 MSecsPerDay = 86400000;
const qint64 JulianDayOfZero = QDate(1899, 12, 30).toJulianDay();

// The value rounded to whole milliseconds: signed day count and the time of day.
void Split(TDateTime t, qint64 &days, qint64 &msOfDay)
{
    // Rounding comes before splitting, so a value a hair below 2 becomes day 2 at 00:00 instead of
    // day 1 with 1000 ms in its last second. For -1.25 the total is -108000000: day -1 and
    // 21600000 ms, 06:00 on 1899-12-29.
    const qint64 total = std::llround(t * double(MSecsPerDay));
    days = total / MSecsPerDay; // truncates toward zero
    msOfDay = std::llabs(total) % MSecsPerDay;
}

} // namespace

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// On failure out keeps its old value.
bool TryEncodeDate(int y, int m, int d, TDateTime &out)
{
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    out = double(QDate(y, m, d).toJulianDay() - JulianDayOfZero);
    return true;
}

bool TryEncodeTime(int h, int n, int s, int ms, TDateTime &out)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return false;
    out = double(((h * 60 + n) * 60 + s) * 1000 + ms) / double(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int y, int m, int d)
{
    TDateTime t = 0;
    if (!TryEncodeDate(y, m, d, t))
        throw EConvertError(
            QCoreApplication::translate("DateTime", "Invalid argument to date encode"));
    return t;
}

TDateTime EncodeTime(int h, int n, int s, int ms)
{
    TDateTime t = 0;
    if (!TryEncodeTime(h, n, s, ms, t))
        throw EConvertError(
            QCoreApplication::translate("DateTime", "Invalid argument to time encode"));
    return t;
}

// Day -1 with 0.25 gives -1.25, which Split takes apart again as 06:00 of day -1; adding would
// give -0.75, read as 18:00 of day 0.
TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime t, int &y, int &m, int &d)
{
    qint64 days = 0, ms = 0;
    Split(t, days, ms);
    QDate(QDate::fromJulianDay(JulianDayOfZero + days)).getDate(&y, &m, &d);
}

void DecodeTime(TDateTime t, int &h, int &n, int &s, int &ms)
{
    qint64 days = 0, msOfDay = 0;
    Split(t, days, msOfDay);
    h = int(msOfDay / 3600000);
    n = int(msOfDay / 60000 % 60);
    s = int(msOfDay / 1000 % 60);
    ms = int(msOfDay % 1000);
}

// Runs from 1 for Sunday to 7 for Saturday; day 0 gives 6 + 1 = 7. Adding 7 before the second
// remainder keeps earlier days in range: day -8 gives -2, then 5, so 6, a Friday.
int DayOfWeek(TDateTime t)
{
    qint64 days = 0, ms = 0;
    Split(t, days, ms);
    // 1899-12-30 was a Saturday.
    return int(((days + 6) % 7 + 7) % 7) + 1;
}

TDateTime FromQDateTime(const QDateTime &dt)
{
    const qint64 days = dt.date().toJulianDay() - JulianDayOfZero;
    const double time = double(dt.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    return ComposeDateTime(double(days), time);
}

QDateTime ToQDateTime(TDateTime t)
{
    qint64 days = 0, ms = 0;
    Split(t, days, ms);
    return QDateTime(QDate::fromJulianDay(JulianDayOfZero + days),
                     QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime Now()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return double(QDate::currentDate().toJulianDay() - JulianDayOfZero);
}
