#pragma once

// The main window: a multiple-document frame holding Headquarters, the Schedule Editors and the
// Automation Wizard. It lends its tool bar and bottom panel to the active child (IFrameBars),
// merges the active child's menus into its own by group index, shows hints on its bottom line,
// keeps its placement in Desktop\WindowPos and runs the deferred start-up once it is on screen.
// Its commands (ICommands, in MainFormCommands.cpp) are the one way items are opened, run and made.

#include "contracts/ICommands.h"
#include "contracts/IFrameBars.h"
#include "contracts/ISchedMgrLink.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>

#include <memory>

class QMenu;
class QMimeData;
class TBusNameClaim;
class THQForm;
class TOptionsDialogs;
class TRunFeedback;

namespace Ui {
class TMainForm;
}

class TMainForm final : public QMainWindow, public IFrameBars, public ICommands
{
    Q_OBJECT
public:
    static const QString PresenceName; // org.brenlow.Tolvane.Frontend

    // args: the command line, program name first.
    TMainForm(ISchedMgrLink &link, const QStringList &args, QWidget *parent = nullptr);
    ~TMainForm() override;

    ISchedMgrLink &Link() { return m_link; }
    QMdiArea *MdiArea() const;
    QMdiSubWindow *Headquarters() const { return m_hq; }
    bool FirstRun() const { return m_firstRun; }
    bool StartupDone() const { return m_startupDone; }

    // IFrameBars
    void MergeToolButtons(QWidget *panel) override;
    void MergeStatusBar(QStatusBar *statusBar) override;
    void RestoreToolButtons(QWidget *panel) override;
    void RestoreStatusBar() override;

    // ICommands
    void New() override;
    void OpenFile(const QString &path) override;
    void Open() override;
    void ShowScheduleManager() override;
    void ShowAddressCenter() override;
    void ShowConnectionManager() override;
    bool ConnectionManagerFound() override;
    void ShowOptions(int page) override;
    void LaunchDetection(bool detectInfo) override;
    void Quit() override;
    void About() override;
    void ShowRunHistory() override;
    void StartAgent(const QString &path) override;
    void SetupAgent(const QString &path) override;
    void StartSched(const QString &path) override;
    void RunMission(const QString &path) override;
    void RunSched(const QString &path) override;
    void StartConnect(const QString &name) override;
    void StartSmartConnect() override;
    void StartApp(const QString &path) override;
    void NewAgent() override;
    void NewMission() override;
    void NewSched() override;
    void NewDialUp() override;
    void NewApp() override;
    void NewAutomation() override;
    void EditAgent(const QString &path) override;
    void EditSched(const QString &path) override;
    void EditDialUp(const QString &name) override;
    void EditApp(const QString &name) override;

    // Menu handlers
    void ScheduleManager1Click();
    void AddressBook1Click();
    void ConnectionManager1Click();
    void Cascade1Click();
    void TileHorizontally1Click();
    void TileVertically1Click();
    void ArrangeAll1Click();
    void About1Click();

    // Requests from other programs and the shell (MainFormRequests.cpp): the window shows and comes
    // to the front; the local files of dropped data, in the order given (web addresses and other
    // data are not files to open).
    void BringToFront();
    static QStringList DroppedFiles(const QMimeData *data);

signals:
    // The deferred start-up has run (or stopped because the program is ending).
    void StartupFinished();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void DeferredStartup();
    void CreateHeadquarters();
    void CreateFirstRunFolders();
    void ShowHint(const QString &hint);
    void UpdateWindowList();
    void MergeChildMenus(QMdiSubWindow *active);
    void PassChildFocus(QWidget *old, QWidget *now);
    void FocusActiveChild(QMdiSubWindow *child);
    void FocusInside(QMdiSubWindow *child);
    void Tile(Qt::Orientation orientation);
    void ArrangeIcons();
    THQForm *HQForm() const;

    std::unique_ptr<Ui::TMainForm> m_ui;
    ISchedMgrLink &m_link;
    TRunFeedback *m_runFeedback;
    QStringList m_args;
    bool m_firstRun = false;
    bool m_startupDone = false;
    bool m_resizeHandler = true;
    std::unique_ptr<TBusNameClaim> m_presence;
    QPointer<QMdiSubWindow> m_hq;
    QPointer<QMdiSubWindow> m_wizard; // the one Automation Wizard, gone when it closes
    QPointer<QWidget> m_history;      // the one Run History window
    QPointer<QStatusBar> m_mergedStatusBar;
    QPointer<QWidget> m_mergedStatusBarParent;
    int m_mergedStatusBarIndex = -1;
    QList<QMenu *> m_frameMenus;
    QList<QAction *> m_windowListActions;
    // The Options dialog's maker, handed to Headquarters.
    std::unique_ptr<TOptionsDialogs> m_optionsDialogs;
};

// The main window of the program while it exists, else nullptr.
TMainForm *MainForm();
