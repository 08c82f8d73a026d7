#pragma once

// Helpers for the members of the Schedule Manager's bus objects. A failure inside a member goes
// back to the caller as the bus error org.brenlow.Tolvane.Error.Exception with its message; it
// never leaves through the event loop.

#include <QDBusContext>
#include <QString>

#include <exception>
#include <functional>

class QDialog;

namespace busCall {

void Fail(QDBusContext &context, const QString &message);

// Runs a member's body; on an exception the caller gets the bus error and fallback is returned.
template<class Result, class Body> Result Guard(QDBusContext &context, Result fallback, Body body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        Fail(context, QString::fromUtf8(e.what()));
    }
    return fallback;
}

template<class Body> void Guard(QDBusContext &context, Body body)
{
    Guard(context, 0, [&] {
        body();
        return 0;
    });
}

// Opens the dialog and answers the bus call in progress when it closes, with what onClose
// returns (its argument: the dialog was accepted). Nothing waits meanwhile, so the bus keeps being
// served. Outside a bus call the dialog runs modally and the answer is returned.
int AnswerOnClose(QDBusContext &context, QDialog *dialog, std::function<int(bool)> onClose);

} // namespace busCall
