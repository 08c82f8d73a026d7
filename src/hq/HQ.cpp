/*
 * Runs a window of five lists on tabs (agents, missions, schedules, dial-up connections,
 * applications): it fills the file lists from disk, sorts them, renames in place and follows
 * folder changes. The constructor builds and wires the parts; stored placement, view styles and
 * the agent list come with the first show, through FormShow and InitViews. m_currentTab and
 * m_currentView are set together and tell the shared commands which list they act on. FillView
 * rebuilds one tab, ApplyTabCommands words and enables the commands for it, and ChangeNotify
 * refills the tab on show or marks a hidden one in m_stale.
 */
#include "hq/HQ.h"

#include "ui_HQ.h"

#include "app/interfaces/IFrameBars.h"
#include "hq/DropListView.h"
#include "hq/TVImages.h"
#include "platform/DateTime.h"
#include "platform/Shell.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/HelpContext.h"
#include "ui/MenuMerge.h"
#include "ui/Placement.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QUrl>

#include <limits>

// The resources live in a static library, so they are registered by hand before first use.
static void initHQResources()
{
    // A function-local static runs its initializer once, so a second form skips the registration.
    // The function stands outside the anonymous namespace because Q_INIT_RESOURCE declares a
    // global function and would not link from inside one.
    static const bool done = [] {
        Q_INIT_RESOURCE(HQImages);
        return true;
    }();
    Q_UNUSED(done);
}

// UpOneLevelBtnClick finds the item by comparing captions with this text, so the caption
// FillFileView gives and the one searched for must stay the same string.
const QString THQForm::UpOneLevelCaption = QStringLiteral("<up one level>");

