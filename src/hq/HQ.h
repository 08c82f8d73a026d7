#pragma once

// Headquarters: the program's working window, a tabbed browser of the user's agents, missions,
// schedules, connections and application shortcuts in the manner of a file manager. While it is
// the active child of the frame it lends the frame its tool buttons and status line.

#include "platform/ChangeNotifiers.h"
#include "platform/Files.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ICommands;
class IFrameBars;
class IOptionsDialogs;
class ISchedMgrLink;
class ISmartConnectPrompt;
class QAction;
class QEventLoop;
class QMenu;
class QMdiSubWindow;
class TImageList;
class TListItem;
class TListView;
class TTVImageList;

namespace Ui {
class HQForm;
}

// The data of one item of the file views.
struct THQItemData
{
    qint32 Size = 0;     // bytes; 0 for folders
    double Modified = 0; // last write, local time, days since 1899-12-30
    int Kind = -1;       // Agents view: 1 .agp, 2 .exe, 3 .agd; -1 folders and other views
};

class THQForm final : public QMainWindow
{
    Q_OBJECT
public:
    enum TTab { AgentTab, MissionTab, SchedTab, DialUpTab, AppTab, TabCount };
    enum TViewStyle { LargeIcons, SmallIcons, List, Details };

    static const QString UpOneLevelCaption; // "<up one level>"

    // bars may be null (no frame to lend the bars to).
    explicit THQForm(IFrameBars *bars, QWidget *parent = nullptr);
    ~THQForm() override;

    // How web pages are opened (the banner and the Help menu's web links); the frame sets it.
    void SetWebPageOpener(std::function<bool(const QString &)> opener);

    void InitViews();
    void FillAgentView();
    void FillMissionView();
    void FillSchedView();
    void FillDialUpView();
    void FillAppView();
    // Rebuilds the view of a tab with its fill operation.
    void FillView(int tab);
    void SetViewStyle(int style);
    void UpdateViewMenus();
    void SetupChangeNotifier();
    // The watch of the item folders, whose delays and readiness the tests follow.
    TChangeNotifier &ChangeNotifier() { return m_notifier; }
    bool IsEditing() const;

    QStringList SaveSelectedFiles(TListView *view) const;
    void RestoreSelectedFiles(TListView *view, const QStringList &files);
    QStringList SaveSelectedCaptions(TListView *view) const;
    void RestoreSelectedCaptions(TListView *view, const QStringList &captions);

    int CurrentTab() const { return m_currentTab; }
    TListView *CurrentView() const { return m_currentView; }
    TListView *View(int tab) const { return m_views[tab]; }
    int ViewStyle(int tab) const; // what the frame stores at close
    // The Details column widths of every tab, kept in the settings store across runs.
    void SaveColumnWidths();
    QString CurrentFolder() const { return m_currentFolder; }
    int FolderDepth() const { return m_folderDepth; }
    // True while the tab's contents are out of date and it is not showing.
    bool PageStale(int tab) const { return m_stale[tab]; }
    QSize MinTrackSize() const { return {m_minTrackWidth, m_minTrackHeight}; }
    // The window whose placement is stored: the frame's child window when there is one.
    QWidget *PlacementWindow();

