#pragma once

// The one way the program starts agents: by themselves, to run or set up a mission, or to write a
// mission for the Automation Wizard. A mission file is turned into a launch of the agent it names.

#include <QString>

enum class TLaunchKind {
    Start,     // the data unchanged (empty, or a mission opened in its agent)
    Run,       // "/SAGERUN:" + data
    Setup,     // "/SAGESET:" + data
    AutoWizard // "/AUTOWIZ:" + data; returns once the agent has ended
};

// fileName is an agent program or a mission file; data is a mission file path or empty. A Run of
// a file that does not exist is recorded in the run history; nothing else is reported.
void Launch(TLaunchKind kind, const QString &fileName, const QString &data);

// What a launch of an agent program file (".agp", which cannot be started) does instead: the
// front end sounds the bell; without a hook nothing happens. Set once at start-up.
void SetLaunchRefusedHook(void (*hook)());

// What a Run launch of fileName would start, for a caller that runs and watches the program
// itself: the agent and its parameter text, after following missions. Writes the run history
// line of a missing file as Launch does; Program is empty when nothing is to be started.
struct TLaunchTarget
{
    QString Program;
    QString Parameters;
};
TLaunchTarget ResolveRun(const QString &fileName);
