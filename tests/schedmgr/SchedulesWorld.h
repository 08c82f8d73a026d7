#pragma once

// What the Schedule Manager tests stand on: the test's own environment, the settings store rooted
// at its base folder, and the Schedules folder there, made and empty.

#include "TestEnv.h"

#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"

class SchedulesWorld final
{
public:
    SchedulesWorld();

    // Writes schedule as folder + name, running agent unless it names agents of its own; its path.
    QString save(const QString &name, TSchedule schedule, const QString &agent) const;

    testsupport::TestEnv env;
    TTVRegistry registry;
    const QString folder;
};
