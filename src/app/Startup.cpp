#include "app/Startup.h"

#include "app/Application.h"
#include "app/ExceptionFrm.h"
#include "app/Logo.h"
#include "app/Main.h"
#include "app/SchedMgrLink.h"
#include "app/Splash.h"
#include "platform/Exceptions.h"
#include "platform/Shell.h"
#include "settings/TVRegistry.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int kDefaultTimeoutMs = 30000;
constexpr int kPollMs = 55;

const QString kNotInstalled = QStringLiteral(
    "Tolvane will not run on this computer because it was not properly installed.\r\n\r\n"
    "You may solve this problem by running the installation program.");
const QString kNoSchedMgr =
    QStringLiteral("Could not communicate with Schedule Manager to perform startup.");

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
        throw Exception(QStringLiteral("%1 did not start").arg(program));
    QElapsedTimer clock;
    clock.start();
    const int limit = SchedMgrTimeoutMs();
    for (;;) {
        QThread::msleep(kPollMs);
        QCoreApplication::processEvents();
        if (link.Running())
            return;
        if (clock.elapsed() >= limit)
            throw Exception(QStringLiteral("it did not answer within %1 seconds")
                                .arg(QString::number(limit / 1000.0)));
        if (TApplication::Terminated())
            return;
    }
}

int RunApplication(const QStringList &args)
{
    TApplication::ResetTerminated();
    TTVRegistry registry;
    // The automation server registers here, and its registration switches end the run.
    // The name titles fall back to. Not the display name: the platform would add that to every
    // window title, the frame's "Tolvane - [Headquarters]" among them.
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setWindowIcon(LogoIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tolvane"));

    // Read as stored: an empty value means the installation program never ran.
    if (registry.ReadString(QStringLiteral("Folders"), QStringLiteral("Root"), QString())
            .isEmpty()) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, kNotInstalled);
        return 1;
    }

    const int splashDelay = registry.SplashDelay();
    if (splashDelay != 0)
        new TSplashForm(splashDelay);

    TSchedMgrLink link;
    // A Schedule Manager that the user ended is started again the same way.
    link.SetRestarter([&link, &registry] { FindOrLaunchSchedMgr(link, registry); });
    try {
        FindOrLaunchSchedMgr(link, registry);
        link.Connect();
    } catch (const std::exception &) {
        delete TSplashForm::Instance();
        TExceptionForm::ShowDetails(kNoSchedMgr);
        return 1;
    }

    int code = 0;
    {
        TMainForm form(link, args);
        form.show();
        if (!TApplication::Terminated())
            code = QCoreApplication::exec();
    }
    delete TSplashForm::Instance();
    return code;
}
