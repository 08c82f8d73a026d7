#pragma once

// One run of a schedule: every mission and agent of it started in order through the launcher's
// rules, each agent in a process group of its own so that a run cut short (MaxDuration, or the
// user's Stop) ends everything the agent started. What the agents write goes to the run's log.
// Finished comes once every agent has ended; Outcome then tells how the run went. A run taken
// over after a restart of the Schedule Manager only watches the groups it was given until they
// are gone.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QProcess;
class TRunLog;

struct TRunOutcome
{
    enum TKind { Completed, Failed, TimedOut, StoppedByUser, NotStarted };
    TKind Kind = NotStarted;
    QString Result; // for the Last Result column: "Completed in 2.4 s", "Failed: exit status 3"
    QString Line;   // for the run history; empty when there is nothing to add to what was said
    bool Ok() const { return Kind == Completed; }
    // A failure the user should hear of; a run the user stopped is none.
    bool Failure() const { return Kind == Failed || Kind == TimedOut || Kind == NotStarted; }
};

class TSchedRun final : public QObject
{
    Q_OBJECT
public:
    // maxDurationS 0: no limit. The grace is the time between SIGTERM and SIGKILL.
    TSchedRun(const QString &name, const QStringList &agents, int maxDurationS,
              QObject *parent = nullptr);
    ~TSchedRun() override;

    static void SetKillGraceMs(int ms);

    // The log the agents' output goes to; without one it is dropped.
    void SetLog(std::unique_ptr<TRunLog> log);
    QString LogFile() const;

    void Start();
    // Watches the process groups of a run started by an earlier Schedule Manager until none of
    // them lives. They are never signalled: their ids may have passed to other programs since.
    void Adopt(const QList<qint64> &groups);
    bool Running() const { return m_running; }
    // The process groups of the agents started so far.
    QList<qint64> Groups() const { return m_groups; }
    // Whether a process (not a zombie) of the group lives.
    static bool GroupAlive(qint64 group);
    bool Started() const { return m_started; }
    TRunOutcome Outcome() const { return m_outcome; }
    QString Result() const { return m_outcome.Result; }
    // The user's stop: every agent still running ends (SIGTERM, then SIGKILL after the grace);
    // a run still waiting to start ends at once.
    void StopByUser();
    // Ends the run before it started, with that result (and history line, when not empty).
    void Abandon(const QString &result, const QString &line = QString());
    // The run holds a connection its connector gave it.
    bool Connected() const { return m_connected; }
    void SetConnected(bool on) { m_connected = on; }

signals:
    // Start has started the agents (Groups holds them).
    void Launched();
    void Finished();

private:
    void AgentEnded(QProcess *process, int exitCode, bool crashed);
    void Failure(const QString &why);
    void TimeUp();
    void Stop();
    void Signal(int signal);
    void Finish();

    QString m_name;
    QStringList m_agents;
    int m_maxDurationS;
    std::unique_ptr<TRunLog> m_log;
    QList<QProcess *> m_processes;
    QList<qint64> m_groups; // of every agent started, for what outlives its leader
    QTimer m_limit;
    QTimer m_grace;
    QElapsedTimer m_elapsed;
    QTimer m_watch; // of an adopted run
    bool m_adopted = false;
    bool m_running = false;
    bool m_started = false;
    bool m_connected = false;
    bool m_timedOut = false;
    bool m_userStopped = false;
    QString m_failure; // the last agent's failure, "Failed: exit status 3"
    TRunOutcome m_outcome;
};
