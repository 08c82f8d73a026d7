#include "schedmgr/RunNotices.h"

#include "exec/TVHistory.h"
#include "platform/DateTime.h"
#include "platform/DesktopNotifier.h"
#include "platform/Shell.h"
#include "schedmgr/SchedEngine.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr TDateTime kStampSlack = 2.0 / 86400; // two seconds, in days

// A document of the Output folder or below; a program there is no report.
bool IsReport(const QFileInfo &file)
{
    const QString output = QDir(TVRegistry().Output()).canonicalPath();
    const QString folder = file.canonicalPath();
    return !output.isEmpty() && file.isFile() && !file.isExecutable() &&
           (folder == output || folder.startsWith(output + QLatin1Char('/')));
}
} // namespace

TRunNotices::TRunNotices(TSchedEngine &engine, TDesktopNotifier &notifier, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_notifier(notifier)
{
    connect(&m_engine, &TSchedEngine::RunStarted, this, &TRunNotices::RunStarted);
    connect(&m_engine, &TSchedEngine::RunFinished, this, &TRunNotices::RunFinished);
}

TRunNotices::~TRunNotices() = default;

QList<THistoryEntry> TRunNotices::NewLines()
{
    const QString file = TTVHistory::FileName();
    if (file != m_historyFile || !m_reader) {
        m_historyFile = file;
        m_reader = std::make_unique<THistoryReader>(file);
    }
    // By their stamps (which tell seconds): the agent may have written before the run was seen
    // to start, and the lines from before it are not its own.
    QList<THistoryEntry> lines;
    for (THistoryEntry &line : m_reader->ReadNew()) {
        if (line.parsed && line.stop >= m_since)
            lines.append(std::move(line));
    }
    return lines;
}

void TRunNotices::RunStarted()
{
    if (m_running++ != 0)
        return;
    m_since = Now() - kStampSlack;
    m_pending = NewLines();
}

void TRunNotices::RunFinished(const QString &path)
{
    m_running = std::max(0, m_running - 1);
    QList<THistoryEntry> lines = std::exchange(m_pending, {});
    lines += NewLines();
    if (!TVRegistry().DesktopNotifications())
        return;
    QList<THistoryEntry> errors;
    QStringList reports;
    for (const THistoryEntry &line : lines) {
        if (line.parsed && line.kind == TTVHistory::Error)
            errors.append(line);
        if (line.parsed && !line.report.isEmpty() && !reports.contains(line.report))
            reports.append(line.report);
    }
    const QString name = m_engine.Info(path).Name;
    if (!errors.isEmpty()) {
        QString body = errors.first().agent + QStringLiteral(": ") + errors.first().msg;
        if (errors.size() > 1)
            body += tr("\n(and %1 more)").arg(errors.size() - 1);
        m_notifier.Notify(tr("Schedule %1 ended with an error").arg(name), body,
                          {{QStringLiteral("history"), tr("Show Run History"), [this] {
                                if (m_showRunHistory)
                                    m_showRunHistory();
                            }}});
    }
    for (const QString &report : std::as_const(reports)) {
        const QFileInfo file(report);
        if (!IsReport(file))
            continue;
        m_notifier.Notify(
            tr("New report from %1").arg(name), file.fileName(),
            {{QStringLiteral("open"), tr("Open Report"), [report] { OpenReport(report); }}});
    }
}

bool TRunNotices::OpenReport(const QString &path)
{
    const QFileInfo file(path);
    if (!IsReport(file))
        return false;
    return ShellExecute(file.canonicalFilePath(), QString(), QString()) > 32;
}
