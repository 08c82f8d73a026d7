#pragma once

// The details of one schedule: its missions and agents, start, duration, connection, task
// description, its coming hits, and the box that suspends or resumes it.

#include <QDialog>

#include <memory>

class TImageList;
class TSchedule;
class TTVImageList;

namespace Ui {
class TSchedDetailsForm;
}

class TSchedDetailsForm final : public QDialog
{
    Q_OBJECT
public:
    // The schedule must outlive the dialog.
    explicit TSchedDetailsForm(const TSchedule &schedule, QWidget *parent = nullptr);
    ~TSchedDetailsForm() override;

    // Lists the coming hits from now, as many as the hit count asks for.
    void RefreshPreview();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowParameters();
    void HitCountEditExit();

    std::unique_ptr<Ui::TSchedDetailsForm> m_ui;
    const TSchedule &m_schedule;
    TTVImageList *m_agentImages;
    TImageList *m_momentImages;
    bool m_temporary = false;
};
