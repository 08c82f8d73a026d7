#include "schedmgr/SchedRun.h"

#include "exec/AgentLauncher.h"
#include "exec/RunLog.h"
#include "platform/Process.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
int g_killGraceMs = 5000;
// How often an adopted run looks whether its groups are gone (they are no children of ours, so
// nothing tells).
constexpr int kWatchMs = 500;

QString Seconds(qint64 ms)
{
    return QLocale().toString(double(ms) / 1000.0, 'f', 1);
}
} // namespace

TSchedRun::TSchedRun(const QString &name, const QStringList &agents, int maxDurationS,
                     QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_agents(agents)
    , m_maxDurationS(maxDurationS)
{
    m_limit.setSingleShot(true);
    m_grace.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, &TSchedRun::TimeUp);
    connect(&m_grace, &QTimer::timeout, this, [this] { Signal(SIGKILL); });
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, [this] {
        for (const qint64 group : std::as_const(m_groups)) {
            if (GroupAlive(group))
                return;
        }
        m_watch.stop();
        m_running = false;
        m_groups.clear();
        m_outcome = {TRunOutcome::Completed, tr("Ended (taken over after a restart)"), QString()};
        emit Finished();
    });
}

TSchedRun::~TSchedRun()
{
    // A run going away with agents left (the program ends) kills them outright.
    if (!m_processes.isEmpty())
        Signal(SIGKILL);
    for (QProcess *process : std::as_const(m_processes)) {
        // Without this, a process ending in the wait below would call AgentEnded, which changes
        // the list being looped over and could emit Finished from a dying object.
        process->disconnect(this);
        process->waitForFinished(1000);
    }
}

void TSchedRun::SetKillGraceMs(int ms)
{
    g_killGraceMs = ms;
}

void TSchedRun::SetLog(std::unique_ptr<TRunLog> log)
{
    m_log = std::move(log);
}

QString TSchedRun::LogFile() const
{
    return m_log && !m_log->FileName().isEmpty() ? m_log->FileName() : QString();
}

void TSchedRun::Start()
{
    if (m_userStopped)
        return; // stopped while it waited
    m_running = true;
    m_started = true;
    m_elapsed.start();
    for (const QString &agent : std::as_const(m_agents)) {
        if (agent.trimmed().isEmpty())
            continue;
        const TLaunchTarget target = ResolveRun(agent);
        if (target.Program.isEmpty()) {
            // Missing (the history has its line) or nothing to start.
            Failure(tr("Failed: could not find %1").arg(QFileInfo(agent).fileName()));
            continue;
        }
        if (!IsProgramFile(target.Program)) {
            // A document goes to the desktop's opener, which gives nothing to watch.
            ShellExecute(target.Program, target.Parameters, QString());
            continue;
        }
        QStringList argv =
            ProgramCommand(QFileInfo(target.Program).absoluteFilePath(), target.Parameters);
        auto *process = new QProcess(this);
        process->setProgram(argv.takeFirst());
        process->setArguments(argv);
        process->setStandardInputFile(QProcess::nullDevice());
        // The agent keeps to the limit too: a password in a locked keyring is waited for until
        // shortly before it, so the agent, not the kill, tells what went wrong.
        if (m_maxDurationS > 0) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TOLVANE_RUN_LIMIT"),
                               QString::number(m_maxDurationS));
            process->setProcessEnvironment(environment);
        }
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setChildProcessModifier([] { ::setpgid(0, 0); });
        if (m_log)
            m_log->Note(QStringLiteral("== %1 ==").arg(QFileInfo(target.Program).fileName()));
        connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
            const QByteArray bytes = process->readAllStandardOutput();
            if (m_log)
                m_log->Append(bytes);
        });
        connect(process, &QProcess::finished, this,
                [this, process](int exitCode, QProcess::ExitStatus status) {
                    AgentEnded(process, exitCode, status != QProcess::NormalExit);
                });
        connect(
            process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart || !m_processes.removeOne(process))
                    return;
                process->deleteLater();
                Failure(tr("Failed: could not start %1 (%2)")
                            .arg(QFileInfo(process->program()).fileName(), process->errorString()));
                if (m_processes.isEmpty())
                    Finish();
            });
        connect(process, &QProcess::started, this, [this, process] {
            if (!m_groups.contains(process->processId()))
                m_groups.append(process->processId());
            // Stopped before it was seen to start: its group may exist only now.
            if (m_userStopped || m_timedOut)
                ::kill(-pid_t(process->processId()), SIGTERM);
        });
        m_processes.append(process);
        process->start();
        // Known at once, so that the run is remembered before anything waits.
        if (process->processId() > 0)
            m_groups.append(process->processId());
    }
    emit Launched();
    if (m_processes.isEmpty()) {
        // Reported from the loop, like an agent that ended, so the caller sees Start return first.
        QMetaObject::invokeMethod(this, &TSchedRun::Finish, Qt::QueuedConnection);
        return;
    }
    if (m_maxDurationS > 0)
        m_limit.start(m_maxDurationS * 1000);
}

