#pragma once

// The connection policy of scheduled runs, over the Schedule Manager's own phonebook: "<None>"
// and a permanent connection (DirectConnection) run at once, as does a connection that is up
// already; a named entry is dialled first, and an empty value dials the SmartConnect list. After
// the last run that used it, a connection this connector dialled is hung up as Disconnect says
// (2 at once, 1 after DisconnectDelay seconds without a run, 0 never), after a countdown the user
// can cancel when UseCountdown is on. A connection someone else made is never hung up here.

#include "schedmgr/SchedConnector.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class TPhonebookObject;

class TPhonebookConnector final : public QObject, public ISchedConnector
{
    Q_OBJECT
public:
    explicit TPhonebookConnector(TPhonebookObject &phonebook, QObject *parent = nullptr);

    // Shows the countdown of that many seconds; calls hangUp unless the user cancels. Without
    // one, the connection is hung up at once.
    using TCountdown = std::function<void(int seconds, std::function<void()> hangUp)>;
    void SetCountdown(TCountdown countdown) { m_countdown = std::move(countdown); }

    void Acquire(const QString &connection,
                 std::function<void(bool ok, const QString &why)> done) override;
    void Release() override;

    bool DialledHere() const { return m_dialledHere; }

private:
    void Report(uint code);
    void Settle(bool ok, const QString &why);
    void HangUp();

    TPhonebookObject &m_phonebook;
    QList<std::function<void(bool, const QString &)>> m_waiting;
    int m_holders = 0;
    bool m_dialledHere = false;
    QTimer m_idle;
    TCountdown m_countdown;
};
