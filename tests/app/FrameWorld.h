#pragma once

// What a test of the frame stands on: its own environment, a settings store rooted at its base
// folder and past the first use, and the stand-in link the frame is given.

#include "FakeSchedMgrLink.h"
#include "TestEnv.h"

#include "app/MainForm.h"
#include "settings/TVRegistry.h"

#include <memory>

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

// The frame on link, shown as the program shows it at start and past its start-up; a step that
// did not come is a failure of the test.
std::unique_ptr<TMainForm> ShowFrame(ISchedMgrLink &link);