void TSchedRun::Adopt(const QList<qint64> &groups)
{
    m_adopted = true;
    m_started = true;
    m_running = true;
    m_groups = groups;
    m_watch.start();
}

bool TSchedRun::GroupAlive(qint64 group)
{
    if (group <= 1 || (::kill(-pid_t(group), 0) != 0 && errno != EPERM))
        return false;
    // A zombie member keeps the group alive for kill(); it runs nothing any more.
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        if (pid.isEmpty() || !pid.front().isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // pid (name) state ppid pgrp ...; the name may hold spaces and parentheses.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields.at(2).toLongLong() == group && fields.at(0) != "Z")
            return true;
    }
    return false;
}

void TSchedRun::Abandon(const QString &result, const QString &line)
{
    if (m_started)
        return;
    m_started = true; // no Start after this
    m_running = false;
    m_outcome = {TRunOutcome::NotStarted, result, line};
    QMetaObject::invokeMethod(this, &TSchedRun::Finished, Qt::QueuedConnection);
}

void TSchedRun::AgentEnded(QProcess *process, int exitCode, bool crashed)
{
    if (!m_processes.removeOne(process))
        return;
    if (m_log)
        m_log->Append(process->readAllStandardOutput());
    process->deleteLater();
    // A crashed process's code is the signal that ended it.
    if (crashed)
        Failure(tr("Ended by signal %1").arg(exitCode));
    else if (exitCode != 0)
        Failure(tr("Failed: exit status %1").arg(exitCode));
    if (m_processes.isEmpty())
        Finish();
}

void TSchedRun::Failure(const QString &why)
{
    m_failure = why;
}

void TSchedRun::TimeUp()
{
    if (m_processes.isEmpty())
        return;
    m_timedOut = true;
    Stop();
}

void TSchedRun::StopByUser()
{
    if (!m_started) {
        // Still waiting (for the network or a connection): it ends without starting.
        m_userStopped = true;
        Abandon(tr("Stopped by the user"), tr("Stopped by the user"));
        m_outcome.Kind = TRunOutcome::StoppedByUser;
        return;
    }
    if (m_processes.isEmpty() || m_userStopped || m_timedOut)
        return;
    m_userStopped = true;
    Stop();
}

void TSchedRun::Stop()
{
    Signal(SIGTERM);
    m_grace.start(g_killGraceMs);
}

void TSchedRun::Signal(int signal)
{
    if (m_adopted)
        return;
    for (const qint64 group : std::as_const(m_groups))
        ::kill(-pid_t(group), signal);
}

void TSchedRun::Finish()
{
    if (!m_running)
        return;
    m_running = false;
    m_limit.stop();
    m_grace.stop();
    const bool cut = m_timedOut || m_userStopped;
    if (cut)
        Signal(SIGKILL); // what an ended agent left behind in its group goes with it
    m_groups.clear();
    if (m_log)
        m_log->Close();
    if (m_userStopped) {
        m_outcome = {TRunOutcome::StoppedByUser, tr("Stopped by the user"),
                     tr("Stopped by the user")};
    } else if (m_timedOut) {
        m_outcome = {TRunOutcome::TimedOut, tr("Stopped after %1 s").arg(m_maxDurationS),
                     tr("Stopped: the run of %1 went past its maximum duration of %n second(s)",
                        nullptr, m_maxDurationS)
                         .arg(m_name)};
    } else if (!m_failure.isEmpty()) {
        m_outcome = {TRunOutcome::Failed, m_failure, m_failure};
    } else {
        const QString text = tr("Completed in %1 s").arg(Seconds(m_elapsed.elapsed()));
        m_outcome = {TRunOutcome::Completed, text, text};
    }
    emit Finished();
}