namespace {

// Index of the sub-item that holds the file name with its extension. AddFileItem writes it third,
// after the size and date texts; selection, renaming and navigation read it back. The file tabs
// have no column for it: their three columns show the caption and sub-items 0 and 1.
constexpr int kFileNameSubItem = 2;
// The designed size in pixels, from which FormShow works out the smallest size the window may
// take.
constexpr int kDesignWidth = 552;
constexpr int kDesignHeight = 268;
// The parent entry's name on disk. It stays in the file-name sub-item while the caption reads
// differently, and AgentViewChange and NavigateTo know the entry by it.
const QString kUpFolderName = QStringLiteral("..");
const QString kHQSection = QStringLiteral("HQ");

const QString kHomePage = QStringLiteral("https://www.brenlow.com/tolvane/");
const QString kWhatsNewPage = QStringLiteral("https://www.brenlow.com/tolvane/news.html");
const QString kSupportPage = QStringLiteral("https://www.brenlow.com/support/");
const QString kDownloadPage = QStringLiteral("https://www.brenlow.com/download/");
const QString kBugReportPage = QStringLiteral("https://www.brenlow.com/support/bugreport.html");

// Gives 1 for 7, 0 for 0 and -1 for -3: each comparison counts as 0 or 1, and the difference keeps
// the sign.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

int CompareCaptions(const QString &a, const QString &b)
{
    return Sign(QString::compare(a, b, Qt::CaseInsensitive));
}

// An item without a record yields one shared default record, so callers can read Kind, Size or
// Modified without a null test. Use the reference at once and do not keep it across a refill of
// the view.
const THQItemData &DataOf(const TListItem *item)
{
    static const THQItemData none;
    const THQItemData *data = item->dataAs<THQItemData>();
    return data ? *data : none;
}

// A file of 3 GiB, 3221225472 bytes, becomes 2147483647; a plain cast would make it negative and
// sort it before empty files. All files above the limit show the same size and compare as equal.
qint32 ClampedSize(qint64 size)
{
    return qint32(std::min<qint64>(size, std::numeric_limits<qint32>::max()));
}

// Where a view's column widths are stored: "AgentViewColumns" and so on.
QString ColumnWidthsIdent(const TListView *view)
{
    // The ident is built from the widget's object name, so renaming a view in the form design
    // loses the widths saved under the old name.
    return view->objectName() + QStringLiteral("Columns");
}

// The file name without its last extension.
QString WithoutExtension(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The test is for more than 0, so a name whose only dot comes first, such as ".agp", stays
    // whole instead of turning into an empty caption. "a.b.agm" gives "a.b".
    return dot > 0 ? fileName.left(dot) : fileName;
}

// Size and date are stored twice: as texts for the columns and as numbers in the item's data,
// because CompareItems sorts by the numbers and texts would put "10" before "9". The order of the
// sub-items is fixed, since kFileNameSubItem counts on the name being third. kind is 1, 2 or 3 for
// the agent extensions and -1 for folders, missions and schedules.
void AddFileItem(TListView *view, const QString &caption, int image, const QFileInfo &info,
                 const QString &sizeText, qint32 size, int kind)
{
    TListItem *item = view->addItem(caption, image);
    const TDateTime modified = FromQDateTime(info.lastModified());
    item->setSubItems({sizeText, DateTimeText(modified), info.fileName()});
    item->data() = THQItemData{size, modified, kind};
}

// The designed 120 pixels cut many regional date and time texts short, so the Modified column
// takes the width of the widest text the user's formats give, with the item view's margins.
int ModifiedColumnWidth(const TListView *view)
{
    const QFontMetrics metrics = view->fontMetrics();
    int widest = 0;
    // Two-digit fields and an evening hour, in every month for the formats that name it.
    for (int month = 1; month <= 12; ++month) {
        const TDateTime sample = EncodeDate(2000, month, 28) + EncodeTime(22, 58, 58);
        widest = std::max(widest, metrics.horizontalAdvance(DateTimeText(sample)));
    }
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // With a widest text of 130 pixels and a margin of 3 the column gets 130 + 6 + 4 = 140; for
    // short formats the designed 120 remains the least.
    return std::max(120, widest + 2 * margin + 4);
}

// A 16-pixel picture of a view style: the standard pictures give two styles the same one.
QIcon ViewStyleIcon(int style, const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const auto mark = [&painter, &color](int x, int y, int w, int h) {
        painter.fillRect(x, y, w, h, color);
    };
    switch (style) {
    case THQForm::LargeIcons: // four large pictures
        // Squares of 6 pixels starting at 1 and 9 cover pixels 1 to 6 and 9 to 14, which leaves a
        // gap of two between them and a free edge all round.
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
    // Painting ends before the icon takes its copy, so the pixmap is no longer in use by the
    // painter when it is shared.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// The order of the steps counts. setupUi creates the widgets that m_views and m_currentView point
// to, and SetupComponents and ConnectHandlers loop over m_views. The resources are registered
// before all that, because SetupBanner loads a picture from them.
THQForm::THQForm(IFrameBars *bars, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::HQForm>())
    , m_bars(bars)
    , m_agentImages(new TTVImageList(16, 16, this))
    , m_missionImages(new TTVImageList(16, 16, this))
    , m_schedImages(new TTVImageList(16, 16, this))
    , m_dialUpImages(new TImageList(16, 16, this))
    , m_appImages(new TTVImageList(16, 16, this))
    , m_tabImages(new TImageList(16, 19, this))
{
    initHQResources();
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("HQForm"));
    // The index of a view is its tab number. Lookups such as m_views[tab] rely on this order, as
    // do m_sort and m_stale, which are indexed by the same number.
    m_views = {m_ui->AgentView, m_ui->MissionView, m_ui->SchedView, m_ui->DialUpView,
               m_ui->AppView};
    m_currentView = m_ui->AgentView;
    SetupComponents();
    ConnectHandlers();
    ConnectItemCommands();
    ConnectConnectionHandlers();
    ConnectApplicationHandlers();
    ConnectOptionsHandlers();
}

// The services and the folder watch stop first, while the widgets that ChangeNotify works on still
// exist; m_ui goes only after this body. Bars still lent are then taken back, so the frame is not
// left with the tool buttons and status line of a form that is gone.
THQForm::~THQForm()
{
    EndConnectionServices();
    m_notifier.Stop();
    if (m_lent && m_bars)
        ActivationChanged(false);
}

// Until an opener is set, OpenWebLink does nothing, so the web commands, the banner click and Help
// Topics have no effect.
void THQForm::SetWebPageOpener(std::function<bool(const QString &)> opener)
{
    m_openWebPage = std::move(opener);
}

// ---- Set-up

void THQForm::SetupComponents()
{
    // The frame shows the menus, the tool buttons and the status line of the active child.
    m_ui->MainMenu->hide();
    m_ui->Toolbar->hide();
    m_ui->StatusBar->hide();
    m_ui->StatusBar->showMessage(
        QStringLiteral("Visit www.brenlow.com for new Agents, updates and tips."));
    SetGroupIndex(m_ui->File1, 1);
    SetGroupIndex(m_ui->Items1, 2);
    SetGroupIndex(m_ui->View1, 3);
    SetGroupIndex(m_ui->Help1, 5);

    // An action group is exclusive by default, so UpdateViewMenus need only check the action of
    // the current style and the others lose their mark.
    auto *styles = new QActionGroup(this);
    for (QAction *action : {m_ui->LargeIcons1, m_ui->SmallIcons1, m_ui->List1, m_ui->Details1})
        styles->addAction(action);

    for (TListView *view : m_views) {
        // The dial-up list alone takes a single selection; ApplyTabCommands disables Select All
        // and Invert Selection there to match.
        view->setMultiSelect(view != m_ui->DialUpView);
        view->setEditingHandler([this](TListItem *item) { return ViewsEditing(item); });
    }
    m_ui->AgentView->setDragEnabled(true);
    SetupColumns();
    SetupImages();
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
    // Five tabs do not fit the smallest window: arrows bring the rest into reach.
    m_ui->PageControl->setUsesScrollButtons(true);
}

void THQForm::SetupColumns()
{
    // The three tabs that show files of a folder come first in the tab numbers. This loop depends
    // on it, and so do the tests for tab <= SchedTab further down.
    for (int tab = AgentTab; tab <= SchedTab; ++tab) {
        m_views[tab]->addColumn(QStringLiteral("Name"), 120);
        m_views[tab]->addColumn(QStringLiteral("Size"), 60, Qt::AlignRight);
        m_views[tab]->addColumn(QStringLiteral("Modified"), ModifiedColumnWidth(m_views[tab]));
    }
    m_ui->DialUpView->addColumn(QStringLiteral("Name"), 120);
    m_ui->DialUpView->addColumn(QStringLiteral("Phone number"), 100);
    m_ui->DialUpView->addColumn(QStringLiteral("Device name"), 120);
    m_ui->AppView->addColumn(QStringLiteral("Name"), 120);
    m_ui->AppView->addColumn(QStringLiteral("Executable file"), 180);
}

void THQForm::SetupImages()
{
    m_agentImages->SetImageSet(TTVImageSet::isAgents);
    m_missionImages->SetImageSet(TTVImageSet::isMissions);
    m_schedImages->SetImageSet(TTVImageSet::isSchedules);
    m_appImages->SetImageSet(TTVImageSet::isApplications);
}

void THQForm::SetupToolbarIcons()
{
    QStyle *s = style();
    // The desktop theme's icon wins; the style's standard picture stands in when the theme has
    // none of that name.
    const auto icon = [s](const char *theme, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QString::fromLatin1(theme), s->standardIcon(fallback));
    };
    m_ui->NewBtn2->setIcon(icon("document-new", QStyle::SP_FileIcon));
    m_ui->OpenBtn->setIcon(icon("document-open", QStyle::SP_DialogOpenButton));
    m_ui->SpeedButton1->setIcon(icon("tools-wizard", QStyle::SP_CommandLink));
    m_ui->SmartConnectBtn->setIcon(icon("network-connect", QStyle::SP_DriveNetIcon));
    m_ui->SchedMgrBtn->setIcon(icon("appointment-new", QStyle::SP_FileDialogInfoView));
    m_ui->AddrCenterBtn->setIcon(icon("x-office-address-book", QStyle::SP_DirHomeIcon));
    m_ui->ConnMgrBtn->setIcon(icon("network-workgroup", QStyle::SP_ComputerIcon));
    m_ui->OptionsBtn->setIcon(icon("preferences-system", QStyle::SP_FileDialogContentsView));
    m_ui->UpOneLevelBtn->setIcon(icon("go-up", QStyle::SP_FileDialogToParent));
    m_ui->NewFolderBtn->setIcon(icon("folder-new", QStyle::SP_FileDialogNewFolder));
    m_ui->DeleteBtn->setIcon(icon("edit-delete", QStyle::SP_TrashIcon));
    m_ui->SpeedButton6->setIcon(icon("document-properties", QStyle::SP_MessageBoxInformation));
    const QColor ink = palette().color(QPalette::WindowText);
    const auto drawn = [&ink](const char *theme, int style) {
        return QIcon::fromTheme(QString::fromLatin1(theme), ViewStyleIcon(style, ink));
    };
    m_ui->LargeIconsBtn->setIcon(drawn("view-list-icons", LargeIcons));
    m_ui->SmallIconsBtn->setIcon(drawn("view-list-compact", SmallIcons));
    m_ui->ListBtn->setIcon(drawn("view-list-text", List));
    m_ui->DetailsBtn->setIcon(drawn("view-list-details", Details));
}

void THQForm::SetupBanner()
{
    QImage banner(QStringLiteral(":/hq/HQTOPIMAGE.png"));
    const QColor band = palette().color(QPalette::Active, QPalette::Highlight);
    if (!banner.isNull()) {
        // The picture's own background (its bottom-left pixel) takes the band's colour.
        banner = banner.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = banner.pixel(0, banner.height() - 1);
        // In ARGB32 each pixel is one QRgb, which is what lets a scan line be handled as an array.
        // The match is exact, alpha included: a shade one step away from the key keeps its own
        // colour.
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
    // Clicks on the banner picture reach the form through eventFilter, which opens the home page
    // when the left button is released.
    m_ui->Image1->installEventFilter(this);
}

// The status tip serves twice, as the hint in the status line and as the address: the handlers
// made in ConnectHandlers open whatever the tip holds at the moment of the click. Changing a tip
// therefore changes the page, and the tips must be set before the commands are used.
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
    for (TListView *view : m_views) {
        connect(view, &TListView::itemActivated, this, [this] { Start1Click(); });
        connect(view, &TListView::keyPressed, this, &THQForm::ViewsKeyDown);
        connect(view, &TListView::columnClicked, this, &THQForm::ColumnClick);
    }
    connect(ui->AgentView, &TListView::selectionChanged, this, &THQForm::AgentViewChange);
    for (TListView *view : {ui->MissionView, ui->SchedView, ui->AppView})
        connect(view, &TListView::selectionChanged, this, &THQForm::FileViewChange);
    ui->AgentView->setEditedHandler(
        [this](TListItem *item, const QString &text) { return AgentViewEdited(item, text); });
    ui->MissionView->setEditedHandler(
        [this](TListItem *item, const QString &text) { return MissionViewEdited(item, text); });
    ui->SchedView->setEditedHandler(
        [this](TListItem *item, const QString &text) { return SchedViewEdited(item, text); });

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
    connect(ui->UpOneLevelBtn, &QToolButton::clicked, this, &THQForm::UpOneLevelBtnClick);
    connect(ui->NewFolderBtn, &QToolButton::clicked, this, &THQForm::NewFolderBtnClick);
    // The button triggers the menu action instead of a handler of its own, so the button, the menu
    // and the Delete key share one path. A disabled action ignores the trigger.
    connect(ui->DeleteBtn, &QToolButton::clicked, ui->Delete1, &QAction::trigger);

    const std::pair<QAction *, QToolButton *> styles[] = {{ui->LargeIcons1, ui->LargeIconsBtn},
                                                          {ui->SmallIcons1, ui->SmallIconsBtn},
                                                          {ui->List1, ui->ListBtn},
                                                          {ui->Details1, ui->DetailsBtn}};
    // The rows of the table stand in the order of the style numbers, so the number serves both as
    // the index and as the style handed to SetViewStyle.
    for (int style = LargeIcons; style <= Details; ++style) {
        connect(styles[style].first, &QAction::triggered, this,
                [this, style] { SetViewStyle(style); });
        connect(styles[style].second, &QToolButton::clicked, this,
                [this, style] { SetViewStyle(style); });
    }
    connect(ui->byName1, &QAction::triggered, this, [this] { ColumnClick(0); });
    connect(ui->bySize1, &QAction::triggered, this, [this] { ColumnClick(1); });
    // The applications list has only two columns, so there is no column 2 to sort by;
    // ApplyTabCommands hides the command there as well.
    connect(ui->byDate1, &QAction::triggered, this, [this] {
        if (m_currentTab != AppTab)
            ColumnClick(2);
    });
    connect(ui->LineupIcons1, &QAction::triggered, this, [this] { m_currentView->arrange(); });
    connect(ui->AutoArrange1, &QAction::triggered, this, [this] {
        m_currentView->setAutoArrange(!m_currentView->autoArrange());
        // The mark is read back from the view, so it shows the state the view really has, whatever
        // the click did to the action's own mark.
        m_ui->AutoArrange1->setChecked(m_currentView->autoArrange());
    });

    const std::pair<QAction *, QString> links[] = {{ui->HomePage1, kHomePage},
                                                   {ui->WhatsNew1, kWhatsNewPage},
                                                   {ui->SupportArea1, kSupportPage},
                                                   {ui->DownloadArea1, kDownloadPage},
                                                   {ui->ReportaBug1, kBugReportPage}};
    for (const auto &[action, page] : links) {
        // C++17 does not let a lambda capture a structured binding, so the pointer is first copied
        // to a plain variable.
        QAction *link = action;
        connect(link, &QAction::triggered, this, [this, link] { OpenWebLink(link->statusTip()); });
    }

    connect(&m_notifier, &TCustomChangeNotifier::OnChangeNotify, this, &THQForm::ChangeNotify);
}

// ---- Showing, placement and the frame's bars

void THQForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again whenever the window is hidden and shown. The flag keeps FormShow to
    // the first one, so a later show neither moves the window back to its stored place nor resets
    // the tab and folder.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void THQForm::FormShow()
{
    // The smallest size follows from the design size, before the stored placement applies.
    QWidget *placed = PlacementWindow();
    // An MDI child is sized through its sub-window, so the title bar and borders around the form
    // are added to the design size; a window of its own adds nothing.
    const QSize frame = placed == this ? QSize(0, 0) : placed->size() - size();
    // With a frame of 8 by 30 pixels the least width is (552 + 8) / 2 = 280. The least height is 3
    // * (298 / 4) = 3 * 74 = 222, because the whole-number division comes before the
    // multiplication. Without a frame they are 276 and 201.
    m_minTrackWidth = (kDesignWidth + frame.width()) / 2;
    m_minTrackHeight = 3 * ((kDesignHeight + frame.height()) / 4);
    placed->setMinimumSize(m_minTrackWidth, m_minTrackHeight);
    PlacementFromText(placed, TVRegistry().HQWindowPos());
    SetupWebLinks();
    InitViews();
    // Comes after InitViews because it may lend the tool buttons to the frame at once, and by then
    // their states fit the first tab.
    WatchActivation();
    UpdateSizeGrip();
    ShowConnectionState();
}

// The window whose size, place and maximized state count: the sub-window around an MDI child, else
// the form itself.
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
    connect(m_subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                // The program going inactive (another program took the focus) deactivates the
                // child too; the bars stay lent until another child becomes active.
                const bool active = now.testFlag(Qt::WindowActive);
                // Clicking another child reports inactive while the program is active, so the bars
                // go back to the frame. Switching to another program reports inactive too, but
                // with the program inactive, so the call is skipped and the bars stay.
                if (active || ProgramActive())
                    ActivationChanged(active);
                UpdateSizeGrip();
            });
    qApp->installEventFilter(this);
    // The sub-window may have become active before the signal was connected; that missed change is
    // made up for here.
    if (m_subWindow->windowState().testFlag(Qt::WindowActive))
        ActivationChanged(true);
}

