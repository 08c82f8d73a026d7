#include "schedmgr/SchedEngine.h"

#include "exec/TVHistory.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "schedmgr/LocalTime.h"
#include "schedmgr/SchedConnector.h"
#include "schedmgr/SchedHits.h"
#include "schedmgr/SchedRun.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// A hit more than this late when its turn comes was missed (the machine slept, the clock
// jumped), not merely served a little late.
constexpr qint64 kMissedAfterMs = 5000;

bool IsTemporaryCopy(const QString &fileName)
{
    return fileName.startsWith(QLatin1String("~AS"), Qt::CaseInsensitive);
}

bool IsTimed(const TSchedule &doc)
{
    return doc.ScheduleType() >= stOneTime && doc.ScheduleType() <= stInterval;
}

QString DisplayName(const QString &path)
{
    return QFileInfo(ActiveScheduleName(path)).completeBaseName();
}

QStringList AgentsOf(const TSchedule &doc)
{
    QStringList agents;
    const qsizetype count = doc.Agents().split(QLatin1Char(';')).size();
    for (int n = 1; n <= count; ++n)
        agents.append(doc.GetAgent(n));
    return agents;
}

void WriteHistory(const QString &name, const QString &message, bool error)
{
    TTVHistory history;
    history.SetAgent(name);
    history.SetMsg(message);
    error ? history.WriteError() : history.WriteWarning();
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

QString ShortTime(TDateTime t)
{
    const QString text = TimeText(t); // hh:nn:ss
    return text.endsWith(QLatin1String(":00")) ? text.left(5) : text;
}

QString StampMinutes(TDateTime t)
{
    const QString text = StampText(t);
    return text.endsWith(QLatin1String(":00")) ? text.left(16) : text;
}

QString DaysText(const TSchedule &doc)
{
    static const char *const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList days;
    bool all = true;
    if (doc.DayExtended()) {
        for (int p = 1; p <= 32; ++p) {
            if (doc.GetDay(p))
                days.append(p == 32 ? QStringLiteral("last") : QString::number(p));
            else if (p <= 31)
                all = false;
        }
    } else {
        for (int w = 1; w <= 7; ++w) {
            if (doc.GetDay(w))
                days.append(QString::fromLatin1(weekdays[w - 1]));
            else
                all = false;
        }
    }
    QString text;
    if (all)
        text = QStringLiteral("Every day");
    else if (days.isEmpty())
        return QStringLiteral("No day selected");
    else if (doc.DayExtended())
        text = QStringLiteral("On day %1").arg(days.join(QStringLiteral(", ")));
    else
        text = QStringLiteral("Every %1").arg(days.join(QStringLiteral(", ")));
    QStringList chosen;
    for (int m = 1; m <= 12; ++m) {
        if (doc.GetMonth(m))
            chosen.append(QString::fromLatin1(months[m - 1]));
    }
    if (chosen.isEmpty())
        return QStringLiteral("No month selected");
    else if (chosen.size() < 12)
        text += QStringLiteral(" in ") + chosen.join(QStringLiteral(", "));
    return text;
}

} // namespace

QString StatusText(TSchedStatus status)
{
    switch (status) {
    case TSchedStatus::Ready:
        return QStringLiteral("Ready");
    case TSchedStatus::Running:
        return QStringLiteral("Running");
    case TSchedStatus::Suspended:
        return QStringLiteral("Suspended");
    case TSchedStatus::Finished:
        return QStringLiteral("Finished");
    }
    return {};
}

