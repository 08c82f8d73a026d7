#include "hq/HQForm.h"

#include "platform/BuiltInPicture.h"
#include "ui_HQForm.h"

#include "contracts/IFrameBars.h"
#include "hq/DropListView.h"
#include "hq/HQAgentPage.h"
#include "hq/HQAppPage.h"
#include "hq/HQDialUpPage.h"
#include "hq/HQDocumentPage.h"
#include "hq/TVImageList.h"
#include "platform/DateTime.h"
#include "platform/Shell.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/FilesDialogs.h"
#include "ui/HelpContext.h"
#include "ui/HelpForm.h"
#include "ui/MenuMerge.h"
#include "ui/Placement.h"
#include "ui/Prompts.h"
#include "ui/ThemeIcons.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QUrl>

// The resources live in a static library, so they are registered by hand before first use.
static void initHQResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(HQImages);
        return true;
    }();
    Q_UNUSED(done);
}

QString THQForm::UpOneLevelCaption()
{
    return tr("<up one level>");
}

namespace {

constexpr int kDesignWidth = 552;
constexpr int kDesignHeight = 268;
const QString kHQSection = QStringLiteral("HQ");

const QString kHomePage = QStringLiteral("https://www.brenlow.com/tolvane/");
const QString kWhatsNewPage = QStringLiteral("https://www.brenlow.com/tolvane/news.html");
const QString kSupportPage = QStringLiteral("https://www.brenlow.com/support/");
const QString kDownloadPage = QStringLiteral("https://www.brenlow.com/download/");
const QString kBugReportPage = QStringLiteral("https://www.brenlow.com/support/bugreport.html");

// Where a view's column widths are stored: "AgentViewColumns" and so on.
QString ColumnWidthsIdent(const TListView *view)
{
    return view->objectName() + QStringLiteral("Columns");
}

// A 16-pixel picture of a view style: the standard pictures give two styles the same one.
QIcon ViewStyleIcon(THQForm::TViewStyle style, const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const auto mark = [&painter, &color](int x, int y, int w, int h) {
        painter.fillRect(x, y, w, h, color);
    };
    switch (style) {
    case THQForm::LargeIcons: // four large pictures
        for (int y : {1, 9})
            for (int x : {1, 9})
                mark(x, y, 6, 6);
        break;
    case THQForm::SmallIcons: // small pictures with captions, in rows
        for (int y : {2, 7, 12})
            for (int x : {0, 8}) {
                mark(x, y, 3, 3);
                mark(x + 4, y + 1, 3, 1);
            }
        break;
    case THQForm::List: // small pictures with captions, down two columns
        for (int y : {1, 5, 9, 13})
            for (int x : {0, 8}) {
                mark(x, y, 2, 2);
                mark(x + 3, y, 4, 1);
            }
        break;
    default: // one row per item across the columns
        for (int y : {1, 5, 9, 13}) {
            mark(0, y, 2, 2);
            mark(3, y, 13, 1);
        }
        break;
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace

THQForm::THQForm(THQServices services, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::HQForm>())
    , m_lentBars(services.bars)
    , m_commands(services.commands)
    , m_openWebPage(std::move(services.openWebPage))
    , m_tabImages(new TImageList(16, 19, this))
    , m_link(services.link)
    , m_optionsDialogs(services.optionsDialogs)
{
    initHQResources();
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("HQForm"));
    m_files = std::make_unique<TFiles>(std::make_unique<TFilesDialogs>(this));
    auto agents = std::make_unique<THQAgentPage>(*this, m_ui->AgentView);
    auto dialUp = std::make_unique<THQDialUpPage>(*this, m_ui->DialUpView);
    m_agentPage = agents.get();
    m_dialUpPage = dialUp.get();
    m_pages = {std::move(agents),
               std::make_unique<THQDocumentPage>(*this, m_ui->MissionView, MissionTab),
               std::make_unique<THQDocumentPage>(*this, m_ui->SchedView, SchedTab),
               std::move(dialUp), std::make_unique<THQAppPage>(*this, m_ui->AppView)};
    // The Agents tab shows first and is filled as the window shows.
    m_agentPage->SetStale(false);
    SetupComponents();
    ConnectHandlers();
    ConnectItemCommands();
    ConnectOptionsHandlers();
    StartConnectionServices(services.smartConnectPrompt);
}

THQForm::~THQForm()
{
    EndConnectionServices();
    m_notifier.Stop();
    ActivationChanged(false);
}

// ---- Set-up

void THQForm::SetupComponents()
{
    // The frame shows the menus, the tool buttons and the status line of the active child.
    m_ui->MainMenu->hide();
    m_ui->Toolbar->hide();
    m_ui->StatusBar->hide();
    m_ui->StatusBar->showMessage(tr("Visit www.brenlow.com for new Agents, updates and tips."));
    SetGroupIndex(m_ui->File1, 1);
    SetGroupIndex(m_ui->Items1, 2);
    SetGroupIndex(m_ui->View1, 3);
    SetGroupIndex(m_ui->Help1, 5);

    auto *styles = new QActionGroup(this);
    for (QAction *action : {m_ui->LargeIcons1, m_ui->SmallIcons1, m_ui->List1, m_ui->Details1})
        styles->addAction(action);

    SetupToolbarIcons();
    SetupBanner();
    SetHelpContext(this, 30);
    const std::pair<QWidget *, int> topics[] = {{m_ui->AgentSheet, 80},
                                                {m_ui->MissionSheet, 90},
                                                {m_ui->SchedSheet, 120},
                                                {m_ui->DialUpSheet, 100},
                                                {m_ui->AppSheet, 110}};
    for (const auto &[sheet, context] : topics)
        SetHelpContext(sheet, context);
    m_ui->PageControl->setDocumentMode(false);
}

void THQForm::SetupToolbarIcons()
{
    // The program's own pictures stand in where the icon theme has none; their strip is read once,
    // and only then.
    QPixmap strip;
    const auto icon = [&strip](const char *theme, int cell) {
        return ThemeActionIcon(theme, [&strip, cell] {
            if (strip.isNull())
                strip = BuiltInPixmap(QStringLiteral(":/hq/HQTOOLIMAGES.png"));
            const int side = strip.height();
            return QIcon(strip.copy(cell * side, 0, side, side));
        });
    };
    m_ui->NewBtn2->setIcon(icon("document-new", 0));
    m_ui->OpenBtn->setIcon(icon("document-open", 1));
    m_ui->SpeedButton1->setIcon(icon("tools-wizard", 2));
    m_ui->SmartConnectBtn->setIcon(icon("network-connect", 3));
    m_ui->SchedMgrBtn->setIcon(icon("appointment-new", 4));
    m_ui->AddrCenterBtn->setIcon(icon("x-office-address-book", 5));
    m_ui->ConnMgrBtn->setIcon(icon("network-workgroup", 6));
    m_ui->OptionsBtn->setIcon(icon("preferences-system", 7));
    m_ui->UpOneLevelBtn->setIcon(icon("go-up", 8));
    m_ui->NewFolderBtn->setIcon(icon("folder-new", 9));
    m_ui->DeleteBtn->setIcon(icon("edit-delete", 10));
    m_ui->SpeedButton6->setIcon(icon("document-properties", 11));
    const QColor ink = palette().color(QPalette::WindowText);
    const auto drawn = [&ink](const char *theme, TViewStyle style) {
        return ThemeActionIcon(theme, [&ink, style] { return ViewStyleIcon(style, ink); });
    };
    m_ui->LargeIconsBtn->setIcon(drawn("view-list-icons", LargeIcons));
    m_ui->SmallIconsBtn->setIcon(drawn("view-list-compact", SmallIcons));
    m_ui->ListBtn->setIcon(drawn("view-list-text", List));
    m_ui->DetailsBtn->setIcon(drawn("view-list-details", Details));
}

void THQForm::SetupBanner()
{
    QImage banner = BuiltInImage(QStringLiteral(":/hq/HQTOPIMAGE.png"));
    const QColor band = palette().color(QPalette::Active, QPalette::Highlight);
    if (!banner.isNull()) {
        // The picture's own background (its bottom-left pixel) takes the band's colour.
        banner = banner.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = banner.pixel(0, banner.height() - 1);
        for (int y = 0; y < banner.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(banner.scanLine(y));
            for (int x = 0; x < banner.width(); ++x) {
                if (line[x] == key)
                    line[x] = band.rgba();
            }
        }
        m_ui->Image1->setPixmap(QPixmap::fromImage(banner));
    }
    QPalette bandPalette = m_ui->BannerPanel->palette();
    bandPalette.setColor(QPalette::Window, band);
    m_ui->BannerPanel->setPalette(bandPalette);
    m_ui->BannerPanel->setBackgroundRole(QPalette::Window);
    m_ui->Image1->installEventFilter(this);
}

void THQForm::SetupWebLinks()
{
    m_ui->HomePage1->setStatusTip(kHomePage);
    m_ui->WhatsNew1->setStatusTip(kWhatsNewPage);
    m_ui->SupportArea1->setStatusTip(kSupportPage);
    m_ui->DownloadArea1->setStatusTip(kDownloadPage);
    m_ui->ReportaBug1->setStatusTip(kBugReportPage);
}

void THQForm::ConnectHandlers()
{
    Ui::HQForm *ui = m_ui.get();
    connect(ui->PageControl, &QTabWidget::currentChanged, this, &THQForm::PageControlChange);
    for (const auto &page : m_pages) {
        TListView *view = page->View();
        connect(view, &TListView::itemActivated, this, [this] { Start1Click(); });
        connect(view, &TListView::keyPressed, this, &THQForm::ViewsKeyDown);
        connect(view, &TListView::columnClicked, this, &THQForm::ColumnClick);
        if (auto *drop = qobject_cast<TDropListView *>(view)) {
            THQPage *target = page.get();
            connect(drop, &TDropListView::OnFileDrop, target,
                    [target](const QStringList &files) { target->FilesDropped(files); });
        }
    }

    connect(ui->StartBtn, &QPushButton::clicked, this, &THQForm::Start1Click);
    connect(ui->Start1, &QAction::triggered, this, &THQForm::Start1Click);
    connect(ui->Rename1, &QAction::triggered, this, &THQForm::Rename1Click);
    connect(ui->SelectAll1, &QAction::triggered, this, &THQForm::SelectAll1Click);
    connect(ui->InvertSel1, &QAction::triggered, this, &THQForm::InvertSel1Click);
    connect(ui->OpenFolder1, &QAction::triggered, this, &THQForm::OpenFolder1Click);
    connect(ui->OpenOutputFolder1, &QAction::triggered, this, &THQForm::OpenOutputFolder1Click);
    connect(ui->Items1, &QMenu::aboutToShow, this, &THQForm::Items1Click);
    connect(ui->Refresh1, &QAction::triggered, this, &THQForm::Refresh1Click);
    connect(ui->HelpTopics1, &QAction::triggered, this, &THQForm::HelpTopics1Click);
    connect(ui->UpOneLevelBtn, &QToolButton::clicked, m_agentPage, &THQAgentPage::UpOneLevel);
    connect(ui->NewFolderBtn, &QToolButton::clicked, m_agentPage, &THQAgentPage::NewFolder);
    connect(ui->DeleteBtn, &QToolButton::clicked, ui->Delete1, &QAction::trigger);

    const std::pair<QAction *, QToolButton *> styles[] = {{ui->LargeIcons1, ui->LargeIconsBtn},
                                                          {ui->SmallIcons1, ui->SmallIconsBtn},
                                                          {ui->List1, ui->ListBtn},
                                                          {ui->Details1, ui->DetailsBtn}};
    for (const TViewStyle style : {LargeIcons, SmallIcons, List, Details}) {
        const auto &[action, button] = styles[int(style)];
        connect(action, &QAction::triggered, this, [this, style] { SetViewStyle(style); });
        connect(button, &QToolButton::clicked, this, [this, style] { SetViewStyle(style); });
    }
    connect(ui->byName1, &QAction::triggered, this, [this] { ColumnClick(0); });
    connect(ui->bySize1, &QAction::triggered, this, [this] { ColumnClick(1); });
    connect(ui->byDate1, &QAction::triggered, this, [this] {
        // Hidden where the items have no third column.
        if (m_ui->byDate1->isVisible())
            ColumnClick(2);
    });
    connect(ui->LineupIcons1, &QAction::triggered, this, [this] { CurrentView()->arrange(); });
    connect(ui->AutoArrange1, &QAction::triggered, this, [this] {
        TListView *view = CurrentView();
        view->setAutoArrange(!view->autoArrange());
        m_ui->AutoArrange1->setChecked(view->autoArrange());
    });

    const std::pair<QAction *, QString> links[] = {{ui->HomePage1, kHomePage},
                                                   {ui->WhatsNew1, kWhatsNewPage},
                                                   {ui->SupportArea1, kSupportPage},
                                                   {ui->DownloadArea1, kDownloadPage},
                                                   {ui->ReportaBug1, kBugReportPage}};
    for (const auto &[action, page] : links) {
        QAction *link = action;
        connect(link, &QAction::triggered, this, [this, link] { OpenWebLink(link->statusTip()); });
    }

    connect(&m_notifier, &TCustomChangeNotifier::OnChangeNotify, this, &THQForm::ChangeNotify);
}

// ---- Showing, placement and the frame's bars

void THQForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void THQForm::FormShow()
{
    // The smallest size follows from the design size, before the stored placement applies.
    QWidget *placed = PlacementWindow();
    const QSize frame = placed == this ? QSize(0, 0) : placed->size() - size();
    m_minTrackWidth = (kDesignWidth + frame.width()) / 2;
    m_minTrackHeight = 3 * ((kDesignHeight + frame.height()) / 4);
    placed->setMinimumSize(m_minTrackWidth, m_minTrackHeight);
    PlacementFromText(placed, TVRegistry().HQWindowPos());
    SetupWebLinks();
    InitViews();
    WatchActivation();
    UpdateSizeGrip();
    ShowConnectionState();
}

QWidget *THQForm::PlacementWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

void THQForm::WatchActivation()
{
    m_subWindow = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!m_subWindow)
        return;
    TLentBars::WatchProgram();
    connect(m_subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                m_lentBars.Follow(now.testFlag(Qt::WindowActive), m_ui->Toolbar, m_ui->StatusBar);
                UpdateSizeGrip();
            });
    if (m_subWindow->windowState().testFlag(Qt::WindowActive))
        ActivationChanged(true);
}