// m_lent records whether the frame has the bars now. A report of the state already held is
// ignored, so merging and restoring strictly take turns however often the window state changes.
// Without a frame the calls do nothing.
void THQForm::ActivationChanged(bool active)
{
    if (!m_bars || active == m_lent)
        return;
    m_lent = active;
    if (active) {
        m_bars->MergeToolButtons(m_ui->Toolbar);
        m_bars->MergeStatusBar(m_ui->StatusBar);
    } else {
        m_bars->RestoreToolButtons(m_ui->Toolbar);
        m_bars->RestoreStatusBar();
    }
}

void THQForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    UpdateSizeGrip();
}

void THQForm::UpdateSizeGrip()
{
    // A maximized window cannot be dragged to another size, so the grip goes away until it is
    // restored.
    m_ui->SizeGripBar->setVisible(!PlacementWindow()->isMaximized());
}

// The program is told it goes inactive before its windows are: the flag is down by the time the
// child window loses its active state.
bool THQForm::ProgramActive() const
{
    return m_programActive && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool THQForm::eventFilter(QObject *watched, QEvent *event)
{
    // The form only takes note of these events; returning false lets the application handle them
    // as usual.
    if (watched == qApp) {
        if (event->type() == QEvent::ApplicationDeactivate)
            m_programActive = false;
        else if (event->type() == QEvent::ApplicationActivate)
            m_programActive = true;
        return false;
    }
    // A filter on the application sees the events of other objects too, so the receiver has to be
    // checked. Returning true ends the event there, which keeps the filter SetupBanner installed
    // on the picture itself from opening the page a second time.
    if (watched == m_ui->Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        OpenWebLink(kHomePage);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void THQForm::OpenWebLink(const QString &address)
{
    if (m_openWebPage)
        m_openWebPage(address);
}

void THQForm::HelpTopics1Click()
{
    OpenWebLink(HelpFile());
}

// ---- Views

void THQForm::InitViews()
{
    m_currentTab = AgentTab;
    m_currentView = m_ui->AgentView;
    TTVRegistry &store = TVRegistry();
    // The styles are set before the first fill, because AttachImages chooses 32- or 16-pixel
    // pictures by the view's style.
    m_ui->AgentView->setViewStyle(store.AgentViewStyle());
    m_ui->MissionView->setViewStyle(store.MissionViewStyle());
    m_ui->SchedView->setViewStyle(store.SchedViewStyle());
    m_ui->DialUpView->setViewStyle(store.DialUpViewStyle());
    m_ui->AppView->setViewStyle(store.AppViewStyle());
    for (TListView *view : m_views)
        view->setColumnWidthsText(store.ReadString(kHQSection, ColumnWidthsIdent(view), QString()));
    UpdateViewMenus();

    QImage strip(QStringLiteral(":/hq/TABIMAGES.png"));
    m_tabImages->Clear();
    if (!strip.isNull()) {
        strip = strip.convertToFormat(QImage::Format_ARGB32);
        // Magenta marks transparent pixels in picture strips.
        for (int y = 0; y < strip.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x) {
                // The mask leaves the alpha byte out, so opaque magenta, 0xFFFF00FF, matches; 0 is
                // fully transparent in this format.
                if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                    line[x] = 0;
            }
        }
        // Cuts the strip into pictures 16 wide and 19 high and drops an incomplete last one: a
        // strip of 82 pixels gives five, starting at 0, 16, 32, 48 and 64. Picture n then goes to
        // tab n.
        for (int x = 0; x + 16 <= strip.width(); x += 16)
            m_tabImages->Add(QIcon(QPixmap::fromImage(strip.copy(x, 0, 16, 19))));
    }
    m_ui->PageControl->SetImages(m_tabImages);
    m_ui->PageControl->setIconSize(QSize(16, 19));
    for (int tab = 0; tab < TabCount; ++tab)
        m_ui->PageControl->SetTabImage(tab, tab);

    // m_currentFolder ends with a separator at all times, since names are appended to it directly
    // and NavigateTo cuts it back at the one before. m_folderDepth counts the levels below the
    // Agents folder and is 0 in that folder itself.
    m_currentFolder = AddBackslash(store.Agents());
    m_folderDepth = 0;
    m_ui->UpOneLevelBtn->setEnabled(false);
    // Only the agent list is filled now. PageControlChange fills another tab on its first showing
    // after m_stale was set for it.
    FillAgentView();
    ApplyTabCommands();
}

// Readies a picture list for a refill: 32 pixels for large icons, 16 for the other styles, without
// the pictures of the last fill. Call it after the view is cleared and before items are added,
// because the items keep indexes into the list as it stands from here on.
void THQForm::AttachImages(TListView *view, TImageList *images)
{
    const int side = view->viewStyle() == LargeIcons ? 32 : 16;
    if (auto *tvImages = qobject_cast<TTVImageList *>(images)) {
        // Per-file icons of the last fill go; the built-in pictures come back.
        if (images->Width() != side || images->Height() != side)
            images->SetSize(side, side);
        else
            tvImages->Reset();
    } else {
        // A list of this plain type is empty afterwards, so its pictures have to be added again
        // before items refer to them.
        images->Clear();
        images->SetSize(side, side);
    }
    if (view->viewStyle() == LargeIcons)
        view->setLargeImages(images);
    else
        view->setSmallImages(images);
}

void THQForm::FillAgentView()
{
    FillFileView(AgentTab);
}

void THQForm::FillMissionView()
{
    FillFileView(MissionTab);
}

void THQForm::FillSchedView()
{
    FillFileView(SchedTab);
}

// Rebuilds one of the three file tabs from its folder. The items are all made anew, so the
// selection is carried across by file name. Sorting, selecting and arranging wait until the last
// item is in, and the update bracket around the whole makes it one change to the view.
void THQForm::FillFileView(int tab)
{
    TBusyCursor busy;
    TListView *view = m_views[tab];
    TTVImageList *images = tab == AgentTab     ? m_agentImages
                           : tab == MissionTab ? m_missionImages
                                               : m_schedImages;
    // Must come before clear(), which removes the items the names are read from.
    const QStringList selected = SaveSelectedFiles(view);
    view->beginUpdate();
    view->clear();
    AttachImages(view, images);

    const QString folder = FolderOfTab(tab);
    if (tab == AgentTab) {
        // NoDot drops "." but leaves "..", which becomes the item for going up.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDot);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString name = info.fileName();
            if (info.isDir()) {
                // In the Agents folder itself the parent entry is left out, so the list offers no
                // way above it.
                if (name == kUpFolderName && m_folderDepth == 0)
                    continue;
                const bool up = name == kUpFolderName;
                AddFileItem(view, up ? UpOneLevelCaption : name,
                            up ? TTVImageList::UpFolderImage : TTVImageList::FolderImage, info,
                            QString(), 0, -1);
                continue;
            }
            const QString ext = info.suffix().toLower();
            // The suffix is the part after the last dot in lower case, so "Setup.v2.EXE" gets kind
            // 2. The numbers also index the extensions in AgentViewEdited, so the two places must
            // change together. Files of kind 0 are not listed.
            const int kind = ext == QLatin1String("agp")   ? 1
                             : ext == QLatin1String("exe") ? 2
                             : ext == QLatin1String("agd") ? 3
                                                           : 0;
            if (kind == 0)
                continue;
            const qint32 size = ClampedSize(info.size());
            AddFileItem(view, WithoutExtension(name), images->AddFileImage(info.filePath()), info,
                        SizeText(size), size, kind);
        }
    } else {
        const QString pattern =
            tab == MissionTab ? QStringLiteral("*.agm") : QStringLiteral("*.ags");
        // Only the folder itself is read, not those below it. Name filters ignore letter case by
        // default, so "REPORT.AGM" is listed too.
        QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            QString caption = WithoutExtension(info.fileName());
            // A schedule named with a leading "&" is suspended: shown dimmed, without the "&".
            const bool suspended = tab == SchedTab && caption.startsWith(QLatin1Char('&'));
            if (suspended)
                caption.remove(0, 1);
            const qint32 size = ClampedSize(info.size());
            AddFileItem(view, caption, images->AddFileImage(info.filePath()), info, SizeText(size),
                        size, -1);
            // The new item is still the last one, because sorting waits until the loop is done.
            if (suspended)
                view->item(view->count() - 1)->setCut(true);
        }
    }
    SortView(tab);
    RestoreSelectedFiles(view, selected);
    view->arrange();
    view->endUpdate();
}

