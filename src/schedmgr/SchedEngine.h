#pragma once

// The schedule engine: it keeps every schedule of the Schedules folder with its next hit, last
// run and running state, runs each hit once (also a hit missed while the program was down, once),
// skips a hit that comes while the previous run still goes, and sleeps on one timer for the
// earliest hit of all (or retry, or end of a wait for the network). Each run ends with a result
// the user can see: the agents' own last message, else a history line of the engine's. Time comes
// from an injectable clock and the wake-up from an injectable timer, so that every rule can be
// shown without waiting for real time; TSchedClock binds both to the real clock. No widgets here.

#include "exec/HistoryReader.h"
#include "schedmgr/RunLines.h"
#include "schedmgr/SchedRun.h"
#include "schedmgr/SchedState.h"
#include "schedmgr/SchedTexts.h"
#include "schedules/Schedule.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>

class INetworkState;
class ISchedConnector;

class ISchedClock
{
public:
    virtual ~ISchedClock() = default;
    virtual qint64 NowMs() const = 0; // ms since the epoch
    // Wake the engine (call its Tick) at atMs, or never when atMs is 0. The last call counts.
    virtual void Arm(qint64 atMs) = 0;
};

struct TSchedInfo
{
    QString Path;
    QString Name;        // the display name: no folder, extension or suspension mark
    QString Description; // when it runs, in one line
    qint64 NextRun = 0;  // ms since the epoch; 0: none
    qint64 LastRun = 0;
    QString LastResult;
    bool LastFailed = false; // the last run since this program started failed
    TSchedStatus Status = TSchedStatus::Ready;
};

// How a run ended, as the engine tells it once the run is over.
struct TRunResult
{
    QString Path;
    QString Key;  // the schedule's state key
    QString Name; // its display name
    qint64 StartedMs = 0;
    TRunOutcome Outcome;
    bool Failed = false;             // the outcome or an error line of an agent
    QList<THistoryEntry> AgentLines; // what the agents wrote to the history meanwhile
    QString LastResult;              // as the Last Result column shows it
    QString LogFile;                 // the run's output, or empty
    qint64 RetryAt = 0;              // when it is tried again; 0: not
};

Q_DECLARE_METATYPE(TRunResult)

class TSchedEngine final : public QObject
{
    Q_OBJECT
public:
    // A schedule file as read: its document, or why it did not read.
    struct TReading
    {
        TSchedule Doc;
        QString Error;
    };

    TSchedEngine(ISchedClock &clock, TSchedState &state, QObject *parent = nullptr);
    ~TSchedEngine() override;

    void SetConnector(ISchedConnector *connector) { m_connector = connector; }
    // Runs that need the Internet wait for it (up to kNetworkWaitMs) while it says offline.
    void SetNetwork(INetworkState *network);
    // Hits missed while the engine was down run once (default true).
    void SetCatchUpMissed(bool on) { m_catchUp = on; }

    // Takes the schedules of the folder as the state of a start: hits since each schedule's last
    // run (or, never run, its file's time) are missed hits. atLogin: the start of the session,
    // which runs the "At startup time" schedules.
    void Start(const QString &folder, bool atLogin);
    QString Folder() const { return m_folder; }
    // Rereads the folder: new, changed, renamed and deleted schedules.
    void Rescan();
    // Rereads the files of those names (in the folder) only: each may be new, changed or gone.
    void Update(const QStringList &names);
    // Runs what is due and sleeps until the next hit; the timer calls it, and so does a change of
    // the clock or a resume.
    void Tick();
    // A dial-up connection came up: the "According to connection" schedules run.
    void ConnectionUp();
    // Runs the schedule now (outside the folder too). False when its previous run still goes.
    // Throws what reading the file throws.
    bool RunNow(const QString &path);
    // Stops the schedule's run (and a retry it waits for); false when it has none.
    bool Stop(const QString &path);
    // When the schedule's run going now started (ms since the epoch); 0: none goes.
    qint64 RunningSince(const QString &path) const;
    // Renames the schedule to carry the suspension mark, or takes it away. False, with the
    // reason in LastError, when it could not (another file holds the new name).
    bool SetSuspended(const QString &path, bool suspended);
    QString LastError() const { return m_error; }
    // The program ends: the runs still going end with it, and the state says nothing runs.
    void Shutdown();

    // The name its own lines of the run history go under.
    static QString OwnName();

    QList<TSchedInfo> List() const;
    TSchedInfo Info(const QString &path) const;
    bool IsRunning(const QString &path) const;
    qint64 ArmedAt() const { return m_armedAt; }

signals:
    void Changed(); // something in List() changed
    void RunStarted(const QString &path);
    void RunFinished(const QString &path);
    void RunEnded(const TRunResult &result); // just before RunFinished

private:
    // When an entry is due next (ms since the epoch; 0: not). Read as a number; set only
    // through SetDue, which keeps the queue of due times in step.
    class TDueAt
    {
    public:
        operator qint64() const { return m_at; }

