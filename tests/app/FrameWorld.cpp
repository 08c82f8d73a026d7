#include "FrameWorld.h"

#include <QDir>

FrameWorld::FrameWorld()
{
    store.SetRoot(env.baseFolder());
    store.SetFirstUse(false);
}

bool FrameWorld::makeFolders()
{
    for (const QString &folder : {store.Agents(), store.Missions(), store.Schedules()}) {
        if (!QDir().mkpath(folder))
            return false;
    }
    return true;
}
