#pragma once

// The discovery sequence: the application search, optionally the information detection, the
// choice of the connection to dial, the start-up question and "Detection Complete". Everything
// it decides goes into the settings; its two working keys are removed on every way out.
// The command layer's LaunchDetection is the one way in (first start, -SETUP, automation,
// instance messages, the Options dialog's Search).

class ISchedMgrLink;
class QWidget;

void RunDiscovery(bool detectInfo, ISchedMgrLink &link, QWidget *parent);
