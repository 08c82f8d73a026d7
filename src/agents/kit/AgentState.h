#pragma once

// What an agent remembers of a mission between runs (the last copy of a page, the items seen,
// the validators of a conditional GET, the reports kept), in a folder of its own under
// $XDG_STATE_HOME/tolvane/agents/<mission id>/, so that moving the Output folder forgets nothing.
// The mission id is kept in the mission's own section as StateID; renaming or moving the mission
// keeps it, a copy of the mission gets an id of its own on its first run.

#include <QString>

class TIniFile;

class TAgentState final
{
public:
    // Gives the mission an id when it has none yet. Throws Exception when the folder cannot be
    // made.
    TAgentState(const TIniFile &mission, const QString &section);

    QString Folder() const { return m_folder; }
    // A file of the state, the empty text when it does not exist yet.
    QString Read(const QString &name, bool *exists = nullptr) const;
    // Written through a temporary file; throws Exception when not written whole.
    void Write(const QString &name, const QString &text) const;

    // Remembers a report just written, and removes the oldest reports this mission wrote beyond
    // keep of them.
    void KeepReport(const QString &report, int keep) const;

private:
    QString m_folder;
};

// $XDG_STATE_HOME/tolvane/agents/ (by default ~/.local/state/tolvane/agents/).
QString AgentStateRoot();
