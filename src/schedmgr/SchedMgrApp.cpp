/*
 * Turns termination signals into an ordinary quit by way of a pipe: the handler writes a byte, and
 * a socket notifier on the read end ends the event loop from normal context. The pipe and notifier
 * exist before the handlers are installed.
 */
#include "schedmgr/SchedMgrApp.h"

#include "platform/Exceptions.h"

#include <QSocketNotifier>

#include <csignal>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_quitPipe[2] = {-1, -1};

void OnQuitSignal(int)
{
    // write is async-signal-safe, and the non-blocking pipe keeps a full buffer from stalling the
    // handler.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_quitPipe[1], &byte, 1);
}

QString Describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return TSchedMgrApp::tr("unknown error");
    }
}
} // namespace

TSchedMgrApp::TSchedMgrApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Without a pipe the signals keep the actions they had.
    if (::pipe2(g_quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_quit = new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, this);
    connect(m_quit, &QSocketNotifier::activated, this, [] {
        // Drains every waiting byte, else the notifier would fire again; several signals thus make
        // one quit.
        char byte;
        while (::read(g_quitPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TSchedMgrApp::~TSchedMgrApp()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

bool TSchedMgrApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        qWarning("SchedMgr: an event handler failed: %s",
                 qPrintable(Describe(std::current_exception())));
        return false;
    }
}
