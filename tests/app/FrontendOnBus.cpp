/*
 * Runs the main window and its automation server inside the test process and calls them over the
 * session bus through named client connections. The constructor prepares settings, folders, an
 * agent and a mission, then makes and shows the window and waits for its start-up. Calls go out
 * asynchronously and Wait processes events until the reply is there, because the server answers on
 * this same thread.
 */
#include "FrontendOnBus.h"

#include "CommandsFixture.h"
#include "TMainFormProxy.h"

#include "app/Application.h"
#include "app/TVApp.h"

#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QTest>

#include <climits>

namespace frontendonbus {

namespace {
} // namespace

const QString FrontendOnBus::FirstClient = QStringLiteral("automation-client");

FrontendOnBus::FrontendOnBus(bool endsWithLastClient)
{
    OpenClient(FirstClient);
    m_store = std::make_unique<TTVRegistry>();
    m_store->SetRoot(m_env.baseFolder());
    m_store->SetFirstUse(false);
    m_store->SetDesktopWindowPos(QStringLiteral("20;20;700;520;0"));
    for (const QString &folder : {m_store->Agents(), m_store->Missions(), m_store->Schedules()})
        QDir().mkpath(folder);
    m_log = m_env.path() + QStringLiteral("/news.log");
    const QString agent =
        commandsfixture::WriteAgent(m_env, QStringLiteral("base/Agents/News.exe"), m_log);
    m_mission = commandsfixture::WriteMission(
        m_env, QStringLiteral("base/Missions/Morning news.agm"), agent);
    m_link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
    // Dialing does not start, so SmartConnect waits for no reports.
    m_link.Answers.insert(QStringLiteral("SmartConnect"), 1);
    // Settings, folders and link answers are in place by now, since the frame's start-up runs from
    // here on.
    m_form = std::make_unique<TMainForm>(m_link, QStringList{QStringLiteral("tolvane")});
    m_server = std::make_unique<TAutomationServer>(endsWithLastClient);
    m_form->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_form.get())); }();
    QTRY_VERIFY(m_form->StartupDone());
}

// The server goes before the form, the reverse of their making, and the store goes last.
// ResetTerminated is static, so the state it clears would otherwise carry over to the next fixture
// in this process.
FrontendOnBus::~FrontendOnBus()
{
    for (const QString &name : std::as_const(m_clientNames))
        QDBusConnection::disconnectFromBus(name);
    m_server.reset();
    m_form.reset();
    TApplication::ResetTerminated();
    m_store.reset();
}

// Sends the arguments just as given, without the typed proxy's checks, so tables can also send
// wrong ones. The client must have been opened before.
QDBusPendingCall FrontendOnBus::Start(const QString &method, const QVariantList &args,
                                      const QString &client)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        TTVApp::ServiceName, TTVApp::Path,
        QString::fromLatin1(TApplicationProxy::staticInterfaceName()), method);
    call.setArguments(args);
    // No time-out: the answer waits for the command, which may wait for the user.
    return QDBusConnection(client).asyncCall(call, INT_MAX);
}

TApplicationProxy &FrontendOnBus::App(const QString &client)
{
    // operator[] puts an empty pointer in the map for a new client, and the reference lets it be
    // filled in place; later calls get the same proxy.
    std::unique_ptr<TApplicationProxy> &app = m_apps[client];
    if (!app) {
        app = std::make_unique<TApplicationProxy>(TTVApp::ServiceName, TTVApp::Path,
                                                  QDBusConnection(client));
        app->setTimeout(INT_MAX);
    }
    return *app;
}

QDBusMessage FrontendOnBus::Call(const QString &method, const QVariantList &args,
                                 const QString &client)
{
    QDBusPendingCall call = Start(method, args, client);
    return Wait(call);
}

// Unlike Start, this keeps the library's default reply time-out.
QDBusMessage FrontendOnBus::Send(const QDBusMessage &call)
{
    QDBusPendingCall pending = QDBusConnection(FirstClient).asyncCall(call);
    return Wait(pending);
}

QDBusMessage FrontendOnBus::PostMessage(uint msg, uint code, int number)
{
    TMainFormProxy mainForm(TMainForm::PresenceName, QStringLiteral("/MainForm"),
                            QDBusConnection(FirstClient));
    return Wait(mainForm.PostMessage(msg, code, number));
}

// Each name gets a connection of its own, with its own unique bus name, so the server sees
// separate clients.
void FrontendOnBus::OpenClient(const QString &name)
{
    m_clientNames.append(name);
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

void FrontendOnBus::Leave(const QString &name)
{
    // The proxy holds a reference to the connection, so it goes first; otherwise the client would
    // stay on the bus after the disconnect.
    m_apps.erase(name);
    QDBusConnection::disconnectFromBus(name);
}

QDBusMessage Wait(const QDBusPendingCall &call)
{
    // The lambda takes the macro's bare return. After 20 seconds the failure is recorded and the
    // caller gets a message of invalid type.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(call.isFinished(), 20000); }();
    return call.reply();
}

} // namespace frontendonbus
