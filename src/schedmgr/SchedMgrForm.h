#pragma once

// The Schedule Manager's main window: the schedule files of the Schedules folder, suspended
// ones (names starting with "&") marked as such.

#include <QMainWindow>

#include <memory>

namespace Ui {
class TSchedMgrForm;
}

class TSchedMgrForm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit TSchedMgrForm(QWidget *parent = nullptr);
    ~TSchedMgrForm() override;

    // Rebuilds the list from the Schedules folder.
    void FillSchedView();

signals:
    void AddressCenterRequested();
    void ExitRequested();

private:
    std::unique_ptr<Ui::TSchedMgrForm> m_ui;
};
