#pragma once

// A time of day in hour, minute and second fields (with an AM/PM field when the user's short
// time format has one). The arrow keys and the up-down buttons step the focused field, wrapping
// at its ends; stepping the hour past 11 and 12 switches AM and PM.

#include "platform/DateTime.h"

#include <QLocale>
#include <QTimeEdit>

class TTimeEdit final : public QTimeEdit
{
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget *parent = nullptr);

    // The time of day at whole seconds, date part 0.
    TDateTime Value() const;
    // Only the time part of the value is kept.
    void SetValue(TDateTime value);
    // Follows the locale's 12- or 24-hour clock (the system's at first).
    void SetClockOf(const QLocale &locale);
    bool HasAmPm() const { return m_ampm; }

    void stepBy(int steps) override;

signals:
    void OnChange();

private:
    bool m_ampm = false;
};
