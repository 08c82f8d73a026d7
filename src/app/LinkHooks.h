#pragma once

// What the front end's windows need of the Schedule Manager link, which knows no windows: the
// hourglass comes off while the user works in a dialog of the Schedule Manager, and a program
// that is ending does not start a Schedule Manager that went away again.

class TSchedMgrLink;

void HookSchedMgrLink(TSchedMgrLink &link);
