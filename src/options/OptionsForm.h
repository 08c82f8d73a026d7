#pragma once

// "Options": the shared settings on five pages (Connection, Mail, Networking, Schedule Manager,
// Miscellaneous). A page is read from the store when it is first shown and written on OK only
// when it was changed; each page's tag tells which: 2 not loaded, 1 changed, 0 unchanged. The
// buttons open the sub-dialogs, which write their own settings when confirmed, so Cancel drops
// only the pages' edits. The Dial-Up Networking entries come from the Schedule Manager's
// phonebook; Search runs the discovery of the command layer.
//   TOptionsForm form(&link, &commands, parent);
//   form.SelectPage(TOptionsForm::Networking);
//   form.exec();

#include <QDialog>

#include <memory>

class ICommands;
class ISchedMgrLink;
class TListItem;
class TListView;

namespace Ui {
class TOptionsForm;
}

class TOptionsForm final : public QDialog
{
    Q_OBJECT
public:
    enum TPage { Connection, Mail, Networking, SchedMgr, Miscellaneous, NoPage = -1 };
    enum TPageState { Unchanged = 0, Changed = 1, NotLoaded = 2 };

    // link and commands may be null: no phonebook (no Dial-Up Networking), no search.
    TOptionsForm(ISchedMgrLink *link, ICommands *commands, QWidget *parent = nullptr);
    ~TOptionsForm() override;

    void SelectPage(TPage page);
    int PageState(TPage page) const;

    // Page by page, in tab order; NoPage: every page (loading then ignores the state).
    void LoadPage(TPage page);
    void SavePage(TPage page);
    // The page of the tab sheet that holds control becomes Changed.
    void MarkChanged(QWidget *control);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *PageWidget(TPage page) const;
    void SetPageState(TPage page, int state);
    void ConnectChangeEvents();
    void FillPage(TPage page);
    void WritePage(TPage page);

    void LoadConnection();
    void LoadMail();
    void LoadNetworking();
    void LoadSchedMgr();
    void LoadMiscellaneous();
    void SaveConnection();
    void SaveMail();
    void SaveNetworking();
    void SaveSchedMgr();
    void SaveMiscellaneous();

    // Enabling rules
    void DirectConnBoxClick();
    void UpdateArrows();
    void MultiRule();
    void DisconnectRule();
    void AutoConnectBoxClick(bool checked);

    // SmartConnect lists
    bool Admits(const QString &name);
    void MoveToSelected(TListItem *item, int position); // -1: appended
    void MoveToAvailable(TListItem *item);
    void AddSBClick();
    void AddAllSBClick();
    void RemoveSBClick();
    void RemoveAllSBClick();
    bool SelectedLBDragOver(TListView *source, TListItem *target);
    void SelectedLBDragDrop(TListView *source, TListItem *target);
    bool AvailableLBDragOver(TListView *source);
    void AvailableLBDragDrop(TListView *source);

    // Buttons
    void RedialBtnClick();
    void AdvancedBtnClick();
    void AdvBtnClick();
    void MultiBtnClick();
    void ProxiesBtnClick();
    void SecurityBtnClick();
    void FoldersBtnClick();
    void MainBrowseSBClick();
    void MainEditExit();
    void SearchBtnClick();
    void OkBtnClick();

    std::unique_ptr<Ui::TOptionsForm> m_ui;
    ISchedMgrLink *m_link;
    ICommands *m_commands;
    bool m_rasLoaded = false;
    bool m_libraryLoaded = false; // the Internet library, for the Networking page
    int m_lastMarked = -1;        // the line of SelectedLB marked while dragging over it
};
