#pragma once

// The files an agent writes into the Output folder (its reports), and the text helpers of the
// reports.

#include <QString>
#include <QStringList>

// Output + agent + "/" + the mission's base name + suffix: where earlier versions kept the state
// of a mission, read once when the state folder (TAgentState) has none yet.
QString OldStateFile(const QString &agent, const QString &mission, const QString &suffix);
// The same file, its folder made when missing (throws Exception when it cannot be made), for an
// agent that keeps its state there still.
QString StateFile(const QString &agent, const QString &mission, const QString &suffix);

// Writes an HTML page (title and body markup) to a free name Output + base + " " + stamp +
// ".html" and returns its path. Throws Exception when it is not written whole.
QString WriteReport(const QString &base, const QString &title, const QString &bodyHtml);

// Reads a text file, the empty text when it is missing; writes one through a temporary file so a
// failed write keeps the old copy. WriteText throws Exception on failure.
QString ReadText(const QString &path, bool *exists = nullptr);
void WriteText(const QString &path, const QString &text);

// A date of a feed or a mail header (RFC 822 or ISO 8601) as the user's locale writes it; any
// other text stays as it came.
QString ShownDate(const QString &date);

// A link of a report: live only for http, https and mailto addresses (a feed's "javascript:" link
// shows as text); address and text are escaped.
QString LinkHtml(const QString &address, const QString &text);
