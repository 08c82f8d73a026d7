// SchedMgr [-hide]: the Schedule Manager. It serves its objects on the session bus and owns the
// bus name org.brenlow.Tolvane.SchedMgr while it runs; a second start finds the name taken and
// ends at once. -hide is the start at login, which also runs the "At startup time" schedules.

#include "exec/TVHistory.h"
#include "platform/Exceptions.h"
#include "schedmgr/SchedEngine.h"
#include "schedmgr/SchedMgrApp.h"
#include "schedmgr/SchedMgrObject.h"
#include "settings/TVRegistry.h"

#include "platform/CommandLine.h"
#include "platform/Shell.h"
#include "platform/Translations.h"
#include "ui/AccessibleNames.h"
#include "ui/FirstPaintQuit.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QWidget>

#include <cstdio>

namespace {
const char *const kUsage = QT_TRANSLATE_NOOP(
    "SchedMgr",
    "Usage: SchedMgr [-hide]\n"
    "The Tolvane Schedule Manager: runs the schedules, dials connections and keeps the Internet\n"
    "Address Center. -hide starts it without its window.\n");
} // namespace

int main(int argc, char **argv)
{
    if (const auto answered = AnswerStandardOption(argc, argv, "SchedMgr", [&] {
            return TranslatedUsage(argc, argv, "SchedMgr", kUsage);
        }))
        return *answered;
    TSchedMgrApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SchedMgr"));
    TAccessibleNames::Install();
    LoadTranslations();
    // Its windows come and go; the program runs until it is told to end.
    QApplication::setQuitOnLastWindowClosed(false);

    bool hide = false;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        hide = hide || args.at(i).compare(QLatin1String("-hide"), Qt::CaseInsensitive) == 0;

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "SchedMgr: no session bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // Cheap early answer for a second start; the registration below is what decides.
    if (bus.interface()->isServiceRegistered(TSchedMgrObject::ServiceName))
        return 0;

    // A setting stored as another type reads as its default; the run history says so, once.
    TSafeRegIniFile::SetUnreadableReport([](const QString &message) {
        TTVHistory history;
        history.SetAgent(TSchedEngine::OwnName());
        history.SetMsg(message);
        history.WriteWarning();
    });
    try {
        TTVRegistry registry;
        TSchedMgrObject schedMgr(hide);
        // The objects are served before the name is taken, so whoever sees the name can call.
        if (!schedMgr.Register(bus)) {
            std::fprintf(stderr, "SchedMgr: could not serve its objects on the bus\n");
            return 1;
        }
        if (!bus.registerService(TSchedMgrObject::ServiceName))
            return 0; // another Schedule Manager runs
        // F1 opens the front end's help at the window's section.
        SetHelpViewer(&THelpForm::ShowTopic);
        // Passwords kept scrambled from a start without a secret service move into one now.
        try {
            registry.MovePasswordsToSecretService();
        } catch (const Exception &) {
        }
        schedMgr.StartEngine();
        schedMgr.ShowTray();
        if (!hide) {
            schedMgr.Show();
            // A start-up check (a session of another kind, a measurement) ends it at the first
            // paint of its window.
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible())
                    TFirstPaintQuit::InstallWhenAsked(window);
            }
        }
        return app.exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "SchedMgr: %s\n", e.what());
        return 1;
    }
}
