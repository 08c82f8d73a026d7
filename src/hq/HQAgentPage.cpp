/*
 * Lists one folder level of agent, program and setup files and runs the commands on them. The
 * folder path and its depth are the shared state: NavigateTo changes both and calls Fill, which
 * rebuilds the view from disk, while the commands join that path with the file names of the
 * selected items. The kind stored with each item decides what may be done with it, and the kind
 * None marks folders. Renaming, creating and dropping change the disk first and the view
 * afterwards.
 */
#include "hq/HQAgentPage.h"

#include "ui/ImageList.h" // before the form: its tab control holds a pointer to one
#include "ui_HQForm.h"

#include "contracts/ICommands.h"
#include "platform/DateTime.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/ListView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kUpFolderName = QStringLiteral("..");

// Expects the extension in lower case and without its dot; Fill prepares it that way. None means
// that the file is not listed.
TAgentKind KindOfExtension(const QString &ext)
{
    if (ext == QLatin1String("agp"))
        return TAgentKind::Agent;
    if (ext == QLatin1String("exe"))
        return TAgentKind::Program;
    if (ext == QLatin1String("agd"))
        return TAgentKind::Setup;
    return TAgentKind::None;
}

// The inverse of KindOfExtension, but with the dot, so that Edited can append it directly.
QString ExtensionOfKind(TAgentKind kind)
{
    switch (kind) {
    case TAgentKind::Agent:
        return QStringLiteral(".agp");
    case TAgentKind::Program:
        return QStringLiteral(".exe");
    case TAgentKind::Setup:
        return QStringLiteral(".agd");
    case TAgentKind::None:
        break;
    }
    return {};
}

// An item without data also yields None here, whereas IsFolderLike answers false for it.
TAgentKind KindOf(const TListItem *item)
{
    const THQItemData *data = item->dataAs<THQItemData>();
    return data ? data->Kind : TAgentKind::None;
}

// Agent programs and plain programs take missions; setup programs do not.
bool TakesMissions(TAgentKind kind)
{
    return kind == TAgentKind::Agent || kind == TAgentKind::Program;
}

} // namespace

THQAgentPage::THQAgentPage(THQForm &form, TListView *view)
    : THQFolderPage(form, view, THQForm::AgentTab, TTVImageSet::isAgents)
{
    m_view->setDragEnabled(true);
    m_view->setStartDragHandler([this] { return StartDrag(); });
    m_view->setDragOverHandler(
        [this](TListView *source, TListItem *target) { return DragOver(source, target); });
    connect(m_view, &TListView::itemsDropped, this, &THQAgentPage::DragDrop);
}

bool THQAgentPage::IsFolderLike(const TListItem *item)
{
    const THQItemData *data = item->dataAs<THQItemData>();
    return data && data->Kind == TAgentKind::None;
}

void THQAgentPage::ResetFolder()
{
    // The path has to end in a slash, because file names are appended to it directly. The view
    // still shows the old folder until Fill runs.
    m_currentFolder = AddBackslash(TVRegistry().Agents());
    m_folderDepth = 0;
    m_ui.UpOneLevelBtn->setEnabled(false);
}

// ---- Filling

void THQAgentPage::Fill()
{
    TBusyCursor busy(View());
    const QStringList selected = BeginFill();
    QString folder = m_currentFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const TFillTexts texts;
    for (const TFolderEntry &entry : FolderEntries(folder)) {
        const QString &name = entry.name;
        if (entry.isDir) {
            // At the top level the parent entry is left out, so browsing cannot climb above the
            // agents folder or take the depth below zero.
            if (name == kUpFolderName && m_folderDepth == 0)
                continue;
            const bool up = name == kUpFolderName;
            AddFileItem(texts, up ? THQForm::UpOneLevelCaption() : name,
                        up ? TTVImageList::UpFolderImage : TTVImageList::FolderImage, entry,
                        QString(), 0, TAgentKind::None);
            continue;
        }
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // Only the last dot counts and case does not: "tool.v2.EXE" gives "exe", a program. A name
        // without a dot gives an empty extension and is skipped.
        const TAgentKind kind = KindOfExtension(dot >= 0 ? name.mid(dot + 1).toLower() : QString());
        if (kind == TAgentKind::None)
            continue;
        const qint32 size = ClampedSize(entry.size);
        AddFileItem(texts, WithoutExtension(name), m_images->AddFileImage(folder + name), entry,
                    SizeText(size), size, kind);
    }
    FinishFill(selected);
}

