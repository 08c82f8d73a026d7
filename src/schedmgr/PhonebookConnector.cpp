/*
 * Lets several scheduled runs share one dial-up connection. Acquire counts a holder and answers at
 * once when the line is up; otherwise it queues the callback and dials if nothing is dialing yet,
 * and the phonebook object's reports then settle the whole queue together. Release gives a holder
 * back, and the last one out starts the hang-up, directly or through the idle timer.
 */
#include "schedmgr/PhonebookConnector.h"

#include "schedmgr/Dialer.h"
#include "schedmgr/PhonebookObject.h"
#include "settings/TVRegistry.h"

TPhonebookConnector::TPhonebookConnector(TPhonebookObject &phonebook, QObject *parent)
    : QObject(parent)
    , m_phonebook(phonebook)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &TPhonebookConnector::HangUp);
    connect(&m_phonebook, &TPhonebookObject::Reported, this, &TPhonebookConnector::Report);
}

void TPhonebookConnector::Acquire(const QString &connection,
                                  std::function<void(bool, const QString &)> done)
{
    TTVRegistry &registry = TVRegistry();
    if (connection.compare(QLatin1String("<None>"), Qt::CaseInsensitive) == 0 ||
        registry.DirectConnection()) {
        done(true, QString());
        return; // nothing held: nothing to hang up afterwards
    }
    m_idle.stop();
    ++m_holders;
    if (m_phonebook.Connected()) {
        done(true, QString());
        return;
    }
    const bool dialing = m_phonebook.Dialing();
    // Queued before dialing starts, because the early exits below answer this run through Settle,
    // which reaches only the callbacks in m_waiting.
    m_waiting.append(std::move(done));
    if (dialing)
        return; // the connection being dialled serves this run too
    m_phonebook.RefreshData();
    int started = 1;
    if (connection.isEmpty()) {
        if (m_phonebook.GroupCount() == 0) {
            // No SmartConnect list: the machine's own network is the default connection.
            Settle(true, QString());
            return;
        }
        started = m_phonebook.SmartConnect();
    } else {
        m_phonebook.SetEntryName(connection);
        started = m_phonebook.Connect();
    }
    if (started != 0) {
        Settle(false, connection.isEmpty() ? tr("nothing could be dialled")
                                           : tr("no such dial-up connection"));
        return;
    }
    m_dialledHere = true;
}

void TPhonebookConnector::Report(uint code)
{
    switch (code) {
    case TDialer::ReportConnected:
        Settle(true, QString());
        break;
    case TDialer::ReportFailed:
    case TDialer::ReportTimedOut:
    case TDialer::ReportGivenUp:
        // A failure settles the queue only once the dialer has stopped and no connection is up;
        // until then the waiting runs go on waiting.
        if (!m_phonebook.Dialing() && !m_phonebook.Connected()) {
            m_dialledHere = false;
            Settle(false, code == TDialer::ReportTimedOut ? tr("dialing timed out")
                                                          : tr("dialing failed"));
        }
        break;
    case TDialer::ReportEnded:
        if (!m_phonebook.Connected())
            m_dialledHere = false;
        break;
    default:
        break;
    }
}

void TPhonebookConnector::Settle(bool ok, const QString &why)
{
    // The queue is emptied before any callback runs, so a callback that calls Acquire again joins
    // a new queue. On failure the waiting runs' holds are given back here: 3 holders with 2
    // waiting leaves 1. A failed run must therefore not call Release as well.
    const auto waiting = std::exchange(m_waiting, {});
    if (!ok)
        m_holders = qMax(0, m_holders - int(waiting.size()));
    for (const auto &done : waiting)
        done(ok, why);
}

void TPhonebookConnector::Release()
{
    if (m_holders > 0)
        --m_holders;
    if (m_holders > 0 || !m_dialledHere)
        return;
    TTVRegistry &registry = TVRegistry();
    switch (registry.Disconnect()) {
    case 2:
        HangUp();
        break;
    case 1:
        // Seconds to milliseconds, a negative delay counting as 0: 30 gives 30000.
        m_idle.start(qMax(0, registry.DisconnectDelay()) * 1000);
        break;
    default:
        break;
    }
}

void TPhonebookConnector::HangUp()
{
    // Checked again, since a run may have begun or the line dropped while the idle timer ran.
    if (m_holders > 0 || !m_dialledHere || !m_phonebook.Connected())
        return;
    TTVRegistry &registry = TVRegistry();
    auto hangUp = [this] {
        if (m_holders == 0 && m_dialledHere) // a run that began meanwhile keeps it
            m_phonebook.Hangup();
    };
    if (registry.UseCountdown() && registry.Countdown() > 0 && m_countdown)
        m_countdown(registry.Countdown(), hangUp);
    else
        hangUp();
}
