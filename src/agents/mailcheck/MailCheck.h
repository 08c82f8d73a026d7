#pragma once

// Mail Check: asks the incoming server of a stored mail account how many messages wait.

#include "agents/kit/AgentProgram.h"

TAgentDef MailCheckAgent();
