/*
 * Pins down the next-occurrence computation with fixed cases whose answers can be worked out by
 * hand. Small builder functions fill a row that describes a schedule, Make turns the row into a
 * TSchedule, and the test methods compare the resulting time as text, with 0 for no occurrence.
 * One table asks a single question per row; another feeds each answer back in to check that the
 * hits move forward and end where they should. The list of moments behind a schedule is tested by
 * itself at the end.
 */
#include "TestMain.h"

#include "schedules/MomentList.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"

namespace {

// The milliseconds are added as a fraction of a day, which moves the time forward for values from
// 0 up. Before 1899-12-30 the same addition would move it back, so rows from those years pass
// whole seconds.
TDateTime At(const char *stamp, int ms = 0)
{
    return StampToDateTime(QString::fromLatin1(stamp)) + ms / 86400000.0;
}

// Text compares to the precision of the stamp and makes a failing row readable; 0 is kept apart
// because it means no occurrence and not a date.
QString Answer(TDateTime t)
{
    return t == 0 ? QStringLiteral("0") : StampText(t);
}

// Seven weekday flags, the first of them Sunday.
const QString kEveryDay = QStringLiteral("1111111");
const QString kEveryMonth = QStringLiteral("111111111111");
// One flag for each date. The 32nd flag, for the last day of the month, is left out because with
// all dates on it would add nothing.
const QString kEveryDate = QString(31, QLatin1Char('1'));

// One schedule of the table. The defaults select all days and months and a start no later than the
// reference times used with specific times, so a row spells out just what it tests.
struct TRow
{
    int type = stSpecificTimes;
    // The pointer is stored and not the text, so a row needs a string that outlives it, such as a
    // literal.
    const char *start = "2026-01-01 00:00:00";
    QString moments;
    int interval = 0;
    int unit = iuHours;
    bool extended = false;
    QString days = kEveryDay;
    QString months = kEveryMonth;

    // Works on a copy, so a row from one builder can be reused for a kind that has no builder of
    // its own.
    TRow WithType(int other) const
    {
        TRow row = *this;
        row.type = other;
        return row;
    }
};

TSchedule Make(const TRow &row)
{
    TSchedule s;
    s.SetScheduleType(row.type);
    s.SetStartTime(At(row.start));
    s.SetMoments(row.moments);
    s.SetInterval(row.interval);
    s.SetIntervalUnit(row.unit);
    s.SetDayExtended(row.extended);
    s.SetDays(row.days);
    s.SetMonths(row.months);
    return s;
}

// Days are weekday flags here; for dates use DatesTimes, which sets the extended flag so that the
// same string is read as days of the month.
TRow Times(const char *moments, QString days = kEveryDay, QString months = kEveryMonth)
{
    TRow row;
    row.moments = QString::fromLatin1(moments);
    row.days = std::move(days);
    row.months = std::move(months);
    return row;
}

// The days have no default because the seven weekday flags of Times would be read as the 1st to
// the 7th.
TRow DatesTimes(const char *moments, QString days, QString months = kEveryMonth)
{
    TRow row = Times(moments, std::move(days), std::move(months));
    row.extended = true;
    return row;
}

TRow Grid(const char *start, int interval, int unit, QString days = kEveryDay,
          QString months = kEveryMonth)
{
    TRow row;
    row.type = stInterval;
    row.start = start;
    row.interval = interval;
    row.unit = unit;
    row.days = std::move(days);
    row.months = std::move(months);
    return row;
}

TRow OneTime(const char *start)
{
    TRow row;
    row.type = stOneTime;
    row.start = start;
    return row;
}

} // namespace

// Lets Qt Test keep a TRow in a data column and fetch it again. It specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TRow)

