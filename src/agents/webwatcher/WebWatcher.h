#pragma once

// Web Watcher: fetches a page, compares its text with the copy of the last run and reports the
// lines that changed (or only those that bring a keyword).

#include "agents/kit/AgentProgram.h"

#include <QStringList>

TAgentDef WebWatcherAgent();

// The visible text of a page, one line per block, without empty lines; plain text stays as it is.
QStringList PageText(const QByteArray &body, const QString &contentType);
