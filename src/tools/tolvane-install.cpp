// tolvane-install [FOLDER]: sets up the base folder of Tolvane (default: the current one, else
// $XDG_DATA_HOME/Tolvane/) and records it as Folders\Root.

#include "platform/Exceptions.h"
#include "settings/Installation.h"
#include "settings/TVRegistry.h"

#include "platform/CommandLine.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
// Command-line front end that sets up the base folder and prints the path it got. Standard options
// are answered first, then the arguments are checked, and only then is the settings store opened
// and the folder installed. The exit code is 0 on success, 1 when an Exception is caught and 2 for
// wrong arguments.
const char *const kUsage = QT_TRANSLATE_NOOP(
    "tolvane-install",
    "Usage: tolvane-install [FOLDER]\n"
    "Sets up the base folder of Tolvane with its item folders and records it as the Root folder.\n"
    "Without FOLDER: the current base folder, else $XDG_DATA_HOME/Tolvane/.\n");
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    LoadTranslations();
    if (const auto answered = AnswerStandardOption(
            argc, argv, "tolvane-install",
            QCoreApplication::translate("tolvane-install", kUsage).toLocal8Bit().constData()))
        return *answered;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    // An empty argument is refused rather than taken as the default, so a script passing an unset
    // variable as "" gets the usage line and code 2.
    if (args.size() > 1 ||
        (args.size() == 1 && (args[0].isEmpty() || args[0].startsWith(QLatin1Char('-'))))) {
        err << QCoreApplication::translate("tolvane-install", "usage: tolvane-install [FOLDER]")
            << '\n';
        return 2;
    }
    try {
        // Constructed inside the try, so an Exception from opening the store is also reported.
        TTVRegistry store;
        const QString folder = args.isEmpty() ? DefaultBaseFolder(store) : args[0];
        const QString root = InstallBaseFolder(store, folder);
        out << QCoreApplication::translate("tolvane-install", "Tolvane base folder: %1").arg(root)
            << '\n';
        return 0;
    } catch (const Exception &e) {
        err << "tolvane-install: " << e.Message() << "\n";
        return 1;
    }
}
