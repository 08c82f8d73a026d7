#pragma once

// Shared pieces of the command tests: agent programs that write down how they were started, an
// event posted to run at the next processing of pending events, and the database viewer that a
// test has brought up by bus activation.

#include "TestEnv.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace commandsfixture {

// An executable script at env.path()/relative that appends one line per start to log: the
// number of its arguments, then each argument after a "|", e.g. "1|/SAGESET:/base/a.agm".
QString WriteAgent(const testsupport::TestEnv &env, const QString &relative, const QString &log);

// A mission file naming its agent.
QString WriteMission(const testsupport::TestEnv &env, const QString &relative,
                     const QString &agent);

using testsupport::Lines;

// Runs action the next time pending events are processed.
void Post(std::function<void()> action);

// The viewer runs off screen when the bus starts it.
bool SetUpViewerActivation();
bool ViewerRunning();
// Ends the viewer the bus started for the test, and waits until its name is free.
bool StopViewer();

} // namespace commandsfixture
