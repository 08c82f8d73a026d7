#pragma once

// What the Schedule Manager shows of a schedule: when it runs and its status, in the user's
// language and formats. The status also has a fixed English keyword, which is what goes over the
// bus (ListSchedules), since tolvane-sched and scripts read it.

#include <QCoreApplication>
#include <QLocale>
#include <QString>

class TSchedule;

enum class TSchedStatus { Ready, Running, Suspended, Finished };

class TSchedTexts final
{
    Q_DECLARE_TR_FUNCTIONS(TSchedTexts)
public:
    // "Ready", "Running", "Suspended", "Finished": never translated.
    static QString StatusKeyword(TSchedStatus status);
    // The status as the window shows it.
    static QString Status(TSchedStatus status);
    // When it runs, in one line: "Every day at 08:00, 18:00", "Every 2 hours from 04/01/2027
    // 09:00, every Mon-Fri", "Once at 04/01/2027 10:00", ...
    static QString Describe(const TSchedule &schedule, const QLocale &locale = QLocale());
    // Shown instead of a description for a file that does not read as a schedule.
    static QString Unreadable();
};
