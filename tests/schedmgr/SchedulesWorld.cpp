#include "SchedulesWorld.h"

#include <QDir>

namespace {

// Roots the store at the base folder and makes the Schedules folder there.
QString RootedSchedules(TTVRegistry &registry, const testsupport::TestEnv &env)
{
    registry.SetRoot(env.baseFolder());
    const QString folder = env.baseFolder() + QStringLiteral("Schedules/");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

SchedulesWorld::SchedulesWorld()
    : folder(RootedSchedules(registry, env))
{
}

QString SchedulesWorld::save(const QString &name, TSchedule schedule, const QString &agent) const
{
    if (schedule.Agents().isEmpty())
        schedule.AddAgent(agent);
    schedule.SetFileName(folder + name);
    schedule.SaveToFile();
    return schedule.FileName();
}
