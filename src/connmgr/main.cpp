// ConnMgr: the Connection Manager, started from the front end. A window over the running
// Schedule Manager's phonebook, reached over the session bus by the same link as the front end's;
// it ends when its window is closed.

#include "connmgr/ConnMgrForm.h"

#include "bus/SchedMgrLink.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/Shell.h"
#include "platform/Translations.h"
#include "ui/AccessibleNames.h"
#include "ui/FirstPaintQuit.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {
const char *const kUsage = QT_TRANSLATE_NOOP(
    "ConnMgr", "Usage: ConnMgr\n"
               "The Tolvane Connection Manager: the dial-up connections of the running "
               "Schedule Manager,\ntheir state and the connection log.\n");

int Fail(const QString &message)
{
    std::fprintf(stderr, "ConnMgr: %s\n", qPrintable(message));
    MessageBox(TMsgKind::Error, TMsgButtons::Ok, message);
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    if (const auto answered = AnswerStandardOption(
            argc, argv, "ConnMgr", [&] { return TranslatedUsage(argc, argv, "ConnMgr", kUsage); }))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ConnMgr"));
    TAccessibleNames::Install();
    LoadTranslations();
    QApplication::setApplicationDisplayName(
        QCoreApplication::translate("TConnMgrForm", "Connection Manager"));
    QApplication::setDesktopFileName(QStringLiteral("org.brenlow.Tolvane"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.brenlow.Tolvane")));

    TSchedMgrLink link;
    if (!link.Running())
        return Fail(QCoreApplication::translate(
            "TConnMgrForm", "The Schedule Manager is not running: start Tolvane first."));
    try {
        link.Attach();
        // F1 opens the front end's help at the window's section.
        SetHelpViewer(&THelpForm::ShowTopic);
        TConnMgrForm form(link);
        form.Start();
        form.show();
        TFirstPaintQuit::InstallWhenAsked(&form);
        return app.exec();
    } catch (const Exception &e) {
        return Fail(e.Message());
    }
}
