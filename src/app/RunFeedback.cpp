#include "app/RunFeedback.h"

#include "contracts/ISchedMgrLink.h"
#include "platform/DesktopNotifier.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QLabel>

namespace {
QString NameOf(const QString &path)
{
    return QFileInfo(ActiveScheduleName(path)).completeBaseName();
}
} // namespace

TRunFeedback::TRunFeedback(ISchedMgrLink &link, QLabel *label, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_label(label)
{
    m_link.SetRunEnded([this](const ISchedMgrLink::TRunEnd &end) { RunEnded(end); });
}

TRunFeedback::~TRunFeedback()
{
    m_link.SetRunEnded({});
}

void TRunFeedback::Asked(const QString &path, qint64 askedMs)
{
    m_asked.insert(QFileInfo(path).absoluteFilePath(), askedMs);
    m_label->setText(tr("Running schedule %1...").arg(NameOf(path)));
}

void TRunFeedback::RunEnded(const ISchedMgrLink::TRunEnd &end)
{
    const QString path = QFileInfo(end.Path).absoluteFilePath();
    // Other runs (of their time, or started before the asking) the Schedule Manager tells of.
    const auto asked = m_asked.constFind(path);
    if (asked == m_asked.cend() || end.StartedMs < *asked)
        return;
    m_asked.erase(asked);
    const QString name = NameOf(path);
    const QString &result = end.Result;
    m_label->setText(tr("Schedule %1: %2").arg(name, result));
    if (end.Ok || end.Noticed)
        return;
    const QString text = tr("The schedule %1 failed: %2").arg(name, result);
    // Made when first needed: its subscriptions to the service's signals wait on the bus, which
    // the start-up should not.
    if (!m_notifier)
        m_notifier = new TDesktopNotifier(QDBusConnection::sessionBus(), this);
    // A user who turned notices off, or a desktop without them, still hears of it.
    if (!TVRegistry().DesktopNotifications() ||
        !m_notifier->Notify(tr("Schedule %1 failed").arg(name), result))
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok, text);
}