void THQForm::ActivationChanged(bool active)
{
    m_lentBars.SetLent(active, m_ui->Toolbar, m_ui->StatusBar);
}

void THQForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    UpdateSizeGrip();
}

void THQForm::UpdateSizeGrip()
{
    m_ui->SizeGripBar->setVisible(!PlacementWindow()->isMaximized());
}

bool THQForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        OpenWebLink(kHomePage);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void THQForm::OpenWebLink(const QString &address)
{
    if (m_openWebPage && !m_openWebPage(address))
        MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                   tr("Could not open %1: no web browser was found on this computer.").arg(address),
                   this);
}

void THQForm::HelpTopics1Click()
{
    THelpForm::ShowTopic(0);
}

// ---- Views

void THQForm::InitViews()
{
    m_currentTab = AgentTab;
    TTVRegistry &store = TVRegistry();
    const qint32 styles[TabCount] = {store.AgentViewStyle(), store.MissionViewStyle(),
                                     store.SchedViewStyle(), store.DialUpViewStyle(),
                                     store.AppViewStyle()};
    for (int tab = 0; tab < TabCount; ++tab) {
        TListView *view = m_pages[tab]->View();
        view->setViewStyle(styles[tab]);
        view->setColumnWidthsText(store.ReadString(kHQSection, ColumnWidthsIdent(view), QString()));
    }
    UpdateViewMenus();
    SetupTabImages();
    m_agentPage->ResetFolder();
    m_agentPage->Fill();
    ApplyTabCommands();
}

