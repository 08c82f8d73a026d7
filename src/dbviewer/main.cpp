// tolvane-dbview: the database viewer. Started by bus activation of org.brenlow.Tolvane.DbViewer,
// it shows dBASE tables and edits text files for the calls it gets, and ends when the last of its
// windows is closed.

#include "dbviewer/DbViewerObject.h"

#include "platform/CommandLine.h"
#include "platform/Translations.h"
#include "ui/AccessibleNames.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <cstdio>

namespace {
const char *const kUsage = QT_TRANSLATE_NOOP(
    "tolvane-dbview",
    "Usage: tolvane-dbview\n"
    "The Tolvane database viewer, started by the session bus when a program asks for it.\n");
} // namespace

int main(int argc, char **argv)
{
    if (const auto answered = AnswerStandardOption(argc, argv, "tolvane-dbview", [&] {
            return TranslatedUsage(argc, argv, "tolvane-dbview", kUsage);
        }))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolvane-dbview"));
    TAccessibleNames::Install();
    LoadTranslations();
    SetHelpViewer(&THelpForm::ShowTopic);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "tolvane-dbview: no session bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // Waits a minute for a first call that opens a window; activation makes one at once.
    TDbViewerObject viewer(60000);
    if (!viewer.Register(bus)) {
        std::fprintf(stderr, "tolvane-dbview: could not serve its object on the bus\n");
        return 1;
    }
    if (!bus.registerService(TDbViewerObject::ServiceName))
        return 0; // another viewer serves the calls
    return app.exec();
}
