/*
 * Checks the conversions between calendar fields and a double that counts days, with the time of
 * day as its fraction. Qt Test runs the private slots, and a slot ending in _data supplies the
 * rows for the slot it is named after. Dates and times are encoded, decoded and composed on both
 * sides of day zero, where the sign rule is easiest to break. The slots share no state.
 */
#include "TestMain.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"

class DateTimeTest final : public QObject
{
    Q_OBJECT

private slots:
    // Day 0 is 30 December 1899, and weekdays run from 1 for Sunday to 7 for Saturday. The weekday
    // is the day number modulo 7, with 0 read as 7: 61 gives 5, and -1 has to give 6.
    void dates_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("weekday");
        QTest::newRow("day zero") << 1899 << 12 << 30 << 0.0 << 7;
        QTest::newRow("day one") << 1899 << 12 << 31 << 1.0 << 1;
        QTest::newRow("day before zero") << 1899 << 12 << 29 << -1.0 << 6;
        QTest::newRow("first of 1900") << 1900 << 1 << 1 << 2.0 << 2;
        // 1 January is day 2, so 1 February is 33 and, 28 days later, 1 March is 61; a leap day
        // would make it 62.
        QTest::newRow("1900 is no leap year") << 1900 << 3 << 1 << 61.0 << 5;
        QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 36585.0 << 3;
        QTest::newRow("a Thursday") << 2024 << 2 << 29 << 45351.0 << 5;
        QTest::newRow("year one") << 1 << 1 << 1 << -693593.0 << 2;
        QTest::newRow("last day") << 9999 << 12 << 31 << 2958465.0 << 6;
    }
    void dates()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(double, value);
        QFETCH(int, weekday);
        QCOMPARE(EncodeDate(y, m, d), value);
        int yy = 0, mm = 0, dd = 0;
        DecodeDate(value, yy, mm, dd);
        QCOMPARE(QList<int>({yy, mm, dd}), QList<int>({y, m, d}));
        QCOMPARE(DayOfWeek(value), weekday);
        // The time must not move the weekday: -1 with 0.75 composes to -1.75, whose day is still
        // -1, where rounding down would give -2.
        QCOMPARE(DayOfWeek(ComposeDateTime(value, 0.75)), weekday);
    }

    // Each row fills one list and leaves the other empty; an empty date list sends the row to the
    // time checks.
    void impossibleValues_data()
    {
        QTest::addColumn<QList<int>>("date");
        QTest::addColumn<QList<int>>("time");
        QTest::newRow("month 13") << QList<int>{1999, 13, 1} << QList<int>{};
        QTest::newRow("month 0") << QList<int>{1999, 0, 1} << QList<int>{};
        QTest::newRow("Feb 29 of 1999") << QList<int>{1999, 2, 29} << QList<int>{};
        QTest::newRow("Feb 29 of 1900") << QList<int>{1900, 2, 29} << QList<int>{};
        QTest::newRow("April 31") << QList<int>{2001, 4, 31} << QList<int>{};
        QTest::newRow("year 0") << QList<int>{0, 1, 1} << QList<int>{};
        QTest::newRow("year 10000") << QList<int>{10000, 1, 1} << QList<int>{};
        QTest::newRow("hour 24") << QList<int>{} << QList<int>{24, 0, 0, 0};
        QTest::newRow("minute 60") << QList<int>{} << QList<int>{0, 60, 0, 0};
        QTest::newRow("second -1") << QList<int>{} << QList<int>{0, 0, -1, 0};
        QTest::newRow("ms 1000") << QList<int>{} << QList<int>{0, 0, 0, 1000};
    }
    void impossibleValues()
    {
        QFETCH(QList<int>, date);
        QFETCH(QList<int>, time);
        // The marker value shows that a failed Try call leaves its output untouched.
        TDateTime out = 42;
        if (!date.isEmpty()) {
            QVERIFY(!TryEncodeDate(date[0], date[1], date[2], out));
            QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(date[0], date[1], date[2]));
        } else {
            QVERIFY(!TryEncodeTime(time[0], time[1], time[2], time[3], out));
            QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeTime(time[0], time[1], time[2], time[3]));
        }
        QCOMPARE(out, 42.0);
    }

    void times_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<int>>("expected"); // y m d h n s ms
        QTest::newRow("noon") << 0.5 << QList<int>{1899, 12, 30, 12, 0, 0, 0};
        QTest::newRow("morning of day one") << 1.25 << QList<int>{1899, 12, 31, 6, 0, 0, 0};
        // Before day zero the fraction still counts forward from midnight.
        QTest::newRow("morning before zero") << -1.25 << QList<int>{1899, 12, 29, 6, 0, 0, 0};
        QTest::newRow("evening before zero") << -2.75 << QList<int>{1899, 12, 28, 18, 0, 0, 0};
        QTest::newRow("rounds to the ms")
            << (1.0 + 1.0 / 86400000.0 * 0.6) << QList<int>{1899, 12, 31, 0, 0, 0, 1};
        // 1e-10 of a day is under 0.01 ms, so the time rounds to midnight. The date has to round
        // with it, or the result would be a day too early.
        QTest::newRow("rounds into the next day")
            << (2.0 - 1e-10) << QList<int>{1900, 1, 1, 0, 0, 0, 0};
    }
    void times()
    {
        QFETCH(double, value);
        QFETCH(QList<int>, expected);
        int y, m, d, h, n, s, ms;
        DecodeDate(value, y, m, d);
        DecodeTime(value, h, n, s, ms);
        QCOMPARE(QList<int>({y, m, d, h, n, s, ms}), expected);
    }

    void encodeTimeIsExact()
    {
        QCOMPARE(EncodeTime(12, 0, 0), 0.5);
        QCOMPARE(EncodeTime(6, 0, 0), 0.25);
        int h, n, s, ms;
        // This fraction has no exact double, so decoding must round; cutting off could lose the
        // last millisecond.
        DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
        QCOMPARE(QList<int>({h, n, s, ms}), QList<int>({23, 59, 59, 999}));
        // The time counts away from zero here: day -1 at 6:00 is -1.25, not -0.75.
        QCOMPARE(ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0)), -1.25);
    }

    void monthsAndLeapYears()
    {
        QVERIFY(IsLeapYear(2000));
        QVERIFY(IsLeapYear(2024));
        QVERIFY(!IsLeapYear(1900));
        QVERIFY(!IsLeapYear(2023));
        QCOMPARE(DaysInMonth(2024, 2), 29);
        QCOMPARE(DaysInMonth(2023, 2), 28);
        QCOMPARE(DaysInMonth(2023, 12), 31);
        // An impossible month has 0 days.
        QCOMPARE(DaysInMonth(2023, 13), 0);
    }

    void qtConversions()
    {
        const QDateTime dt(QDate(2001, 2, 3), QTime(4, 5, 6, 7));
        const TDateTime t = FromQDateTime(dt);
        QCOMPARE(ToQDateTime(t), dt);
        const QDateTime old(QDate(1850, 6, 1), QTime(18, 0));
        QCOMPARE(ToQDateTime(FromQDateTime(old)), old);
        QVERIFY(FromQDateTime(old) < 0);

        const TDateTime today = Date();
        QCOMPARE(today, double(qint64(today)));
        const TDateTime now = Now();
        // The two clock reads can fall on either side of midnight, so the bound allows 1e-6 of a
        // day, about 86 ms, past the end of today.
        QVERIFY(now >= today && now < today + 1.0 + 1e-6);
    }
};

TOLVANE_TEST(DateTimeTest)
#include "DateTimeTest.moc"
