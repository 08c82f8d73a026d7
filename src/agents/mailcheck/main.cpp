/*
 * Starts the shared agent frame with the Mail Check definition.
 */
#include "agents/mailcheck/MailCheck.h"

int main(int argc, char *argv[])
{
    // The temporary definition lives until AgentMain returns, so references to it stay valid.
    return AgentMain(MailCheckAgent(), argc, argv);
}
