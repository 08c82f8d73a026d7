#include "schedmgr/SchedEngine.h"

#include "exec/RunLog.h"
#include "exec/TVHistory.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/FolderEntries.h"
#include "schedmgr/LocalTime.h"
#include "schedmgr/NetworkState.h"
#include "schedmgr/RunTiming.h"
#include "schedmgr/SchedConnector.h"
#include "schedmgr/SchedHits.h"
#include "schedmgr/SchedRun.h"
#include "schedmgr/SchedTexts.h"
#include "schedules/SelectionTexts.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// History.dat is begun anew past this size (a setting), keeping this many older files.
constexpr qint32 kHistoryMaxBytes = 5 * 1024 * 1024;
constexpr int kHistoryKept = 3;

// A hit more than this late when its turn comes was missed (the machine slept, the clock
// jumped), not merely served a little late.
constexpr qint64 kMissedAfterMs = 5000;
// Run ends coming close together are written together.
constexpr int kFlushMs = 200;
// Runs started in one turn of the event loop when many are due together.
constexpr int kStartsPerTurn = 50;

// Both Scan and Update ask this, so a file with such a name does not become an entry.
bool IsTemporaryCopy(const QString &fileName)
{
    return fileName.startsWith(QLatin1String("~AS"), Qt::CaseInsensitive);
}

// Relies on the numeric order of the constants: a kind numbered between these two counts as timed.
// Only timed schedules get a NextHit from Plan, and only they can be finished for want of one.
bool IsTimed(const TSchedule &doc)
{
    return doc.ScheduleType() >= stOneTime && doc.ScheduleType() <= stInterval;
}

QString DisplayName(const QString &path)
{
    // The suspension mark goes first, then the last extension only: "a.b.ags" shows as "a.b".
    return QFileInfo(ActiveScheduleName(path)).completeBaseName();
}

QStringList AgentsOf(const TSchedule &doc)
{
    QStringList agents;
    // The split serves only to count; GetAgent numbers from 1. An empty Agents value still splits
    // into one part, so the list has at least one item.
    const qsizetype count = doc.Agents().split(QLatin1Char(';')).size();
    for (int n = 1; n <= count; ++n)
        agents.append(doc.GetAgent(n));
    return agents;
}

// The Trash takes done schedules without asking: the user chose it with the two settings.
class TQuietFilesUi final : public TFilesUi
{
public:
    TOverwriteAnswer AskOverwrite(const QString &, const QString &) override
    {
        return TOverwriteAnswer::No;
    }
    bool ConfirmDelete(const QStringList &) override { return true; }
    void BeginProgress(TFileOp, qint64) override {}
    bool Progress(qint64, const QString &) override { return true; }
    void EndProgress() override {}
    void ReportError(TFileOp, const QString &message) override { m_error = message; }
    QString m_error;
};

// The time alone today, with the date on another day, as the user writes them.
QString WhenText(qint64 ms, qint64 now)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms);
    const TDateTime stamp = FromQDateTime(at);
    const QString time = ShortMomentText(stamp);
    return at.date() == QDateTime::fromMSecsSinceEpoch(now).date()
               ? time
               : ShortDateText(stamp) + QLatin1Char(' ') + time;
}

bool NeedsNetwork(const TSchedule &doc)
{
    return doc.Connection() != QLatin1String("<None>");
}

} // namespace

