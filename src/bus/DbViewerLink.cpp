#include "bus/DbViewerLink.h"

#include "platform/Exceptions.h"

#include <QDBusError>
#include <QDBusMessage>

namespace {
const QString kObjectPath = QStringLiteral("/DbViewer");
const QString kInterface = QStringLiteral("org.brenlow.Tolvane.DbViewer");
const QString kNotStarted = QStringLiteral("The database viewer could not be started: %1.");
} // namespace

const QString TDbViewerLink::ServiceName = QStringLiteral("org.brenlow.Tolvane.DbViewer");

TDbViewerLink::TDbViewerLink(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void TDbViewerLink::BrowseDb(const QString &path)
{
    Call(QStringLiteral("BrowseDb"), {path});
}

void TDbViewerLink::EditDbText(const QString &path, const QString &text)
{
    Call(QStringLiteral("EditDbText"), {path, text});
}

void TDbViewerLink::Call(const QString &method, const QVariantList &args)
{
    // A viewer that cannot be reached at all is met in ordinary use; its own failures are not.
    if (!m_bus.isConnected())
        throw EExpectedError(kNotStarted.arg(m_bus.lastError().message()));
    // A plain method call, so that the bus starts the viewer when it does not run yet.
    QDBusMessage call =
        QDBusMessage::createMethodCall(ServiceName, kObjectPath, kInterface, method);
    call.setArguments(args);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return;
    const QString error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
        throw EExpectedError(kNotStarted.arg(error));
    throw Exception(error);
}
