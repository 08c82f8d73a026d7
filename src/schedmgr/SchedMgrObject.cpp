/*
 * Builds the engine with its clock, state, connector, network, tray and notices, wires them
 * together and answers the bus calls. The constructor just connects the parts: no folder reaches
 * the engine until StartEngine sets m_started and calls InitChangeNotifier. From then on file
 * changes in the watched folder go to the engine's Update, a lost watch goes back to
 * InitChangeNotifier, and a write to the settings store goes through SettingsChanged, which calls
 * InitChangeNotifier when the folder differs. Show, RunSched, StopSched and InitChangeNotifier run
 * their work inside busCall::Guard, where a refusal is thrown as an Exception.
 */
#include "schedmgr/SchedMgrObject.h"

#include "platform/DesktopNotifier.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "schedmgr/AddrCenterObject.h"
#include "schedmgr/BusCall.h"
#include "schedmgr/CountdownForm.h"
#include "schedmgr/NetworkState.h"
#include "schedmgr/PhonebookConnector.h"
#include "schedmgr/PhonebookObject.h"
#include "schedmgr/RunNotices.h"
#include "schedmgr/SchedClock.h"
#include "schedmgr/SchedEngine.h"
#include "schedmgr/SchedMgrForm.h"
#include "schedmgr/SchedState.h"
#include "schedmgr/SchedTray.h"
#include "schedules/Schedule.h"
#include "schedules/SelectionTexts.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/Prompts.h"

#include "SchedMgrAdaptor.h"
#include "TApplicationProxy.h"

#include <QApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>

const QString TSchedMgrObject::ServiceName = QStringLiteral("org.brenlow.Tolvane.SchedMgr");
const QString TSchedMgrObject::Path = QStringLiteral("/SchedMgr");

namespace {
// A burst of settings writes (a dialog's OK) is read once.
constexpr int kSettingsQuietMs = 500;

// Opens the registry anew on each call, so a value written by another process is seen; the default
// passed is true.
bool CatchUpMissed()
{
    return TVRegistry().ReadBool(QStringLiteral("SchedMgr"), QStringLiteral("CatchUpMissed"), true);
}

// Zero means there is no such time and gives an empty text, where formatting it would show a
// moment in 1970.
QString StampOrEmpty(qint64 ms)
{
    return ms == 0 ? QString() : StampText(FromQDateTime(QDateTime::fromMSecsSinceEpoch(ms)));
}
} // namespace

