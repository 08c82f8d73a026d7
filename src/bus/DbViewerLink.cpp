#include "bus/DbViewerLink.h"

#include "bus/BusAnswer.h"

#include <QDBusError>

namespace {
const QString kObjectPath = QStringLiteral("/DbViewer");
const QString kNotStarted = QStringLiteral("The database viewer could not be started: %1.");
} // namespace

const QString TDbViewerLink::ServiceName = QStringLiteral("org.brenlow.Tolvane.DbViewer");

TDbViewerLink::TDbViewerLink(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void TDbViewerLink::BrowseDb(const QString &path)
{
    Check();
    Answer(Viewer().BrowseDb(path));
}

void TDbViewerLink::EditDbText(const QString &path, const QString &text)
{
    Check();
    Answer(Viewer().EditDbText(path, text));
}

// A viewer that cannot be reached at all is met in ordinary use; its own failures are not.
void TDbViewerLink::Check() const
{
    if (!m_bus.isConnected())
        throw EExpectedError(kNotStarted.arg(m_bus.lastError().message()));
}

// Calls go to the viewer's bus name, so that the bus starts the viewer when it does not run yet.
TDbViewerProxy TDbViewerLink::Viewer() const
{
    return TDbViewerProxy(ServiceName, kObjectPath, m_bus);
}

void TDbViewerLink::Answer(QDBusPendingReply<> reply)
{
    reply.waitForFinished();
    if (!reply.isError())
        return;
    const QDBusError error = reply.error();
    const QString text = BusErrorText(error);
    if (error.type() == QDBusError::ServiceUnknown)
        throw EExpectedError(kNotStarted.arg(text));
    throw Exception(text);
}
