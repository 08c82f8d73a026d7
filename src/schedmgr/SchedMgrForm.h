#pragma once

// The Schedule Manager's main window: every schedule of the Schedules folder with when it runs,
// its next and last run, how that ended and its status, kept up to date as the engine changes.
// A selected schedule can be run now, stopped while it runs, suspended and resumed.

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace Ui {
class TSchedMgrForm;
}

class TSchedEngine;

class TSchedMgrForm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit TSchedMgrForm(TSchedEngine &engine, QWidget *parent = nullptr);
    ~TSchedMgrForm() override;

    // Rebuilds the list from the engine, keeping the selection.
    void FillSchedView();

signals:
    void AddressCenterRequested();
    void RunHistoryRequested();
    void ExitRequested();

private:
    QString SelectedPath() const;
    void SchedViewChange();
    void RunNow1Click();
    void Stop1Click();
    void Suspend1Click();
    void Resume1Click();
    void SetSuspended(bool suspended);

    std::unique_ptr<Ui::TSchedMgrForm> m_ui;
    TSchedEngine &m_engine;
    QTimer m_refill; // one rebuild for a burst of engine changes
};
