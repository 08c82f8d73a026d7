#pragma once

// The one link to the Schedule Manager over the session bus: dynamic calls by member name on its
// three objects (QDBusInterface), every failure thrown as Exception with the bus error's message.
// A call that finds the Schedule Manager gone starts it again (with the restarter), takes its
// objects and the report receivers anew and is tried once more; a Schedule Manager that stays
// gone is an EExpectedError. Calls that answer when a dialog of the Schedule Manager closes wait
// in a local event loop, so the front end repaints and hears its reports meanwhile.

#include "app/interfaces/ISchedMgrLink.h"

#include <QDBusConnection>
#include <QMap>

#include <memory>

class QDBusAbstractInterface;
class QDBusInterface;
class QDBusMessage;
class TReportRelay;

class TSchedMgrLink final : public ISchedMgrLink
{
public:
    static const QString ServiceName; // org.brenlow.Tolvane.SchedMgr

    explicit TSchedMgrLink(QDBusConnection bus = QDBusConnection::sessionBus());
    ~TSchedMgrLink() override;

    // True while a Schedule Manager owns its bus name.
    bool Running() const;
    // Takes the application object and reads its AddrCenter and Phonebook objects.
    void Connect();
    bool Connected() const { return m_phonebook != nullptr; }
    // How a Schedule Manager that went away is started again; without one, a call that finds it
    // gone fails.
    void SetRestarter(std::function<void()> restart) { m_restart = std::move(restart); }

    QVariant Call(TObject object, const QString &method, const QVariantList &args = {}) override;
    QVariant Property(TObject object, const QString &name) override;
    void SetProperty(TObject object, const QString &name, const QVariant &value) override;
    QVariant EntryField(const QString &entry, const QString &name) override;
    QVariant CallEntry(const QString &entry, const QString &method,
                       const QVariantList &args = {}) override;
    quint32 AddMessageWnd(std::function<void(uint code)> handler) override;
    void RemoveMessageWnd(quint32 receiver) override;

private:
    friend class TReportRelay;
    void DeliverReport(uint code);

    QVariant Retried(const std::function<QVariant()> &call);
    void Restart();
    void ListenToReports();
    QDBusInterface &Object(TObject object) const;
    std::unique_ptr<QDBusInterface> Open(const QString &path, const QString &interface) const;
    QVariant Invoke(QDBusAbstractInterface &target, const QString &method,
                    const QVariantList &args);
    QVariant Reply(const QDBusMessage &reply) const;

    QDBusConnection m_bus;
    std::unique_ptr<QDBusInterface> m_schedMgr;
    std::unique_ptr<QDBusInterface> m_addrCenter;
    std::unique_ptr<QDBusInterface> m_phonebook;
    std::unique_ptr<TReportRelay> m_relay; // listens to the reports once a receiver registers
    QString m_relayPath;                   // the phonebook object it listens to
    std::function<void()> m_restart;
    QMap<quint32, std::function<void(uint)>> m_receivers;
    quint32 m_lastReceiver = 0;
};
