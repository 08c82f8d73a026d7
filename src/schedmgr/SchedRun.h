#pragma once

// One run of a schedule: every mission and agent of it started in order through the launcher's
// rules, each agent in a process group of its own so that a run cut short by MaxDuration ends
// everything the agent started. Finished comes once every agent has ended.

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

class TSchedRun final : public QObject
{
    Q_OBJECT
public:
    // maxDurationS 0: no limit. The grace is the time between SIGTERM and SIGKILL.
    TSchedRun(const QString &name, const QStringList &agents, int maxDurationS,
              QObject *parent = nullptr);
    ~TSchedRun() override;

    static void SetKillGraceMs(int ms);

    void Start();
    bool Running() const { return m_running; }
    QString Result() const { return m_result; }
    // Ends every agent still running (SIGTERM, then SIGKILL after the grace).
    void Stop();
    // Ends the run before it started, with that result.
    void Abandon(const QString &result);
    // The run holds a connection its connector gave it.
    bool Connected() const { return m_connected; }
    void SetConnected(bool on) { m_connected = on; }

signals:
    void Finished();

private:
    void AgentEnded(QProcess *process, int exitCode, bool crashed);
    void TimeUp();
    void Signal(int signal);
    void Finish();

    QString m_name;
    QStringList m_agents;
    int m_maxDurationS;
    QList<QProcess *> m_processes;
    QList<qint64> m_groups; // of every agent started, for what outlives its leader
    QTimer m_limit;
    QTimer m_grace;
    bool m_running = false;
    bool m_connected = false;
    bool m_stopped = false;
    int m_failures = 0;
    int m_lastExitCode = 0;
    QString m_result;
};
