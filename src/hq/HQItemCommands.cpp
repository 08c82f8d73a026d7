// What Headquarters does with the items it lists: open, new, modify, delete, the per-tab
// command, the popup menu, dragging agents into folders and files dropped from a file manager.
// The work on one item is the command layer's; the file operations are TFiles'.

#include "hq/HQ.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQ.h"

#include "app/interfaces/ICommands.h"
#include "hq/DropListView.h"
#include "settings/TVRegistry.h"
#include "ui/FilesDialogs.h"
#include "ui/ListView.h"
#include "ui/Prompts.h"

#include <QFileInfo>
#include <QFont>
#include <QMenu>

#include <algorithm>

namespace {

// Sub-items count from 0 and do not include the caption, which is read separately. Sub-item 2
// holds the file name, and on the Applications tab sub-item 0 holds the target.
constexpr int kFileNameSubItem = 2;
const QString kUpFolderName = QStringLiteral("..");

// One selected item as it was when a command began: the command layer processes pending
// events, so a rebuild of the view may delete the items while a command is still visiting them.
struct TSelected
{
    QString fileName;
    QString caption;
    QString target; // Applications: the shortcut's file
    int kind = -1;
};

// Copies plain values, so the result stays valid when the view is rebuilt. An item without data
// gets kind -1, which Start1Click treats like a folder. An empty selection gives an empty list,
// and the loops over it then do nothing.
QList<TSelected> Selection(const TListView *view)
{
    QList<TSelected> selected;
    for (const TListItem *item : view->selectedItems()) {
        const THQItemData *data = item->dataAs<THQItemData>();
        selected.append({item->subItem(kFileNameSubItem), item->caption(), item->subItem(0),
                         data ? data->Kind : -1});
    }
    return selected;
}

// Finds the live item again after a snapshot was taken. The match is exact, including case, the
// first hit wins, and the result is null when a rebuild has removed the item, so callers must test
// it.
TListItem *ItemWithFileName(const TListView *view, const QString &fileName)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->subItem(kFileNameSubItem) == fileName)
            return view->item(i);
    }
    return nullptr;
}

// The same search by caption, for application shortcuts, which the settings store also identifies
// by caption.
TListItem *ItemWithCaption(const TListView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption)
            return view->item(i);
    }
    return nullptr;
}

// The dropped files (not folders) whose lower-cased extension is one of these.
QStringList FilesWithExtensions(const QStringList &paths, const QStringList &extensions)
{
    QStringList taken;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Only the path's suffix is lower-cased, so the extensions passed in must be lower case
        // already. "Daily.AGM" gives "agm" and matches; "daily.agm.bak" gives "bak" and does not.
        // The order of the drop is kept.
        if (!info.isDir() && extensions.contains(info.suffix().toLower()))
            taken.append(path);
    }
    return taken;
}

// "&Open" becomes "Open". Any later ampersand stays, and a text without one comes back unchanged.
QString WithoutFirstAmpersand(QString text)
{
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        text.remove(amp, 1);
    return text;
}

} // namespace

// A negative Kind marks a folder. An item without data answers false here although Selection gives
// it kind -1, so the two tests are not interchangeable.
bool THQForm::IsFolderLike(const TListItem *item)
{
    const THQItemData *data = item->dataAs<THQItemData>();
    return data && data->Kind < 0;
}

// Null is allowed: the handlers below test the pointer before they call through it.
void THQForm::SetCommands(ICommands *commands)
{
    m_commands = commands;
}

