#include "app/BusNameClaim.h"

#include <QDBusConnectionInterface>

namespace {
// RequestName with no flags: queue behind the owner, and let no one take the name over.
constexpr uint kQueueNoReplacement = 0;
} // namespace

TBusNameClaim::TBusNameClaim(QDBusConnection bus, QString name)
    : m_bus(std::move(bus))
    , m_name(std::move(name))
{
    if (m_bus.isConnected())
        m_request = m_bus.interface()->asyncCall(QStringLiteral("RequestName"), m_name,
                                                 kQueueNoReplacement);
}

TBusNameClaim::~TBusNameClaim()
{
    if (!m_request || !m_bus.isConnected())
        return;
    // The name goes with the process anyway; a program that ends before the answer came still
    // leaves the queue at once.
    m_request->waitForFinished();
    if (!m_request->isError())
        m_bus.interface()->unregisterService(m_name);
}
