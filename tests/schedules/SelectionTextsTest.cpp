// The texts that show day, month and time selections, in English and German names.

#include "TestMain.h"

#include "schedules/MomentList.h"
#include "schedules/SelectionTexts.h"

namespace {

// Turns strings of 0 and 1 into flag lists and checks the texts that the Render functions make
// from them: neighbouring set flags join into a run such as Mon-Fri, and separate runs are parted
// by a comma. Qt Test calls a slot ending in _data first and then the slot of the same name once
// per row, so the declared columns must match the QFETCH names and types. Meaning lies in a flag's
// position alone, so the mask order is a contract with the Render functions. Locales are fixed by
// name, which keeps the expected texts independent of the machine's settings.
QList<bool> Flags(const char *mask)
{
    QList<bool> flags;
    for (const char *c = mask; *c; ++c)
        flags.append(*c == '1');
    return flags;
}

} // namespace

class SelectionTextsTest final : public QObject
{
    Q_OBJECT

private slots:
    // Weekday masks hold seven flags starting with Sunday, month masks twelve starting with
    // January. Day masks hold 32: the first 31 are the day numbers and the final one is Last.
    void runsOfFlags_data()
    {
        QTest::addColumn<QString>("kind"); // weekdays, days or months
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("all weekdays") << "weekdays"
                                      << "1111111"
                                      << "en_US"
                                      << "Sun-Sat";
        QTest::newRow("Monday to Friday") << "weekdays"
                                          << "0111110"
                                          << "en_US"
                                          << "Mon-Fri";
        // Two neighbours are enough for a run, so this is "Sun-Mon" and not "Sun, Mon".
        QTest::newRow("Sunday and Monday") << "weekdays"
                                           << "1100000"
                                           << "en_US"
                                           << "Sun-Mon";
        // Saturday and Sunday touch in the calendar but sit at opposite ends of the mask. A run
        // does not continue from the last flag to the first, so they stay two entries.
        QTest::newRow("weekend, no wrap") << "weekdays"
                                          << "1000001"
                                          << "en_US"
                                          << "Sun, Sat";
        QTest::newRow("single weekday") << "weekdays"
                                        << "0001000"
                                        << "en_US"
                                        << "Wed";
        QTest::newRow("no weekday") << "weekdays"
                                    << "0000000"
                                    << "en_US"
                                    << "";
        QTest::newRow("German Monday to Friday") << "weekdays"
                                                 << "0111110"
                                                 << "de_DE"
                                                 << "Mo.-Fr.";
        QTest::newRow("German weekend") << "weekdays"
                                        << "1000001"
                                        << "de_DE"
                                        << "So., Sa.";
        // Flags 1 to 5 give "1-5" and flag 15 stands alone. Flags 30, 31 and 32 form one run, and
        // since the 32nd is Last the run reads "30-Last".
        QTest::newRow("day numbers with Last") << "days"
                                               << "11111000000000100000000000000111"
                                               << "en_US"
                                               << "1-5, 15, 30-Last";
        // The word stays English under a German locale, because RenderDayNumbers is not given a
        // locale.
        QTest::newRow("only Last") << "days"
                                   << "00000000000000000000000000000001"
                                   << "de_DE"
                                   << "Last";
        QTest::newRow("every day number") << "days"
                                          << "11111111111111111111111111111111"
                                          << "en_US"
                                          << "1-Last";
        QTest::newRow("no day number") << "days"
                                       << "00000000000000000000000000000000"
                                       << "en_US"
                                       << "";
        QTest::newRow("first quarter and December") << "months"
                                                    << "111000000001"
                                                    << "en_US"
                                                    << "Jan-Mar, Dec";
        QTest::newRow("German months") << "months"
                                       << "111000000001"
                                       << "de_DE"
                                       << "Jan.-März, Dez.";
        QTest::newRow("all months") << "months"
                                    << "111111111111"
                                    << "de_DE"
                                    << "Jan.-Dez.";
        QTest::newRow("no month") << "months"
                                  << "000000000000"
                                  << "en_US"
                                  << "";
    }
    void runsOfFlags()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mask);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        const QLocale names(locale);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while Flags reads it up to the terminating zero.
        const QList<bool> flags = Flags(mask.toLatin1().constData());
        // A kind other than "weekdays" or "days" is rendered as months, so a new kind needs its
        // own branch here.
        const QString rendered = kind == "weekdays" ? RenderWeekdays(flags, names)
                                 : kind == "days"   ? RenderDayNumbers(flags)
                                                    : RenderMonths(flags, names);
        QCOMPARE(rendered, text);
    }

    void timesInTheLongTimeFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "en_US"
                                 << "8:00:00 AM, 12:30:00 PM, 6:00:05 PM";
        QTest::newRow("German") << "de_DE"
                                << "08:00:00, 12:30:00, 18:00:05";
    }
    void timesInTheLongTimeFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        TMomentList moments;
        moments.AddMoment(EncodeTime(8, 0, 0));
        moments.AddMoment(EncodeTime(12, 30, 0));
        // The five seconds show that seconds are printed even though the other two moments have
        // none.
        moments.AddMoment(EncodeTime(18, 0, 5));
        QCOMPARE(RenderMoments(moments, QLocale(locale)), text);
        // An empty list gives an empty text, with no placeholder or separator.
        QCOMPARE(RenderMoments(TMomentList(), QLocale(locale)), QString());
    }

    // Days are numbered from 1 for Sunday to 7 for Saturday, in step with the weekday masks.
    // QLocale itself counts from Monday, so a day number cannot be handed to it unchanged.
    void longNamesStartUpperCase()
    {
        QCOMPARE(CapitalizedDayName(1, QLocale("en_US")), QStringLiteral("Sunday"));
        QCOMPARE(CapitalizedDayName(7, QLocale("de_DE")), QStringLiteral("Samstag"));
        QCOMPARE(CapitalizedMonthName(3, QLocale("de_DE")), QStringLiteral("März"));
        // French names are written in lower case; the boxes still start with a capital.
        QCOMPARE(CapitalizedDayName(2, QLocale("fr_FR")), QStringLiteral("Lundi"));
    }
};
// A Q_OBJECT class defined in a .cpp file needs moc's output included after the class, as done
// below; otherwise its meta-object is not defined.
TOLVANE_TEST(SelectionTextsTest)
#include "SelectionTextsTest.moc"
