#pragma once

// Date-time values as the program stores and computes them: days since 1899-12-30 00:00 as a
// double, the fraction being the time of day. Before 1899-12-30 the day part is negative and the
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).

#include <QDateTime>

using TDateTime = double;

// Throw EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int y, int m, int d);
TDateTime EncodeTime(int h, int n, int s, int ms = 0);
bool TryEncodeDate(int y, int m, int d, TDateTime &out);
bool TryEncodeTime(int h, int n, int s, int ms, TDateTime &out);

// A date plus a time of day, keeping the sign rule above for days before 1899-12-30.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Both round the value to the millisecond first.
void DecodeDate(TDateTime t, int &y, int &m, int &d);
void DecodeTime(TDateTime t, int &h, int &n, int &s, int &ms);

int DayOfWeek(TDateTime t); // 1 = Sunday ... 7 = Saturday
bool IsLeapYear(int y);
int DaysInMonth(int y, int m); // 0 for a month outside 1..12

TDateTime Now();
TDateTime Date(); // today at 00:00
// Both in local time.
TDateTime FromQDateTime(const QDateTime &dt);
QDateTime ToQDateTime(TDateTime t);
