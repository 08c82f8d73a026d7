#pragma once

// The advanced options of a schedule: the connection it needs, its task description, its
// maximum duration (whole minutes here, seconds in the schedule), whether it goes to the
// recycle bin when it has no more hits, how often a failed run is retried and how late at random
// each run may start.

#include <QDialog>

#include <memory>

class ISchedMgrLink;

namespace Ui {
class TAdvSchedForm;
}

// The advanced values as the editor keeps them.
struct TAdvancedValues
{
    QString TaskDescription;
    int MaxDuration = 0; // seconds
    QString Connection;  // "" default connections, "<None>" none, else a phonebook entry
    bool RecycleWhenDone = true;
    int Retries = 0;
    int RetryDelay = 60; // seconds
    int RandomDelay = 0; // seconds
};

class TAdvSchedForm final : public QDialog
{
    Q_OBJECT
public:
    // link: the Schedule Manager's phonebook; without one there is no dial-up networking.
    explicit TAdvSchedForm(ISchedMgrLink *link, QWidget *parent = nullptr);
    ~TAdvSchedForm() override;

    void SetValues(const TAdvancedValues &values);
    TAdvancedValues Values() const;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillConnections(ISchedMgrLink *link);
    void UpdateEnabling();

    std::unique_ptr<Ui::TAdvSchedForm> m_ui;
};
