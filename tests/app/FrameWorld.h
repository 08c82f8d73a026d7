#pragma once

// What a test of the frame stands on: its own environment, a settings store rooted at its base
// folder and past the first use, and the stand-in link the frame is given.

#include "FakeSchedMgrLink.h"
#include "TestEnv.h"

#include "settings/TVRegistry.h"

class FrameWorld final
{
public:
    FrameWorld();

    // Makes the Agents, Missions and Schedules folders the store names; false if one failed.
    bool makeFolders();

    testsupport::TestEnv env;
    TTVRegistry store;
    FakeSchedMgrLink link;
};
