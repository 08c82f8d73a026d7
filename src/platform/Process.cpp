/*
 * Builds argument vectors for programs and scripts, starts them with posix_spawn and collects
 * their exit status. ProgramCommand's result is meant for SpawnProcess, whose pid then goes to
 * either WaitForProcess or ReapProcessLater, not both, because a child can be waited for only
 * once.
 */
#include "platform/Process.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace {

// Directories usually have execute permission too, hence the isFile test.
bool executable(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

QByteArray firstLine(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The limit keeps a binary file without line breaks from being read whole.
    return f.readLine(4096).trimmed();
}

} // namespace

bool IsProgramFile(const QString &file)
{
    const QFileInfo info(file);
    return executable(info) || (info.isFile() && firstLine(file).startsWith("#!"));
}

QStringList ProgramCommand(const QString &file, const QString &parameters)
{
    QStringList argv;
    if (!executable(QFileInfo(file))) {
        // The kernel's rule: the interpreter, then at most one argument, the rest of the line.
        const QByteArray line = firstLine(file);
        // A line "#!/usr/bin/env python3 -u" gives "/usr/bin/env", "python3 -u" and then the file.
        if (line.startsWith("#!")) {
            const QString rest = QString::fromUtf8(line.mid(2)).trimmed();
            const qsizetype blank = rest.indexOf(u' ');
            if (blank < 0) {
                argv << rest;
            } else {
                argv << rest.left(blank);
                const QString option = rest.mid(blank + 1).trimmed();
                if (!option.isEmpty())
                    argv << option;
            }
        }
    }
    argv << file;
    if (!parameters.isEmpty())
        argv << parameters;
    return argv;
}

int SpawnProcess(const QStringList &argv, const QString &folder, pid_t &pid)
{
    if (argv.isEmpty() || argv.first().isEmpty())
        return ENOENT;
    // args points into these arrays, so they must stay unchanged until posix_spawn returns.
    std::vector<QByteArray> bytes;
    bytes.reserve(argv.size());
    for (const QString &arg : argv)
        bytes.push_back(QFile::encodeName(arg));
    std::vector<char *> args;
    for (QByteArray &b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray dir = QFile::encodeName(folder);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.constData());

    // The new program starts with no blocked signals and default handlers, whatever the thread
    // that starts it has set up for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv[0] is used as a path with no PATH search. Errors come back as the return value, not in
    // errno.
    const int rc = posix_spawn(&pid, args.front(), &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

int WaitForProcess(pid_t pid)
{
    int status = 0;
    for (;;) {
        // A signal can interrupt the wait, which then simply starts again.
        if (waitpid(pid, &status, 0) == pid)
            return status;
        if (errno != EINTR)
            return -1;
    }
}

void ReapProcessLater(pid_t pid)
{
    // The pid is captured by value because the detached thread outlives this call.
    std::thread([pid] { WaitForProcess(pid); }).detach();
}
