#pragma once

// "Automation Wizard": a name, one or more agents, one new mission per agent (written by the
// agent itself through the launcher's AutoWizard start) and a schedule running those missions,
// handed to a Schedule Editor for the user to finish. A child window of the frame; the frame
// keeps at most one.

#include <QStringList>
#include <QWidget>

#include <memory>

class ICommands;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TListView;
class TTVImageList;

namespace Ui {
class TAutoWizForm;
}

class TAutoWizForm final : public QWidget
{
    Q_OBJECT
public:
    // The pages, in their order.
    enum TPage {
        Start,
        AutomationName,
        AgentSelect,
        PrepareToAssignMissions,
        AssiningMission,
        PrepareToCreateSchedule,
        CreatingSchedule,
        Finished
    };

    // commands opens the written schedule in a Schedule Editor (EditSched).
    explicit TAutoWizForm(ICommands &commands, QWidget *parent = nullptr);
    ~TAutoWizForm() override;

    TPage Page() const;
    QStringList MissionsMade() const { return m_missions; }
    QString ScheduleMade() const { return m_schedule; }

    void NextBtnClick();
    void BackBtnClick();
    void CancelBtnClick();

signals:
    // The wizard closes: whoever keeps a reference to it lets go of it now.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Enter presses Next, the default button, as in a dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void GoTo(TPage page);
    void FormShow();
    void AgentViewColumnClick(int column);
    void AgentViewChange();
    void NameEditChange();
    bool AssignMissions();
    // Writes the schedule file; false (and told) when it could not.
    bool CreateSchedule();
    void WaitForEditor();
    void DeleteMissions();
    void DeleteSchedule();
    void SetButtonsEnabled(bool enabled);
    bool CanClose();

    std::unique_ptr<Ui::TAutoWizForm> m_ui;
    ICommands &m_commands;
    QStackedWidget *m_notebook;
    QLabel *m_wizImage;
    QLineEdit *m_nameEdit;
    TListView *m_agentView;
    TTVImageList *m_images;
    QLabel *m_assigningLabel;
    QPushButton *m_backBtn;
    QPushButton *m_nextBtn;
    QPushButton *m_cancelBtn;

    QString m_automationName;
    QStringList m_agents;
    QStringList m_missions;
    QString m_schedule;
    bool m_busy = false;
    bool m_finished = false;
    bool m_waitingForEditor = false;
    bool m_editorClosed = false;
    int m_sortColumn = 0;
    bool m_sortReversed = false;
};
