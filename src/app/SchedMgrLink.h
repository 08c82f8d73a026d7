#pragma once

// The one link to the Schedule Manager over the session bus: dynamic calls by member name on its
// three objects (QDBusInterface), every failure thrown as Exception with the bus error's message.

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
    QMap<quint32, std::function<void(uint)>> m_receivers;
    quint32 m_lastReceiver = 0;
};
