#pragma once

// A date picked from a month list, a year field and a month calendar whose weeks start on
// Sunday. Changing the month or year to one without the current day moves to day 1.

#include "platform/DateTime.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class TNumInp;
class TUpDown;

class TDateEdit final : public QWidget
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);

    // A whole date.
    TDateTime Value() const;
    // Only the date part of the value is kept.
    void SetValue(TDateTime value);

signals:
    void OnChange();

private:
    void MonthOrYearChanged();
    void Show(const QDate &date);

    QComboBox *m_month;
    TNumInp *m_year;
    TUpDown *m_yearUpDown;
    QCalendarWidget *m_calendar;
    QDate m_date;
    bool m_showing = false;
};
