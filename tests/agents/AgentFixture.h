#pragma once

// A base folder and settings store for agent tests, the agent programs of the build, mission
// files and the run history they leave.

#include "RunProgram.h"
#include "TestEnv.h"

#include "settings/TVRegistry.h"

#include <QMap>
#include <QStringList>

#include <memory>

namespace testsupport {

class TAgentFixture final
{
public:
    TAgentFixture();

    TTVRegistry &Store() { return *m_store; }
    QString Root() const { return m_env.baseFolder(); }
    // Writes <base folder>/<name>; returns its full path.
    QString WriteFile(const QString &name, const QByteArray &contents) const
    {
        return m_env.writeFile(QStringLiteral("base/") + name, contents);
    }
    // <Missions>/<name>.agm with the agent's section holding values.
    QString WriteMission(const QString &name, const QString &section,
                         const QMap<QString, QString> &values) const;
    // Runs the agent program "<name>.exe" with the switch and the mission (in environment).
    TProgramRun
    Run(const QString &agent, const QString &mission,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const;
    // The lines of History.dat, split into their fields.
    QList<QStringList> History() const;
    // The newest report named by a history line, read whole.
    QString LastReport() const;

private:
    TestEnv m_env;
    std::unique_ptr<TTVRegistry> m_store;
};

QString AgentProgram(const QString &agent);

} // namespace testsupport