// ---- Commands

void THQAgentPage::ShowTabCommands()
{
    // Other tabs use these same controls, so their texts and states are set anew for this tab.
    m_ui.StartBtn->setText(QCoreApplication::translate("HQForm", "&Open"));
    m_ui.AssignMission1->setText(QCoreApplication::translate("HQForm", "A&ssign Mission"));
    m_ui.AssignMission1->setStatusTip(
        QCoreApplication::translate("HQForm", "Set-up a mission for the selected Agents"));
    m_ui.UpOneLevelBtn->setEnabled(m_folderDepth != 0);
    m_ui.NewFolderBtn->setEnabled(true);
}

void THQAgentPage::ShowSelectionCommands()
{
    Ui::HQForm &ui = m_ui;
    const TListItem *item = m_view->selectedItem();
    if (!item) {
        ui.StartBtn->setEnabled(false);
        ui.ModifyBtn->setEnabled(false);
        ui.Delete1->setEnabled(false);
        ui.Rename1->setEnabled(false);
        ui.AssignMission1->setEnabled(false);
    } else {
        const TAgentKind kind = KindOf(item);
        // The parent entry is known by its stored file name, since its caption is a display text.
        // It can be opened but neither deleted nor renamed.
        const bool up = item->subItem(kFileNameSubItem) == kUpFolderName;
        ui.StartBtn->setEnabled(true);
        ui.StartBtn->setText(kind == TAgentKind::Setup
                                 ? QCoreApplication::translate("HQForm", "I&nstall")
                                 : QCoreApplication::translate("HQForm", "&Open"));
        ui.Delete1->setEnabled(!up);
        ui.Rename1->setEnabled(!up);
        ui.AssignMission1->setEnabled(TakesMissions(kind));
        ui.ModifyBtn->setEnabled(kind == TAgentKind::Agent);
    }
    // The menu item and the Delete button copy the states settled above, so both branches need to
    // set only one of each pair.
    ui.Start1->setText(ui.StartBtn->text());
    ui.DeleteBtn->setEnabled(ui.Delete1->isEnabled());
}

void THQAgentPage::Open()
{
    // Selection and folder are taken before the loop, because ConfirmConnection may run an event
    // loop in which the view or the current folder can change.
    const QList<TSelected> selected = Selection(m_view);
    const QString folder = Folder();
    for (const TSelected &item : selected) {
        if (item.kind == TAgentKind::None) {
            // Navigating rebuilds the view, so the visit ends here.
            if (const TListItem *target = ItemWithFileName(item.fileName))
                NavigateTo(target);
            return;
        }
        // Refusing the connection drops the remaining items too; those already started are left
        // running.
        if (!m_form.ConfirmConnection())
            return;
        if (ICommands *commands = m_form.Commands())
            commands->StartAgent(folder + item.fileName);
    }
}

void THQAgentPage::Modify()
{
    ICommands *commands = m_form.Commands();
    if (!commands)
        return;
    const QString folder = Folder();
    for (const TSelected &item : Selection(m_view)) {
        // The button's state follows a single selected item, so a mixed selection can still hold
        // other kinds, which are passed over here.
        if (item.kind == TAgentKind::Agent)
            commands->EditAgent(folder + item.fileName);
    }
}

void THQAgentPage::TabCommand()
{
    ICommands *commands = m_form.Commands();
    if (!commands)
        return;
    const QString folder = Folder();
    for (const TSelected &item : Selection(m_view)) {
        if (TakesMissions(item.kind))
            commands->SetupAgent(folder + item.fileName);
    }
}

// Returning false refuses the new name. For a file the typed text excludes the extension, which is
// put back from the kind: "Report" on an agent becomes "Report.agp", so a rename cannot change the
// kind.
bool THQAgentPage::Edited(TListItem *item, const QString &text)
{
    if (text.isEmpty())
        return false;
    const TAgentKind kind = KindOf(item);
    const bool file = kind != TAgentKind::None;
    const QString newName = file ? text + ExtensionOfKind(kind) : text;
    const QString oldName = file ? item->subItem(kFileNameSubItem) : item->caption();
    if (!RenameOnDisk(m_currentFolder + oldName, m_currentFolder + newName))
        return false;
    // NavigateTo and DragDrop read the file name from this sub item, so it has to follow the
    // rename.
    item->setSubItem(kFileNameSubItem, newName);
    return true;
}