TSchedEngine::TSchedEngine(ISchedClock &clock, TSchedState &state, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_state(state)
{
    m_flush.setSingleShot(true);
    m_flush.setInterval(kFlushMs);
    connect(&m_flush, &QTimer::timeout, this, [this] { m_state.Flush(); });
    m_flushGroups.setSingleShot(true);
    m_flushGroups.setInterval(0);
    connect(&m_flushGroups, &QTimer::timeout, this, [this] { m_state.Flush(); });
    m_startMore.setSingleShot(true);
    m_startMore.setInterval(0);
    connect(&m_startMore, &QTimer::timeout, this, &TSchedEngine::StartSome);
}

TSchedEngine::~TSchedEngine()
{
    Shutdown();
}

void TSchedEngine::Shutdown()
{
    // Each run ends its agents' process groups as it goes: nothing is left to take over.
    for (TActive &active : m_runs) {
        active.Run->disconnect(this);
        delete active.Run;
        if (m_state.Has(active.Key)) {
            TSchedMemory memory = m_state.Get(active.Key);
            memory.Groups.clear();
            m_state.Set(active.Key, memory);
        }
    }
    m_runs.clear();
    m_starting.clear();
    m_startMore.stop();
    for (auto &[path, entry] : m_entries)
        entry.Run = nullptr;
    m_flush.stop();
    m_flushGroups.stop();
    m_state.Flush();
}

void TSchedEngine::FlushSoon()
{
    if (!m_flush.isActive())
        m_flush.start();
}

void TSchedEngine::SetNetwork(INetworkState *network)
{
    m_network = network;
    if (m_network)
        m_network->SetOnChange([this] { NetworkChanged(); });
}

QString TSchedEngine::OwnName()
{
    // The history's Agent value, stored and filtered on: it stays the same in every language, as
    // the agents' names do.
    return QStringLiteral("Schedule Manager");
}

void TSchedEngine::WriteLine(const QString &name, const QString &message, int kind, double since)
{
    m_lines.Own(name, message);
    TTVHistory history;
    if (since != 0)
        history.SetStartTime(since);
    history.SetAgent(name);
    history.SetMsg(message);
    switch (kind) {
    case TTVHistory::Information:
        history.WriteInformation();
        break;
    case TTVHistory::Warning:
        history.WriteWarning();
        break;
    default:
        history.WriteError();
        break;
    }
}

void TSchedEngine::RotateHistory()
{
    qint64 limit = kHistoryMaxBytes;
    try {
        limit = TVRegistry().ReadInteger(QStringLiteral("SchedMgr"),
                                         QStringLiteral("HistoryMaxSize"), kHistoryMaxBytes);
    } catch (const std::exception &) {
        // A value of the wrong kind: the default.
    }
    if (limit <= 0)
        limit = kHistoryMaxBytes;
    // What the runs going wrote so far is read before the file goes.
    TTVHistory::Rotate(limit, kHistoryKept, [this] { m_lines.CatchUp(); });
}

void TSchedEngine::Start(const QString &folder, bool atLogin)
{
    RotateHistory();
    m_entries.clear();
    m_due.clear();
    m_folder = folder;
    Scan(true);
    for (auto &[path, entry] : m_entries)
        Adopt(entry);
    if (atLogin) {
        const qint64 now = m_clock.NowMs();
        QStringList due;
        for (auto &[path, entry] : m_entries) {
            if (!entry.Suspended && entry.ReadError.isEmpty() &&
                entry.Doc.ScheduleType() == stAtStartup && !entry.Run) {
                MarkRun(entry, now, true, true);
                due.append(path);
            }
        }
        BeginRuns(due, now, true);
    }
    Tick();
}

void TSchedEngine::Adopt(TEntry &entry)
{
    TSchedMemory memory = m_state.Get(entry.Key);
    if (memory.Groups.isEmpty() || entry.Run)
        return;
    QList<qint64> alive;
    if (memory.Boot == TSchedState::BootId()) {
        for (const qint64 group : std::as_const(memory.Groups)) {
            if (TSchedRun::GroupAlive(group))
                alive.append(group);
        }
    }
    if (alive.isEmpty()) {
        memory.Groups.clear(); // ended while nobody watched
        m_state.Set(entry.Key, memory);
        FlushSoon();
        return;
    }
    auto *run = new TSchedRun(DisplayName(entry.Path), {}, 0, this);
    TActive active;
    active.Run = run;
    active.Path = entry.Path;
    active.Key = entry.Key;
    active.Name = DisplayName(entry.Path);
    active.StartedMs = memory.LastRun;
    active.Since = Now();
    active.InFolder = true;
    connect(run, &TSchedRun::Finished, this, [this, run] { Ended(run); });
    m_lines.RunStarted();
    m_runs.push_back(active);
    entry.Run = run;
    run->Adopt(alive);
}

// Unchanged files keep their entry, with its run and its plan. The Tick is needed because a new or
// changed schedule may now have the earliest hit.
void TSchedEngine::Rescan()
{
    Scan(false);
    Tick();
}

namespace {

// Reads the file name of the open folder folderFd.
TSchedEngine::TReading ReadSchedule(int folderFd, const QString &name, const QString &path)
{
    TSchedEngine::TReading read;
    try {
        read.Doc.LoadFromFileAt(folderFd, name, path);
    } catch (const Exception &e) {
        read.Error = e.Message();
    } catch (const std::exception &e) {
        read.Error = QString::fromUtf8(e.what());
    }
    return read;
}

// Reads the files names of folder (known as paths) side by side; each reading is its file's
// alone, so the result is the same as one by one.
std::vector<TSchedEngine::TReading> ReadSchedules(const QString &folder, const QStringList &names,
                                                  const QStringList &paths)
{
    std::vector<TSchedEngine::TReading> readings(size_t(names.size()));
    if (names.isEmpty())
        return readings;
    const int folderFd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QStringList &what = folderFd < 0 ? paths : names;
    constexpr qsizetype kPerHelper = 256;
    const auto helpers = std::clamp<qsizetype>(
        names.size() / kPerHelper, 1,
        std::clamp(qsizetype(std::thread::hardware_concurrency()), qsizetype(1), qsizetype(4)));
    std::atomic<qsizetype> next{0};
    const auto readSome = [&] {
        for (qsizetype i = next++; i < names.size(); i = next++)
            readings[size_t(i)] =
                ReadSchedule(folderFd < 0 ? AT_FDCWD : folderFd, what[i], paths[i]);
    };
    std::vector<std::thread> threads;
    for (qsizetype i = 1; i < helpers; ++i)
        threads.emplace_back(readSome);
    readSome();
    for (std::thread &thread : threads)
        thread.join();
    if (folderFd >= 0)
        ::close(folderFd);
    return readings;
}

} // namespace

void TSchedEngine::Scan(bool atStart)
{
    std::vector<TFolderEntry> files;
    if (!m_folder.isEmpty())
        files = FolderEntries(m_folder);
    QString prefix = QFileInfo(m_folder).absoluteFilePath();
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // The schedules to take in, and of them those new or changed, read first side by side: the
    // reading is most of the time a folder of them takes.
    std::vector<const TFolderEntry *> schedules;
    std::vector<qsizetype> readingOf; // the index of its reading, or -1
    QStringList paths, unread, unreadPaths;
    for (const TFolderEntry &file : files) {
        // As a listing of "*.ags" files shows them: no folders, no hidden files.
        if (file.isDir || file.name.startsWith(QLatin1Char('.')) ||
            !file.name.endsWith(QLatin1String(".ags"), Qt::CaseInsensitive) ||
            IsTemporaryCopy(file.name))
            continue;
        schedules.push_back(&file);
        paths.append(prefix + file.name);
        readingOf.push_back(-1);
        const auto known = m_entries.find(paths.last());
        if (known == m_entries.end() || known->second.ModifiedMs != file.modifiedMs ||
            known->second.Size != file.size) {
            readingOf.back() = unread.size();
            unread.append(file.name);
            unreadPaths.append(paths.last());
        }
    }
    std::vector<TReading> readings = ReadSchedules(m_folder, unread, unreadPaths);
    std::map<QString, TEntry> seen;
    for (size_t i = 0; i < schedules.size(); ++i) {
        const qsizetype reading = readingOf[i];
        Take(paths[qsizetype(i)], schedules[i]->size, schedules[i]->modifiedMs, atStart, seen,
             reading < 0 ? nullptr : &readings[size_t(reading)]);
    }
    // What is left went away; a run of it goes on to its end unseen.
    m_entries = std::move(seen);
    Relink();
    emit Changed();
}

// A schedule taken in anew (written again, renamed, suspended or resumed) finds the run of its
// key that still goes: a run belongs to the schedule, not to one name of its file.
void TSchedEngine::Relink()
{
    for (TActive &active : m_runs) {
        if (!active.InFolder)
            continue;
        if (TEntry *entry = EntryOf(active.Key); entry && !entry->Run) {
            entry->Run = active.Run;
            active.Path = entry->Path;
        }
    }
}

TSchedEngine::TEntry *TSchedEngine::EntryOf(const QString &key)
{
    const QDir folder(m_folder);
    for (const QString &name : {key, QLatin1Char('&') + key}) {
        auto it = m_entries.find(QFileInfo(folder.filePath(name)).absoluteFilePath());
        if (it != m_entries.end())
            return &it->second;
    }
    return nullptr;
}

void TSchedEngine::Update(const QStringList &names)
{
    for (const QString &name : names) {
        const QFileInfo file(m_folder + QLatin1Char('/') + name);
        const QString path = file.absoluteFilePath();
        TFolderEntry found;
        if (FolderEntryOf(path, found) && !found.isDir &&
            file.suffix().compare(QLatin1String("ags"), Qt::CaseInsensitive) == 0 &&
            !IsTemporaryCopy(name)) {
            Take(path, found.size, found.modifiedMs, false, m_entries);
            continue;
        }
        m_entries.erase(path);
    }
    Relink();
    emit Changed();
    Tick();
}

void TSchedEngine::Take(const QString &path, qint64 size, qint64 modifiedMs, bool atStart,
                        std::map<QString, TEntry> &into, TReading *read)
{
    const qint64 now = m_clock.NowMs();
    auto old = m_entries.find(path);
    if (old != m_entries.end()) {
        TEntry entry = std::move(old->second);
        m_entries.erase(old);
        if (entry.ModifiedMs != modifiedMs || entry.Size != size) {
            // A changed schedule goes on from now: what its old form missed is not owed.
            entry.ModifiedMs = modifiedMs;
            entry.Size = size;
            entry.Reference = std::max(entry.Reference, now);
            entry.Done = false;
            Load(entry, read);
            Plan(entry);
        }
        into.insert_or_assign(path, std::move(entry));
        return;
    }
    TEntry entry;
    entry.Path = path;
    entry.Key = TSchedState::KeyOf(path);
    entry.ModifiedMs = modifiedMs;
    entry.Size = size;
    entry.Suspended = QStringView(path)
                          .sliced(path.lastIndexOf(QLatin1Char('/')) + 1)
                          .startsWith(QLatin1Char('&'));
    const TSchedMemory memory = m_state.Get(entry.Key);
    const qint64 remembered = std::max(memory.LastRun, memory.Handled);
    if (!atStart)
        entry.Reference = std::max(remembered, now); // written, renamed or resumed just now
    else if (m_state.Has(entry.Key))
        entry.Reference = remembered;
    else
        entry.Reference = modifiedMs; // never run: since saved
    Load(entry, read);
    if (atStart && !m_catchUp && entry.Reference < now) {
        // Not caught up, but not unseen either: the first hit missed gets its line.
        if (!entry.Suspended && entry.ReadError.isEmpty() && IsTimed(entry.Doc)) {
            const qint64 missed = NextHit(entry.Doc, entry.Reference);
            if (missed != 0 && missed < now)
                WriteLine(DisplayName(path),
                          tr("Missed at %1 (the Schedule Manager was not running)")
                              .arg(WhenText(missed, now)),
                          TTVHistory::Warning);
        }
        entry.Reference = now;
    }
    if (entry.Reference > now + kMissedAfterMs)
        m_lookBack = true; // remembered ahead of the clock: the next tick plans it from now
    Plan(entry);
    into.insert_or_assign(path, std::move(entry));
}

void TSchedEngine::Load(TEntry &entry, TReading *read)
{
    TReading own = read ? std::move(*read) : ReadSchedule(AT_FDCWD, entry.Path, entry.Path);
    entry.Doc = std::move(own.Doc);
    entry.ReadError = std::move(own.Error);
}

void TSchedEngine::Plan(TEntry &entry)
{
    if (entry.Suspended || !entry.ReadError.isEmpty() || !IsTimed(entry.Doc)) {
        SetDue(entry, &TEntry::NextHit, 0);
        return;
    }
    qint64 next = NextHit(entry.Doc, entry.Reference);
    // Schedules set for the same minute do not all start at once; never before the hit.
    if (next != 0)
        next += RandomDelayMs(entry.Doc.RandomDelay());
    SetDue(entry, &TEntry::NextHit, next);
}

void TSchedEngine::SetDue(TEntry &entry, TDueAt TEntry::*which, qint64 at)
{
    TDueAt &due = entry.*which;
    if (due.m_at == at)
        return;
    const TDueAt &other = which == &TEntry::NextHit ? entry.RetryAt : entry.NextHit;
    if (due.m_at != 0 && other.m_at != due.m_at)
        m_due.erase({due.m_at, entry.Path});
    due.m_at = at;
    if (at != 0)
        m_due.insert({at, entry.Path});
}

bool TSchedEngine::StillDue(const std::pair<qint64, QString> &due) const
{
    const auto found = m_entries.find(due.second);
    return found != m_entries.end() &&
           (found->second.NextHit == due.first || found->second.RetryAt == due.first);
}

void TSchedEngine::Rearm()
{
    qint64 earliest = 0;
    const auto consider = [&earliest](qint64 at) {
        if (at != 0 && (earliest == 0 || at < earliest))
            earliest = at;
    };
    while (!m_due.empty() && !StillDue(*m_due.begin()))
        m_due.erase(m_due.begin());
    if (!m_due.empty())
        consider(m_due.begin()->first);
    for (const TActive &active : m_runs)
        consider(active.WaitUntil);
    if (earliest != m_armedAt) {
        m_armedAt = earliest;
        m_clock.Arm(earliest);
    }
}

void TSchedEngine::Tick()
{
    const qint64 now = m_clock.NowMs();
    bool fired = false;
    // Last runs remembered ahead of the clock: looked for after a start or a change of the
    // folder that took such a schedule in, and when the clock went back since the last tick.
    qint64 latestAhead = 0;
    int wentBack = 0;
    if (std::exchange(m_lookBack, false) || now + kMissedAfterMs < m_lastTick) {
        for (auto &[path, entry] : m_entries) {
            if (entry.Reference > now + kMissedAfterMs) {
                latestAhead = std::max(latestAhead, entry.Reference);
                ++wentBack;
                TakeBack(entry, now);
            }
        }
    }
    m_lastTick = now;
    if (wentBack > 0)
        WriteLine(OwnName(),
                  tr("The clock went back before the last run of %n schedule(s) (%1): they are "
                     "planned from now",
                     nullptr, wentBack)
                      .arg(QLocale().toString(QDateTime::fromMSecsSinceEpoch(latestAhead),
                                              QLocale::ShortFormat)),
                  TTVHistory::Warning);
    // The schedules due by now, in the order of their paths.
    std::set<QString> due;
    for (auto it = m_due.begin(); it != m_due.end() && it->first <= now;) {
        if (StillDue(*it)) {
            due.insert(it->second);
            ++it;
        } else {
            it = m_due.erase(it);
        }
    }
    QStringList starting;
    for (const QString &path : due) {
        auto found = m_entries.find(path);
        if (found == m_entries.end())
            continue;
        TEntry &entry = found->second;
        if (entry.NextHit != 0 && entry.NextHit <= now) {
            if (Fire(entry, now))
                starting.append(path);
            fired = true;
        } else if (entry.RetryAt != 0 && entry.RetryAt <= now) {
            SetDue(entry, &TEntry::RetryAt, 0);
            if (!entry.Run && !entry.Suspended && entry.ReadError.isEmpty()) {
                MarkRun(entry, now, false, true);
                starting.append(path);
                fired = true;
            }
        }
    }
    BeginRuns(starting, now, true);
    m_state.Flush(); // the skipped hits too
    for (TActive &active : m_runs) {
        if (active.WaitUntil != 0 && active.WaitUntil <= now) {
            // Waited long enough: the run goes ahead and fails as it would have.
            WriteLine(active.Name, tr("No network"), TTVHistory::Warning);
            Proceed(active);
        }
    }
    // Always re-armed: a changed clock cancels the timer, and the same time must be set again.
    m_armedAt = -1;
    Rearm();
    if (fired || wentBack > 0)
        emit Changed();
}

void TSchedEngine::TakeBack(TEntry &entry, qint64 now)
{
    const qint64 ahead = entry.Reference;
    entry.Reference = now;
    Plan(entry);
    // The hit that ran just before the clock was set back is that same hit: not run twice.
    if (entry.NextHit != 0 && entry.NextHit <= ahead && ahead - entry.NextHit <= kMissedAfterMs)
        SetDue(entry, &TEntry::NextHit, NextHit(entry.Doc, entry.NextHit));
}

bool TSchedEngine::Fire(TEntry &entry, qint64 now)
{
    const bool missed = now - entry.NextHit > kMissedAfterMs;
    // A new hit ends the retries of the last one.
    entry.Retries = 0;
    SetDue(entry, &TEntry::RetryAt, 0);
    if (entry.Run || (missed && !m_catchUp)) {
        if (entry.Run)
            WriteLine(DisplayName(entry.Path), tr("Skipped: the previous run is still going"),
                      TTVHistory::Warning);
        else
            WriteLine(DisplayName(entry.Path),
                      tr("Missed at %1 (the computer was asleep or its clock was "
                         "set forward)")
                          .arg(WhenText(entry.NextHit, now)),
                      TTVHistory::Warning);
        TSchedMemory memory = m_state.Get(entry.Key);
        memory.Handled = now;
        m_state.Set(entry.Key, memory);
        entry.Reference = now;
        Plan(entry);
        return false;
    }
    MarkRun(entry, now, true, true);
    return true;
}

void TSchedEngine::MarkRun(TEntry &entry, qint64 now, bool consumesHits, bool scheduled)
{
    TSchedMemory memory = m_state.Get(entry.Key);
    memory.LastRun = now;
    if (consumesHits)
        memory.Handled = now;
    m_state.Set(entry.Key, memory);
    if (consumesHits) {
        entry.Reference = now;
        Plan(entry);
    }
    if (!scheduled) {
        entry.Retries = 0;
        SetDue(entry, &TEntry::RetryAt, 0);
    }
}

void TSchedEngine::BeginRuns(const QStringList &paths, qint64 now, bool scheduled)
{
    if (paths.isEmpty())
        return;
    // One write for the whole batch, before any of it starts: a crash during the runs must not
    // bring these hits back.
    m_state.Flush();
    for (const QString &path : paths)
        m_starting.append({path, now, scheduled});
    StartSome();
}

void TSchedEngine::StartSome()
{
    // A few at a time, the event loop between them, so that the bus is answered during a burst.
    for (int n = 0; n < kStartsPerTurn && !m_starting.isEmpty(); ++n) {
        const TStart start = m_starting.takeFirst();
        auto it = m_entries.find(start.Path);
        if (it == m_entries.end() || it->second.Run)
            continue; // gone meanwhile, or run on request
        it->second.Run = StartRun(it->second.Doc, start.Path, start.Now, start.Scheduled);
        emit RunStarted(start.Path);
    }
    if (!m_starting.isEmpty()) {
        m_startMore.start();
        return;
    }
    m_state.Flush(); // their process groups, for a Schedule Manager started after a crash
    emit Changed();
}

TSchedRun *TSchedEngine::StartRun(const TSchedule &doc, const QString &path, qint64 now,
                                  bool scheduled)
{
    const QString name = DisplayName(path);
    auto *run = new TSchedRun(name, AgentsOf(doc), doc.MaxDuration(), this);
    TActive active;
    active.Run = run;
    active.Path = path;
    active.Key = TSchedState::KeyOf(path);
    active.Name = name;
    active.Connection = doc.Connection();
    active.StartedMs = now;
    active.Since = Now();
    active.Scheduled = scheduled;
    active.InFolder = m_entries.count(path) > 0;
    run->SetLog(std::make_unique<TRunLog>(active.Key, QDateTime::currentMSecsSinceEpoch()));
    connect(run, &TSchedRun::Finished, this, [this, run] { Ended(run); });
    connect(run, &TSchedRun::Launched, this, [this, run] { Launched(run); });
    m_lines.RunStarted();
    m_runs.push_back(active);
    if (m_network && NeedsNetwork(doc) && !m_network->Online()) {
        // Right after a resume the network is often not back yet: wait for it a while.
        m_runs.back().WaitUntil = now + kNetworkWaitMs;
        m_armedAt = -1;
        Rearm();
        return run;
    }
    Proceed(m_runs.back());
    return run;
}

void TSchedEngine::NetworkChanged()
{
    if (!m_network || !m_network->Online())
        return;
    for (TActive &active : m_runs) {
        if (active.WaitUntil != 0)
            Proceed(active);
    }
    m_armedAt = -1;
    Rearm();
}

void TSchedEngine::Proceed(TActive &active)
{
    active.WaitUntil = 0;
    TSchedRun *run = active.Run;
    if (run->Started())
        return; // stopped while it waited
    if (!m_connector) {
        run->Start();
        return;
    }
    QPointer<TSchedRun> guard(run);
    const QString name = active.Name;
    const QString connection = active.Connection;
    m_connector->Acquire(connection, [this, guard, name, connection](bool ok, const QString &why) {
        if (!guard)
            return;
        if (ok) {
            guard->SetConnected(true);
            guard->Start();
            return;
        }
        WriteLine(name,
                  tr("Could not connect (%1): %2").arg(ConnectionDisplayText(connection), why),
                  TTVHistory::Error);
        guard->Abandon(tr("No connection"));
    });
}

void TSchedEngine::Launched(TSchedRun *run)
{
    const TActive *active = ActiveOf(run);
    if (!active || !active->InFolder || run->Groups().isEmpty())
        return;
    TSchedMemory memory = m_state.Get(active->Key);
    memory.Boot = TSchedState::BootId();
    memory.Groups = run->Groups();
    m_state.Set(active->Key, memory);
    // A started group must reach the state before a kill can come, or a restarted Schedule
    // Manager would not know the run and start a second copy; the groups started in one turn of
    // the event loop (a burst starts fifty per turn) share one write.
    if (!m_flushGroups.isActive())
        m_flushGroups.start();
}

TSchedEngine::TActive *TSchedEngine::ActiveOf(TSchedRun *run)
{
    for (TActive &active : m_runs) {
        if (active.Run == run)
            return &active;
    }
    return nullptr;
}

const TSchedEngine::TActive *TSchedEngine::ActiveAt(const QString &path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    auto it = m_entries.find(absolute);
    const TSchedRun *run = it != m_entries.end() ? it->second.Run : nullptr;
    for (const TActive &active : m_runs) {
        if (run ? active.Run == run : (!active.InFolder && active.Path == absolute))
            return &active;
    }
    return nullptr;
}

void TSchedEngine::Ended(TSchedRun *run)
{
    if (run->Connected() && m_connector)
        m_connector->Release();
    run->deleteLater();
    TActive *found = ActiveOf(run);
    if (!found)
        return;
    const TActive active = *found;
    m_runs.remove_if([run](const TActive &a) { return a.Run == run; });

    TRunResult result;
    result.Path = active.Path;
    result.Key = active.Key;
    result.Name = active.Name;
    result.StartedMs = active.StartedMs;
    result.Outcome = run->Outcome();
    result.LogFile = run->LogFile();
    result.AgentLines = m_lines.RunEnded(active.Since);
    bool agentError = false;
    for (const THistoryEntry &line : std::as_const(result.AgentLines))
        agentError = agentError || line.kind == TTVHistory::Error;
    const TRunOutcome &outcome = result.Outcome;
    result.Failed = outcome.Failure() || (outcome.Ok() && agentError);
    // The agents' own word is the result, unless the run failed and they did not say so.
    const bool agentsTold =
        !result.AgentLines.isEmpty() &&
        (outcome.Ok() || agentError || outcome.Kind == TRunOutcome::StoppedByUser);
    result.LastResult = agentsTold && outcome.Kind != TRunOutcome::StoppedByUser
                            ? result.AgentLines.last().msg
                            : outcome.Result;

    TEntry *entry = active.InFolder ? EntryOf(active.Key) : nullptr;
    if (entry && entry->Run != run)
        entry = nullptr;
    const qint64 now = m_clock.NowMs();
    if (entry) {
        entry->Run = nullptr;
        if (outcome.Ok() && !result.Failed)
            entry->Retries = 0;
        else if (result.Failed && active.Scheduled)
            PlanRetry(*entry, result, now);
    }
    QString line = outcome.Line;
    if (!line.isEmpty() && result.RetryAt != 0)
        line = tr("%1 (retry %2 of %3 at %4)", "%1: how the run ended")
                   .arg(line)
                   .arg(entry->Retries)
                   .arg(entry->Doc.Retries())
                   .arg(MomentText(FromQDateTime(QDateTime::fromMSecsSinceEpoch(result.RetryAt))));
    if (!line.isEmpty() && !(agentsTold && outcome.Kind != TRunOutcome::StoppedByUser))
        WriteLine(active.Name, line,
                  outcome.Ok()                                 ? TTVHistory::Information
                  : outcome.Kind == TRunOutcome::StoppedByUser ? TTVHistory::Warning
                                                               : TTVHistory::Error,
                  active.Since);

    if (result.Failed)
        m_failed.insert(active.Key);
    else if (outcome.Ok())
        m_failed.remove(active.Key);
    TSchedMemory memory = m_state.Get(active.Key);
    memory.LastResult = result.LastResult;
    memory.Groups.clear();
    if (active.InFolder && (entry || m_state.Has(active.Key))) {
        m_state.Set(active.Key, memory);
        FlushSoon();
    }
    // Taken before the entry may go: a retired schedule leaves the list.
    const QString path = entry ? entry->Path : active.Path;
    // A suspended schedule is never planned, so it has no next hit; it is not done for that.
    if (entry && IsTimed(entry->Doc) && entry->NextHit == 0 && entry->RetryAt == 0 &&
        entry->ReadError.isEmpty() && !entry->Suspended) {
        entry->Done = true;
        Retire(*entry);
        entry = nullptr;
    }
    RotateHistory();
    m_armedAt = -1;
    Rearm();
    emit RunEnded(result);
    emit RunFinished(path);
    emit Changed();
}

void TSchedEngine::PlanRetry(TEntry &entry, TRunResult &result, qint64 now)
{
    if (entry.Retries >= entry.Doc.Retries() || entry.Suspended)
        return;
    const qint64 at = now + RetryDelayMs(entry.Doc.RetryDelay(), entry.Retries);
    // A retry is no hit of its own: the next regular hit comes first, and one after it is not owed.
    if (entry.NextHit != 0 && at >= entry.NextHit)
        return;
    ++entry.Retries;
    SetDue(entry, &TEntry::RetryAt, at);
    result.RetryAt = at;
}

void TSchedEngine::Retire(TEntry &entry)
{
    // Both the schedule's own setting and the general one must be on.
    if (!entry.Doc.RecycleWhenDone() || !TVRegistry().RecycleSchedules())
        return; // stays, shown as finished
    TFiles files(std::make_unique<TQuietFilesUi>());
    files.SetConfirm(false);
    files.SetSilent(true);
    // If the file could not be deleted, the entry stays and shows as finished.
    if (files.Delete({entry.Path}))
        m_entries.erase(entry.Path);
}

void TSchedEngine::ConnectionUp()
{
    const qint64 now = m_clock.NowMs();
    QStringList due;
    for (auto &[path, entry] : m_entries) {
        if (entry.Suspended || !entry.ReadError.isEmpty() ||
            entry.Doc.ScheduleType() != stOnConnection)
            continue;
        if (entry.Run) {
            WriteLine(DisplayName(entry.Path), tr("Skipped: the previous run is still going"),
                      TTVHistory::Warning);
        } else {
            MarkRun(entry, now, false, true);
            due.append(path);
        }
    }
    BeginRuns(due, now, true);
}

bool TSchedEngine::RunNow(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    TSchedule doc;
    doc.LoadFromFile(absolute); // a file that does not read goes back to the caller
    if (ActiveAt(absolute))
        return false;
    auto it = m_entries.find(absolute);
    if (it == m_entries.end()) {
        // Outside the folder: run it without keeping it.
        StartRun(doc, absolute, m_clock.NowMs(), false);
        emit RunStarted(absolute);
        return true;
    }
    const qint64 now = m_clock.NowMs();
    MarkRun(it->second, now, false, false);
    BeginRuns({absolute}, now, false);
    return true;
}

bool TSchedEngine::Stop(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    bool stopped = false;
    auto it = m_entries.find(absolute);
    if (it != m_entries.end() && it->second.RetryAt != 0) {
        SetDue(it->second, &TEntry::RetryAt, 0); // the user wants it to rest
        stopped = true;
    }
    if (const TActive *found = ActiveAt(absolute)) {
        TActive *active = ActiveOf(found->Run);
        active->WaitUntil = 0;
        active->Run->StopByUser();
        stopped = true;
    }
    if (stopped) {
        m_armedAt = -1;
        Rearm();
        emit Changed();
    }
    return stopped;
}

qint64 TSchedEngine::RunningSince(const QString &path) const
{
    const TActive *active = ActiveAt(path);
    return active ? active->StartedMs : 0;
}

bool TSchedEngine::SetSuspended(const QString &path, bool suspended)
{
    const QString target = suspended ? SuspendedScheduleName(path) : ActiveScheduleName(path);
    m_error.clear();
    if (target == path)
        return true;
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo::exists(target)) {
        m_error = (suspended ? tr("%1 cannot be suspended: %2 exists already")
                             : tr("%1 cannot be resumed: %2 exists already"))
                      .arg(name, QFileInfo(target).fileName());
        return false;
    }
    QFile file(path);
    if (!file.rename(target)) {
        m_error = tr("%1 cannot be renamed: %2").arg(name, file.errorString());
        return false;
    }
    Rescan();
    return true;
}

