#pragma once

// The frame of every sample agent. An agent is started with one of three switches followed by a
// mission path: "/SAGERUN:" runs the mission without any window, "/SAGESET:" opens the mission
// dialog on it, "/AUTOWIZ:" opens the same dialog to make a new mission at that path (Cancel
// makes none). A plain path opens the dialog too; nothing at all makes a new mission in the
// Missions folder. A run appends one run history line and gives exit code 0 on success.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TIniFile;

// One setting of the agent's own section of a mission file, as the mission dialog edits it.
struct TMissionField
{
    QString key;       // the INI key, also the edit's object name + "Edit"
    const char *label; // with its mnemonic: QT_TRANSLATE_NOOP("TMissionForm", ...)
    QString defaultValue;
    bool required = false;
};

// What a run found: the history message, and the report file (may be empty).
struct TRunResult
{
    QString message;
    QString report;
};

// Missions made from a file of another program (a feed reader's list of feeds): the file, the
// folder for the missions and the agent program they name; the missions made, or Exception.
struct TMissionImport
{
    // Of the dialog's button, with its mnemonic, and of the file dialog: QT_TRANSLATE_NOOP(
    // "TMissionForm", ...); no label, no button.
    const char *label = nullptr;
    const char *filter = nullptr;
    std::function<QStringList(const QString &file, const QString &folder, const QString &agent)>
        run;
};

struct TAgentDef
{
    QString name;    // "Web Watcher": the history's Agent and the dialog's title (a name, kept)
    QString section; // the agent's section in the mission file
    QList<TMissionField> fields;
    // Runs a mission; throws Exception with the reason when it fails.
    std::function<TRunResult(const TIniFile &mission)> run;
    TMissionImport import = {};
};

enum class TAgentMode { Run, Setup, AutoWizard };

struct TAgentCommand
{
    TAgentMode mode = TAgentMode::Setup;
    QString mission; // may be empty for Setup
};

// The switch and mission of the arguments after the program name; the mission may hold blanks
// and arrives as one argument, or as several when typed unquoted.
TAgentCommand ParseAgentArguments(const QStringList &arguments);

// The whole program: the settings store, then a run or the dialog. argv as main() has it.
int AgentMain(const TAgentDef &agent, int argc, char *argv[]);

// A run of the mission with its history line; the exit code (0 success, 1 failure).
int RunMission(const TAgentDef &agent, const QString &mission);
// The mission dialog on mission (a new mission when the file does not exist); true when saved.
bool EditMission(const TAgentDef &agent, const QString &mission);
