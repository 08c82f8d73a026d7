#pragma once

// Drives the Automation Wizard of a frame through its real widgets: File > New > Automation,
// a name, the first agent, up to the page that prepares the schedule.

class QString;
class TAutoWizForm;
class TMainForm;

// The wizard on its PrepareToCreateSchedule page; null when it did not open or did not get there.
TAutoWizForm *RunWizardToSchedule(TMainForm &form, const QString &name);
