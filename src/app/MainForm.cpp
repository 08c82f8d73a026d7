#include "app/MainForm.h"
#include "app/RunFeedback.h"

#include "app/Application.h"
#include "app/AutomationServer.h"
#include "app/BusNameClaim.h"
#include "app/SmartConnectPrompt.h"
#include "app/SplashForm.h"
#include "contracts/ISchedEditor.h"
#include "extras/WebPage.h"
#include "hq/HQForm.h"
#include "options/OptionsDialogs.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"
#include "ui/MenuMerge.h"
#include "ui/Placement.h"

#include "ui_MainForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

QPointer<TMainForm> g_mainForm;

// Where a lent tool button sat on its own panel, so it goes back to the same place.
const char *const kLentIndex = "tolvaneLentIndex";
const char *const kLentGeometry = "tolvaneLentGeometry";

QBoxLayout *boxLayoutOf(QWidget *widget)
{
    return widget ? qobject_cast<QBoxLayout *>(widget->layout()) : nullptr;
}

} // namespace

const QString TMainForm::PresenceName = QStringLiteral("org.brenlow.Tolvane.Frontend");

TMainForm *MainForm()
{
    return g_mainForm.data();
}

TMainForm::TMainForm(ISchedMgrLink &link, const QStringList &args, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TMainForm>())
    , m_link(link)
    , m_args(args)
{
    m_ui->setupUi(this);
    auto *runStatus = new QLabel(this);
    runStatus->setObjectName(QStringLiteral("RunStatusText"));
    m_ui->HintLayout->addWidget(runStatus, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    m_ui->HintLayout->setColumnStretch(0, 1); // hints give way to the run's word
    m_runFeedback = new TRunFeedback(m_link, runStatus, this);
    g_mainForm = this;
    SetHelpContext(this, 10);
    SetHelpContext(m_ui->Window1, 40);
    SetHelpViewer(&THelpForm::ShowTopic);
    m_frameMenus = {m_ui->Window1};
    MdiArea()->setActivationOrder(QMdiArea::CreationOrder);

    connect(m_ui->ScheduleManager1, &QAction::triggered, this, &TMainForm::ScheduleManager1Click);
    connect(m_ui->AddressBook1, &QAction::triggered, this, &TMainForm::AddressBook1Click);
    connect(m_ui->ConnectionManager1, &QAction::triggered, this,
            &TMainForm::ConnectionManager1Click);
    connect(m_ui->Cascade1, &QAction::triggered, this, &TMainForm::Cascade1Click);
    connect(m_ui->TileHorizontally1, &QAction::triggered, this, &TMainForm::TileHorizontally1Click);
    connect(m_ui->TileVertically1, &QAction::triggered, this, &TMainForm::TileVertically1Click);
    connect(m_ui->ArrangeAll1, &QAction::triggered, this, &TMainForm::ArrangeAll1Click);
    connect(m_ui->Window1, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowList);
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, &TMainForm::MergeChildMenus);
    connect(qApp, &QApplication::focusChanged, this, &TMainForm::PassChildFocus);
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, &TMainForm::FocusActiveChild);

    FormCreate();
}

TMainForm::~TMainForm()
{
    // The children are torn down after this body; their activation must not reach a half-gone
    // frame.
    disconnect(MdiArea(), nullptr, this, nullptr);
    // Headquarters takes its lent tool buttons back while the frame's tool bar still exists.
    delete m_hq.data();
    // So do the Schedule Editors.
    qDeleteAll(MdiArea()->subWindowList());
    FormDestroy();
}

QMdiArea *TMainForm::MdiArea() const
{
    return m_ui->MdiArea;
}

// ---- Life cycle

void TMainForm::FormCreate()
{
    // Owning the name marks that the front end runs; a second instance queues behind it, and the
    // name goes with the process, so a crash leaves no stale mark.
    m_presence = std::make_unique<TBusNameClaim>(QDBusConnection::sessionBus(), PresenceName);
    // Hints arrive as status tips (event()); exceptions go to the application's handler.
    Guarded([this] {
        m_firstRun = TVRegistry().FirstUse();
        m_link.LoadRasApi32();
        setAcceptDrops(true);
    });
}