// Must run once, after the form's widgets exist and m_views is filled. A second call would connect
// every signal again and each click would run its command twice; a view added to m_views later
// would get no popup menu.
void THQForm::ConnectItemCommands()
{
    Ui::HQForm *ui = m_ui.get();
    // Delete, move and copy all go through this object, so it has to exist before the first of
    // those commands or drops arrives.
    m_files = std::make_unique<TFiles>(std::make_unique<TFilesDialogs>(this));

    connect(ui->NewBtn, &QPushButton::clicked, this, &THQForm::NewBtnClick);
    connect(ui->NewBtn2, &QToolButton::clicked, this, &THQForm::NewBtn2Click);
    connect(ui->ModifyBtn, &QPushButton::clicked, this, &THQForm::Modify1Click);
    connect(ui->Modify1, &QAction::triggered, this, &THQForm::Modify1Click);
    connect(ui->Delete1, &QAction::triggered, this, &THQForm::Delete1Click);
    connect(ui->AssignMission1, &QAction::triggered, this, &THQForm::AssignMission1Click);

    // Items that only hand over to the command layer.
    const std::pair<QAction *, void (ICommands::*)()> forwarded[] = {
        {ui->Agent1, &ICommands::NewAgent},
        {ui->Mission1, &ICommands::NewMission},
        {ui->Schedule1, &ICommands::NewSched},
        {ui->Connection1, &ICommands::NewDialUp},
        {ui->ApplicationShortcut1, &ICommands::NewApp},
        {ui->Automation1, &ICommands::NewAutomation},
        {ui->RunHistory1, &ICommands::ShowRunHistory},
        {ui->Open1, &ICommands::Open},
        {ui->Exit1, &ICommands::Quit},
        {ui->About1, &ICommands::About}};
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // directly. With the form as context object, the connections end when it is destroyed.
    for (const auto &[action, command] : forwarded)
        connect(action, &QAction::triggered, this, [this, command = command] { Forward(command); });
    // Agents are written with their own tools: there is nothing here to make one with.
    ui->Agent1->setEnabled(false);
    const std::pair<QToolButton *, void (ICommands::*)()> buttons[] = {
        {ui->OpenBtn, &ICommands::Open},
        {ui->SpeedButton1, &ICommands::NewAutomation},
        {ui->SchedMgrBtn, &ICommands::ShowScheduleManager},
        {ui->AddrCenterBtn, &ICommands::ShowAddressCenter},
        {ui->ConnMgrBtn, &ICommands::ShowConnectionManager}};
    for (const auto &[button, command] : buttons)
        connect(button, &QToolButton::clicked, this,
                [this, command = command] { Forward(command); });

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The popup is filled afresh each time it is about to show, so it needs no updating when the
    // menus or the current tab change.
    connect(m_popupMenu, &QMenu::aboutToShow, this, &THQForm::PopupMenuPopup);
    ui->PageControl->setContextMenuPolicy(Qt::CustomContextMenu);
    // This signal gives a position relative to the tab control, hence the mapping to screen
    // coordinates. The list views' own signal below delivers a global position already.
    connect(ui->PageControl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popupMenu->popup(m_ui->PageControl->mapToGlobal(pos)); });
    for (TListView *view : m_views) {
        connect(view, &TListView::contextMenuRequested, this,
                [this](const QPoint &globalPos) { m_popupMenu->popup(globalPos); });
    }

    TListView *agents = ui->AgentView;
    // The three drag steps share one rule: files may be dragged, folders may only receive them.
    // The first handler checks the selection, the second the item under the pointer, and the drop
    // handler checks its target once more.
    agents->setStartDragHandler([this] { return AgentViewStartDrag(); });
    agents->setDragOverHandler(
        [this](TListView *source, TListItem *target) { return AgentViewDragOver(source, target); });
    connect(agents, &TListView::itemsDropped, this, &THQForm::AgentViewDragDrop);
    connect(ui->AgentView, &TDropListView::OnFileDrop, this, &THQForm::AgentViewFileDrop);
    connect(ui->MissionView, &TDropListView::OnFileDrop, this, &THQForm::MissionViewFileDrop);
    connect(ui->SchedView, &TDropListView::OnFileDrop, this, &THQForm::SchedViewFileDrop);
}

void THQForm::Forward(void (ICommands::*command)())
{
    if (m_commands)
        (m_commands->*command)();
}

// ---- Open, New, Modify, per-tab command

