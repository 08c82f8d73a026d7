#pragma once

// News Headlines: reads a feed and writes the items that are new since the last run into an
// HTML digest.

#include "agents/kit/AgentProgram.h"

TAgentDef HeadlinesAgent();
