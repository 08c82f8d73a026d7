#pragma once

// Starting programs directly (posix_spawn, never through a shell) and waiting for their end.

#include <QString>
#include <QStringList>

#include <sys/types.h>

// An executable file, or a file whose first line starts with "#!".
bool IsProgramFile(const QString &file);

// The argument vector that runs file with the parameter text as its one argument (none when the
// text is empty). A "#!" script without exec permission is run by the interpreter its first line
// names, as the kernel would run it if it had the permission.
QStringList ProgramCommand(const QString &file, const QString &parameters);

// Starts argv[0] with argv in folder (empty: the current folder), with the caller's environment.
// Returns 0 and sets pid, or returns the errno of the failure.
int SpawnProcess(const QStringList &argv, const QString &folder, pid_t &pid);

// Blocks until the process ends; returns its waitpid status, or -1 when it cannot be waited for.
int WaitForProcess(pid_t pid);

// Waits for the process on a thread of its own, so that a program started and left alone does not
// stay behind as a zombie.
void ReapProcessLater(pid_t pid);
