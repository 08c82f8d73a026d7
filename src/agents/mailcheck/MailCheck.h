#pragma once

// Mail Check: asks the incoming server (IMAP or POP3) of a stored mail account which messages
// wait, tells the new ones from those an earlier run reported, and writes a report of the new
// ones' sender, subject and date.

#include "agents/kit/AgentProgram.h"

TAgentDef MailCheckAgent();