void THQForm::FillView(int tab)
{
    switch (tab) {
    case AgentTab:
        FillAgentView();
        break;
    case MissionTab:
        FillMissionView();
        break;
    case SchedTab:
        FillSchedView();
        break;
    case DialUpTab:
        FillDialUpView();
        break;
    case AppTab:
        FillAppView();
        break;
    }
}

// The folder comes with its closing separator, so a file name can be appended as it is; tabs that
// show no folder give an empty text. Missions and schedules are looked up at each call, so a
// changed setting counts from the next fill on.
QString THQForm::FolderOfTab(int tab) const
{
    switch (tab) {
    case AgentTab:
        return m_currentFolder;
    case MissionTab:
        return AddBackslash(TVRegistry().Missions());
    case SchedTab:
        return AddBackslash(TVRegistry().Schedules());
    default:
        return {};
    }
}

// ---- Selection kept across rebuilds

QStringList THQForm::SaveSelectedFiles(TListView *view) const
{
    QStringList files;
    for (const TListItem *item : view->selectedItems())
        files << item->subItem(kFileNameSubItem);
    return files;
}

// Adds to the selection and takes nothing out of it, so it belongs after a clear. A file that was
// deleted or renamed in the meantime matches no item and simply drops out.
void THQForm::RestoreSelectedFiles(TListView *view, const QStringList &files)
{
    if (files.isEmpty())
        return;
    const QSet<QString> wanted(files.begin(), files.end());
    for (int i = 0; i < view->count(); ++i) {
        TListItem *item = view->item(i);
        if (wanted.contains(item->subItem(kFileNameSubItem)))
            item->setSelected(true);
    }
}