void TMainForm::FormShow()
{
    setWindowTitle(QStringLiteral("Tolvane"));
    if (m_firstRun)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        PlacementFromText(this, TVRegistry().DesktopWindowPos());
    // Not waited for: the frame paints first.
    m_link.AskPhonebookState(this, [this](const ISchedMgrLink::TPhonebookState &state) {
        m_ui->ConnectionManager1->setEnabled(state.Loaded && ConnectionManagerFound());
    });
    // Showing the frame again after it was hidden keeps its one Headquarters and start-up.
    if (m_hq)
        return;
    CreateHeadquarters();
    QMetaObject::invokeMethod(this, &TMainForm::DeferredStartup, Qt::QueuedConnection);
}

void TMainForm::DeferredStartup()
{
    // The rest waits for the splash to go: called again once it has, without looking meanwhile.
    if (TSplashForm *splash = TSplashForm::Instance(); splash && !TApplication::Terminated()) {
        connect(splash, &QObject::destroyed, this, &TMainForm::DeferredStartup,
                Qt::QueuedConnection);
        return;
    }
    Guarded([this] {
        if (TApplication::Terminated())
            return;
        QString argument = m_args.value(1);
        // A start-mode switch of the automation server is no file to open.
        if (IsStartModeSwitch(argument))
            argument.clear();
        if (argument.toUpper() == QLatin1String("-SETUP")) {
            argument.clear();
            m_firstRun = true;
        }
        if (m_firstRun) {
            CreateFirstRunFolders();
            m_link.InitChangeNotifier();
            LaunchDetection(true); // the first-run setup
        }
        if (auto *hq = m_hq ? qobject_cast<THQForm *>(m_hq->widget()) : nullptr)
            hq->SetupChangeNotifier();
        if (!argument.isEmpty())
            OpenFile(DiskSpelling(argument));
    });
    m_startupDone = true;
    emit StartupFinished();
}

void TMainForm::CreateFirstRunFolders()
{
    TTVRegistry &store = TVRegistry();
    const QString folders[] = {store.Root(),        store.Agents(),      store.Missions(),
                               store.Schedules(),   store.Output(),      store.Templates(),
                               store.Attachments(), store.AddressBook(), store.RasLogs()};
    // One level each; an existing folder is the ordinary case.
    for (const QString &folder : folders) {
        if (!folder.isEmpty())
            QDir().mkdir(folder);
    }
}

void TMainForm::CreateHeadquarters()
{
    // Options: the menu item, the button and ShowOptions(page) open the dialog made here.
    if (!m_optionsDialogs)
        m_optionsDialogs = std::make_unique<TOptionsDialogs>(&m_link, this);
    auto *hq = new THQForm({.bars = this,
                            .commands = this,
                            .link = &m_link,
                            .smartConnectPrompt = &SmartConnectPrompt(),
                            .optionsDialogs = m_optionsDialogs.get(),
                            .openWebPage = &OpenWebPage});
    m_hq = MdiArea()->addSubWindow(hq);
    m_hq->setWindowTitle(hq->windowTitle());
    // The designed client size with room for the child window's frame.
    m_hq->resize(hq->width() + 8, hq->height() + 32);
    m_hq->show();
}

void TMainForm::FormClose()
{
    TTVRegistry &store = TVRegistry();
    if (m_hq) {
        // A maximised child's rectangle is the whole frame; the placement keeps the place it is
        // restored to, with the maximised mark.
        const bool maximized = m_hq->isMaximized();
        if (maximized)
            m_hq->showNormal();
        QString placement = PlacementToText(m_hq);
        if (maximized)
            placement.replace(placement.size() - 1, 1, QLatin1Char('1'));
        store.SetHQWindowPos(placement);
        if (auto *hq = qobject_cast<THQForm *>(m_hq->widget())) {
            store.SetAgentViewStyle(int(hq->ViewStyle(THQForm::AgentTab)));
            store.SetMissionViewStyle(int(hq->ViewStyle(THQForm::MissionTab)));
            store.SetSchedViewStyle(int(hq->ViewStyle(THQForm::SchedTab)));
            store.SetDialUpViewStyle(int(hq->ViewStyle(THQForm::DialUpTab)));
            store.SetAppViewStyle(int(hq->ViewStyle(THQForm::AppTab)));
            hq->SaveColumnWidths();
        }
        // Not at once: a close asked for from inside one of Headquarters' menus or dialogs (an
        // automation Quit while Options is open) returns into them.
        m_hq->hide();
        m_hq->deleteLater();
    }
    store.SetDesktopWindowPos(PlacementToText(this));
    // No icon arrangement while the frame is torn down.
    m_resizeHandler = false;
}