    // Handlers
    void PageControlChange(int index);
    void Start1Click();
    void UpOneLevelBtnClick();
    void NewFolderBtnClick();
    void Refresh1Click();
    void ColumnClick(int column);
    void Rename1Click();
    void SelectAll1Click();
    void InvertSel1Click();
    void OpenFolder1Click();
    void OpenOutputFolder1Click();
    void Items1Click();
    void HelpTopics1Click();
    void AgentViewChange();
    void FileViewChange(); // Missions, Schedules and Applications
    void ViewsKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool ViewsEditing(TListItem *item);
    bool AgentViewEdited(TListItem *item, const QString &text);
    bool MissionViewEdited(TListItem *item, const QString &text);
    bool SchedViewEdited(TListItem *item, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TSortState
    {
        int column = 0;
        bool reversed = false;
    };

    void FormShow();
    void SetupComponents();
    void SetupColumns();
    void SetupImages();
    void SetupToolbarIcons();
    void SetupWebLinks();
    void SetupBanner();
    void ConnectHandlers();
    void WatchActivation();
    void ActivationChanged(bool active);
    bool ProgramActive() const;
    void FillFileView(int tab);
    void AttachImages(TListView *view, TImageList *images);
    void SortView(int tab);
    int CompareItems(int tab, const TListItem *a, const TListItem *b) const;
    void SetSortColumn(int tab, int column);
    void NavigateTo(const TListItem *item);
    void ChangeNotify(TCustomChangeNotifier *sender, TChangeNotifierItem *item);
    void ApplyTabCommands();
    void RunSelectionHandler();
    QString FolderOfTab(int tab) const;
    bool RenameOnDisk(TChangeNotifierItem *watch, const QString &from, const QString &to);
    void OpenWebLink(const QString &address);
    void UpdateSizeGrip();

    std::unique_ptr<Ui::HQForm> m_ui;
    IFrameBars *m_bars;
    std::function<bool(const QString &)> m_openWebPage;
    QPointer<QMdiSubWindow> m_subWindow;
    bool m_shown = false;
    bool m_lent = false;
    bool m_programActive = true; // between the program's deactivation and activation events

    std::array<TListView *, TabCount> m_views{};
    std::array<TSortState, TabCount> m_sort{};
    std::array<bool, TabCount> m_stale{false, true, true, true, true};
    int m_currentTab = AgentTab;
    TListView *m_currentView = nullptr;
    QString m_currentFolder;
    int m_folderDepth = 0;
    int m_minTrackWidth = 0;
    int m_minTrackHeight = 0;

    TTVImageList *m_agentImages;
    TTVImageList *m_missionImages;
    TTVImageList *m_schedImages;
    TImageList *m_dialUpImages;
    TTVImageList *m_appImages;
    TImageList *m_tabImages;

    TChangeNotifier m_notifier;
    TChangeNotifierItem *m_agentWatch = nullptr;
    TChangeNotifierItem *m_missionWatch = nullptr;
    TChangeNotifierItem *m_schedWatch = nullptr;

    // ---- Item commands (HQItemCommands.cpp) ----
public:
    // The command layer that does the work on an item; without one those commands do nothing.
    void SetCommands(ICommands *commands);
    void NewBtnClick();
    void NewBtn2Click();
    void Modify1Click();
    void Delete1Click();
    void AssignMission1Click();
    void PopupMenuPopup();
    // A drag of the selected agents; false (a folder among them) drags nowhere.
    bool AgentViewStartDrag();
    bool AgentViewDragOver(TListView *source, TListItem *target);
    void AgentViewDragDrop(TListView *source, TListItem *target);
    void AgentViewFileDrop(const QStringList &files);
    void MissionViewFileDrop(const QStringList &files);
    void SchedViewFileDrop(const QStringList &files);
    // Folders and "<up one level>" in the Agents view.
    static bool IsFolderLike(const TListItem *item);
    // Asks for a connection when one is needed; false: stop opening items.
    bool ConfirmConnection();

private:
    void ConnectItemCommands();
    void Forward(void (ICommands::*command)());
    void DeleteSelectedApps();
    QAction *AddPopupCopy(QMenu *menu, QAction *source);
    void CopyDroppedFiles(int tab, const QStringList &files);
    void PauseWatch(int tab);

    ICommands *m_commands = nullptr;
    std::unique_ptr<TFiles> m_files;
    QMenu *m_popupMenu = nullptr;
    // ---- end of item commands ----

    // ---- Dial-Up Networking, Applications and the connection logic (HQConnections.cpp,
    // HQApplications.cpp) ----
public:
    // The Schedule Manager link and the SmartConnect question, handed over by the frame right
    // after it creates the window; the window registers for connection reports at once.
    // Without a link the Dial-Up Networking tab stays empty and nothing is dialled.
    void SetConnectionServices(ISchedMgrLink *link, ISmartConnectPrompt *prompt);
    // Dials the SmartConnect group and waits for the outcome; true when connected.
    bool DoSmartConnect();
    void SmartConnectBtnClick();
    void DialUpViewChange();
    bool DialUpViewEdited(TListItem *item, const QString &text);
    bool AppViewEdited(TListItem *item, const QString &text);
    void AppViewFileDrop(const QStringList &fileList);
    // The Dial-Up Networking parts of Open, Modify, Delete and the per-tab command.
    void DialUpOpen();
    void DialUpModify();
    void DialUpDelete();
    void DialUpUserPassword();
    // A connection report of the Schedule Manager.
    void ConnectionReport(uint code);

private:
    void ConnectConnectionHandlers();
    void ConnectApplicationHandlers();
    void ShowConnectionState();
    void EndConnectionServices();
    void ShowConnectionEnded();
    bool PhonebookFlag(const char *member);
    int GroupCount();
    // Whether a SmartConnect may be started now from the button.
    bool SmartConnectPossible();
    QString CurrentConnectionName();

    ISchedMgrLink *m_link = nullptr;
    ISmartConnectPrompt *m_smartConnectPrompt = nullptr;
    quint32 m_reportReceiver = 0;
    bool m_connectedSeen = false;
    bool m_connectEndedSeen = false;
    QEventLoop *m_smartConnectWait = nullptr; // while DoSmartConnect waits
    // ---- end of connections and applications ----

    // ---- Options (HQOptions.cpp) ----
public:
    // How the Options dialog is made, handed over by the frame; without it ShowOptions does
    // nothing.
    void SetOptionsDialogs(IOptionsDialogs *dialogs);
    // Opens the Options dialog on a page (2 Mail, 3 Networking, 4 Schedule Manager,
    // 5 Miscellaneous, any other number Connection), or brings the open one forward on it.
    void ShowOptions(int page);

private:
    void ConnectOptionsHandlers();
    void BringToFront();
    void ApplyChangedOptions();

    IOptionsDialogs *m_optionsDialogs = nullptr;
    // ---- end of options ----
};