// ---- Folders

void THQAgentPage::NavigateTo(const TListItem *item)
{
    if (item->subItem(kFileNameSubItem) == kUpFolderName) {
        // The closing slash is cut first so that the search finds the one before it:
        // "/agents/sub/" becomes "/agents/sub", then "/agents/".
        QString rest = m_currentFolder.left(m_currentFolder.size() - 1);
        m_currentFolder = rest.left(rest.lastIndexOf(QLatin1Char('/')) + 1);
        --m_folderDepth;
    } else {
        m_currentFolder += item->caption() + QLatin1Char('/');
        ++m_folderDepth;
    }
    m_ui.UpOneLevelBtn->setEnabled(m_folderDepth != 0);
    // The item belongs to the view that Fill rebuilds, so it must not be used from here on.
    Fill();
    SelectionChanged();
}

// Does nothing at the top level, where Fill adds no parent entry to find.
void THQAgentPage::UpOneLevel()
{
    if (TListItem *up = ItemWithCaption(m_view, THQForm::UpOneLevelCaption()))
        NavigateTo(up);
}

void THQAgentPage::NewFolder()
{
    QString name = QCoreApplication::translate("THQAgentPage", "New Folder");
    if (QFileInfo(m_currentFolder + name).isDir()) {
        // The first name has no number, so counting starts at 2. If all names up to 128 are taken,
        // the last one is kept and mkdir fails, which ends the command without a new item.
        for (int n = 2; n <= 128; ++n) {
            name = QCoreApplication::translate("THQAgentPage", "New Folder (%1)").arg(n);
            if (!QFileInfo(m_currentFolder + name).isDir())
                break;
        }
    }
    PauseWatch();
    if (!QDir().mkdir(m_currentFolder + name))
        return;
    TListView *view = m_view;
    const TDateTime now = Now();
    view->beginUpdate();
    view->clearSelection();
    // The item is added by hand instead of through Fill, so that this very item can be selected
    // and its caption opened for editing. It needs the same sub items and data as a filled one,
    // with the kind None making it a folder.
    TListItem *item = view->addItem(name, TTVImageList::FolderImage);
    item->setSubItems({QString(), DateTimeText(now), name});
    item->data() = THQItemData{0, now, TAgentKind::None};
    item->setSelected(true);
    view->setFocusedItem(item);
    view->endUpdate();
    SelectionChanged();
    view->setFocus();
    view->scrollToItem(item);
    view->editCaption(item);
}

// ---- Dragging agents into folders

bool THQAgentPage::StartDrag() const
{
    // Folders stay where they are: a selection holding one drags nowhere.
    const QList<TListItem *> selected = m_view->selectedItems();
    return std::none_of(selected.begin(), selected.end(), &THQAgentPage::IsFolderLike);
}

// Blank space counts as acceptable while dragging, but DragDrop ignores a drop there.
bool THQAgentPage::DragOver(TListView *source, TListItem *target) const
{
    return source == m_view && (!target || IsFolderLike(target));
}

void THQAgentPage::DragDrop(TListView *source, TListItem *target)
{
    if (source != m_view || !target || !IsFolderLike(target))
        return;
    // Dropping on the parent entry works by the same rule: "/agents/sub/" and ".." give
    // "/agents/sub/../", the folder above.
    const QString destination = m_currentFolder + target->subItem(kFileNameSubItem) + u'/';
    QStringList paths;
    // All paths are collected before the move, as Fill then replaces the items they come from.
    for (const TSelected &item : Selection(m_view))
        paths.append(m_currentFolder + item.fileName);
    if (paths.isEmpty())
        return;
    PauseWatch();
    m_form.Files().Move(paths, destination);
    Fill();
    SelectionChanged();
}

// The same three extensions that KindOfExtension knows, so a file accepted by this list is also
// one that Fill shows.
QStringList THQAgentPage::DropExtensions() const
{
    return {QStringLiteral("agp"), QStringLiteral("exe"), QStringLiteral("agd")};
}