void THQForm::Start1Click()
{
    if (IsEditing())
        return;
    // Both the selection and the folder are taken before the loop, because asking for a connection
    // or starting an item can let other events run. The folder is joined to the file name without
    // a separator, so FolderOfTab has to return a path that ends in one.
    const QList<TSelected> selected = Selection(m_currentView);
    const QString folder = FolderOfTab(m_currentTab);
    switch (m_currentTab) {
    case AgentTab:
        // Items are visited in selection order and the first folder ends the visit. With an agent,
        // a folder and another agent selected, the first agent starts, the view moves into the
        // folder, and the second agent is not started.
        for (const TSelected &item : selected) {
            if (item.kind < 0) {
                // Navigating rebuilds the view, so the visit ends here.
                if (const TListItem *target = ItemWithFileName(m_ui->AgentView, item.fileName))
                    NavigateTo(target);
                return;
            }
            // Asked before each item. A refusal abandons the remaining items too, while those
            // already started keep running.
            if (!ConfirmConnection())
                return;
            if (m_commands)
                m_commands->StartAgent(folder + item.fileName);
        }
        break;
    case MissionTab:
        for (const TSelected &item : selected) {
            if (!ConfirmConnection())
                return;
            if (m_commands)
                m_commands->StartAgent(folder + item.fileName);
        }
        break;
    case SchedTab:
        // Unlike agents, missions and applications, schedules are started without asking for a
        // connection first.
        for (const TSelected &item : selected) {
            if (m_commands)
                m_commands->StartSched(folder + item.fileName);
        }
        break;
    case AppTab:
        for (const TSelected &item : selected) {
            if (!ConfirmConnection())
                return;
            // An application is started by the file its shortcut points to, not by a path in a tab
            // folder.
            if (m_commands)
                m_commands->StartApp(item.target);
        }
        break;
    case DialUpTab:
        DialUpOpen();
        break;
    default:
        break;
    }
}

void THQForm::NewBtnClick()
{
    // Indexed by tab number, so the order must match the tab constants: entry 1 is NewMission,
    // which requires MissionTab to be 1. A new tab needs an entry here, or the lookup runs past
    // the end.
    static constexpr void (ICommands::*news[])() = {&ICommands::NewAgent, &ICommands::NewMission,
                                                    &ICommands::NewSched, &ICommands::NewDialUp,
                                                    &ICommands::NewApp};
    Forward(news[m_currentTab]);
}

void THQForm::NewBtn2Click()
{
    Forward(&ICommands::New);
}

void THQForm::Modify1Click()
{
    if (!m_commands)
        return;
    const QList<TSelected> selected = Selection(m_currentView);
    const QString folder = FolderOfTab(m_currentTab);
    switch (m_currentTab) {
    case AgentTab:
        for (const TSelected &item : selected) {
            // Only kind 1 can be edited. Other selected items are passed over silently, so a mixed
            // selection still edits the ones that qualify.
            if (item.kind == 1)
                m_commands->EditAgent(folder + item.fileName);
        }
        break;
    case MissionTab:
        for (const TSelected &item : selected)
            m_commands->SetupAgent(folder + item.fileName);
        break;
    case SchedTab:
        for (const TSelected &item : selected)
            m_commands->EditSched(folder + item.fileName);
        break;
    case AppTab:
        for (const TSelected &item : selected)
            m_commands->EditApp(item.caption);
        // Refilled once after the last edit, to show what the edits changed. The loop works on
        // copies and does not depend on the view's items.
        FillAppView();
        break;
    case DialUpTab:
        DialUpModify();
        break;
    default:
        break;
    }
}

void THQForm::AssignMission1Click()
{
    // Handled ahead of the command layer test, so this works even when no command layer is set.
    if (m_currentTab == DialUpTab) {
        DialUpUserPassword();
        return;
    }
    if (!m_commands)
        return;
    const QList<TSelected> selected = Selection(m_currentView);
    const QString folder = FolderOfTab(m_currentTab);
    for (const TSelected &item : selected) {
        const QString path = folder + item.fileName;
        switch (m_currentTab) {
        case AgentTab:
            // Setup programs (.agd) take no missions.
            if (item.kind == 1 || item.kind == 2)
                m_commands->SetupAgent(path);
            break;
        case MissionTab:
            m_commands->RunMission(path);
            break;
        case SchedTab:
            m_commands->RunSched(path);
            break;
        // Applications have no per-tab command, so the first item ends the visit; the popup menu
        // leaves the entry out on that tab.
        default:
            return;
        }
    }
}

