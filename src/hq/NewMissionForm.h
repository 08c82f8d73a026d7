#pragma once

// "New Mission": lists every agent file anywhere below the Agents folder (folders whose names
// begin with "." are not searched) and asks for which one a new mission is to be set up. It
// starts nothing itself; after OK the caller sets up a mission for the Agents folder followed by
// AgentPath().

#include <QDialog>

#include <memory>

namespace Ui {
class TNewMissionForm;
}
class TListItem;
class TTVImageList;

class TNewMissionForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TNewMissionForm(QWidget *parent = nullptr);
    ~TNewMissionForm() override;

    // The selected agent's path relative to the Agents folder ("Sub/News.agp"); empty when none
    // is selected.
    QString AgentPath() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void SortAgents();
    void AgentViewChange();
    void AgentViewColumnClick(int column);
    void AgentViewDblClick();

    std::unique_ptr<Ui::TNewMissionForm> m_ui;
    TTVImageList *m_images;
    int m_sortColumn = 0;
    bool m_sortReversed = false;
};
