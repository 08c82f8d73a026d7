#pragma once

// Web Watcher: fetches a page, takes the part of it to watch (a CSS selector or an XPath
// expression), leaves out text that changes on every visit (regular expressions), compares it
// with the copy of the last run and reports the change as a diff with context. The first run
// only stores the copy.

#include "agents/kit/AgentProgram.h"

#include <QStringList>

TAgentDef WebWatcherAgent();

// What a mission watches on a page: its visible text, or that of the part select names (an
// XPath expression when it starts with "/" or "(", else a CSS selector), with the text ignore
// matches left out (a regular expression; empty for none). Throws Exception for a selector or
// an expression that is not valid, and "The part to watch was not found: ..." when the page has
// no such part.
QStringList WatchedLines(const QByteArray &body, const QString &contentType, const QString &select,
                         const QString &ignore);
