/*
 * Sends commands to the database viewer as blocking bus calls and reports failure as an Exception.
 * The public methods only pack their arguments, whose order forms the call's signature, and leave
 * sending and error handling to Call.
 */
#include "app/DbViewerLink.h"

#include "platform/Exceptions.h"

#include <QDBusError>
#include <QDBusMessage>

namespace {
const QString kObjectPath = QStringLiteral("/DbViewer");
const QString kInterface = QStringLiteral("org.brenlow.Tolvane.DbViewer");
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
    if (!m_bus.isConnected())
        throw Exception(m_bus.lastError().message());
    // A plain method call, so that the bus starts the viewer when it does not run yet.
    QDBusMessage call =
        QDBusMessage::createMethodCall(ServiceName, kObjectPath, kInterface, method);
    call.setArguments(args);
    // Waits without running an event loop, so the caller's windows stand still until the viewer
    // answers or the call times out.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block);
    // A timeout or a failed start also arrives as an error message. Its name stands in when the
    // text is empty, and a successful reply's contents are dropped.
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw Exception(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
}