void THQForm::SetupTabImages()
{
    QImage strip = BuiltInImage(QStringLiteral(":/hq/TABIMAGES.png"));
    m_tabImages->Clear();
    if (!strip.isNull()) {
        strip = strip.convertToFormat(QImage::Format_ARGB32);
        // Magenta marks transparent pixels in picture strips.
        for (int y = 0; y < strip.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                    line[x] = 0;
            }
        }
        for (int x = 0; x + 16 <= strip.width(); x += 16)
            m_tabImages->Add(QIcon(QPixmap::fromImage(strip.copy(x, 0, 16, 19))));
    }
    m_ui->PageControl->SetImages(m_tabImages);
    m_ui->PageControl->setIconSize(QSize(16, 19));
    for (int tab = 0; tab < TabCount; ++tab)
        m_ui->PageControl->SetTabImage(tab, tab);
}

void THQForm::FillView(TTab tab)
{
    Page(tab).Fill();
}

TListView *THQForm::View(TTab tab) const
{
    return Page(tab).View();
}

TListView *THQForm::CurrentView() const
{
    return CurrentPage().View();
}

QString THQForm::CurrentFolder() const
{
    return m_agentPage->Folder();
}

int THQForm::FolderDepth() const
{
    return m_agentPage->FolderDepth();
}