void TMainForm::FormDestroy()
{
    Guarded([this] {
        if (m_firstRun)
            TVRegistry().SetFirstUse(false);
        m_link.UnloadRasApi32();
    });
    m_presence.reset();
}

void TMainForm::FormResize()
{
    if (!m_resizeHandler)
        return;
    if (isVisible())
        ArrangeIcons();
    if (m_mergedStatusBar)
        m_mergedStatusBar->setSizeGripEnabled(!isMaximized());
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A Schedule Editor with unsaved changes may keep the program open.
    for (QMdiSubWindow *window : MdiArea()->subWindowList()) {
        auto *editor = dynamic_cast<ISchedEditor *>(window->widget());
        // A question that failed (a save that did not reach the disk) keeps it open too.
        bool keep = true;
        Guarded([&] { keep = editor && !editor->CloseQuery(); });
        if (keep) {
            event->ignore();
            return;
        }
    }
    Guarded([this] { FormClose(); });
    event->accept();
    // Closing the frame ends the program.
    TApplication::Terminate();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// ---- Hints and bars

void TMainForm::ShowHint(const QString &hint)
{
    if (!hint.isEmpty()) {
        if (m_mergedStatusBar)
            m_mergedStatusBar->hide();
        m_ui->HintText->setText(QLatin1Char(' ') + hint);
    } else {
        if (m_mergedStatusBar)
            m_mergedStatusBar->show();
        m_ui->HintText->clear();
    }
}

void TMainForm::MergeToolButtons(QWidget *panel)
{
    QBoxLayout *from = boxLayoutOf(panel);
    auto *to = static_cast<QBoxLayout *>(m_ui->ToolBar->layout());
    const auto buttons = panel->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    // All places first: each button that leaves shifts the ones after it.
    for (QToolButton *button : buttons) {
        button->setProperty(kLentIndex, from ? from->indexOf(button) : -1);
        button->setProperty(kLentGeometry, button->geometry());
    }
    for (QToolButton *button : buttons) {
        // Before the closing stretch, so the buttons keep their order from the left.
        to->insertWidget(to->count() - 1, button);
        button->show();
    }
}

void TMainForm::RestoreToolButtons(QWidget *panel)
{
    auto buttons =
        m_ui->ToolBar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(buttons.begin(), buttons.end(), [](QToolButton *a, QToolButton *b) {
        return a->property(kLentIndex).toInt() < b->property(kLentIndex).toInt();
    });
    QBoxLayout *back = boxLayoutOf(panel);
    for (QToolButton *button : buttons) {
        const int index = button->property(kLentIndex).toInt();
        if (back && index >= 0) {
            back->insertWidget(qMin(index, back->count()), button);
        } else {
            button->setParent(panel);
            button->setGeometry(button->property(kLentGeometry).toRect());
        }
        button->show();
    }
}

void TMainForm::MergeStatusBar(QStatusBar *statusBar)
{
    if (!statusBar)
        return;
    m_mergedStatusBar = statusBar;
    m_mergedStatusBarParent = statusBar->parentWidget();
    QBoxLayout *from = boxLayoutOf(statusBar->parentWidget());
    m_mergedStatusBarIndex = from ? from->indexOf(statusBar) : -1;
    // Over the hint line: it shows through only while the bar is hidden for a hint.
    m_ui->HintLayout->addWidget(statusBar, 0, 0);
    statusBar->setSizeGripEnabled(!isMaximized());
    statusBar->show();
}

void TMainForm::RestoreStatusBar()
{
    QStatusBar *bar = m_mergedStatusBar;
    if (!bar)
        return;
    bar->hide();
    m_ui->HintLayout->removeWidget(bar);
    QBoxLayout *back = boxLayoutOf(m_mergedStatusBarParent);
    if (back && m_mergedStatusBarIndex >= 0)
        back->insertWidget(qMin(m_mergedStatusBarIndex, back->count()), bar);
    else
        bar->setParent(m_mergedStatusBarParent);
    m_mergedStatusBar = nullptr;
    m_mergedStatusBarParent = nullptr;
    m_mergedStatusBarIndex = -1;
}

void TMainForm::MergeChildMenus(QMdiSubWindow *active)
{
    // The frame losing the focus to another program leaves no child active: the menus stay
    // while there are children.
    if (!active && !MdiArea()->subWindowList().isEmpty())
        return;
    const QList<QMenu *> child =
        active && active->widget() ? MenusToMerge(active->widget()) : QList<QMenu *>();
    ShowMenus(menuBar(), MergedMenus(m_frameMenus, child));
}

// ---- Window menu

void TMainForm::UpdateWindowList()
{
    for (QAction *action : std::as_const(m_windowListActions)) {
        m_ui->Window1->removeAction(action);
        delete action;
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = MdiArea()->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_ui->Window1->addSeparator());
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        QAction *item = m_ui->Window1->addAction(
            QStringLiteral("&%1 %2").arg(number).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == MdiArea()->activeSubWindow());
        QPointer<QMdiSubWindow> target = window;
        connect(item, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            MdiArea()->setActiveSubWindow(target);
        });
        m_windowListActions.append(item);
    }
}

