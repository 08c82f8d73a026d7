#pragma once

// The program's application object: every exception that leaves an event handler ends up in
// HandleException, which shows the error dialog (a silent abort shows nothing) and lets the
// program go on.

#include <QApplication>

#include <exception>

class TApplication final : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The error dialog for an exception that reached the application level.
    static void HandleException(std::exception_ptr error);

    // Asks the program to end: the waits that process events give up, and the event loop ends.
    static void Terminate();
    static bool Terminated();
    static void ResetTerminated(); // a new run of the start-up in the same process
};

// Runs an event handler's body; what it throws goes to the application's handler, so handlers
// behave alike whichever application object delivers their events.
template<typename Body> void Guarded(Body &&body)
{
    try {
        body();
    } catch (...) {
        TApplication::HandleException(std::current_exception());
    }
}