// The counterpart for lists whose items hold no file name in sub-item 2: here the caption is the
// key.
QStringList THQForm::SaveSelectedCaptions(TListView *view) const
{
    QStringList captions;
    for (const TListItem *item : view->selectedItems())
        captions << item->caption();
    return captions;
}

// Items are matched by caption alone, so two items with the same caption would both become
// selected.
void THQForm::RestoreSelectedCaptions(TListView *view, const QStringList &captions)
{
    if (captions.isEmpty())
        return;
    const QSet<QString> wanted(captions.begin(), captions.end());
    for (int i = 0; i < view->count(); ++i) {
        TListItem *item = view->item(i);
        if (wanted.contains(item->caption()))
            item->setSelected(true);
    }
}

// ---- Sorting

int THQForm::CompareItems(int tab, const TListItem *a, const TListItem *b) const
{
    const TSortState sort = m_sort[tab];
    int result = 0;
    // Column 0 is the caption, so column n is sub-item n - 1: the device name, column 2, is
    // sub-item 1. In the applications list a column past its two makes all items equal.
    if (tab == DialUpTab || tab == AppTab) {
        result = sort.column == 0 ? CompareCaptions(a->caption(), b->caption())
                 : tab == AppTab
                     ? (sort.column == 1 ? CompareCaptions(a->subItem(0), b->subItem(0)) : 0)
                     : CompareCaptions(a->subItem(sort.column - 1), b->subItem(sort.column - 1));
    } else {
        const THQItemData &da = DataOf(a);
        const THQItemData &db = DataOf(b);
        const bool folderA = tab == AgentTab && IsFolderLike(a);
        const bool folderB = tab == AgentTab && IsFolderLike(b);
        // For a folder against a file this gives -1 by name or size and 1 by date. The reversal at
        // the end turns these too: dates start out newest first, so 1 becomes -1 and the folders
        // stand on top again.
        if (folderA != folderB) {
            // Folders lead in the Name and Size orders and trail in the Modified order.
            result = (folderA ? -1 : 1) * (sort.column == 2 ? -1 : 1);
        } else if (sort.column == 0 || (folderA && sort.column == 1)) {
            // Folders all carry size 0, so the Size order ranks them by name among themselves.
            result = CompareCaptions(a->caption(), b->caption());
        } else if (sort.column == 1) {
            result = CompareInts(da.Size, db.Size);
        } else {
            result = CompareFloats(da.Modified, db.Modified);
        }
    }
    return sort.reversed ? -result : result;
}