// ---- Delete

void THQForm::Delete1Click()
{
    switch (m_currentTab) {
    case AgentTab:
    case MissionTab:
    case SchedTab: {
        // Copied so that pausing, deleting and refilling all concern the same tab, even if the
        // current one changes while the files are being deleted.
        const int tab = m_currentTab;
        const QString folder = FolderOfTab(tab);
        QStringList paths;
        for (const TSelected &item : Selection(m_currentView)) {
            // The parent folder is never acted on from below.
            if (item.fileName != kUpFolderName)
                paths.append(folder + item.fileName);
        }
        // Reached with nothing selected or only the parent folder: nothing is paused, deleted or
        // refilled.
        if (paths.isEmpty())
            return;
        // The watch is paused before the files change, so that the form's own deletion is not
        // taken for an outside change. The explicit refill then brings the list up to date, and
        // the selection handler follows because the earlier selection is gone.
        PauseWatch(tab);
        m_files->Delete(paths);
        FillView(tab);
        RunSelectionHandler();
        break;
    }
    case AppTab:
        DeleteSelectedApps();
        break;
    case DialUpTab:
        DialUpDelete();
        break;
    default:
        break;
    }
}

// Asks about each shortcut in turn. Answering Yes, No, Cancel for three of them deletes the first,
// keeps the second and stops at the third; Cancel does not bring back what was already deleted.
void THQForm::DeleteSelectedApps()
{
    TListView *view = m_ui->AppView;
    for (const TSelected &item : Selection(view)) {
        const TMsgAnswer answer =
            MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       QStringLiteral("Are you sure you want to delete the shortcut to '%1'?")
                           .arg(item.caption),
                       this);
        if (answer == TMsgAnswer::Cancel)
            break;
        if (answer != TMsgAnswer::Yes)
            continue;
        TVRegistry().DeleteApp(item.caption);
        // Looked up again by caption because the view may have been rebuilt while the question was
        // open. Only this row is removed, so no refill is needed.
        if (TListItem *listed = ItemWithCaption(view, item.caption))
            view->deleteItem(listed);
    }
    // Also runs after Cancel, since earlier answers may already have removed rows.
    RunSelectionHandler();
}

// ---- Popup menu

// A copy of a menu item for the popup menu: its caption without the first "&" (the popup has
// mnemonics of its own), its state and its action, not its shortcut.
QAction *THQForm::AddPopupCopy(QMenu *menu, QAction *source)
{
    QAction *copy = menu->addAction(WithoutFirstAmpersand(source->text()));
    copy->setObjectName(source->objectName() + QStringLiteral("Copy"));
    copy->setSeparator(source->isSeparator());
    copy->setCheckable(source->isCheckable());
    copy->setChecked(source->isChecked());
    copy->setEnabled(source->isEnabled());
    copy->setVisible(source->isVisible());
    copy->setStatusTip(source->statusTip());
    copy->setToolTip(source->toolTip());
    copy->setData(source->data());
    copy->setFont(source->font());
    // The copy triggers the original, so the handlers stay connected in one place only. The source
    // is the context object, so the connection goes when the source does.
    connect(copy, &QAction::triggered, source, [source] { source->trigger(); });
    return copy;
}

