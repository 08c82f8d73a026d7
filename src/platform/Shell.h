#pragma once

// Opening a file the way the desktop shell does.

#include <QString>

// An executable file (exec permission, or a "#!" script) is started directly, with the parameter
// text as its one argument and folder (when not empty) as its working folder. Anything else (a
// folder, a document, a URL) goes to the desktop's opener, which ignores the parameters. The
// result is above 32 on success; otherwise 2 (file not found), 5 (access denied), 8 (no resources)
// or 31 (nothing to open it with).
int ShellExecute(const QString &file, const QString &parameters, const QString &folder);
// Shows an existing file the way the desktop shows its kind, and never starts it, even when it is
// a program: for files that outside input names (the report an agent wrote into the history).
// False when the file is missing or a program, or nothing on this computer opens it.
bool OpenDocument(const QString &file);

inline constexpr int kShellSuccess = 42;