void TMainForm::ScheduleManager1Click()
{
    ShowScheduleManager();
}

void TMainForm::AddressBook1Click()
{
    Guarded([this] { ShowAddressCenter(); });
}

void TMainForm::ConnectionManager1Click()
{
    Guarded([this] { ShowConnectionManager(); });
}

void TMainForm::Cascade1Click()
{
    MdiArea()->cascadeSubWindows();
}

void TMainForm::TileHorizontally1Click()
{
    Tile(Qt::Horizontal);
}

void TMainForm::TileVertically1Click()
{
    Tile(Qt::Vertical);
}

void TMainForm::ArrangeAll1Click()
{
    ArrangeIcons();
}

void TMainForm::About1Click()
{
    About();
}

// Horizontal: the windows one above the other, each as wide as the frame; vertical: side by side.
void TMainForm::Tile(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : MdiArea()->subWindowList()) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QSize area = MdiArea()->viewport()->size();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *window = windows.at(i);
        if (window->isMaximized())
            window->showNormal();
        if (orientation == Qt::Horizontal) {
            const int top = area.height() * i / n;
            window->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        } else {
            const int left = area.width() * i / n;
            window->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        }
    }
}

// The minimised children in rows along the bottom of the frame, from the left.
void TMainForm::ArrangeIcons()
{
    const QSize area = MdiArea()->viewport()->size();
    int x = 0;
    int y = area.height();
    int rowHeight = 0;
    for (QMdiSubWindow *window : MdiArea()->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = qMax(rowHeight, size.height());
        window->move(x, y - size.height());
        x += size.width();
    }
}

// A child window that takes the focus itself (as it opens, or as the frame comes back from a
// dialog) hands it to the control it had last, else its first: keys then reach a field.
void TMainForm::PassChildFocus(QWidget *, QWidget *now)
{
    auto *child = qobject_cast<QMdiSubWindow *>(now);
    if (!child || child->mdiArea() != MdiArea())
        return;
    QPointer<QMdiSubWindow> holder = child;
    // Not inside the focus change that is being reported, and only while the child window
    // still holds the focus itself (another may have been brought forward since).
    QTimer::singleShot(0, this, [this, holder] {
        if (holder && QApplication::focusWidget() == holder)
            FocusInside(holder);
    });
}

// The active child window with the focus nowhere inside it (a new one while nothing had the
// focus) takes it too.
void TMainForm::FocusActiveChild(QMdiSubWindow *child)
{
    // Once it shows, and a menu that opened it has closed.
    QPointer<QMdiSubWindow> shown = child;
    QTimer::singleShot(0, this, [this, shown] {
        QWidget *focus = QApplication::focusWidget();
        if (shown && shown == MdiArea()->activeSubWindow() && !QApplication::activePopupWidget() &&
            (!focus || !shown->isAncestorOf(focus)) &&
            (!focus || focus->window() != this || focus == shown))
            FocusInside(shown);
    });
}

void TMainForm::FocusInside(QMdiSubWindow *child)
{
    QWidget *content = child->widget();
    if (!content)
        return;
    QWidget *inner = content->focusWidget();
    if (!inner || !inner->isVisible() || !inner->isEnabled()) {
        inner = nullptr;
        for (QWidget *w = content->nextInFocusChain(); w && w != content;
             w = w->nextInFocusChain()) {
            if (content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
                w->isEnabled()) {
                inner = w;
                break;
            }
        }
    }
    if (inner)
        inner->setFocus(Qt::OtherFocusReason);
}
