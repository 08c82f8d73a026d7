/*
 * Builds the one-line texts for a schedule and its status. Describe chooses a sentence by the kind
 * of schedule; the two repeating kinds first have DaysOf condense the day and month selection into
 * short lists, where an empty list means no restriction and separate flags mean nothing is
 * selected. Each combination of days and months has a whole sentence of its own, so a translation
 * can order the parts as its language needs. No state is kept between calls.
 */
#include "schedmgr/SchedTexts.h"

#include "schedules/Schedule.h"
#include "schedules/SelectionTexts.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Which days a timed schedule runs on, as lists in the user's names; empty lists when all.
struct TDays
{
    bool Extended = false; // day numbers of the month, not weekdays
    QString Days;          // "Mon-Fri", "1-5, 15, Last"; empty: every day
    QString Months;        // "Jan-Mar"; empty: every month
    bool NoDay = false;
    bool NoMonth = false;
};

// The getters count from 1 while the lists start at index 0, so flags[0] is day 1 or the first
// weekday. NextOccurrence.cpp reads the same positions, with weekday 1 as Sunday.
TDays DaysOf(const TSchedule &doc, const QLocale &locale)
{
    TDays days;
    days.Extended = doc.DayExtended();
    QList<bool> flags;
    bool all = true;
    // In the extended form positions 1 to 31 are day numbers and 32 stands for the last day of the
    // month, whatever its length.
    const int count = days.Extended ? 32 : 7;
    for (int p = 1; p <= count; ++p) {
        flags.append(doc.GetDay(p));
        // The last day of the month adds nothing to all 31 days.
        all = all && (flags.last() || p == 32);
    }
    // Callers must test this before Days: with nothing selected Days does not read as "every day",
    // but what it holds is no use in a sentence.
    days.NoDay = !flags.contains(true);
    // Days 1 to 31 set and 32 clear leave the list empty, as every day; 1 to 30 and 32 set still
    // give a list, since day 31 is clear.
    if (!all)
        days.Days = days.Extended ? RenderDayNumbers(flags) : RenderWeekdays(flags, locale);
    QList<bool> months;
    for (int m = 1; m <= 12; ++m)
        months.append(doc.GetMonth(m));
    days.NoMonth = !months.contains(true);
    if (months.contains(false))
        days.Months = RenderMonths(months, locale);
    return days;
}

QString DateAndTime(TDateTime stamp, const QLocale &locale)
{
    return ShortDateText(stamp, locale) + QLatin1Char(' ') + ShortMomentText(stamp, locale);
}

} // namespace

QString TSchedTexts::StatusKeyword(TSchedStatus status)
{
    switch (status) {
    case TSchedStatus::Ready:
        return QStringLiteral("Ready");
    case TSchedStatus::Running:
        return QStringLiteral("Running");
    case TSchedStatus::Suspended:
        return QStringLiteral("Suspended");
    case TSchedStatus::Finished:
        return QStringLiteral("Finished");
    }
    // Reached only by a value without a case above; a status added to the enum needs one here and
    // in Status.
    return {};
}

// The second argument of tr is part of the key a translation is looked up by, so changing it
// orphans the existing translations.
QString TSchedTexts::Status(TSchedStatus status)
{
    switch (status) {
    case TSchedStatus::Ready:
        return tr("Ready", "status of a schedule");
    case TSchedStatus::Running:
        return tr("Running", "status of a schedule");
    case TSchedStatus::Suspended:
        return tr("Suspended", "status of a schedule");
    case TSchedStatus::Finished:
        return tr("Finished", "status of a schedule");
    }
    return {};
}

QString TSchedTexts::Unreadable()
{
    return tr("Unreadable", "a schedule file that does not read");
}