QString DescribeSchedule(const TSchedule &doc)
{
    switch (doc.ScheduleType()) {
    case stOneTime:
        return QStringLiteral("Once at %1").arg(StampMinutes(doc.StartTime()));
    case stSpecificTimes: {
        QStringList times;
        for (int n = 1; doc.GetMoment(n) >= 0; ++n)
            times.append(ShortTime(doc.GetMoment(n)));
        if (times.isEmpty())
            return QStringLiteral("At no time");
        const QString days = DaysText(doc);
        if (days.startsWith(QLatin1String("No "))) // nothing selected: no time to name
            return days;
        return QStringLiteral("%1 at %2").arg(days, times.join(QStringLiteral(", ")));
    }
    case stInterval: {
        static const char *const units[] = {"week", "day", "hour", "minute", "second"};
        const int unit = doc.IntervalUnit();
        if (unit < iuWeeks || unit > iuSeconds || doc.Interval() <= 0)
            return QStringLiteral("Never");
        const QString every = doc.Interval() == 1
                                  ? QStringLiteral("Every %1").arg(QLatin1String(units[unit]))
                                  : QStringLiteral("Every %1 %2s")
                                        .arg(doc.Interval())
                                        .arg(QLatin1String(units[unit]));
        QString text = QStringLiteral("%1 from %2").arg(every, StampMinutes(doc.StartTime()));
        const QString days = DaysText(doc);
        if (days != QLatin1String("Every day"))
            text += QStringLiteral(", ") + days.at(0).toLower() + days.mid(1);
        return text;
    }
    case stAtStartup:
        return QStringLiteral("At startup time");
    case stOnConnection:
        return QStringLiteral("When a connection comes up");
    default:
        return QStringLiteral("Unknown kind %1").arg(doc.ScheduleType());
    }
}