TSchedInfo TSchedEngine::InfoOf(const TEntry &entry) const
{
    TSchedInfo info;
    info.Path = entry.Path;
    info.Name = DisplayName(entry.Path);
    info.Description =
        entry.ReadError.isEmpty() ? TSchedTexts::Describe(entry.Doc) : TSchedTexts::Unreadable();
    info.NextRun = entry.NextHit;
    if (entry.RetryAt != 0 && (info.NextRun == 0 || entry.RetryAt < info.NextRun))
        info.NextRun = entry.RetryAt;
    const TSchedMemory memory = m_state.Get(entry.Key);
    info.LastRun = memory.LastRun;
    info.LastResult = entry.ReadError.isEmpty() ? memory.LastResult : entry.ReadError;
    info.LastFailed = !entry.ReadError.isEmpty() || m_failed.contains(entry.Key);
    if (entry.Run)
        info.Status = TSchedStatus::Running;
    else if (entry.Suspended)
        info.Status = TSchedStatus::Suspended;
    else if (entry.Done || !entry.ReadError.isEmpty() ||
             (IsTimed(entry.Doc) && !entry.NextHit && !entry.RetryAt))
        info.Status = TSchedStatus::Finished;
    else
        info.Status = TSchedStatus::Ready;
    return info;
}

// In the order of the paths, which is the order of the map.
QList<TSchedInfo> TSchedEngine::List() const
{
    QList<TSchedInfo> list;
    list.reserve(qsizetype(m_entries.size()));
    for (const auto &[path, entry] : m_entries)
        list.append(InfoOf(entry));
    return list;
}

TSchedInfo TSchedEngine::Info(const QString &path) const
{
    auto it = m_entries.find(QFileInfo(path).absoluteFilePath());
    // An unknown path gives a default TSchedInfo, to be told by its empty Path.
    return it == m_entries.end() ? TSchedInfo() : InfoOf(it->second);
}

bool TSchedEngine::IsRunning(const QString &path) const
{
    auto it = m_entries.find(QFileInfo(path).absoluteFilePath());
    // Also true while the run still waits for its connection. Orphans do not count, so a run from
    // outside the folder is not seen here.
    return it != m_entries.end() && it->second.Run;
}
