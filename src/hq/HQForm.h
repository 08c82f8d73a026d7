#pragma once

// Headquarters: the program's working window, a tabbed browser of the user's agents, missions,
// schedules, connections and application shortcuts in the manner of a file manager. While it is
// the active child of the frame it lends the frame its tool buttons and status line. Each tab is
// a page (HQPage.h) that fills, sorts and acts on its own items; the window keeps the tabs, the
// menus, the folder watch and the connection state they share.

#include "contracts/ISchedMgrLink.h"
#include "platform/ChangeNotifiers.h"
#include "platform/Files.h"
#include "ui/LentBars.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ICommands;
class IFrameBars;
class IOptionsDialogs;
class ISmartConnectPrompt;
class QAction;
class QEventLoop;
class QMenu;
class QMdiSubWindow;
class TImageList;
class TListItem;
class TListView;
class THQPage;
class THQAgentPage;
class THQDialUpPage;

namespace Ui {
class HQForm;
}

// What an item of the Agents view is, from its file's extension.
enum class TAgentKind {
    None = -1,   // folders, and the items of the other views
    Agent = 1,   // .agp
    Program = 2, // .exe
    Setup = 3,   // .agd
};

// The data of one item of the file views.
struct THQItemData
{
    qint32 Size = 0;     // bytes; 0 for folders
    double Modified = 0; // last write, local time, days since 1899-12-30
    TAgentKind Kind = TAgentKind::None;
};

// What Headquarters works with, all handed over by the frame when it makes the window; any may be
// null (a test of one part, no frame): without commands nothing is opened, without a link the
// Dial-Up Networking tab stays empty and nothing is dialled.
struct THQServices
{
    IFrameBars *bars = nullptr; // where the window lends its bars
    ICommands *commands = nullptr;
    ISchedMgrLink *link = nullptr;
    ISmartConnectPrompt *smartConnectPrompt = nullptr;
    IOptionsDialogs *optionsDialogs = nullptr;
    std::function<bool(const QString &)> openWebPage; // the banner and the Help menu's web links
};

class THQForm final : public QMainWindow
{
    Q_OBJECT
public:
    // The tabs in their order on the window.
    enum class TTab { AgentTab, MissionTab, SchedTab, DialUpTab, AppTab };
    Q_ENUM(TTab)
    using enum TTab;
    static constexpr int TabCount = 5;
    // The numbers are the stored settings' and the list view's.
    enum class TViewStyle { LargeIcons, SmallIcons, List, Details };
    Q_ENUM(TViewStyle)
    using enum TViewStyle;

    static QString UpOneLevelCaption(); // "<up one level>", in the user's language

    explicit THQForm(THQServices services = {}, QWidget *parent = nullptr);
    ~THQForm() override;

    void InitViews();
    // Rebuilds the view of a tab.
    void FillView(TTab tab);
    void SetViewStyle(TViewStyle style);
    void UpdateViewMenus();
    void SetupChangeNotifier();
    // The watch of the item folders, whose delays and readiness the tests follow.
    TChangeNotifier &ChangeNotifier() { return m_notifier; }
    bool IsEditing() const;

    TTab CurrentTab() const { return m_currentTab; }
    TListView *CurrentView() const;
    TListView *View(TTab tab) const;
    THQPage &Page(TTab tab) const { return *m_pages[int(tab)]; }
    THQPage &CurrentPage() const { return Page(m_currentTab); }
    THQAgentPage &AgentPage() const { return *m_agentPage; }
    THQDialUpPage &DialUpPage() const { return *m_dialUpPage; }
    TViewStyle ViewStyle(TTab tab) const; // what the frame stores at close
    // The Details column widths of every tab, kept in the settings store across runs.
    void SaveColumnWidths();
    QString CurrentFolder() const;
    int FolderDepth() const;
    // True while the tab's contents are out of date and it is not showing.
    bool PageStale(TTab tab) const;
    QSize MinTrackSize() const { return {m_minTrackWidth, m_minTrackHeight}; }
    // The window whose placement is stored: the frame's child window when there is one.
    QWidget *PlacementWindow();

