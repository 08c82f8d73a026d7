/*
 * Sends failures and dialog results back to a bus caller, or handles them locally when the member
 * was called directly. For a dialog, the call and its connection are kept until the dialog
 * finishes; then onClose runs and its result, or its exception turned into an error, goes out as
 * the reply.
 */
#include "schedmgr/BusCall.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDialog>

namespace busCall {

namespace {
const QString kErrorName = QStringLiteral("org.brenlow.Tolvane.Error.Exception");

// The answer of onClose, or the bus error of its failure.
QDBusMessage Answer(const QDBusMessage &call, const std::function<int(bool)> &onClose,
                    bool accepted)
{
    try {
        return call.createReply(onClose(accepted));
    } catch (const std::exception &e) {
        return call.createErrorReply(kErrorName, QString::fromUtf8(e.what()));
    }
}
} // namespace

void Fail(QDBusContext &context, const QString &message)
{
    if (context.calledFromDBus())
        context.sendErrorReply(kErrorName, message);
    else
        qWarning("%s", qPrintable(message));
}

int AnswerOnClose(QDBusContext &context, QDialog *dialog, std::function<int(bool)> onClose)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!context.calledFromDBus()) {
        const bool accepted = dialog->exec() == QDialog::Accepted;
        return onClose(accepted);
    }
    // Turns off the automatic reply, so the 0 returned below never reaches the bus caller. The
    // message and connection are copied now because the context describes the call only while it
    // is running.
    context.setDelayedReply(true);
    const QDBusMessage call = context.message();
    QDBusConnection bus = context.connection();
    QObject::connect(dialog, &QDialog::finished, dialog, [call, bus, onClose](int result) mutable {
        bus.send(Answer(call, onClose, result == QDialog::Accepted));
    });
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
    return 0;
}

} // namespace busCall
