#pragma once

// The mission and agent selection dialog: the schedule's selection on the left, the missions or
// the agents on the right; entries move between the lists by the buttons, by double click or
// Space, and by dragging. A selection holds missions or agents, never both.

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>

class TListItem;
class TListView;
class TTVImageList;

namespace Ui {
class TAgentSelectForm;
}

// One entry of a mission and agent list: what it shows and the file it stands for.
struct TAgentEntry
{
    QString Caption;
    int ImageIndex = -1;
    QString Path;
};

class TAgentSelectForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAgentSelectForm(QWidget *parent = nullptr);
    ~TAgentSelectForm() override;

    // The full paths of the schedule's entries, in order; the dialog picks them out of the
    // missions or the agents when it is shown.
    void SetSelected(const QStringList &paths);
    // ListView1's entries in order, and the image list their image indexes refer to.
    QList<TAgentEntry> Selection() const;
    TTVImageList *Images() const { return m_images; }

    void AddBtnClick();
    void AddAllBtnClick();
    void RemoveBtnClick();
    void RemoveAllBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    TListView *ActiveTabList() const;
    void PageControl1Change();
    void FillTabList(TListView *view);
    void Move(TListView *from, TListView *to, bool selectedOnly);
    void SortTabList(TListView *view);
    void UpdateButtons();

    std::unique_ptr<Ui::TAgentSelectForm> m_ui;
    TTVImageList *m_images;
    QStringList m_given;
};