    // What the pages share.
    ICommands *Commands() const { return m_commands; }
    ISchedMgrLink *Link() const { return m_link; }
    TFiles &Files() { return *m_files; }
    Ui::HQForm &Form() { return *m_ui; }

signals:
    // The connection state asked for as the window first showed is shown (it comes after the
    // first paint).
    void ConnectionStateShown();

public:
    // Handlers
    void PageControlChange(int index);
    void Start1Click();
    void NewBtnClick();
    void NewBtn2Click();
    void Modify1Click();
    void Delete1Click();
    void AssignMission1Click();
    void PopupMenuPopup();
    void Refresh1Click();
    void ColumnClick(int column);
    void Rename1Click();
    void SelectAll1Click();
    void InvertSel1Click();
    void OpenFolder1Click();
    void OpenOutputFolder1Click();
    void Items1Click();
    void HelpTopics1Click();
    void ViewsKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The availability of the commands for the current page's selection.
    void RunSelectionHandler();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void SetupComponents();
    void SetupToolbarIcons();
    void SetupWebLinks();
    void SetupBanner();
    void SetupTabImages();
    void ConnectHandlers();
    void ConnectItemCommands();
    void WatchActivation();
    void ActivationChanged(bool active);
    void ChangeNotify(TCustomChangeNotifier *sender, TChangeNotifierItem *item);
    void ApplyTabCommands();
    void OpenWebLink(const QString &address);
    void UpdateSizeGrip();
    void Forward(void (ICommands::*command)());
    QAction *AddPopupCopy(QMenu *menu, QAction *source);

    std::unique_ptr<Ui::HQForm> m_ui;
    TLentBars m_lentBars;
    ICommands *m_commands;
    std::function<bool(const QString &)> m_openWebPage;
    QPointer<QMdiSubWindow> m_subWindow;
    bool m_shown = false;

    std::unique_ptr<TFiles> m_files;
    std::array<std::unique_ptr<THQPage>, TabCount> m_pages;
    THQAgentPage *m_agentPage = nullptr;
    THQDialUpPage *m_dialUpPage = nullptr;
    TTab m_currentTab = AgentTab;
    int m_minTrackWidth = 0;
    int m_minTrackHeight = 0;
    TImageList *m_tabImages;
    QMenu *m_popupMenu = nullptr;
    TChangeNotifier m_notifier;

    // ---- The connection state (HQFormConnections.cpp) ----
public:
    // Dials the SmartConnect group and waits for the outcome; true when connected.
    bool DoSmartConnect();
    void SmartConnectBtnClick();
    // Asks for a connection when one is needed; false: stop opening items.
    bool ConfirmConnection();
    // A connection report of the Schedule Manager.
    void ConnectionReport(uint code);
    // Questions to the Schedule Manager's phonebook; false, 0 or empty without a link.
    bool PhonebookFlag(bool (ISchedMgrLink::*member)());
    int GroupCount();
    QString CurrentConnectionName();

private:
    void StartConnectionServices(ISmartConnectPrompt *prompt);
    // Asks for the phonebook's state and shows it when the answer comes.
    void ShowConnectionState();
    void ShowConnectionState(const ISchedMgrLink::TPhonebookState &state);
    void EndConnectionServices();
    void ShowConnectionEnded();
    // Whether a SmartConnect may be started now from the button.
    bool SmartConnectPossible();

    ISchedMgrLink *m_link;
    ISmartConnectPrompt *m_smartConnectPrompt = nullptr;
    quint32 m_reportReceiver = 0;
    bool m_connectedSeen = false;
    bool m_connectEndedSeen = false;
    QEventLoop *m_smartConnectWait = nullptr; // while DoSmartConnect waits
    // ---- end of the connection state ----

    // ---- Options (HQFormOptions.cpp) ----
public:
    // How the Options dialog is made; without it ShowOptions does nothing. Given at creation;
    // the setter lets a test of the frame stand in for the dialog.
    void SetOptionsDialogs(IOptionsDialogs *dialogs);
    // Opens the Options dialog on a page (2 Mail, 3 Networking, 4 Schedule Manager,
    // 5 Miscellaneous, any other number Connection), or brings the open one forward on it.
    void ShowOptions(int page);

private:
    void ConnectOptionsHandlers();
    void BringToFront();
    void ApplyChangedOptions();

    IOptionsDialogs *m_optionsDialogs;
    // ---- end of options ----
};