QString TSchedTexts::Describe(const TSchedule &doc, const QLocale &locale)
{
    switch (doc.ScheduleType()) {
    case stOneTime:
        // Days and months are left out because NextOccurrence ignores them for this kind.
        return tr("Once at %1", "%1: date and time").arg(DateAndTime(doc.StartTime(), locale));
    case stSpecificTimes: {
        QStringList times;
        // Moments are numbered from 1 and a negative value ends them. Midnight is 0 and must
        // count, hence >= 0. They are listed in the order the schedule gives them.
        for (int n = 1; doc.GetMoment(n) >= 0; ++n)
            times.append(ShortMomentText(doc.GetMoment(n), locale));
        if (times.isEmpty())
            return tr("At no time");
        const TDays days = DaysOf(doc, locale);
        // With neither a day nor a month selected, the missing day is the one reported.
        if (days.NoDay)
            return tr("No day selected");
        if (days.NoMonth)
            return tr("No month selected");
        const QString at = times.join(QStringLiteral(", "));
        if (days.Days.isEmpty())
            return days.Months.isEmpty()
                       ? tr("Every day at %1", "%1: times of day").arg(at)
                       : tr("Every day in %1 at %2", "%1: months, %2: times of day")
                             .arg(days.Months, at);
        // Day numbers and weekdays need different wording: "On day 1-5, 15 at 08:00" against
        // "Every Mon-Fri at 08:00".
        if (days.Extended)
            return days.Months.isEmpty()
                       ? tr("On day %1 at %2", "%1: days of the month, %2: times of day")
                             .arg(days.Days, at)
                       : tr("On day %1 in %2 at %3",
                            "%1: days of the month, %2: months, %3: times of day")
                             .arg(days.Days, days.Months, at);
        return days.Months.isEmpty()
                   ? tr("Every %1 at %2", "%1: weekdays, %2: times of day").arg(days.Days, at)
                   : tr("Every %1 in %2 at %3", "%1: weekdays, %2: months, %3: times of day")
                         .arg(days.Days, days.Months, at);
    }
    case stInterval: {
        const int n = doc.Interval();
        // NextOnGrid finds no occurrence for such a count either, so the text agrees with what
        // happens.
        if (n <= 0)
            return tr("Never");
        const QString from = DateAndTime(doc.StartTime(), locale);
        // "Every hour" reads better than "Every 1 hour"; the other counts take the language's
        // plural forms.
        QString every;
        switch (doc.IntervalUnit()) {
        case iuWeeks:
            // tr with a count fills in %n and picks the plural form; %1 is left for arg to fill
            // with the start.
            every = n == 1 ? tr("Every week from %1").arg(from)
                           : tr("Every %n weeks from %1", nullptr, n).arg(from);
            break;
        case iuDays:
            every = n == 1 ? tr("Every day from %1").arg(from)
                           : tr("Every %n days from %1", nullptr, n).arg(from);
            break;
        case iuHours:
            every = n == 1 ? tr("Every hour from %1").arg(from)
                           : tr("Every %n hours from %1", nullptr, n).arg(from);
            break;
        case iuMinutes:
            every = n == 1 ? tr("Every minute from %1").arg(from)
                           : tr("Every %n minutes from %1", nullptr, n).arg(from);
            break;
        case iuSeconds:
            every = n == 1 ? tr("Every second from %1").arg(from)
                           : tr("Every %n seconds from %1", nullptr, n).arg(from);
            break;
        default:
            // A unit outside the five above has no length in UnitSeconds, so such a schedule gets
            // no next occurrence.
            return tr("Never");
        }
        // The interval grid is filtered by days and months too, so they are added to the sentence.
        // Interval 3 in days, with day 15 and January to March selected, reads "Every 3 days from
        // ..., on day 15 in Jan-Mar".
        const TDays days = DaysOf(doc, locale);
        if (days.NoDay)
            return tr("No day selected");
        if (days.NoMonth)
            return tr("No month selected");
        // Both texts go into one arg call, which replaces the markers in a single pass; a percent
        // sign inside an inserted text is not taken for a marker.
        if (days.Days.isEmpty())
            return days.Months.isEmpty() ? every
                                         : tr("%1, in %2", "%1: interval and start, %2: months")
                                               .arg(every, days.Months);
        if (days.Extended)
            return days.Months.isEmpty()
                       ? tr("%1, on day %2", "%1: interval and start, %2: days of the month")
                             .arg(every, days.Days)
                       : tr("%1, on day %2 in %3",
                            "%1: interval and start, %2: days of the month, %3: months")
                             .arg(every, days.Days, days.Months);
        return days.Months.isEmpty()
                   ? tr("%1, every %2", "%1: interval and start, %2: weekdays")
                         .arg(every, days.Days)
                   : tr("%1, every %2 in %3", "%1: interval and start, %2: weekdays, %3: months")
                         .arg(every, days.Days, days.Months);
    }
    // This kind and the next wait for an event; NextOccurrence returns 0 for them, so there is no
    // time to show.
    case stAtStartup:
        return tr("At startup time");
    case stOnConnection:
        return tr("When a connection comes up");
    default:
        // The raw number is shown, so an unexpected type can still be told apart.
        return tr("Unknown kind %1").arg(doc.ScheduleType());
    }
}
