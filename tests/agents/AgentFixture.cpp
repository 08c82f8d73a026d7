/*
 * Prepares a settings store on the test's base folder, writes mission files there, runs agent
 * programs on them and reads back the history they leave. A test usually goes in that order:
 * WriteMission returns the path that Run passes on, and LastReport follows the last line of
 * History.
 */
#include "AgentFixture.h"

#include "exec/IniFile.h"

#include <QDir>

namespace testsupport {

QString AgentProgram(const QString &agent)
{
    return QStringLiteral(TOLVANE_AGENTS_DIR "/") + agent + QStringLiteral(".exe");
}

TAgentFixture::TAgentFixture()
    : m_store(std::make_unique<TTVRegistry>())
{
    // The root comes first, since the Missions folder is asked of the store.
    m_store->SetRoot(m_env.baseFolder());
    QDir().mkpath(m_store->Missions());
}

QString TAgentFixture::WriteMission(const QString &name, const QString &section,
                                    const QMap<QString, QString> &values) const
{
    const QString path = m_store->Missions() + name + QStringLiteral(".agm");
    const TIniFile ini(path);
    ini.WriteString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"),
                    QStringLiteral("test agent"));
    for (auto it = values.begin(); it != values.end(); ++it)
        ini.WriteString(section, it.key(), it.value());
    return path;
}

TProgramRun TAgentFixture::Run(const QString &agent, const QString &mission,
                               const QProcessEnvironment &environment) const
{
    return runProgram(AgentProgram(agent), {QStringLiteral("/SAGERUN:") + mission}, {}, 60000,
                      environment);
}

QList<QStringList> TAgentFixture::History() const
{
    QList<QStringList> lines;
    const QString text =
        QString::fromUtf8(fileBytes(m_store->Root() + QStringLiteral("History.dat")));
    // Skipping empty parts drops the piece after the final line break.
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines.append(line.split(QLatin1Char(';')));
    return lines;
}

QString TAgentFixture::LastReport() const
{
    const QList<QStringList> lines = History();
    // Field 5 is the sixth; value() gives an empty path for a shorter line.
    return lines.isEmpty() ? QString() : QString::fromUtf8(fileBytes(lines.last().value(5)));
}

} // namespace testsupport
