/*
 * Starts the shared agent frame with the Web Watcher definition.
 */
#include "agents/webwatcher/WebWatcher.h"

int main(int argc, char *argv[])
{
    return AgentMain(WebWatcherAgent(), argc, argv);
}
