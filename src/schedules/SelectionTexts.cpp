/*
 * Turns selections held as flag lists, and times held as TDateTime, into display text. The flag
 * renderers clip their list to a fixed length and hand it to RenderRuns with a function that names
 * one index, so RenderRuns needs no knowledge of days or months. The time and date functions split
 * the value with DecodeTime or DecodeDate and let QLocale format the parts. Nothing here keeps
 * state between calls.
 */
#include "schedules/SelectionTexts.h"

#include "schedules/MomentList.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace {

// Runs of consecutive set flags, each as its one name or "first-last", joined with ", ".
// There is no wrap-around from the last flag to the first.
QString RenderRuns(const QList<bool> &flags, const std::function<QString(int)> &name)
{
    QStringList pieces;
    const int n = int(flags.size());
    for (int i = 0; i < n; ++i) {
        if (!flags.at(i))
            continue;
        int last = i;
        while (last + 1 < n && flags.at(last + 1))
            ++last;
        // A lone flag gives one name, while two neighbours already give a range: as weekdays, the
        // flags 0,1,1,1,0,1,0 become "Mon-Wed, Fri" in English.
        pieces.append(last == i ? name(i) : name(i) + QLatin1Char('-') + name(last));
        // The loop's ++i then continues after the run, so none of its flags starts a second piece.
        i = last;
    }
    return pieces.join(QStringLiteral(", "));
}

// Qt counts weekdays from Monday (1) to Sunday (7).
int QtDayOfWeek(int sundayFirst)
{
    // Sunday 1 becomes 7, Monday 2 becomes 1 and Saturday 7 becomes 6.
    return sundayFirst == 1 ? 7 : sundayFirst - 1;
}

QString Capitalized(const QString &name, const QLocale &locale)
{
    return name.isEmpty() ? name : locale.toUpper(name.left(1)) + name.mid(1);
}

// The long time format without the time zone, which the regional time of day never shows.
QString LongTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // A quote mark toggles the state, so a "t" inside quoted literal text stays. "HH:mm:ss t"
        // loses its "t", and simplified() then drops the space left at the end.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    return result.simplified();
}

} // namespace

QString RenderWeekdays(const QList<bool> &flags, const QLocale &locale)
{
    // mid() cuts off flags past the seventh and accepts a shorter list, so the day number stays
    // within 1 to 7.
    return RenderRuns(flags.mid(0, 7), [&locale](int i) {
        return locale.dayName(QtDayOfWeek(i + 1), QLocale::ShortFormat);
    });
}

QString RenderDayNumbers(const QList<bool> &flags)
{
    return RenderRuns(flags.mid(0, 32), [](int i) {
        return i == 31 ? QCoreApplication::translate("SelectionTexts", "Last",
                                                     "the last day of the month")
                       : QString::number(i + 1);
    });
}

QString RenderMonths(const QList<bool> &flags, const QLocale &locale)
{
    return RenderRuns(flags.mid(0, 12),
                      [&locale](int i) { return locale.monthName(i + 1, QLocale::ShortFormat); });
}

QString RenderMoments(const TMomentList &moments, const QLocale &locale)
{
    QStringList texts;
    for (int i = 0; i < moments.Count(); ++i)
        texts.append(MomentText(moments.Item(i)->Value, locale));
    return texts.join(QStringLiteral(", "));
}

QString MomentText(TDateTime time, const QLocale &locale)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(time, h, n, s, ms);
    return locale.toString(QTime(h, n, s), LongTimeFormat(locale));
}

QString ShortMomentText(TDateTime time, const QLocale &locale)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(time, h, n, s, ms);
    // The short form would hide the seconds, so 08:30:15 goes to MomentText while 08:30:00
    // continues below.
    if (s != 0)
        return MomentText(time, locale);
    // A short form with seconds (the C locale's) loses them.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Takes the separator along with the seconds: "HH:mm:ss" becomes "HH:mm".
    format.remove(QRegularExpression(QStringLiteral("[^Hhmaps']ss")));
    return locale.toString(QTime(h, n), format);
}

QString ShortDateText(TDateTime date, const QLocale &locale)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return locale.toString(QDate(y, m, d), QLocale::ShortFormat);
}

QString ShortDateTimeText(TDateTime time, const QLocale &locale)
{
    // The time keeps its long form even on a full minute, unlike in ShortMomentText.
    return ShortDateText(time, locale) + QLatin1Char(' ') + MomentText(time, locale);
}

QString CapitalizedDayName(int day, const QLocale &locale)
{
    return Capitalized(locale.dayName(QtDayOfWeek(day), QLocale::LongFormat), locale);
}

QString CapitalizedMonthName(int month, const QLocale &locale)
{
    return Capitalized(locale.monthName(month, QLocale::LongFormat), locale);
}
