#pragma once

// Shows a web page in the user's browser: through the browser's DDE service when the system's
// browser for web addresses is Netscape Navigator, else through the desktop shell. Nothing is
// ever shown to the user; the result only says whether the page was handed over.

#include <QString>

bool OpenWebPage(const QString &url);

// The window title in a Navigator window-information reply: the text between its last two
// double quotes, the reply's first character not taken as a quote. Empty when there is none.
QString WindowInfoTitle(const QString &reply, bool *found = nullptr);
