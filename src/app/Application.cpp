/*
 * Sets up the application object and deals with what event handlers throw. notify passes an
 * exception on to HandleException, which picks silence, a message box or the details dialog by its
 * type. Terminate and Terminated share one flag that stays set until ResetTerminated.
 */
#include "app/Application.h"

#include "app/ExceptionForm.h"
#include "app/MainForm.h"
#include "exec/AgentLauncher.h"
#include "platform/Exceptions.h"
#include "platform/Translations.h"
#include "ui/AccessibleNames.h"
#include "ui/LazyIconStyle.h"
#include "ui/Prompts.h"

#include <QCoreApplication>

namespace {
bool g_terminated = false;
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    SetLaunchRefusedHook(&QApplication::beep);
    LoadTranslations();
    TLazyIconStyle::Install();
    TAccessibleNames::Install();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

void TApplication::HandleException(std::exception_ptr error)
{
    QString message;
    // Thrown again just to sort it by type. The first clause that matches wins, so the special
    // kinds must stand before Exception.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (const EExpectedError &e) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok, e.Message(), MainForm());
        return;
    } catch (const Exception &e) {
        message = e.Message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QCoreApplication::translate("TApplication", "Unknown error");
    }
    TExceptionForm::ShowDetails(message + QLatin1Char('.'), MainForm());
}

void TApplication::Terminate()
{
    // The flag outlasts the call to quit, so code that runs its own wait can still see that the
    // program is to end.
    g_terminated = true;
    QCoreApplication::quit();
}

bool TApplication::Terminated()
{
    return g_terminated;
}

void TApplication::ResetTerminated()
{
    g_terminated = false;
}
