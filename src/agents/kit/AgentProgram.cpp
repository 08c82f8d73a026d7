#include "agents/kit/AgentProgram.h"

#include "agents/kit/MissionForm.h"
#include "exec/IniFile.h"
#include "exec/TVHistory.h"
#include "platform/Exceptions.h"
#include "platform/Translations.h"
#include "settings/Helpers.h"
#include "settings/SecretService.h"
#include "settings/TVRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

struct TSwitch
{
    const char *text;
    TAgentMode mode;
};

// No switch is the beginning of another, so their order does not matter. IsRun spells the run
// switch again; change both together.
constexpr TSwitch kSwitches[] = {{"/SAGERUN:", TAgentMode::Run},
                                 {"/SAGESET:", TAgentMode::Setup},
                                 {"/AUTOWIZ:", TAgentMode::AutoWizard}};

bool IsRun(int argc, char *argv[])
{
    // Looks at the raw argv because no application object exists yet. It must not accept more than
    // ParseAgentArguments takes as Run: the dialog cannot be built under a plain QCoreApplication.
    return argc > 1 && QByteArray(argv[1]).toUpper().startsWith("/SAGERUN:");
}

} // namespace

TAgentCommand ParseAgentArguments(const QStringList &arguments)
{
    // Joining restores an unquoted path: "/SAGESET:My" and "News.agm" give the mission "My
    // News.agm". No arguments give Setup with an empty mission.
    const QString text = arguments.join(QLatin1Char(' '));
    for (const TSwitch &s : kSwitches) {
        const QString prefix = QLatin1String(s.text);
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            return {s.mode, text.mid(prefix.size())};
    }
    return {TAgentMode::Setup, text};
}

int RunMission(const TAgentDef &agent, const QString &mission)
{
    // A scheduled run with a limit waits for a locked keyring up to shortly before it; any other
    // run asks the desktop to unlock it.
    const qint64 limitMs = qEnvironmentVariableIntValue("TOLVANE_RUN_LIMIT") * qint64(1000);
    if (limitMs > 0)
        TSecretService::SetUnlockWait(
            int(std::max<qint64>(limitMs - std::max<qint64>(limitMs / 10, 1000), 500)));
    TTVHistory history;
    history.SetAgent(agent.name);
    int code = 1;
    try {
        if (!QFileInfo(mission).isFile())
            throw Exception(
                QCoreApplication::translate("AgentProgram", "Could not find Mission (%1)")
                    .arg(mission));
        const TRunResult result = agent.run(TIniFile(mission));
        history.SetMsg(result.message);
        history.SetReport(result.report);
        history.WriteInformation();
        QTextStream(stdout) << result.message << "\n";
        code = 0;
    } catch (const std::exception &e) {
        const auto *ours = dynamic_cast<const Exception *>(&e);
        const QString message = ours ? ours->Message() : QString::fromLocal8Bit(e.what());
        history.SetReport(QString());
        history.SetMsg(message);
        history.WriteError();
        QTextStream(stderr) << agent.name << ": " << message << "\n";
    }
    return code;
}

bool EditMission(const TAgentDef &agent, const QString &mission)
{
    QString path = mission;
    // A new mission asked for without a name goes into the Missions folder under the agent's name.
    if (path.isEmpty())
        path = FreeFileName(TVRegistry().Missions() + agent.name + QStringLiteral(".agm"));
    TMissionForm form(agent, path);
    return form.exec() == QDialog::Accepted;
}

int AgentMain(const TAgentDef &agent, int argc, char *argv[])
{
    // A run shows no window, so it needs no display either (the Schedule Manager may run without
    // one).
    std::unique_ptr<QCoreApplication> app;
    if (IsRun(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(agent.name);
    LoadTranslations();
    try {
        TTVRegistry store;
        const TAgentCommand command = ParseAgentArguments(QCoreApplication::arguments().mid(1));
        if (command.mode == TAgentMode::Run)
            return RunMission(agent, command.mission);
        return EditMission(agent, command.mission) ? 0 : 1;
    } catch (const Exception &e) {
        QTextStream(stderr) << agent.name << ": " << e.Message() << "\n";
        return 1;
    }
}
