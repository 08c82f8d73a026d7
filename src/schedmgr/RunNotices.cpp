/*
 * Answers the engine's RunEnded signal with desktop notices and then emits Told, even when notices
 * are off. The failure or recovery notice comes first, steered by the keys held in m_failing
 * across runs; notices for the reports named in the run's lines follow. IsReport filters those
 * paths when a notice is made and again when its button is pressed.
 */
#include "schedmgr/RunNotices.h"

#include "exec/TVHistory.h"
#include "platform/DesktopNotifier.h"
#include "platform/Shell.h"
#include "schedmgr/SchedEngine.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A document of the Output folder or below; a program there is no report.
bool IsReport(const QFileInfo &file)
{
    // Canonical paths resolve symbolic links and are empty for what does not exist, so a missing
    // Output folder admits nothing.
    const QString output = QDir(TVRegistry().Output()).canonicalPath();
    const QString folder = file.canonicalPath();
    // The added slash keeps a sibling out: with /a/Output, /a/Output/x passes and /a/Output2 does
    // not.
    return !output.isEmpty() && file.isFile() && !file.isExecutable() &&
           (folder == output || folder.startsWith(output + QLatin1Char('/')));
}

bool NoticesOn()
{
    try {
        return TVRegistry().DesktopNotifications();
    } catch (const std::exception &) {
        // A setting that cannot be read counts as on.
        return true;
    }
}
} // namespace

TRunNotices::TRunNotices(TSchedEngine &engine, TDesktopNotifier &notifier, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_notifier(notifier)
{
    connect(&m_engine, &TSchedEngine::RunEnded, this, &TRunNotices::RunEnded);
}

TRunNotices::~TRunNotices() = default;

void TRunNotices::RunEnded(const TRunResult &result)
{
    const QString key = result.Key.isEmpty() ? result.Path : result.Key;
    bool noticed = false;
    if (NoticesOn()) {
        // A run that neither failed nor is Ok leaves m_failing as it was.
        if (result.Failed && !m_failing.contains(key)) {
            noticed = FailureNotice(result);
            // Only a notice that went out is remembered, so after a refused one the next failure
            // tries again.
            if (noticed)
                m_failing.insert(key);
        } else if (!result.Failed && result.Outcome.Ok() && m_failing.remove(key)) {
            m_notifier.Notify(tr("Schedule %1: Works again").arg(result.Name), result.LastResult);
        }
        QStringList reports;
        for (const THistoryEntry &line : result.AgentLines) {
            if (!line.report.isEmpty() && !reports.contains(line.report))
                reports.append(line.report);
        }
        for (const QString &report : std::as_const(reports)) {
            const QFileInfo file(report);
            if (!IsReport(file))
                continue;
            m_notifier.Notify(
                tr("New report from %1").arg(result.Name), file.fileName(),
                {{QStringLiteral("open"), tr("Open Report"), [report] { OpenReport(report); }}});
        }
    }
    emit Told(result, noticed);
}

bool TRunNotices::FailureNotice(const TRunResult &result)
{
    QList<THistoryEntry> errors;
    for (const THistoryEntry &line : result.AgentLines) {
        if (line.kind == TTVHistory::Error)
            errors.append(line);
    }
    QString body = result.Outcome.Line.isEmpty() ? result.Outcome.Result : result.Outcome.Line;
    // An agent's first error line replaces the outcome text; three errors show the first and "(and
    // 2 more)".
    if (!errors.isEmpty()) {
        body = errors.first().agent + QStringLiteral(": ") + errors.first().msg;
        if (errors.size() > 1)
            body += tr("\n(and %n more)", nullptr, int(errors.size() - 1));
    }
    return m_notifier.Notify(tr("Schedule %1 ended with an error").arg(result.Name), body,
                             {{QStringLiteral("history"), tr("Show Run History"), [this] {
                                   if (m_showRunHistory)
                                       m_showRunHistory();
                               }}});
}

bool TRunNotices::OpenReport(const QString &path)
{
    const QFileInfo file(path);
    // The file may have changed since the notice was shown.
    if (!IsReport(file))
        return false;
    // By the ShellExecute convention, values above 32 mean success.
    return ShellExecute(file.canonicalFilePath(), QString(), QString()) > 32;
}