TSchedEngine::TSchedEngine(ISchedClock &clock, TSchedState &state, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_state(state)
{
}

TSchedEngine::~TSchedEngine()
{
    for (auto &[path, entry] : m_entries)
        delete entry.Run;
    qDeleteAll(m_orphans);
}

void TSchedEngine::Start(const QString &folder, bool atLogin)
{
    for (auto &[path, entry] : m_entries) {
        if (entry.Run)
            m_orphans.append(entry.Run);
    }
    m_entries.clear();
    m_folder = folder;
    Scan(true);
    if (atLogin) {
        const qint64 now = m_clock.NowMs();
        for (auto &[path, entry] : m_entries) {
            if (!entry.Suspended && entry.ReadError.isEmpty() &&
                entry.Doc.ScheduleType() == stAtStartup)
                BeginRun(entry, now, true);
        }
    }
    Tick();
}

void TSchedEngine::Rescan()
{
    Scan(false);
    Tick();
}

void TSchedEngine::Scan(bool atStart)
{
    QFileInfoList files;
    if (!m_folder.isEmpty())
        files =
            QDir(m_folder).entryInfoList({QStringLiteral("*.ags")}, QDir::Files, QDir::Unsorted);
    std::map<QString, TEntry> seen;
    for (const QFileInfo &file : std::as_const(files)) {
        if (!IsTemporaryCopy(file.fileName()))
            Take(file, atStart, seen);
    }
    // What is left went away; a run of it goes on to its end unseen.
    for (auto &[path, entry] : m_entries) {
        if (entry.Run)
            m_orphans.append(entry.Run);
    }
    m_entries = std::move(seen);
    emit Changed();
}

void TSchedEngine::Update(const QStringList &names)
{
    for (const QString &name : names) {
        const QFileInfo file(m_folder + QLatin1Char('/') + name);
        const QString path = file.absoluteFilePath();
        if (file.isFile() &&
            file.suffix().compare(QLatin1String("ags"), Qt::CaseInsensitive) == 0 &&
            !IsTemporaryCopy(name)) {
            Take(file, false, m_entries);
            continue;
        }
        auto it = m_entries.find(path);
        if (it == m_entries.end())
            continue;
        if (it->second.Run)
            m_orphans.append(it->second.Run);
        m_entries.erase(it);
    }
    emit Changed();
    Tick();
}

void TSchedEngine::Take(const QFileInfo &file, bool atStart, std::map<QString, TEntry> &into)
{
    const qint64 now = m_clock.NowMs();
    const QString path = file.absoluteFilePath();
    auto old = m_entries.find(path);
    if (old != m_entries.end()) {
        TEntry entry = std::move(old->second);
        m_entries.erase(old);
        if (entry.Modified != file.lastModified() || entry.Size != file.size()) {
            // A changed schedule goes on from now: what its old form missed is not owed.
            entry.Modified = file.lastModified();
            entry.Size = file.size();
            entry.Reference = std::max(entry.Reference, now);
            entry.Done = false;
            Load(entry);
            Plan(entry);
        }
        into.insert_or_assign(path, std::move(entry));
        return;
    }
    TEntry entry;
    entry.Path = path;
    entry.Key = TSchedState::KeyOf(path);
    entry.Modified = file.lastModified();
    entry.Size = file.size();
    entry.Suspended = file.fileName().startsWith(QLatin1Char('&'));
    const TSchedMemory memory = m_state.Get(entry.Key);
    const qint64 remembered = std::max(memory.LastRun, memory.Handled);
    if (!atStart)
        entry.Reference = std::max(remembered, now); // written, renamed or resumed just now
    else if (m_state.Has(entry.Key))
        entry.Reference = remembered;
    else
        entry.Reference = file.lastModified().toMSecsSinceEpoch(); // never run: since saved
    if (atStart && !m_catchUp)
        entry.Reference = std::max(entry.Reference, now);
    Load(entry);
    Plan(entry);
    into.insert_or_assign(path, std::move(entry));
}

void TSchedEngine::Load(TEntry &entry)
{
    entry.ReadError.clear();
    try {
        entry.Doc.LoadFromFile(entry.Path);
    } catch (const Exception &e) {
        entry.ReadError = e.Message();
    } catch (const std::exception &e) {
        entry.ReadError = QString::fromUtf8(e.what());
    }
}

void TSchedEngine::Plan(TEntry &entry)
{
    entry.NextHit = 0;
    if (entry.Suspended || !entry.ReadError.isEmpty() || !IsTimed(entry.Doc))
        return;
    entry.NextHit = NextHit(entry.Doc, entry.Reference);
}

void TSchedEngine::Rearm()
{
    qint64 earliest = 0;
    for (const auto &[path, entry] : m_entries) {
        if (entry.NextHit != 0 && (earliest == 0 || entry.NextHit < earliest))
            earliest = entry.NextHit;
    }
    if (earliest != m_armedAt) {
        m_armedAt = earliest;
        m_clock.Arm(earliest);
    }
}

void TSchedEngine::Tick()
{
    const qint64 now = m_clock.NowMs();
    bool fired = false;
    for (auto &[path, entry] : m_entries) {
        if (entry.NextHit != 0 && entry.NextHit <= now) {
            Fire(entry, now);
            fired = true;
        }
    }
    // Always re-armed: a changed clock cancels the timer, and the same time must be set again.
    m_armedAt = -1;
    Rearm();
    if (fired)
        emit Changed();
}

void TSchedEngine::Fire(TEntry &entry, qint64 now)
{
    const bool missed = now - entry.NextHit > kMissedAfterMs;
    if (entry.Run || (missed && !m_catchUp)) {
        if (entry.Run)
            WriteHistory(DisplayName(entry.Path),
                         QStringLiteral("Skipped: the previous run is still going"), false);
        TSchedMemory memory = m_state.Get(entry.Key);
        memory.Handled = now;
        m_state.Set(entry.Key, memory);
        entry.Reference = now;
        Plan(entry);
        return;
    }
    BeginRun(entry, now, true);
}

void TSchedEngine::BeginRun(TEntry &entry, qint64 now, bool consumesHits)
{
    // Remembered before anything starts: a crash during the run must not bring this hit back.
    TSchedMemory memory = m_state.Get(entry.Key);
    memory.LastRun = now;
    if (consumesHits)
        memory.Handled = now;
    m_state.Set(entry.Key, memory);
    if (consumesHits) {
        entry.Reference = now;
        Plan(entry);
    }
    entry.Run = StartRun(entry.Doc, DisplayName(entry.Path));
    const QString path = entry.Path;
    TSchedRun *run = entry.Run;
    connect(run, &TSchedRun::Finished, this, [this, path, run] { RunEnded(path, run); });
    emit RunStarted(path);
    emit Changed();
}

TSchedRun *TSchedEngine::StartRun(const TSchedule &doc, const QString &name)
{
    auto *run = new TSchedRun(name, AgentsOf(doc), doc.MaxDuration(), this);
    const QString connection = doc.Connection();
    if (!m_connector) {
        run->Start();
        return run;
    }
    QPointer<TSchedRun> guard(run);
    m_connector->Acquire(connection, [guard, name, connection](bool ok, const QString &why) {
        if (!guard)
            return;
        if (ok) {
            guard->SetConnected(true);
            guard->Start();
            return;
        }
        WriteHistory(name,
                     QStringLiteral("Could not connect (%1): %2")
                         .arg(ConnectionDisplayText(connection), why),
                     true);
        guard->Abandon(QStringLiteral("No connection"));
    });
    return run;
}

void TSchedEngine::RunEnded(const QString &path, TSchedRun *run)
{
    if (run->Connected() && m_connector)
        m_connector->Release();
    run->deleteLater();
    if (m_orphans.removeOne(run))
        return;
    auto it = m_entries.find(path);
    if (it == m_entries.end() || it->second.Run != run)
        return;
    TEntry &entry = it->second;
    entry.Run = nullptr;
    TSchedMemory memory = m_state.Get(entry.Key);
    memory.LastResult = run->Result();
    m_state.Set(entry.Key, memory);
    if (IsTimed(entry.Doc) && entry.NextHit == 0 && entry.ReadError.isEmpty()) {
        entry.Done = true;
        Retire(entry);
    }
    emit RunFinished(path);
    emit Changed();
}

void TSchedEngine::Retire(TEntry &entry)
{
    if (!entry.Doc.RecycleWhenDone() || !TVRegistry().RecycleSchedules())
        return; // stays, shown as finished
    TFiles files(std::make_unique<TQuietFilesUi>());
    files.SetConfirm(false);
    files.SetSilent(true);
    if (files.Delete({entry.Path}))
        m_entries.erase(entry.Path);
}

void TSchedEngine::ConnectionUp()
{
    const qint64 now = m_clock.NowMs();
    for (auto &[path, entry] : m_entries) {
        if (entry.Suspended || !entry.ReadError.isEmpty() ||
            entry.Doc.ScheduleType() != stOnConnection)
            continue;
        if (entry.Run)
            WriteHistory(DisplayName(entry.Path),
                         QStringLiteral("Skipped: the previous run is still going"), false);
        else
            BeginRun(entry, now, false);
    }
}

bool TSchedEngine::RunNow(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    TSchedule doc;
    doc.LoadFromFile(absolute); // a file that does not read goes back to the caller
    auto it = m_entries.find(absolute);
    if (it == m_entries.end()) {
        // Outside the folder: run it without keeping it.
        TSchedRun *run = StartRun(doc, DisplayName(absolute));
        m_orphans.append(run);
        connect(run, &TSchedRun::Finished, this, [this, run] { RunEnded(QString(), run); });
        return true;
    }
    if (it->second.Run)
        return false;
    BeginRun(it->second, m_clock.NowMs(), false);
    return true;
}

bool TSchedEngine::SetSuspended(const QString &path, bool suspended)
{
    const QString target = suspended ? SuspendedScheduleName(path) : ActiveScheduleName(path);
    if (target == path)
        return true;
    if (QFileInfo::exists(target) || !QFile::rename(path, target))
        return false;
    Rescan();
    return true;
}

TSchedInfo TSchedEngine::InfoOf(const TEntry &entry) const
{
    TSchedInfo info;
    info.Path = entry.Path;
    info.Name = DisplayName(entry.Path);
    info.Description =
        entry.ReadError.isEmpty() ? DescribeSchedule(entry.Doc) : QStringLiteral("Unreadable");
    info.NextRun = entry.NextHit;
    const TSchedMemory memory = m_state.Get(entry.Key);
    info.LastRun = memory.LastRun;
    info.LastResult = entry.ReadError.isEmpty() ? memory.LastResult : entry.ReadError;
    if (entry.Run)
        info.Status = TSchedStatus::Running;
    else if (entry.Suspended)
        info.Status = TSchedStatus::Suspended;
    else if (entry.Done || !entry.ReadError.isEmpty() || (IsTimed(entry.Doc) && !entry.NextHit))
        info.Status = TSchedStatus::Finished;
    else
        info.Status = TSchedStatus::Ready;
    return info;
}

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
    return it == m_entries.end() ? TSchedInfo() : InfoOf(it->second);
}

bool TSchedEngine::IsRunning(const QString &path) const
{
    auto it = m_entries.find(QFileInfo(path).absoluteFilePath());
    return it != m_entries.end() && it->second.Run;
}