void THQForm::SortView(int tab)
{
    TListView *view = m_views[tab];
    view->sortWith(
        [this, tab](const TListItem *a, const TListItem *b) { return CompareItems(tab, a, b); });
    const TSortState sort = m_sort[tab];
    view->setSortIndicator(sort.column, sort.reversed ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Choosing the same column again turns its order; another column starts ascending, apart from the
// dates of the file tabs. On the dial-up tab column 2 is the device name, which the test on the
// tab keeps ascending.
void THQForm::SetSortColumn(int tab, int column)
{
    TSortState &sort = m_sort[tab];
    if (sort.column == column) {
        sort.reversed = !sort.reversed;
    } else {
        sort.column = column;
        // Dates read newest first on the first click.
        sort.reversed = column == 2 && tab <= SchedTab;
    }
}

// The choice is kept for each tab in m_sort, and FillFileView sorts by it at its end, so the order
// outlives refills and tab changes.
void THQForm::ColumnClick(int column)
{
    SetSortColumn(m_currentTab, column);
    SortView(m_currentTab);
}

// ---- Styles

void THQForm::SetViewStyle(int style)
{
    if (m_currentView->viewStyle() == style) {
        // Clicking the style already in use can change the mark of its button, so the marks are
        // set again although the view stays as it is.
        UpdateViewMenus();
        return;
    }
    m_currentView->setViewStyle(style);
    // A new style may need pictures of another size, and these are loaded while filling, so the
    // list is rebuilt and not just redrawn.
    FillView(m_currentTab);
    UpdateViewMenus();
}

void THQForm::UpdateViewMenus()
{
    const int style = m_currentView->viewStyle();
    QAction *actions[] = {m_ui->LargeIcons1, m_ui->SmallIcons1, m_ui->List1, m_ui->Details1};
    QToolButton *buttons[] = {m_ui->LargeIconsBtn, m_ui->SmallIconsBtn, m_ui->ListBtn,
                              m_ui->DetailsBtn};
    // The style is the index into both arrays, so a value outside the four styles marks nothing.
    if (style >= LargeIcons && style <= Details) {
        actions[style]->setChecked(true);
        buttons[style]->setChecked(true);
    }
    m_ui->AutoArrange1->setChecked(m_currentView->autoArrange());
}

int THQForm::ViewStyle(int tab) const
{
    return m_views[tab]->viewStyle();
}

// Writes what InitViews reads, under the same idents. Call it only once InitViews has run: before
// that the views have their designed widths, which would replace the stored ones.
void THQForm::SaveColumnWidths()
{
    TTVRegistry &store = TVRegistry();
    for (const TListView *view : m_views)
        store.WriteString(kHQSection, ColumnWidthsIdent(view), view->columnWidthsText());
}

// ---- Tabs

void THQForm::PageControlChange(int index)
{
    // QTabWidget reports -1 when no tab is left, and the index goes straight into m_views and
    // m_stale.
    if (index < 0 || index >= TabCount)
        return;
    m_currentTab = index;
    m_currentView = m_views[index];
    // However many changes were reported while the tab was hidden, it is refilled once, now that
    // it is shown.
    if (m_stale[index]) {
        m_stale[index] = false;
        FillView(index);
    }
    ApplyTabCommands();
}

// Fits the commands shared by the tabs to the current one. It needs m_currentTab and m_currentView
// to be set already, and also calls the tab's selection handler, so one call after a tab change is
// enough.
void THQForm::ApplyTabCommands()
{
    Ui::HQForm *ui = m_ui.get();
    const int tab = m_currentTab;
    static const char *const startCaptions[] = {"&Open", "&Open", "De&tails", "&Connect", "&Open"};
    ui->StartBtn->setText(QString::fromLatin1(startCaptions[tab]));
    switch (tab) {
    // Unlike the mission and schedule cases this one does not enable the command: AgentViewChange
    // decides that by the kind of the selected item.
    case AgentTab:
        ui->AssignMission1->setText(QStringLiteral("&Assign Mission"));
        ui->AssignMission1->setStatusTip(
            QStringLiteral("Set-up a mission for the selected Agents"));
        break;
    case MissionTab:
        ui->AssignMission1->setText(QStringLiteral("Run as &Scheduled"));
        ui->AssignMission1->setStatusTip(QStringLiteral("Run the selected missions as scheduled"));
        ui->AssignMission1->setEnabled(true);
        break;
    case SchedTab:
        ui->AssignMission1->setText(QStringLiteral("Run &Now"));
        ui->AssignMission1->setStatusTip(QStringLiteral("Run the selected schedules immediately"));
        ui->AssignMission1->setEnabled(true);
        break;
    case DialUpTab:
        ui->AssignMission1->setText(QStringLiteral("&User Name and Password"));
        ui->AssignMission1->setStatusTip(
            QStringLiteral("Change user name and password for the selected connection"));
        break;
    case AppTab:
        ui->AssignMission1->setEnabled(false);
        break;
    }
    // The sort commands keep their column numbers on all tabs and only their words change: column
    // 1 is the size, the phone number or the executable file.
    if (tab == DialUpTab) {
        ui->bySize1->setText(QStringLiteral("by &Phone number"));
        ui->bySize1->setStatusTip(QStringLiteral("Sort items by phone number"));
        ui->byDate1->setText(QStringLiteral("by &Device name"));
        ui->byDate1->setStatusTip(QStringLiteral("Sort items by device name"));
    } else if (tab == AppTab) {
        ui->bySize1->setText(QStringLiteral("by &Executable File"));
        ui->bySize1->setStatusTip(QStringLiteral("Sort items by executable file"));
    } else {
        ui->bySize1->setText(QStringLiteral("by Si&ze"));
        ui->bySize1->setStatusTip(QStringLiteral("Sort items by size"));
        ui->byDate1->setText(QStringLiteral("by &Date"));
        ui->byDate1->setStatusTip(QStringLiteral("Sort items by date"));
    }
    ui->byDate1->setVisible(tab != AppTab);
    ui->OpenFolder1->setEnabled(tab <= SchedTab);
    ui->UpOneLevelBtn->setEnabled(tab == AgentTab && m_folderDepth != 0);
    ui->NewFolderBtn->setEnabled(tab == AgentTab);

    // Runs after the captions are set, because it may change the button's text to "Install" for an
    // .agd file; only then is the text copied to the menu command.
    RunSelectionHandler();
    ui->Start1->setText(ui->StartBtn->text());
    ui->SelectAll1->setEnabled(tab != DialUpTab);
    ui->InvertSel1->setEnabled(tab != DialUpTab);
    UpdateViewMenus();
}

void THQForm::RunSelectionHandler()
{
    switch (m_currentTab) {
    case AgentTab:
        AgentViewChange();
        break;
    case MissionTab:
    case SchedTab:
    case AppTab:
        FileViewChange();
        break;
    case DialUpTab:
        DialUpViewChange();
        break;
    default:
        break;
    }
}

// ---- Availability by selection

void THQForm::AgentViewChange()
{
    // The commands belong to the tab on show. A selection change in a hidden list, as when it is
    // refilled, must not alter them.
    if (m_currentTab != AgentTab)
        return;
    Ui::HQForm *ui = m_ui.get();
    const TListItem *item = ui->AgentView->selectedItem();
    if (!item) {
        ui->StartBtn->setEnabled(false);
        ui->ModifyBtn->setEnabled(false);
        ui->Delete1->setEnabled(false);
        ui->Rename1->setEnabled(false);
        ui->AssignMission1->setEnabled(false);
    } else {
        const int kind = DataOf(item).Kind;
        const bool up = item->subItem(kFileNameSubItem) == kUpFolderName;
        ui->StartBtn->setEnabled(true);
        ui->StartBtn->setText(kind == 3 ? QStringLiteral("I&nstall") : QStringLiteral("&Open"));
        ui->Delete1->setEnabled(!up);
        ui->Rename1->setEnabled(!up);
        // A mission can be given to .agp and .exe files, kinds 1 and 2, while only .agp files can
        // be modified. Folders, with -1, and .agd files, with 3, get neither.
        ui->AssignMission1->setEnabled(kind == 1 || kind == 2);
        ui->ModifyBtn->setEnabled(kind == 1);
    }
    ui->Start1->setText(ui->StartBtn->text());
    ui->DeleteBtn->setEnabled(ui->Delete1->isEnabled());
}

// On these tabs the number of selected items decides, not their kind: deleting takes one or more,
// renaming exactly one. The Assign Mission command is left alone, since ApplyTabCommands has set
// it for the tab.
void THQForm::FileViewChange()
{
    if (m_currentTab != MissionTab && m_currentTab != SchedTab && m_currentTab != AppTab)
        return;
    Ui::HQForm *ui = m_ui.get();
    const int selected = m_currentView->selectedCount();
    ui->StartBtn->setEnabled(selected > 0);
    ui->ModifyBtn->setEnabled(selected > 0);
    ui->Delete1->setEnabled(selected > 0);
    ui->Rename1->setEnabled(selected == 1);
    ui->DeleteBtn->setEnabled(ui->Delete1->isEnabled());
}

// The Start and Modify buttons hold the valid state; the menu commands copy it each time the menu
// is about to open.
void THQForm::Items1Click()
{
    m_ui->Start1->setText(m_ui->StartBtn->text());
    m_ui->Start1->setEnabled(m_ui->StartBtn->isEnabled());
    m_ui->Modify1->setEnabled(m_ui->ModifyBtn->isEnabled());
}

// ---- Opening and navigation

void THQForm::NavigateTo(const TListItem *item)
{
    if (item->subItem(kFileNameSubItem) == kUpFolderName) {
        // From "/home/agents/Web/" the last separator is cut, giving "/home/agents/Web"; what
        // remains up to and including its last separator is "/home/agents/". The depth changes in
        // step with the path, so it is 0 exactly when the path is back at the Agents folder.
        QString rest = m_currentFolder.left(m_currentFolder.size() - 1);
        m_currentFolder = rest.left(rest.lastIndexOf(QLatin1Char('/')) + 1);
        --m_folderDepth;
    } else {
        m_currentFolder += item->caption() + QLatin1Char('/');
        ++m_folderDepth;
    }
    m_ui->UpOneLevelBtn->setEnabled(m_folderDepth != 0);
    // The fill clears the list the item came from, so the item must not be used after this call.
    FillAgentView();
    AgentViewChange();
}

// Goes up by way of the parent item in the list. The Agents folder has none, so there the loop
// ends without effect. It must return right after NavigateTo, which has replaced the items being
// walked.
void THQForm::UpOneLevelBtnClick()
{
    TListView *view = m_ui->AgentView;
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == UpOneLevelCaption) {
            NavigateTo(view->item(i));
            return;
        }
    }
}

