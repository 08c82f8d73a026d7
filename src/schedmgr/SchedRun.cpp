#include "schedmgr/SchedRun.h"

#include "exec/AgentLauncher.h"
#include "exec/TVHistory.h"
#include "platform/Process.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace {
int g_killGraceMs = 5000;
}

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
}

TSchedRun::~TSchedRun()
{
    // A run going away with agents left (the program ends) kills them outright.
    if (!m_processes.isEmpty())
        Signal(SIGKILL);
    for (QProcess *process : std::as_const(m_processes)) {
        process->disconnect(this);
        process->waitForFinished(1000);
    }
}

void TSchedRun::SetKillGraceMs(int ms)
{
    g_killGraceMs = ms;
}

void TSchedRun::Start()
{
    m_running = true;
    for (const QString &agent : std::as_const(m_agents)) {
        if (agent.trimmed().isEmpty())
            continue;
        const TLaunchTarget target = ResolveRun(agent);
        if (target.Program.isEmpty()) {
            ++m_failures; // missing (the history has its line) or nothing to start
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
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setChildProcessModifier([] { ::setpgid(0, 0); });
        connect(process, &QProcess::finished, this,
                [this, process](int exitCode, QProcess::ExitStatus status) {
                    AgentEnded(process, exitCode, status != QProcess::NormalExit);
                });
        connect(process, &QProcess::errorOccurred, this,
                [this, process](QProcess::ProcessError error) {
                    if (error == QProcess::FailedToStart)
                        AgentEnded(process, -1, true);
                });
        connect(process, &QProcess::started, this,
                [this, process] { m_groups.append(process->processId()); });
        m_processes.append(process);
        process->start();
    }
    if (m_processes.isEmpty()) {
        // Reported from the loop, like an agent that ended, so the caller sees Start return first.
        QMetaObject::invokeMethod(this, &TSchedRun::Finish, Qt::QueuedConnection);
        return;
    }
    if (m_maxDurationS > 0)
        m_limit.start(m_maxDurationS * 1000);
}

void TSchedRun::Abandon(const QString &result)
{
    m_running = false;
    m_result = result;
    QMetaObject::invokeMethod(this, &TSchedRun::Finished, Qt::QueuedConnection);
}

void TSchedRun::AgentEnded(QProcess *process, int exitCode, bool crashed)
{
    if (!m_processes.removeOne(process))
        return;
    process->deleteLater();
    if (crashed || exitCode != 0) {
        ++m_failures;
        m_lastExitCode = crashed ? -1 : exitCode;
    }
    if (m_processes.isEmpty())
        Finish();
}

void TSchedRun::TimeUp()
{
    if (m_processes.isEmpty())
        return;
    m_stopped = true;
    TTVHistory history;
    history.SetAgent(m_name);
    history.SetMsg(QStringLiteral("Stopped: the run of %1 went past its maximum duration of %2 "
                                  "seconds")
                       .arg(m_name)
                       .arg(m_maxDurationS));
    history.WriteError();
    Stop();
}

void TSchedRun::Stop()
{
    Signal(SIGTERM);
    m_grace.start(g_killGraceMs);
}

void TSchedRun::Signal(int signal)
{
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
    if (m_stopped)
        Signal(SIGKILL); // what an ended agent left behind in its group goes with it
    m_groups.clear();
    if (m_stopped)
        m_result = QStringLiteral("Stopped after %1 s").arg(m_maxDurationS);
    else if (m_failures == 0)
        m_result = QStringLiteral("Completed");
    else if (m_lastExitCode > 0)
        m_result = QStringLiteral("Failed (exit code %1)").arg(m_lastExitCode);
    else
        m_result = QStringLiteral("Failed");
    emit Finished();
}
