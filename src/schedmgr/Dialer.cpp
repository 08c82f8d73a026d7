#include "schedmgr/Dialer.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {
// Kills the command with everything it started: it runs in a process group of its own.
void KillCommand(QProcess *process)
{
    const qint64 pid = process->processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process->kill();
}
} // namespace

TDialer::TDialer(QObject *parent)
    : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_redial.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (!m_process)
            return;
        m_timedOut = true;
        KillCommand(m_process); // its finished signal completes the step
    });
    connect(&m_redial, &QTimer::timeout, this, &TDialer::StartAttempt);
}

TDialer::~TDialer()
{
    StopCommand();
}

bool TDialer::Dial(const TDialPlan &plan)
{
    if (m_state != Idle || plan.Entries.isEmpty())
        return false;
    m_plan = plan;
    m_plan.Attempts = qMax(1, m_plan.Attempts);
    m_entry = 0;
    m_attempt = 0;
    m_state = Waiting;
    // The first attempt starts from the event loop, so the caller's answer goes out first.
    m_redial.start(0);
    return true;
}

void TDialer::Hangup(const QString &downCommand)
{
    const QString name = CurrentName();
    switch (m_state) {
    case Idle:
    case HangingUp:
        return;
    case Waiting:
    case Calling:
        m_redial.stop();
        StopCommand();
        m_state = Idle;
        Post(ReportEnded, name);
        return;
    case Up:
        m_state = HangingUp;
        if (QProcess::splitCommand(downCommand).isEmpty()) {
            m_state = Idle; // nothing to run: the connection just ends
            Post(ReportEnded, name);
        } else {
            RunCommand(downCommand);
        }
        return;
    }
}

QString TDialer::CurrentName() const
{
    if (m_state == Idle || m_entry >= m_plan.Entries.size())
        return {};
    return m_plan.Entries.at(m_entry).EntryName;
}

void TDialer::StartAttempt()
{
    m_state = Calling;
    Post(ReportDialing, CurrentName());
    RunCommand(m_plan.Entries.at(m_entry).UpCommand);
}

void TDialer::NextAttempt(uint failure)
{
    const QString name = CurrentName();
    if (++m_attempt >= m_plan.Attempts) {
        m_attempt = 0;
        ++m_entry;
    }
    if (m_entry >= m_plan.Entries.size()) {
        // Only the end of the whole plan is reported as a failure: a listener takes it as the
        // end of its wait, and a later entry or attempt may still connect.
        m_state = Idle;
        Post(failure, name);
        if (m_plan.Smart)
            Post(ReportGivenUp, QString());
        return;
    }
    m_state = Waiting;
    m_redial.start(m_plan.RedialDelayMs);
}

void TDialer::RunCommand(const QString &command)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty()) {
        // Nothing to run cannot bring a connection up; answered from the loop like a process.
        QMetaObject::invokeMethod(
            this, [this] { CommandDone(false); }, Qt::QueuedConnection);
        return;
    }
    m_timedOut = false;
    m_process = new QProcess(this);
    m_process->setProgram(words.takeFirst());
    m_process->setArguments(words);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                CommandDone(!m_timedOut && status == QProcess::NormalExit && exitCode == 0);
            });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) // no finished signal follows this one
            CommandDone(false);
    });
    m_timeout.start(m_plan.TimeoutMs);
    m_process->start();
}

void TDialer::CommandDone(bool ok)
{
    const QString name = CurrentName();
    const bool timedOut = m_timedOut;
    m_timeout.stop();
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    m_timedOut = false;
    const uint failure = timedOut ? ReportTimedOut : ReportFailed;

    if (m_state == Calling) {
        if (ok) {
            m_state = Up;
            m_upSince.start();
            Post(ReportConnected, name);
        } else {
            NextAttempt(failure);
        }
    } else if (m_state == HangingUp) {
        // A down command that failed leaves the connection as it was: still up.
        m_state = ok ? Idle : Up;
        Post(ok ? uint(ReportEnded) : failure, name);
    }
}

void TDialer::StopCommand()
{
    m_timeout.stop();
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    process->setParent(nullptr); // outlives the dialer until the killed process is reaped
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    KillCommand(process);
}

void TDialer::Post(uint code, const QString &entry)
{
    QMetaObject::invokeMethod(
        this, [this, code, entry] { emit Report(code, entry); }, Qt::QueuedConnection);
}

qint64 TDialer::ConnectedTime() const
{
    return Connected() && m_upSince.isValid() ? m_upSince.elapsed() / 1000 : 0;
}
