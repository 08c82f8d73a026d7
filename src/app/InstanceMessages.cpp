/*
 * Takes a message from the bus and queues its command for the event loop, so the caller has its
 * answer before the command runs.
 */
#include "app/InstanceMessages.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "contracts/CommandCodes.h"
#include "platform/SharedText.h"

#include "MainFormAdaptor.h"

const QString TInstanceMessages::Path = QStringLiteral("/MainForm");

TInstanceMessages::TInstanceMessages(QObject *parent)
    : QObject(parent)
{
    // The adaptor attaches itself to its parent, which also deletes it.
    new MainFormAdaptor(this);
}

void TInstanceMessages::PostMessage(uint msg, uint wParam, int lParam)
{
    if (msg != Message)
        return;
    // Copied before the call is answered, so the sender may remove its memory on the answer.
    const QString text = ReadSharedText();
    QMetaObject::invokeMethod(
        this,
        [this, wParam, lParam, text] {
            Guarded([&] {
                // Looked up only when the command runs, as the window may have gone since the
                // call.
                if (TMainForm *form = MainForm()) {
                    form->BringToFront();
                    RunCommandCode(*form, wParam, text, lParam);
                }
            });
            // Sent even when the command threw or there was no main window, so those waiting are
            // not left hanging.
            emit Handled(wParam);
        },
        Qt::QueuedConnection);
}