void THQForm::NewFolderBtnClick()
{
    QString name = QStringLiteral("New Folder");
    if (QFileInfo(m_currentFolder + name).isDir()) {
        // If "New Folder" and "New Folder (2)" exist, the loop stops at "New Folder (3)". If all
        // names up to 128 are taken, the last one is kept, mkdir fails on it and the list stays
        // unchanged.
        for (int n = 2; n <= 128; ++n) {
            name = QStringLiteral("New Folder (%1)").arg(n);
            if (!QFileInfo(m_currentFolder + name).isDir())
                break;
        }
    }
    // The watch pauses before the disk is touched: the new item is entered by hand below, and a
    // refill for the program's own change would replace it. The pointer is null when the folder
    // could not be watched.
    if (m_agentWatch)
        m_agentWatch->Pause();
    if (!QDir().mkdir(m_currentFolder + name))
        return;
    TListView *view = m_ui->AgentView;
    const TDateTime now = Now();
    view->beginUpdate();
    view->clearSelection();
    // The item goes to the end of the list, unsorted, so its caption can be edited at once; the
    // next sort moves it to its place.
    TListItem *item = view->addItem(name, TTVImageList::FolderImage);
    item->setSubItems({QString(), DateTimeText(now), name});
    item->data() = THQItemData{0, now, -1};
    item->setSelected(true);
    view->setFocusedItem(item);
    view->endUpdate();
    AgentViewChange();
    view->setFocus();
    view->scrollToItem(item);
    view->editCaption(item);
}