// The engine takes references to the clock and the state, and the tray and the notices take one to
// the engine, so the members must stay declared in this order in the class.
TSchedMgrObject::TSchedMgrObject(bool atLogin, QObject *parent)
    : QObject(parent)
    , m_addrCenter(new TAddrCenterObject(this))
    , m_phonebook(new TPhonebookObject(this))
    , m_clock(new TSchedClock(this))
    , m_state(std::make_unique<TSchedState>())
    , m_engine(new TSchedEngine(*m_clock, *m_state, this))
    , m_connector(new TPhonebookConnector(*m_phonebook, this))
    , m_network(new TSystemNetwork(this))
    , m_tray(new TSchedTray(*m_engine, this))
    , m_notifier(new TDesktopNotifier(QDBusConnection::sessionBus(), this))
    , m_notices(new TRunNotices(*m_engine, *m_notifier, this))
{
    RegisterSchedListing();
    // Qt D-Bus finds adaptors among an object's children, so this one has to exist before Register
    // is called; the parent deletes it.
    new SchedMgrAdaptor(this);
    m_clock->SetWake([this] { m_engine->Tick(); });
    m_engine->SetConnector(m_connector);
    m_engine->SetNetwork(m_network);
    connect(m_engine, &TSchedEngine::RunStarted, this, &TSchedMgrObject::RunStarted);
    // RunEnded is sent from the notices and not straight from the engine, because its last
    // argument, noticed, comes with Told.
    connect(m_notices, &TRunNotices::Told, this, [this](const TRunResult &result, bool noticed) {
        emit RunEnded(result.Path, result.StartedMs, !result.Failed, result.LastResult, noticed);
    });
    m_engine->SetCatchUpMissed(
        TVRegistry().ReadBool(QStringLiteral("SchedMgr"), QStringLiteral("CatchUpMissed"), true));
    m_connector->SetCountdown([](int seconds, std::function<void()> hangUp) {
        TCountdownForm::Run(seconds, std::move(hangUp));
    });
    // Other report codes of the phonebook are passed over here; a connection that is up is what
    // the engine is told of.
    connect(m_phonebook, &TPhonebookObject::Reported, this, [this](uint code) {
        if (code == TDialer::ReportConnected)
            m_engine->ConnectionUp();
    });
    connect(&m_scheduleEvents, &TFolderEvents::Changed, m_engine, &TSchedEngine::Update);
    connect(&m_scheduleEvents, &TFolderEvents::Lost, this, &TSchedMgrObject::InitChangeNotifier);
    // Settings have no change signal between processes; the store's file changing is the sign.
    const QFileInfo store(TRegistry::StoreFileName());
    connect(&m_settingsEvents, &TFolderEvents::Changed, this,
            [this, name = store.fileName()](const QStringList &names) {
                // The return leaves at the first match, so one batch naming both the store and its
                // journal reads the settings once.
                for (const QString &changed : names) {
                    if (changed.startsWith(name)) // the file and its journal
                        return SettingsChanged();
                }
            });
    m_settingsEvents.SetQuietMs(kSettingsQuietMs);
    m_settingsEvents.Watch(store.absolutePath(), true);
    m_atLogin = atLogin;
    m_notices->SetShowRunHistory([this] { ShowRunHistory(); });
    connect(m_tray, &TSchedTray::ShowRequested, this, &TSchedMgrObject::Show);
    connect(m_tray, &TSchedTray::AddressCenterRequested, m_addrCenter, &TAddrCenterObject::Show);
    connect(m_tray, &TSchedTray::RunHistoryRequested, this, &TSchedMgrObject::ShowRunHistory);
    connect(m_tray, &TSchedTray::QuitRequested, qApp, &QApplication::quit);
}

bool TSchedMgrObject::ShowTray()
{
    return m_tray->Show();
}

void TSchedMgrObject::ShowRunHistory()
{
    auto *front =
        new TApplicationProxy(QStringLiteral("org.brenlow.Tolvane"), QStringLiteral("/Application"),
                              QDBusConnection::sessionBus(), this);
    // The front end answers once the window is up, which may take its whole start.
    front->setTimeout(120000);
    // The call does not block. The watcher is a child of the proxy, and deleteLater waits for the
    // event loop, so the reply can still be read in the handler.
    auto *watcher = new QDBusPendingCallWatcher(front->ShowRunHistory(), front);
    connect(watcher, &QDBusPendingCallWatcher::finished, front,
            [front](QDBusPendingCallWatcher *done) {
                front->deleteLater();
                const QDBusPendingReply<> reply = *done;
                if (reply.isError())
                    ShowMessage(QObject::tr("The Run History could not be opened: %1")
                                    .arg(reply.error().message()));
            });
}

void TSchedMgrObject::StartEngine()
{
    // Must come before the call below, which returns at once while the flag is false.
    m_started = true;
    InitChangeNotifier();
}

TSchedMgrObject::~TSchedMgrObject()
{
    // The window has no parent to delete it and holds a reference to the engine, so it goes first.
    // If it is already gone the QPointer is null and the delete does nothing.
    delete m_form;
    // Before the members: the engine, a child, would go after them and flush a state that is gone.
    delete m_engine;
}

bool TSchedMgrObject::Register(QDBusConnection bus)
{
    // Stops at the first object that cannot be registered; true means all three are served.
    return bus.registerObject(Path, this) && m_addrCenter->Register(bus) &&
           m_phonebook->Register(bus);
}