bool THQForm::PageStale(TTab tab) const
{
    return Page(tab).Stale();
}

// ---- Sorting

void THQForm::ColumnClick(int column)
{
    CurrentPage().SortBy(column);
}

// ---- Styles

void THQForm::SetViewStyle(TViewStyle style)
{
    TListView *view = CurrentView();
    if (view->viewStyle() == int(style)) {
        UpdateViewMenus();
        return;
    }
    view->setViewStyle(int(style));
    FillView(m_currentTab);
    UpdateViewMenus();
}

void THQForm::UpdateViewMenus()
{
    const int style = CurrentView()->viewStyle();
    QAction *actions[] = {m_ui->LargeIcons1, m_ui->SmallIcons1, m_ui->List1, m_ui->Details1};
    QToolButton *buttons[] = {m_ui->LargeIconsBtn, m_ui->SmallIconsBtn, m_ui->ListBtn,
                              m_ui->DetailsBtn};
    if (style >= int(LargeIcons) && style <= int(Details)) {
        actions[style]->setChecked(true);
        buttons[style]->setChecked(true);
    }
    m_ui->AutoArrange1->setChecked(CurrentView()->autoArrange());
}

THQForm::TViewStyle THQForm::ViewStyle(TTab tab) const
{
    return TViewStyle(View(tab)->viewStyle());
}