    private:
        friend class TSchedEngine;
        qint64 m_at = 0;
    };

    struct TEntry
    {
        QString Path;
        QString Key;
        qint64 ModifiedMs = 0; // the file's, as the folder listing gives it
        qint64 Size = -1;
        TSchedule Doc;
        QString ReadError;
        bool Suspended = false;
        qint64 Reference = 0; // hits after this one count
        TDueAt NextHit;
        bool Done = false; // ran, and no hit is left
        TSchedRun *Run = nullptr;
        int Retries = 0; // made for the last hit
        TDueAt RetryAt;  // the next retry; 0: none
    };

    // A run going, in the folder or not.
    struct TActive
    {
        TSchedRun *Run = nullptr;
        QString Path;
        QString Key;
        QString Name;
        QString Connection;
        qint64 StartedMs = 0;   // on the engine's clock
        double Since = 0;       // on the real clock, as the history stamps its lines
        bool Scheduled = false; // a hit or a retry, which may be retried
        bool InFolder = false;  // of a schedule in the folder, found again by its key
        qint64 WaitUntil = 0;   // waiting for the network until then; 0: not waiting
    };

    void Scan(bool atStart);
    // Takes a schedule file in (out of m_entries, when known there) and puts it into `into`;
    // read, when given, is the file read already.
    void Take(const QString &path, qint64 size, qint64 modifiedMs, bool atStart,
              std::map<QString, TEntry> &into, TReading *read = nullptr);
    void SetDue(TEntry &entry, TDueAt TEntry::*which, qint64 at);
    // Whether the queue's (time, path) is still a due time of that schedule.
    bool StillDue(const std::pair<qint64, QString> &due) const;
    void Load(TEntry &entry, TReading *read = nullptr);
    void Plan(TEntry &entry);
    void Rearm();
    // Plans from now a schedule whose last run lies ahead of the clock.
    void TakeBack(TEntry &entry, qint64 now);
    // Whether the due hit runs (remembered by MarkRun); a skipped one is dealt with here.
    bool Fire(TEntry &entry, qint64 now);
    // Remembers the run in the state (written by the next flush, before the run starts).
    // consumesHits: a scheduled run (hits up to now are dealt with), not one on request.
    // scheduled: a hit or retry, which is retried when it fails.
    void MarkRun(TEntry &entry, qint64 now, bool consumesHits, bool scheduled);
    // Starts the runs remembered by MarkRun, their memory written first in one go.
    void BeginRuns(const QStringList &paths, qint64 now, bool scheduled);
    void StartSome();
    // Takes over a run that an earlier Schedule Manager left going.
    void Adopt(TEntry &entry);
    void Launched(TSchedRun *run);
    // The entry of a state key in the folder (the file has one of two names).
    TEntry *EntryOf(const QString &key);
    void FlushSoon();
    TSchedRun *StartRun(const TSchedule &doc, const QString &path, qint64 now, bool scheduled);
    void Proceed(TActive &active);
    void NetworkChanged();
    void Ended(TSchedRun *run);
    void PlanRetry(TEntry &entry, TRunResult &result, qint64 now);
    TActive *ActiveOf(TSchedRun *run);
    // The run of the schedule at that path: its entry's run, or one of a file outside.
    const TActive *ActiveAt(const QString &path) const;
    void Relink();
    // Begins History.dat anew once it passed the size of the SchedMgr setting HistoryMaxSize.
    void RotateHistory();
    void WriteLine(const QString &name, const QString &message, int kind, double since = 0);
    void Retire(TEntry &entry);
    TSchedInfo InfoOf(const TEntry &entry) const;

    ISchedClock &m_clock;
    TSchedState &m_state;
    ISchedConnector *m_connector = nullptr;
    INetworkState *m_network = nullptr;
    bool m_catchUp = true;
    QString m_folder;
    std::map<QString, TEntry> m_entries; // by path
    // Every entry's next hit and retry, earliest first, so that a change costs no walk over all
    // schedules; what an erased or changed entry left behind is dropped when met.
    std::set<std::pair<qint64, QString>> m_due;
    std::list<TActive> m_runs; // owned; a schedule that went away keeps its run to the end
    TRunLines m_lines;
    QSet<QString> m_failed; // keys of the schedules whose last run failed
    struct TStart
    {
        QString Path;
        qint64 Now = 0;
        bool Scheduled = false;
    };
    QList<TStart> m_starting; // remembered as run, to be started in the next turns
    QTimer m_startMore;
    QTimer m_flush;          // run ends are written in batches
    QTimer m_flushGroups;    // started process groups: written at the end of this turn
    qint64 m_lastTick = 0;   // the clock at the last tick, to see it went back
    bool m_lookBack = false; // a schedule was taken in with its last run ahead of the clock
    QString m_error;
    qint64 m_armedAt = 0;
};