TSchedMgrForm *TSchedMgrObject::Form()
{
    // The QPointer turns null if the window is destroyed, and the next call then makes and
    // connects a new one.
    if (!m_form) {
        m_form = new TSchedMgrForm(*m_engine);
        connect(m_form, &TSchedMgrForm::AddressCenterRequested, m_addrCenter,
                &TAddrCenterObject::Show);
        connect(m_form, &TSchedMgrForm::RunHistoryRequested, this,
                &TSchedMgrObject::ShowRunHistory);
        connect(m_form, &TSchedMgrForm::ExitRequested, qApp, &QApplication::quit);
    }
    return m_form;
}

void TSchedMgrObject::Show()
{
    busCall::Guard(*this, [&] {
        TSchedMgrForm *form = Form();
        // Filled before it is shown, so a window opened again starts from the engine's present
        // list.
        form->FillSchedView();
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TSchedMgrObject::RunSched(const QString &path)
{
    busCall::Guard(*this, [&] {
        // A path with no file behind it is ignored without an error, unlike a schedule that is
        // already running.
        if (!QFileInfo::exists(path))
            return;
        // A run still going is not started twice.
        if (const qint64 since = m_engine->RunningSince(path))
            throw Exception(
                tr("Already running since %1")
                    .arg(MomentText(FromQDateTime(QDateTime::fromMSecsSinceEpoch(since)))));
        m_engine->RunNow(path);
    });
}

void TSchedMgrObject::StopSched(const QString &path)
{
    busCall::Guard(*this, [&] {
        // Stop returning false is reported to the caller as an error.
        if (!m_engine->Stop(path))
            throw Exception(tr("Not running"));
    });
}

void TSchedMgrObject::InitChangeNotifier()
{
    busCall::Guard(*this, [&] {
        if (!m_started)
            return;
        // A relative or missing folder becomes an empty path, which is still handed on to the
        // watch and the engine.
        QString schedules = TVRegistry().Schedules();
        if (!QDir::isAbsolutePath(schedules) || !QDir(schedules).exists())
            schedules.clear(); // nothing yet; the first run calls again once it made the folders
        // The watch is set before the folder is read, so a change made during the reading is still
        // reported. Paths are compared cleaned: "/a/Schedules/" and "/a/Schedules" count as the
        // same folder and lead to Rescan. The exchange hands the login flag to the first Start and
        // leaves false for later ones, so moving the folder mid-session is not taken for a login.
        if (!m_scheduleEvents.Watch(schedules))
            qWarning("SchedMgr: cannot watch %s", qPrintable(schedules));
        // A folder set anew is taken as a start; the same folder is only read again.
        if (QDir::cleanPath(schedules) != QDir::cleanPath(m_engine->Folder()))
            m_engine->Start(schedules, std::exchange(m_atLogin, false));
        else
            m_engine->Rescan();
    });
}

void TSchedMgrObject::SettingsChanged()
{
    // Before StartEngine there is no folder to compare with; StartEngine reads the setting itself.
    if (!m_started)
        return;
    try {
        m_engine->SetCatchUpMissed(CatchUpMissed());
        QString schedules = TVRegistry().Schedules();
        // Unrelated settings writes end here, without a new watch or a rescan.
        if (QDir::cleanPath(schedules) != QDir::cleanPath(m_engine->Folder()))
            InitChangeNotifier();
    } catch (const std::exception &e) {
        qWarning("SchedMgr: %s", e.what()); // a store being rewritten; the next change retries
    }
}

TSchedListings TSchedMgrObject::ListSchedules()
{
    TSchedListings rows;
    const QList<TSchedInfo> list = m_engine->List();
    // Rows keep the engine's order; a schedule with no next or last run gets an empty text in that
    // column.
    for (const TSchedInfo &info : list)
        rows.append({info.Path, StampOrEmpty(info.NextRun), StampOrEmpty(info.LastRun),
                     info.LastResult, TSchedTexts::StatusKeyword(info.Status)});
    return rows;
}

QDBusObjectPath TSchedMgrObject::AddrCenter() const
{
    return QDBusObjectPath(TAddrCenterObject::Path);
}

QDBusObjectPath TSchedMgrObject::Phonebook() const
{
    return QDBusObjectPath(TPhonebookObject::Path);
}
