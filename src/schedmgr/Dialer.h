#pragma once

// Dials phonebook entries: runs an entry's up command as a process (never through a shell),
// retries and moves on to the next entry as the plan says, and ends the connection with the down
// command. Nothing blocks: every step is a process or a timer, and progress is reported by
// Report(code) from the event loop, after the call that caused it has returned.

#include "schedmgr/PhoneEntry.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

class QProcess;

// What one Dial call tries: the entries in order, each up to Attempts times.
struct TDialPlan
{
    QList<TPhoneEntry> Entries;
    int Attempts = 1;
    int RedialDelayMs = 1000; // between two attempts
    int TimeoutMs = 90000;    // a command running longer is killed
    bool Smart = false;       // a SmartConnect: report GivenUp when every entry failed
};

class TDialer final : public QObject
{
    Q_OBJECT
public:
    enum TReport : uint {
        ReportDialing = 2,
        ReportConnected = 5,
        ReportEnded = 7,
        ReportFailed = 9,
        ReportTimedOut = 10,
        ReportGivenUp = 11
    };

    explicit TDialer(QObject *parent = nullptr);
    ~TDialer() override;

    // Starts dialing; false when the plan is empty or a connection is being dialled or up.
    bool Dial(const TDialPlan &plan);
    // Cancels dialing, or runs the down command of the connection that is up.
    void Hangup(const QString &downCommand);

    bool Dialing() const { return m_state == Waiting || m_state == Calling; }
    bool Connected() const { return m_state == Up || m_state == HangingUp; }
    // The entry being dialled or connected; empty when idle.
    QString CurrentName() const;
    // How long the connection has been up, in seconds; 0 when none is.
    qint64 ConnectedTime() const;

signals:
    // entry: the entry the report is about (the one dialled, connected, hung up or failed).
    void Report(uint code, const QString &entry);

private:
    enum TState { Idle, Waiting, Calling, Up, HangingUp };

    void StartAttempt();
    void NextAttempt(uint failure);
    void RunCommand(const QString &command);
    void CommandDone(bool ok);
    void StopCommand();
    void Post(uint code, const QString &entry);

    TState m_state = Idle;
    TDialPlan m_plan;
    int m_entry = 0;
    int m_attempt = 0;
    bool m_timedOut = false;
    QProcess *m_process = nullptr;
    QTimer m_timeout;
    QTimer m_redial;
    QElapsedTimer m_upSince; // started when the connection came up
};