void THQForm::SaveColumnWidths()
{
    TTVRegistry &store = TVRegistry();
    for (const auto &page : m_pages) {
        const TListView *view = page->View();
        store.WriteString(kHQSection, ColumnWidthsIdent(view), view->columnWidthsText());
    }
}

// ---- Tabs

void THQForm::PageControlChange(int index)
{
    if (index < 0 || index >= TabCount)
        return;
    m_currentTab = TTab(index);
    THQPage &page = CurrentPage();
    if (page.Stale()) {
        page.SetStale(false);
        page.Fill();
    }
    ApplyTabCommands();
}

void THQForm::ApplyTabCommands()
{
    Ui::HQForm *ui = m_ui.get();
    THQPage &page = CurrentPage();
    // What most tabs show; a page changes what means something else on it.
    ui->bySize1->setText(tr("by Si&ze"));
    ui->bySize1->setStatusTip(tr("Sort items by size"));
    ui->byDate1->setText(tr("by &Date"));
    ui->byDate1->setStatusTip(tr("Sort items by date"));
    ui->byDate1->setVisible(true);
    ui->OpenFolder1->setEnabled(!page.Folder().isEmpty());
    ui->UpOneLevelBtn->setEnabled(false);
    ui->NewFolderBtn->setEnabled(false);
    ui->SelectAll1->setEnabled(true);
    ui->InvertSel1->setEnabled(true);
    page.ShowTabCommands();

    RunSelectionHandler();
    ui->Start1->setText(ui->StartBtn->text());
    UpdateViewMenus();
}

