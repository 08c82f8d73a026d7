#pragma once

// The program's start-up, from the settings store to the end of the main window's event loop.
// main() only creates the application object and calls RunApplication; tests call it in-process.
//
// The environment variable TOLVANE_SCHEDMGR_TIMEOUT_MS (milliseconds, above 0) shortens the
// 30000 ms that the start-up waits for a launched Schedule Manager to take its bus name.

#include <QStringList>

class TSchedMgrLink;
class TTVRegistry;

// args: the command line, program name first. Returns the exit code: 0 after a normal run, 1 when
// the installation test failed or the Schedule Manager could not be reached.
int RunApplication(const QStringList &args);

// How long a launched Schedule Manager may take to appear on the bus.
int SchedMgrTimeoutMs();

// Launches the Schedule Manager unless it already runs, and waits (processing events) until it
// owns its bus name. Throws Exception, with the reason, when it cannot be launched or does not
// appear in time; returns early when the program is asked to end.
void FindOrLaunchSchedMgr(TSchedMgrLink &link, TTVRegistry &registry);
