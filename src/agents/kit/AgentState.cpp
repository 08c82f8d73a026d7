#include "agents/kit/AgentState.h"

#include "agents/kit/AgentOutput.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {
const QString kIdKey = QStringLiteral("StateID");
const QString kReports = QStringLiteral("reports");
const QString kOwner = QStringLiteral("mission");

QString NewId(const TIniFile &mission, const QString &section)
{
    QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        mission.WriteString(section, kIdKey, id);
    } catch (const Exception &) {
        // A mission that cannot be written to keeps its state under its name.
        id = QFileInfo(mission.FileName()).completeBaseName();
        id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
        id = QStringLiteral("name-") + id;
    }
    return id;
}
} // namespace

QString AgentStateRoot()
{
    QString home = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/state");
    return home + QStringLiteral("/tolvane/agents/");
}

TAgentState::TAgentState(const TIniFile &mission, const QString &section)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    QString id = mission.ReadString(section, kIdKey, QString()).trimmed();
    if (!safe.match(id).hasMatch())
        id = NewId(mission, section);
    m_folder = AgentStateRoot() + id + QLatin1Char('/');
    // A copy of a mission carries the id of the original, which still has it: the copy starts a
    // state of its own rather than comparing with the original's.
    const QString path = QFileInfo(mission.FileName()).absoluteFilePath();
    const QString owner = Read(kOwner).trimmed();
    if (!owner.isEmpty() && owner != path && QFileInfo(owner).isFile() &&
        TIniFile(owner).ReadString(section, kIdKey, QString()).trimmed() == id) {
        id = NewId(mission, section);
        m_folder = AgentStateRoot() + id + QLatin1Char('/');
    }
    if (!QDir().mkpath(m_folder))
        throw Exception(QCoreApplication::translate("AgentOutput", "Cannot create the folder %1")
                            .arg(m_folder));
    if (owner != path || !QFileInfo::exists(m_folder + kOwner))
        Write(kOwner, path);
}

QString TAgentState::Read(const QString &name, bool *exists) const
{
    return ReadText(m_folder + name, exists);
}

void TAgentState::Write(const QString &name, const QString &text) const
{
    WriteText(m_folder + name, text);
}

void TAgentState::KeepReport(const QString &report, int keep) const
{
    QStringList reports = Read(kReports).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    reports.append(report);
    while (reports.size() > qMax(1, keep)) {
        const QString old = reports.takeFirst();
        if (QFileInfo::exists(old) && !QFile::remove(old))
            reports.prepend(old); // tried again after the next report
        if (reports.first() == old)
            break;
    }
    Write(kReports, reports.join(QLatin1Char('\n')));
}
