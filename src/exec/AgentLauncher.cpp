#include "exec/AgentLauncher.h"

#include "exec/IniFile.h"
#include "exec/TVHistory.h"
#include "exec/ThreadExec.h"
#include "platform/Shell.h"
#include "settings/TVRegistry.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSet>

namespace {

QString parameterText(TLaunchKind kind, const QString &data)
{
    switch (kind) {
    case TLaunchKind::Start:
        return data;
    case TLaunchKind::Run:
        return QStringLiteral("/SAGERUN:") + data;
    case TLaunchKind::Setup:
        return QStringLiteral("/SAGESET:") + data;
    case TLaunchKind::AutoWizard:
        return QStringLiteral("/AUTOWIZ:") + data;
    }
    return data;
}

void (*g_launchRefused)() = nullptr;

bool fileExists(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

// The path as the history shows it: relative to the Agents or the Missions folder when it lies in
// one of them (letter case ignored), else in full.
QString shownPath(const QString &fileName, const QString &agents, const QString &missions)
{
    for (const QString &folder : {agents, missions}) {
        if (!folder.isEmpty() && fileName.startsWith(folder, Qt::CaseInsensitive))
            return fileName.mid(folder.size());
    }
    return fileName;
}

void recordMissing(const QString &fileName, const QString &extension)
{
    TTVRegistry &store = TVRegistry();
    const QString shown = shownPath(fileName, store.Agents(), store.Missions());
    TTVHistory history;
    history.SetAgent(QFileInfo(fileName).completeBaseName());
    history.SetMsg((extension == QLatin1String(".agm")
                        ? QStringLiteral("Could not find Mission (%1)")
                        : QStringLiteral("Could not find Agent (%1)"))
                       .arg(shown));
    history.WriteError();
}

void startAgent(TLaunchKind kind, const QString &fileName, const QString &data)
{
    const QString parameters = parameterText(kind, data);
    if (kind != TLaunchKind::AutoWizard) {
        ShellExecute(fileName, parameters, QString());
        return;
    }
    // The agent writes the wizard's mission; wait for it here while the window thread keeps
    // serving events. Done comes from the worker, so it reaches the loop as an event even when it
    // is sent before the loop runs.
    TThreadExec exec(fileName, kShowNormal, parameters);
    QEventLoop loop;
    QObject::connect(&exec, &TThreadExec::Done, &loop, &QEventLoop::quit);
    if (!exec.Finished())
        loop.exec();
    exec.WaitFor();
}

// followed holds the missions already turned into launches on this chain, so a mission that
// names itself, or a ring of missions, ends instead of recursing for ever.
// With a target, the agent is not started but named there.
void launch(TLaunchKind kind, const QString &fileName, const QString &data, QSet<QString> &followed,
            TLaunchTarget *target = nullptr)
{
    const QString extension = QStringLiteral(".") + QFileInfo(fileName).suffix().toLower();
    if (!fileExists(fileName)) {
        if (kind == TLaunchKind::Run)
            recordMissing(fileName, extension);
        return;
    }
    if (extension == QLatin1String(".agp")) {
        if (g_launchRefused)
            g_launchRefused();
        return;
    }
    if (extension == QLatin1String(".agm")) {
        const QString mission = QFileInfo(fileName).canonicalFilePath();
        if (followed.contains(mission))
            return;
        followed.insert(mission);
        const QString agent = TIniFile(fileName).ReadString(QStringLiteral("MissionInfo"),
                                                            QStringLiteral("Agent"), QString());
        if (!agent.isEmpty())
            launch(kind, agent, fileName, followed, target);
        return;
    }
    if (target)
        *target = {fileName, parameterText(kind, data)};
    else
        startAgent(kind, fileName, data);
}

} // namespace

void Launch(TLaunchKind kind, const QString &fileName, const QString &data)
{
    QSet<QString> followed;
    launch(kind, fileName, data, followed);
}

void SetLaunchRefusedHook(void (*hook)())
{
    g_launchRefused = hook;
}

TLaunchTarget ResolveRun(const QString &fileName)
{
    QSet<QString> followed;
    TLaunchTarget target;
    launch(TLaunchKind::Run, fileName, QString(), followed, &target);
    return target;
}
