#pragma once

// The texts that show a selection of days, months or times in the Schedule Editor, in the user's
// regional names and formats (the default locale, which is the system's unless set). Flags are
// given in order, the first flag at index 0:
//   RenderWeekdays({false, true, true, true, true, true, false})      -> "Mon-Fri"
//   RenderDayNumbers(flags32)                                        -> "1-5, 15, 30-Last"

#include "platform/DateTime.h"

#include <QList>
#include <QLocale>
#include <QString>

class TMomentList;

// 7 flags, Sunday first, as the locale's abbreviated day names.
QString RenderWeekdays(const QList<bool> &flags, const QLocale &locale = QLocale());
// 32 flags: days 1 to 31 and the last day of the month ("Last").
QString RenderDayNumbers(const QList<bool> &flags);
// 12 flags, January first, as the locale's abbreviated month names.
QString RenderMonths(const QList<bool> &flags, const QLocale &locale = QLocale());
// Every time of the list in its order, in the locale's long time format.
QString RenderMoments(const TMomentList &moments, const QLocale &locale = QLocale());

// A time of day in the locale's long time format (hours, minutes, seconds; no time zone).
QString MomentText(TDateTime time, const QLocale &locale = QLocale());
// A time of day in the locale's short format, its seconds only when it has some.
QString ShortMomentText(TDateTime time, const QLocale &locale = QLocale());
// A date in the locale's short date form, and date with time as the editor's labels show them.
QString ShortDateText(TDateTime date, const QLocale &locale = QLocale());
QString ShortDateTimeText(TDateTime time, const QLocale &locale = QLocale());

// Long names with the first letter upper case: day 1 = Sunday ... 7 = Saturday; month 1 to 12.
QString CapitalizedDayName(int day, const QLocale &locale = QLocale());
QString CapitalizedMonthName(int month, const QLocale &locale = QLocale());
