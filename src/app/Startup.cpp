#include "app/Startup.h"

#include "app/Application.h"
#include "app/AutomationServer.h"
#include "app/ExceptionForm.h"
#include "app/LinkHooks.h"
#include "app/Logo.h"
#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "bus/SchedMgrLink.h"
#include "platform/Exceptions.h"
#include "platform/Shell.h"
#include "settings/TVRegistry.h"
#include "ui/FirstPaintQuit.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <thread>

namespace {

constexpr int kDefaultTimeoutMs = 30000;

// Functions, not constants: the translation is loaded after static initialisation.
QString NotInstalledText()
{
    return QCoreApplication::translate(
        "Startup",
        "Tolvane will not run on this computer because it was not properly installed.\r\n\r\n"
        "You may solve this problem by running the installation program: type tolvane-install in "
        "a terminal, then start Tolvane again.");
}
QString NoSchedMgrText()
{
    return QCoreApplication::translate(
        "Startup", "Could not communicate with Schedule Manager to perform startup.");
}

// Writes or removes the automation server's registration; 0 when done. A normal start only warns
// about a failure, since the program itself does not depend on it.
int RunRegistration(TStartMode mode)
{
    try {
        if (mode == TStartMode::Unregister)
            UnregisterServer();
        else
            RegisterServer(QCoreApplication::applicationFilePath());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tolvane: %s\n", e.what());
        return 1;
    }
}

} // namespace

int SchedMgrTimeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TOLVANE_SCHEDMGR_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : kDefaultTimeoutMs;
}

void FindOrLaunchSchedMgr(TSchedMgrLink &link, TTVRegistry &registry)
{
    if (link.Running())
        return;
    const QString program = registry.SchedMgrProgram();
    if (ShellExecute(program, QStringLiteral("-hide"), QString()) <= 32)
        throw Exception(QCoreApplication::translate("Startup", "%1 did not start").arg(program));
    // Waits on the bus for the name to be taken, never polling; the watch is up before the
    // check, so a name taken in between is not missed. The program ending ends the wait too.
    const int limit = SchedMgrTimeoutMs();
    QEventLoop wait;
    QDBusServiceWatcher watcher(TSchedMgrLink::ServiceName, link.Bus(),
                                QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &wait, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait early
    QObject::connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
    deadline.start(limit);
    if (!link.Running())
        wait.exec();
    if (link.Running() || TApplication::Terminated())
        return;
    throw Exception(QCoreApplication::translate("Startup", "it did not answer within %1 seconds")
                        .arg(QLocale().toString(limit / 1000.0)));
}

namespace {

int RunStartup(const QStringList &args)
{
    TApplication::ResetTerminated();
    // The bus connection is made meanwhile: it waits on the bus daemon while the settings store
    // opens. Every later use of the session bus waits for it.
    std::jthread busConnection([] { QDBusConnection::sessionBus(); });
    TTVRegistry registry;
    // The automation server registers here, and its registration switches end the run.
    const TStartMode mode = StartModeOf(args);
    if (mode == TStartMode::Register || mode == TStartMode::Unregister)
        return RunRegistration(mode);
    if (mode == TStartMode::Normal)
        RunRegistration(mode);
    // The name titles fall back to. Not the display name: the platform would add that to every
    // window title, the frame's "Tolvane - [Headquarters]" among them.
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setWindowIcon(LogoIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brenlow.Tolvane"));

    // Read as stored: an empty value means the installation program never ran.
    if (registry.ReadString(QStringLiteral("Folders"), QStringLiteral("Root"), QString())
            .isEmpty()) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, NotInstalledText());
        return 1;
    }

    // Passwords kept scrambled from a start without a secret service move into one now; when
    // that fails they stay where they are, readable as before.
    try {
        registry.MovePasswordsToSecretService();
    } catch (const Exception &) {
    }

    const int splashDelay = registry.SplashDelay();
    if (splashDelay != 0)
        new TSplashForm(splashDelay);

    TSchedMgrLink link;
    // A Schedule Manager that the user ended is started again the same way.
    link.SetRestarter([&link, &registry] { FindOrLaunchSchedMgr(link, registry); });
    HookSchedMgrLink(link);
    try {
        FindOrLaunchSchedMgr(link, registry);
        link.Attach();
    } catch (const std::exception &) {
        delete TSplashForm::Instance();
        TExceptionForm::ShowDetails(NoSchedMgrText());
        return 1;
    }

    int code = 0;
    {
        TMainForm form(link, args);
        TAutomationServer server(mode == TStartMode::Automation);
        TFirstPaintQuit::InstallWhenAsked(&form);
        form.show();
        if (!TApplication::Terminated())
            code = QCoreApplication::exec();
    }
    delete TSplashForm::Instance();
    return code;
}

} // namespace

int RunApplication(const QStringList &args)
{
    // A failure outside the event loop (a setting stored with the wrong type, say) is shown like
    // any other instead of ending the program with an uncaught exception.
    try {
        return RunStartup(args);
    } catch (...) {
        TApplication::HandleException(std::current_exception());
        return 1;
    }
}
