#pragma once

// Instance messages: /MainForm of org.brenlow.Tolvane.Frontend takes PostMessage(msg, wParam,
// lParam) from other programs (tolvane-send), like a message posted to the main window. Message
// 1637 runs the command of code wParam with the text of the shared memory (or the number lParam)
// from the event loop, after bringing the main window to the front; the caller does not wait for
// the command. The text is only ever handed to the command as a path or name, never to a shell.

#include <QDBusContext>
#include <QObject>

class TInstanceMessages final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString Path; // /MainForm
    static constexpr uint Message = 1637;

    explicit TInstanceMessages(QObject *parent = nullptr);

    // Member of the bus interface.
    void PostMessage(uint msg, uint wParam, int lParam);

signals:
    // A message was handled (its command has run), for those who wait on it.
    void Handled(uint code);
};
