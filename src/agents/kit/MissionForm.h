#pragma once

// The small settings dialog of a sample agent: one edit per setting of the agent's section, and
// "&Save Mission", which writes the mission file with its MissionInfo\Agent entry; for an agent
// that can, a button that makes missions from a file of another program.

#include "agents/kit/AgentProgram.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

class TMissionForm final : public QDialog
{
    Q_OBJECT
public:
    // Reads the mission's values when the file exists, else the fields' defaults.
    TMissionForm(const TAgentDef &agent, const QString &mission, QWidget *parent = nullptr);

    QString Mission() const { return m_mission; }

private:
    void SaveBtnClick();
    void EditChange();
    // Missions made from a file of another program, beside this one.
    void ImportBtnClick();

    const TAgentDef &m_agent;
    QString m_mission;
    QList<QLineEdit *> m_edits;
    QPushButton *m_saveBtn;
};
