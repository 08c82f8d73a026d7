/*
 * Hands the headlines definition to AgentMain, whose result becomes the exit code.
 */
#include "agents/headlines/Headlines.h"

int main(int argc, char *argv[])
{
    return AgentMain(HeadlinesAgent(), argc, argv);
}