void THQForm::Refresh1Click()
{
    FillView(m_currentTab);
}

// ---- Renaming in place

void THQForm::Rename1Click()
{
    if (TListItem *item = m_currentView->selectedItem())
        m_currentView->editCaption(item);
}

// Asked before an in-place edit opens in one of the views. The Rename command already follows the
// selection, so an edit started by the mouse obeys the same rule, such as none for the parent
// folder item.
bool THQForm::ViewsEditing(TListItem *)
{
    return m_ui->Rename1->isEnabled();
}

bool THQForm::IsEditing() const
{
    return std::any_of(m_views.begin(), m_views.end(),
                       [](const TListView *view) { return view->isEditing(); });
}

// Moves one file or folder to a new name within its folder. A missing source, a name already taken
// or a failure of the file system gives false, and the callers then leave the item's stored name
// as it was. watch may be null; otherwise it is paused before the rename, so the program's own
// change does not set off a refill.
bool THQForm::RenameOnDisk(TChangeNotifierItem *watch, const QString &from, const QString &to)
{
    if (watch)
        watch->Pause();
    // A typed "/" would move the item into another folder instead of renaming it.
    if (QFileInfo(to).absolutePath() != QFileInfo(from).absolutePath())
        return false;
    return QFileInfo::exists(from) && !QFileInfo::exists(to) && QDir().rename(from, to);
}

bool THQForm::AgentViewEdited(TListItem *item, const QString &text)
{
    if (text.isEmpty())
        return false;
    // Captions show no extension, so the one for the kind is put back: "report" with kind 1
    // becomes "report.agp". Folders have kind -1 and use the typed text as it is, with their
    // caption as the old name.
    static const char *const extensions[] = {"", ".agp", ".exe", ".agd"};
    const int kind = DataOf(item).Kind;
    const QString newName = kind > 0 ? text + QString::fromLatin1(extensions[kind]) : text;
    const QString oldName = kind > 0 ? item->subItem(kFileNameSubItem) : item->caption();
    if (!RenameOnDisk(m_agentWatch, m_currentFolder + oldName, m_currentFolder + newName))
        return false;
    // The stored name must follow the disk: the next rename, and the selection kept across
    // refills, go by it.
    item->setSubItem(kFileNameSubItem, newName);
    return true;
}

bool THQForm::MissionViewEdited(TListItem *item, const QString &text)
{
    if (text.isEmpty())
        return false;
    const QString folder = FolderOfTab(MissionTab);
    const QString newName = text + QStringLiteral(".agm");
    if (!RenameOnDisk(m_missionWatch, folder + item->subItem(kFileNameSubItem), folder + newName))
        return false;
    item->setSubItem(kFileNameSubItem, newName);
    return true;
}

bool THQForm::SchedViewEdited(TListItem *item, const QString &text)
{
    if (text.isEmpty())
        return false;
    const QString folder = FolderOfTab(SchedTab);
    const QString oldName = item->subItem(kFileNameSubItem);
    // A suspended schedule stays suspended under its new name.
    const QString stem = oldName.startsWith(QLatin1Char('&')) ? u'&' + text : text;
    // Renaming "&Nightly.ags" to "Weekly" gives "&Weekly.ags", while the list shows "Weekly"
    // without the mark.
    const QString newName = stem + QStringLiteral(".ags");
    if (!RenameOnDisk(m_schedWatch, folder + oldName, folder + newName))
        return false;
    item->setSubItem(kFileNameSubItem, newName);
    return true;
}

// ---- Keys and selection commands

void THQForm::ViewsKeyDown(int key, Qt::KeyboardModifiers)
{
    // While a caption is being edited, Backspace and Delete belong to its text and must not leave
    // the folder or delete files.
    if (IsEditing())
        return;
    switch (key) {
    case Qt::Key_Backspace:
        UpOneLevelBtnClick();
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
    m_currentView->selectAll();
}

void THQForm::InvertSel1Click()
{
    TListView *view = m_currentView;
    view->beginUpdate();
    for (int i = 0; i < view->count(); ++i)
        view->item(i)->setSelected(!view->item(i)->selected());
    view->endUpdate();
}

void THQForm::OpenFolder1Click()
{
    if (m_currentTab <= SchedTab)
        ShellExecute(FolderOfTab(m_currentTab), QString(), QString());
}

void THQForm::OpenOutputFolder1Click()
{
    ShellExecute(AddBackslash(TVRegistry().Output()), QString(), QString());
}

// ---- Folder watching

void THQForm::SetupChangeNotifier()
{
    m_notifier.Stop();
    m_agentWatch = m_missionWatch = m_schedWatch = nullptr;
    TTVRegistry &store = TVRegistry();
    const auto watch = [this](const QString &folder, bool subtree) -> TChangeNotifierItem * {
        // A folder that does not exist gets no watch, and its pointer stays null; RenameOnDisk and
        // NewFolderBtnClick test for that.
        if (!FolderExists(folder))
            return nullptr;
        TChangeNotifierItem *item = m_notifier.Items()->Add();
        item->SetDirectory(folder);
        item->SetWatchSubtree(subtree);
        item->SetWatchLastWrite(false);
        return item;
    };
    // The agent tab can show folders below its own, so the whole tree is watched; missions and
    // schedules are listed from one folder only.
    m_agentWatch = watch(store.Agents(), true);
    m_missionWatch = watch(store.Missions(), false);
    m_schedWatch = watch(store.Schedules(), false);
    m_notifier.Start();
}

void THQForm::ChangeNotify(TCustomChangeNotifier *, TChangeNotifierItem *item)
{
    // An open in-place edit renames the item itself.
    if (IsEditing() || !item)
        return;
    // item is known not to be null here, so it cannot match the null pointer of a folder that has
    // no watch. An item that matches none of the three is ignored.
    const int tab = item == m_agentWatch     ? AgentTab
                    : item == m_missionWatch ? MissionTab
                    : item == m_schedWatch   ? SchedTab
                                             : -1;
    if (tab < 0)
        return;
    // The visible tab is read again at once; a hidden one is only marked, and PageControlChange
    // fills it when it is next shown.
    if (tab == m_currentTab)
        FillView(tab);
    else
        m_stale[tab] = true;
}