class NextOccurrenceTest final : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        // Each row below has to stream its values in this order and with these types. The expected
        // stamps are written as literals, which Qt Test stores as QString.
        QTest::addColumn<TRow>("row");
        QTest::addColumn<double>("after");
        QTest::addColumn<QString>("expected");

        // 2026-05-04 is a Monday; 2026-02-01 and 2026-03-01 are Sundays.
        QTest::newRow("one time, one second later")
            << OneTime("2026-05-04 10:00:01") << At("2026-05-04 10:00:00") << "2026-05-04 10:00:01";
        // An occurrence has to lie strictly after the reference time; this is also what lets a
        // caller feed an answer back in without getting it again.
        QTest::newRow("one time, at the moment")
            << OneTime("2026-05-04 10:00:00") << At("2026-05-04 10:00:00") << "0";
        QTest::newRow("one time, long gone")
            << OneTime("1999-05-04 10:00:00") << At("2026-05-04 10:00:00") << "0";

        const TRow twice = Times("08:00:00;18:00:00");
        QTest::newRow("midday gives the evening")
            << twice << At("2026-05-04 12:00:00") << "2026-05-04 18:00:00";
        QTest::newRow("at the evening time gives next morning")
            << twice << At("2026-05-04 18:00:00") << "2026-05-05 08:00:00";
        QTest::newRow("milliseconds do not count on the starting day")
            << Times("08:00:00") << At("2026-05-04 07:59:59", 999) << "2026-05-04 08:00:00";
        QTest::newRow("same second with milliseconds is not later")
            << Times("08:00:00") << At("2026-05-04 08:00:00", 900) << "2026-05-05 08:00:00";
        // The later start replaces the reference time, and the rule of being strictly later then
        // applies to it: 08:00 is not later than 08:00 on 10 June, so the 11th is the first day.
        TRow future = Times("08:00:00");
        future.start = "2026-06-10 08:00:00";
        QTest::newRow("future start day needs a later time")
            << future << At("2026-05-04 12:00:00") << "2026-06-11 08:00:00";
        // The list is not sorted first: at 07:00 the first stored moment that is later is 18:00,
        // so 08:00 on the same day is passed over.
        QTest::newRow("times taken in stored order")
            << Times("18:00:00;08:00:00") << At("2026-05-04 07:00:00") << "2026-05-04 18:00:00";
        // The time of day counts on the starting day alone. On 1 February the first moment is
        // taken although 09:00 is earlier than the 14:00 of the question.
        QTest::newRow("only February, first time of the list")
            << Times("09:00:00;15:00:00", kEveryDay, QStringLiteral("010000000000"))
            << At("2026-01-15 14:00:00") << "2026-02-01 09:00:00";
        // January is the twelfth month when counting from February, just inside the search.
        QTest::newRow("year turns over")
            << Times("09:00:00", kEveryDay, QStringLiteral("100000000000"))
            << At("2026-02-15 14:00:00") << "2027-01-01 09:00:00";

        // Thirty-one empty date flags and then the flag for the last day of the month.
        const QString lastDay = QString(31, QLatin1Char('0')) + QLatin1Char('1');
        QTest::newRow("last day, January") << DatesTimes("06:00:00", lastDay)
                                           << At("2026-01-01 00:00:00") << "2026-01-31 06:00:00";
        QTest::newRow("last day, February") << DatesTimes("06:00:00", lastDay)
                                            << At("2026-01-31 06:00:00") << "2026-02-28 06:00:00";
        QTest::newRow("last day, leap February")
            << DatesTimes("06:00:00", lastDay) << At("2028-02-01 06:00:00")
            << "2028-02-29 06:00:00";
        QTest::newRow("last day, April") << DatesTimes("06:00:00", lastDay)
                                         << At("2026-03-31 06:00:00") << "2026-04-30 06:00:00";
        const QString day31 = QString(30, QLatin1Char('0')) + QLatin1Char('1');
        // The months are February, April, June, September and November; none has a 31st, so there
        // is no answer.
        QTest::newRow("day 31 in short months only")
            << DatesTimes("06:00:00", day31, QStringLiteral("010101001010"))
            << At("2026-01-01 00:00:00") << "0";
        // April ends on the 30th, which flag 31 does not match; the search goes on to the other
        // selected month, December.
        QTest::newRow("day 31 in 30-day month, not counted as last day")
            << DatesTimes("06:00:00", day31, QStringLiteral("000100000001"))
            << At("2026-04-01 00:00:00") << "2026-12-31 06:00:00";

        const QString sunday = QStringLiteral("1000000");
        QTest::newRow("Sunday only, from a Monday")
            << Times("10:00:00", sunday) << At("2026-05-04 12:00:00") << "2026-05-10 10:00:00";
        QTest::newRow("Sunday only, the 1st of a month")
            << Times("10:00:00", sunday) << At("2026-01-31 12:00:00") << "2026-02-01 10:00:00";
        QTest::newRow("Saturday only, last of a 31-day month")
            << Times("10:00:00", QStringLiteral("0000001")) << At("2026-01-26 12:00:00")
            << "2026-01-31 10:00:00";

        // Midnight is the moment 0. It has to count as a usable time, unlike the negative value
        // that marks the end of the list.
        QTest::newRow("midnight, weekdays")
            << Times("00:00:00") << At("2026-05-04 00:00:00") << "2026-05-05 00:00:00";
        QTest::newRow("midnight, day numbers")
            << DatesTimes("00:00:00", kEveryDate) << At("2026-05-31 00:00:00")
            << "2026-06-01 00:00:00";
        // The first entry lacks its leading zero and is not usable. The valid 09:00:00 behind it
        // is not reached either, so the answer is 0.
        QTest::newRow("no usable time")
            << Times("8:00:00;09:00:00") << At("2026-05-04 00:00:00") << "0";
        QTest::newRow("no day selected")
            << Times("08:00:00", QStringLiteral("0000000")) << At("2026-05-04 00:00:00") << "0";

        const TRow hourly = Grid("2026-05-04 10:00:00", 1, iuHours);
        QTest::newRow("interval, at the start")
            << hourly << At("2026-05-04 10:00:00") << "2026-05-04 11:00:00";
        // 3599.4 s round down to 3599, less than one period, so the next grid point is the first
        // one, 11:00.
        QTest::newRow("interval, 10:59:59.4 rounds to 3599 s")
            << hourly << At("2026-05-04 10:59:59", 400) << "2026-05-04 11:00:00";
        // 3599.6 s round up to 3600, a full period, so 11:00 counts as reached although it is
        // still 0.4 s away.
        QTest::newRow("interval, 10:59:59.6 rounds to 3600 s")
            << hourly << At("2026-05-04 10:59:59", 600) << "2026-05-04 12:00:00";
        QTest::newRow("interval, future start on a selected day")
            << Grid("2026-05-06 10:00:00", 1, iuDays) << At("2026-05-04 12:00:00")
            << "2026-05-06 10:00:00";
        // 6 May 2026 is a Wednesday and the mask selects Sunday and Saturday, so the daily grid
        // runs on to Saturday the 9th.
        QTest::newRow("interval, future start on an unselected day")
            << Grid("2026-05-06 10:00:00", 1, iuDays, QStringLiteral("1000001"))
            << At("2026-05-04 12:00:00") << "2026-05-09 10:00:00";
        QTest::newRow("interval, no month selected")
            << Grid("2026-05-04 10:00:00", 1, iuHours, kEveryDay, QString(12, QLatin1Char('0')))
            << At("2026-05-04 12:00:00") << "0";
        QTest::newRow("interval of 0")
            << Grid("2026-05-04 10:00:00", 0, iuHours) << At("2026-05-04 12:00:00") << "0";
        QTest::newRow("negative interval")
            << Grid("2026-05-04 10:00:00", -1, iuHours) << At("2026-05-04 12:00:00") << "0";
        // The interval is checked before the start is considered, so even a start that still lies
        // ahead gives no answer.
        QTest::newRow("negative interval, future start")
            << Grid("2026-05-04 10:00:00", -1, iuHours) << At("2026-05-01 12:00:00") << "0";
        QTest::newRow("unknown unit")
            << Grid("2026-05-04 10:00:00", 1, 5) << At("2026-05-04 12:00:00") << "0";
        // December is the last of the twelve months counted from January. On a grid of one second
        // the hit is about 27.6 million points away, which a search in single steps would have to
        // walk through.
        QTest::newRow("seconds, only the month eleven months ahead")
            << Grid("2026-01-01 00:00:00", 1, iuSeconds, kEveryDay, QStringLiteral("000000000001"))
            << At("2026-01-15 12:00:00") << "2026-12-01 00:00:00";
        // From the start to midnight of Friday 8 May are 127 days or 10,972,800 s, which leaves 6
        // when divided by 7. The next grid point is therefore one second past midnight.
        QTest::newRow("seconds, first grid point of a later Friday")
            << Grid("2026-01-01 00:00:00", 7, iuSeconds, QStringLiteral("0000010"))
            << At("2026-05-04 12:00:00") << "2026-05-08 00:00:01";
        // The one selected day comes round again in January 2027, twelve months after the first
        // candidate's month and so just outside the search.
        TRow janFirst = Grid("2026-01-01 00:00:00", 1, iuSeconds,
                             QStringLiteral("1") + QString(31, QLatin1Char('0')),
                             QStringLiteral("100000000000"));
        janFirst.extended = true;
        QTest::newRow("seconds, next selected day beyond twelve months")
            << janFirst << At("2026-01-15 12:00:00") << "0";
        // Each point of this grid falls on a Monday while the mask selects Tuesday, so the search
        // has to end by its limit of months.
        QTest::newRow("weekly grid never on a selected weekday")
            << Grid("2026-05-04 10:00:00", 1, iuWeeks, QStringLiteral("0010000"))
            << At("2026-05-04 12:00:00") << "0";
        // 7 September is 126 days after the start, nine steps of two weeks, and the first grid
        // point in the selected month.
        QTest::newRow("weekly grid, sparse month")
            << Grid("2026-05-04 10:00:00", 2, iuWeeks, kEveryDay, QStringLiteral("000000001000"))
            << At("2026-05-04 12:00:00") << "2026-09-07 10:00:00";
        QTest::newRow("interval, start 76 years back")
            << Grid("1950-01-01 00:00:00", 1, iuHours) << At("2026-05-04 10:30:00")
            << "2026-05-04 11:00:00";
        // The elapsed time is almost 4 billion seconds, more than a signed 32-bit number can hold.
        QTest::newRow("interval, start 126 years back in seconds")
            << Grid("1900-01-01 00:00:00", 1, iuSeconds) << At("2026-05-04 10:30:00")
            << "2026-05-04 10:30:01";
        // Before 1899-12-30 the day part of a value is negative and its time of day runs forward.
        QTest::newRow("interval, start before 1899-12-30, same day")
            << Grid("1899-12-29 06:00:00", 1, iuHours) << At("1899-12-29 08:30:00")
            << "1899-12-29 09:00:00";
        // Crosses from negative to positive values. At 00:05, 64500 s have passed, 11 full periods
        // of 5400 s; the twelfth ends 18 hours after 06:10, at 00:10.
        QTest::newRow("interval, start before 1899-12-30, minutes")
            << Grid("1899-12-29 06:10:00", 90, iuMinutes) << At("1899-12-30 00:05:00")
            << "1899-12-30 00:10:00";
        // The start is -1.25 and the reference -1.75. Compared as plain numbers the start would
        // look later, although 06:00 comes before 18:00.
        QTest::newRow("one time, before 1899-12-30, earlier in the day")
            << OneTime("1899-12-29 06:00:00") << At("1899-12-29 18:00:00") << "0";
        QTest::newRow("one time, before 1899-12-30, later in the day")
            << OneTime("1899-12-29 18:00:00") << At("1899-12-29 06:00:00") << "1899-12-29 18:00:00";
        QTest::newRow("interval, start in 1850, asked in 2026")
            << Grid("1850-03-01 00:07:00", 1, iuHours) << At("2026-05-04 10:30:00")
            << "2026-05-04 11:07:00";
        TRow emptyStart = Grid("2026-01-01 00:00:00", 1, iuDays);
        emptyStart.start = "";
        QTest::newRow("interval from the empty start time")
            << emptyStart << At("2026-05-04 10:30:00") << "2026-05-05 00:00:00";
        QTest::newRow("at startup") << OneTime("2026-05-04 10:00:00").WithType(stAtStartup)
                                    << At("2026-05-04 10:30:00") << "0";
        // The start lies after the reference time, yet it is not an answer: this kind waits for an
        // event and has no time of its own.
        QTest::newRow("on connection") << OneTime("2026-05-04 12:00:00").WithType(stOnConnection)
                                       << At("2026-05-04 10:30:00") << "0";
        // The next January would be in year 10000, past the last date that can be expressed.
        QTest::newRow("near the end of the calendar")
            << Times("08:00:00", kEveryDay, QStringLiteral("100000000000"))
            << At("9999-06-01 00:00:00") << "0";
        // The one grid point after the start would be 01:00 on the first day of year 10000.
        QTest::newRow("interval near the end of the calendar")
            << Grid("9999-12-31 23:00:00", 2, iuHours) << At("9999-12-31 23:30:00") << "0";
    }

    void answers()
    {
        QFETCH(TRow, row);
        QFETCH(double, after);
        QFETCH(QString, expected);
        const TSchedule schedule = Make(row);
        QCOMPARE(Answer(schedule.NextOccurrence(after)), expected);
    }

    void hitsFedBackIncrease_data()
    {
        QTest::addColumn<TRow>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("one time") << OneTime("2026-05-04 10:00:00") << 1 << "2026-05-04 10:00:00"
                                  << "2026-05-04 10:00:00";
        // 1 January 2026 is a Thursday. Two days that week and five in the next give 14 hits, so
        // the fifteenth is the morning of Monday the 12th.
        QTest::newRow("weekdays twice a day")
            << Times("08:00:00;18:00:00", QStringLiteral("0111110")) << 15 << "2026-01-01 08:00:00"
            << "2026-01-12 08:00:00";
        QTest::newRow("last days of months")
            << DatesTimes("06:00:00", QString(31, QLatin1Char('0')) + QLatin1Char('1')) << 15
            << "2026-01-31 06:00:00"
            << "2027-03-31 06:00:00";
        // The first selected day is Saturday 3 January, which the grid enters at 00:15. Fourteen
        // more steps of 90 minutes are 21 hours, so the fifteenth hit is at 21:15.
        QTest::newRow("every 90 minutes on weekends")
            << Grid("2026-01-01 00:15:00", 90, iuMinutes, QStringLiteral("1000001")) << 15
            << "2026-01-03 00:15:00"
            << "2026-01-03 21:15:00";
    }

    // As the preview lists them: each answer fed back in until 0 or fifteen hits.
    void hitsFedBackIncrease()
    {
        QFETCH(TRow, row);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const TSchedule schedule = Make(row);
        QStringList hits;
        TDateTime previous = At("2026-01-01 00:00:00");
        // The cap is needed because a repeating schedule would go on producing hits for thousands
        // of years.
        for (TDateTime t = schedule.NextOccurrence(previous); t != 0 && hits.size() < 15;
             t = schedule.NextOccurrence(t)) {
            // Strictly later than the hit before; an answer equal to its own reference would make
            // a caller that feeds it back stay on one spot.
            QVERIFY2(t > previous, qPrintable(StampText(t)));
            previous = t;
            hits << StampText(t);
        }
        // Compared before first() and last() are used: a failed QCOMPARE leaves the method, so an
        // empty list does not reach them.
        QCOMPARE(hits.size(), count);
        QCOMPARE(hits.first(), first);
        QCOMPARE(hits.last(), last);
        // The one extended row of this table is the last days of months, whose second hit has to
        // fall on the 28th.
        if (row.extended)
            QCOMPARE(hits.at(1), QStringLiteral("2026-02-28 06:00:00"));
    }

    // The list holds 06:00 twice, so the test can tell an item from its value when one of the two
    // is removed.
    void momentListOwnsItsItems()
    {
        TMomentList list;
        TMomentListItem *eight = list.AddMoment(EncodeTime(8, 0, 0));
        TMomentListItem *six = list.AddMoment(EncodeTime(6, 0, 0));
        list.AddMoment(EncodeTime(6, 0, 0));
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Item(0), eight); // appended, not sorted
        QCOMPARE(list.Item(1)->Value, EncodeTime(6, 0, 0));
        // Remove returns the index at which it found the item, here 1.
        QCOMPARE(list.Remove(six), 1);
        QCOMPARE(list.Count(), 2);
        // The item is no longer in the list, so the result is -1 and the count stays. The other
        // 06:00 is left alone: the item's identity decides, not an equal value.
        QCOMPARE(list.Remove(six), -1);
        QCOMPARE(list.Count(), 2);
        list.Clear();
        QCOMPARE(list.Count(), 0);
    }
};

TOLVANE_TEST(NextOccurrenceTest)
#include "NextOccurrenceTest.moc"