void THQForm::RunSelectionHandler()
{
    CurrentPage().SelectionChanged();
}

void THQForm::Items1Click()
{
    m_ui->Start1->setText(m_ui->StartBtn->text());
    m_ui->Start1->setEnabled(m_ui->StartBtn->isEnabled());
    m_ui->Modify1->setEnabled(m_ui->ModifyBtn->isEnabled());
}

void THQForm::Refresh1Click()
{
    FillView(m_currentTab);
}

// ---- Renaming in place

void THQForm::Rename1Click()
{
    TListView *view = CurrentView();
    if (TListItem *item = view->selectedItem())
        view->editCaption(item);
}

bool THQForm::IsEditing() const
{
    return std::any_of(m_pages.begin(), m_pages.end(),
                       [](const auto &page) { return page->View()->isEditing(); });
}

// ---- Keys and selection commands

void THQForm::ViewsKeyDown(int key, Qt::KeyboardModifiers)
{
    if (IsEditing())
        return;
    switch (key) {
    case Qt::Key_Backspace:
        m_agentPage->UpOneLevel();
        break;
    case Qt::Key_Delete:
        if (m_ui->Delete1->isEnabled())
            m_ui->Delete1->trigger();
        break;
    case Qt::Key_F2:
        if (m_ui->Rename1->isEnabled())
            m_ui->Rename1->trigger();
        break;
    default:
        break;
    }
}

void THQForm::SelectAll1Click()
{
    if (IsEditing())
        return;
    CurrentView()->selectAll();
}

void THQForm::InvertSel1Click()
{
    TListView *view = CurrentView();
    view->beginUpdate();
    for (int i = 0; i < view->count(); ++i)
        view->item(i)->setSelected(!view->item(i)->selected());
    view->endUpdate();
}

void THQForm::OpenFolder1Click()
{
    const QString folder = CurrentPage().Folder();
    if (!folder.isEmpty())
        ShellExecute(folder, QString(), QString());
}

void THQForm::OpenOutputFolder1Click()
{
    ShellExecute(AddBackslash(TVRegistry().Output()), QString(), QString());
}

// ---- Folder watching

void THQForm::SetupChangeNotifier()
{
    m_notifier.Stop();
    for (const auto &page : m_pages)
        page->SetWatch(nullptr);
    TTVRegistry &store = TVRegistry();
    const auto watch = [this](const QString &folder, bool subtree) -> TChangeNotifierItem * {
        if (!FolderExists(folder))
            return nullptr;
        TChangeNotifierItem *item = m_notifier.Items()->Add();
        item->SetDirectory(folder);
        item->SetWatchSubtree(subtree);
        item->SetWatchLastWrite(false);
        return item;
    };
    Page(AgentTab).SetWatch(watch(store.Agents(), true));
    Page(MissionTab).SetWatch(watch(store.Missions(), false));
    Page(SchedTab).SetWatch(watch(store.Schedules(), false));
    m_notifier.Start();
}

void THQForm::ChangeNotify(TCustomChangeNotifier *, TChangeNotifierItem *item)
{
    // An open in-place edit renames the item itself.
    if (IsEditing() || !item)
        return;
    for (const auto &page : m_pages) {
        if (page->Watch() != item)
            continue;
        if (page->IsCurrent())
            page->Fill();
        else
            page->SetStale(true);
        return;
    }
}