void THQForm::PopupMenuPopup()
{
    Ui::HQForm *ui = m_ui.get();
    QMenu *popup = m_popupMenu;
    // Clearing deletes the copies of the last opening, which the popup owns; the original menu
    // actions belong elsewhere and are untouched.
    popup->clear();
    // The submenus of the last opening are the menu's children, which clearing leaves behind.
    qDeleteAll(popup->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    const auto addSubmenu = [this, popup](QMenu *source, const QList<QAction *> &items) {
        QMenu *copy = popup->addMenu(WithoutFirstAmpersand(source->title()));
        copy->setObjectName(source->objectName() + QStringLiteral("Copy"));
        copy->menuAction()->setStatusTip(source->menuAction()->statusTip());
        for (QAction *item : items)
            AddPopupCopy(copy, item);
    };

    addSubmenu(ui->View1, {ui->LargeIcons1, ui->SmallIcons1, ui->List1, ui->Details1});
    popup->addSeparator();
    addSubmenu(ui->ArrangeIcons1, {ui->byName1, ui->bySize1, ui->byDate1, ui->AutoArrange1});
    AddPopupCopy(popup, ui->LineupIcons1);
    popup->addSeparator();

    // Must come before the item commands are copied: a copy takes the source's state at that
    // moment, and later changes to the source would not show in the open popup.
    Items1Click();
    QAction *open = AddPopupCopy(popup, ui->Start1);
    // Starts from the copy's own font, so that only the weight differs from the other entries.
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    popup->setDefaultAction(open);
    for (QAction *item : {ui->Delete1, ui->Rename1, ui->Modify1})
        AddPopupCopy(popup, item);
    if (m_currentTab != AppTab) {
        popup->addSeparator();
        AddPopupCopy(popup, ui->AssignMission1);
    }
}

// ---- Dragging agents into folders

bool THQForm::AgentViewStartDrag()
{
    // Folders stay where they are: a selection holding one drags nowhere.
    const QList<TListItem *> selected = m_ui->AgentView->selectedItems();
    // An empty selection also answers true; the drop handler returns early when it finds no paths
    // to move.
    return std::none_of(selected.begin(), selected.end(), &THQForm::IsFolderLike);
}

// Empty space counts as acceptable while the drag is moving, but a drop there does nothing because
// AgentViewDragDrop requires a folder.
bool THQForm::AgentViewDragOver(TListView *source, TListItem *target)
{
    return source == m_ui->AgentView && (!target || IsFolderLike(target));
}

void THQForm::AgentViewDragDrop(TListView *source, TListItem *target)
{
    if (source != m_ui->AgentView || !target || !IsFolderLike(target))
        return;
    // With the current folder "agents/" and a target named "news" the destination is
    // "agents/news/". It is built before the move and the refill, after which the target item may
    // no longer exist.
    const QString destination = m_currentFolder + target->subItem(kFileNameSubItem) + u'/';
    QStringList paths;
    for (const TSelected &item : Selection(m_ui->AgentView))
        paths.append(m_currentFolder + item.fileName);
    if (paths.isEmpty())
        return;
    PauseWatch(AgentTab);
    m_files->Move(paths, destination);
    FillAgentView();
    AgentViewChange();
}

// ---- Files dropped from a file manager

void THQForm::AgentViewFileDrop(const QStringList &files)
{
    CopyDroppedFiles(AgentTab,
                     FilesWithExtensions(files, {QStringLiteral("agp"), QStringLiteral("exe"),
                                                 QStringLiteral("agd")}));
}

void THQForm::MissionViewFileDrop(const QStringList &files)
{
    CopyDroppedFiles(MissionTab, FilesWithExtensions(files, {QStringLiteral("agm")}));
}

void THQForm::SchedViewFileDrop(const QStringList &files)
{
    CopyDroppedFiles(SchedTab, FilesWithExtensions(files, {QStringLiteral("ags")}));
}

// The tab comes from the view that received the drop, not from the current tab. When the extension
// filter leaves nothing, the method returns before the watch is paused.
void THQForm::CopyDroppedFiles(int tab, const QStringList &files)
{
    if (files.isEmpty())
        return;
    PauseWatch(tab);
    m_files->Copy(files, FolderOfTab(tab));
    FillView(tab);
    RunSelectionHandler();
}

void THQForm::PauseWatch(int tab)
{
    // Only the three tabs that list files have a watch. Other tabs give null, and a watch that has
    // not been set is null as well, so both cases end at the test below.
    TChangeNotifierItem *watch = tab == AgentTab     ? m_agentWatch
                                 : tab == MissionTab ? m_missionWatch
                                 : tab == SchedTab   ? m_schedWatch
                                                     : nullptr;
    if (watch)
        watch->Pause();
}
