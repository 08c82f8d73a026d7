/*
 * Joins a month list, a year field and a calendar into one date picker, with m_date as the date
 * they all mirror. A calendar pick or SetValue goes straight to Show, while a change of month or
 * year first passes through MonthOrYearChanged, which composes a date from the two fields. Show
 * stores the date, writes it back to the parts and emits OnChange if it differs from the previous
 * one. While it writes, m_showing keeps the parts' own signals from starting another round.
 */
#include "editor/DateEdit.h"

#include "editor/NumInp.h"
#include "editor/UpDown.h"
#include "schedules/SelectionTexts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <cmath>

TDateEdit::TDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_month(new QComboBox(this))
    , m_year(new TNumInp(this))
    , m_yearUpDown(new TUpDown(this))
    , m_calendar(new QCalendarWidget(this))
{
    m_month->setObjectName(QStringLiteral("MonthCombo"));
    m_year->setObjectName(QStringLiteral("YearEdit"));
    m_calendar->setObjectName(QStringLiteral("Calendar"));
    // The three parts carry no label of their own.
    m_month->setAccessibleName(tr("Month"));
    m_year->setAccessibleName(tr("Year"));
    m_calendar->setAccessibleName(tr("Day"));
    // The list index is the month less one; Show and MonthOrYearChanged both count on this order.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(CapitalizedMonthName(m));
    // The maximum goes up first: the field starts at 0 to 999, so a minimum of 1900 set before it
    // would lie above the maximum.
    m_year->SetMax(32767);
    m_year->SetMin(1900);
    m_year->setFixedWidth(m_year->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
    m_yearUpDown->SetAssociate(m_year);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_calendar->setDateRange(QDate(1900, 1, 1), QDate(32767, 12, 31));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(m_month, 1);
    top->addWidget(m_year);
    top->addWidget(m_yearUpDown);
    top->setSpacing(2);
    layout->addLayout(top, 0, 0);
    layout->addWidget(m_calendar, 1, 0);
    // As wide as the calendar needs, so the month row lines up with it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    // Runs before the connections below, so filling the parts for the first time calls no handler.
    Show(QDate::currentDate());
    connect(m_month, &QComboBox::currentIndexChanged, this, &TDateEdit::MonthOrYearChanged);
    connect(m_year, &TNumInp::ValueChanged, this, &TDateEdit::MonthOrYearChanged);
    connect(m_calendar, &QCalendarWidget::clicked, this, &TDateEdit::Show);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { Show(m_calendar->selectedDate()); });
}

TDateTime TDateEdit::Value() const
{
    return EncodeDate(m_date.year(), m_date.month(), m_date.day());
}

void TDateEdit::SetValue(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    // The floor drops the time of day: 45000.75 is decoded as day 45000.
    DecodeDate(std::floor(value), y, m, d);
    Show(QDate(y, m, d));
}

void TDateEdit::MonthOrYearChanged()
{
    if (m_showing)
        return;
    const int year = m_year->Value();
    const int month = m_month->currentIndex() + 1;
    // With 29 February 2024 shown, typing the year 2023 gives 1 February 2023, not the 28th.
    const int day = m_date.day() <= DaysInMonth(year, month) ? m_date.day() : 1;
    Show(QDate(year, month, day));
}

void TDateEdit::Show(const QDate &date)
{
    // An invalid date leaves the former one in place. The m_showing test matters because
    // setCurrentIndex signals at once, and its handler would then pair the new month with the old
    // year.
    if (!date.isValid() || m_showing)
        return;
    const bool changed = date != m_date;
    m_showing = true;
    m_date = date;
    m_month->setCurrentIndex(date.month() - 1);
    // Typing a year keeps its text until the field is left.
    if (m_year->Value() != date.year())
        m_year->SetValue(date.year());
    m_calendar->setCurrentPage(date.year(), date.month());
    m_calendar->setSelectedDate(date);
    m_showing = false;
    // Emitted after m_showing is cleared, so a listener may call SetValue. One click can arrive
    // through both calendar signals; the second finds the same date and stays silent.
    if (changed)
        emit OnChange();
}
