/*
 * Edits a time of day in whole seconds, shown on a 12- or 24-hour clock chosen from a locale's
 * short time format. Value and SetValue convert between the field and TDateTime, dropping
 * milliseconds. Stepping the hour or AM/PM field shifts the whole time, while other fields keep
 * Qt's own stepping.
 */
#include "editor/TimeEdit.h"

namespace {

bool UsesAmPm(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    return format.contains(QLatin1String("AP"), Qt::CaseInsensitive) ||
           format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

} // namespace

TTimeEdit::TTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    setWrapping(true);
    setTimeSpec(Qt::LocalTime);
    SetClockOf(QLocale());
    setTime(QTime(12, 0, 0));
    // Connected last, so setting the initial noon does not emit OnChange.
    connect(this, &QTimeEdit::timeChanged, this, &TTimeEdit::OnChange);
}

void TTimeEdit::SetClockOf(const QLocale &locale)
{
    m_ampm = UsesAmPm(locale);
    setLocale(locale);
    setDisplayFormat(m_ampm ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("HH:mm:ss"));
}

TDateTime TTimeEdit::Value() const
{
    const QTime t = time();
    return EncodeTime(t.hour(), t.minute(), t.second());
}

void TTimeEdit::SetValue(TDateTime value)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(value, h, n, s, ms);
    setTime(QTime(h, n, s));
}

void TTimeEdit::stepBy(int steps)
{
    // The hour runs round the whole day, so the AM/PM mark follows it; the AM/PM field moves
    // twelve hours.
    switch (currentSection()) {
    case HourSection:
        // addSecs wraps at midnight: 11:30 AM plus one hour gives 12:30 PM, and 23:10 gives 00:10.
        setTime(time().addSecs(steps * 3600));
        break;
    case AmPmSection:
        setTime(time().addSecs((steps % 2) * 12 * 3600));
        break;
    default:
        QTimeEdit::stepBy(steps);
        break;
    }
}
