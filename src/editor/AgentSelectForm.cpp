/*
 * Lets the user build a schedule's list of missions or agents by moving rows between the
 * selection, ListView1, and the list of the active tab. SetSelected stores the paths before the
 * dialog is shown; showEvent then picks the tab, fills its list from disk and moves the matching
 * rows over. Buttons, Space, activation and drops all end in Move, which carries caption, image
 * index and path along. All three lists share m_images, so an image index stays valid from list to
 * list. After acceptance the caller reads Selection together with Images.
 */
#include "editor/AgentSelectForm.h"

#include "editor/EditorResources.h"
#include "hq/TVImageList.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ListView.h"

#include "ui_AgentSelectForm.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QShowEvent>

namespace {

QString PathOf(const TListItem *item)
{
    // A row without a stored path gives an empty string rather than a null access.
    const QString *path = item->dataAs<QString>();
    return path ? *path : QString();
}

QString WithoutExtension(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}

// The agents below folder, in every subfolder but those named ".*". A folder reached twice (a
// link that leads back up) is read once.
QStringList AgentFiles(const QString &folder, QSet<QString> &seen)
{
    QStringList files;
    // The canonical path has links resolved, so one folder reached under two names compares equal.
    // The set is shared through the whole recursion, which is what ends a loop of links.
    if (seen.contains(QFileInfo(folder).canonicalFilePath()))
        return files;
    seen.insert(QFileInfo(folder).canonicalFilePath());
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext())
        files.append(it.next());
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (dirs.hasNext()) {
        const QString sub = dirs.next();
        // The slash keeps every folder passed down in the same form as the first. Hidden folders
        // are skipped with all that is below them.
        if (!dirs.fileName().startsWith(QLatin1Char('.')))
            files += AgentFiles(sub + QLatin1Char('/'), seen);
    }
    return files;
}

} // namespace

// The image list is a child of the dialog and goes with it, so a caller must be done with Images()
// before the dialog is destroyed.
TAgentSelectForm::TAgentSelectForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAgentSelectForm>())
    , m_images(new TTVImageList(16, 16, this))
{
    m_ui->setupUi(this);
    SetHelpContext(this, 330);
    m_ui->Image1->setPixmap(EditorPicture(QStringLiteral("SCHEDDLGIMAGE")));
    m_images->SetImageSet(TTVImageSet::isAutomation);
    TListView *selection = m_ui->ListView1;
    // The two tab lists are treated alike below; the handlers keep their own copy of this list, as
    // they outlive the constructor.
    const QList<TListView *> tabLists = {m_ui->MissionView, m_ui->AgentView};
    for (TListView *view : {selection, m_ui->MissionView, m_ui->AgentView}) {
        view->addColumn(QString(), 180);
        view->setShowColumnHeaders(false);
        view->setViewStyle(TListView::Details);
        view->setSmallImages(m_images);
        view->setMultiSelect(true);
        view->setDragEnabled(true);
        connect(view, &TListView::selectionChanged, this, &TAgentSelectForm::UpdateButtons);
    }
    // Drops go only from the selection to a tab list and back.
    selection->setDragOverHandler([selection, tabLists](TListView *source, TListItem *) {
        // Refuses drags within the selection itself as well as from foreign lists.
        return source != selection && tabLists.contains(source);
    });
    // The item dropped on is ignored: moved rows are appended, not inserted at the drop point.
    connect(selection, &TListView::itemsDropped, this,
            [this](TListView *source, TListItem *) { Move(source, m_ui->ListView1, true); });
    for (TListView *view : tabLists) {
        // A tab list accepts rows from the selection only, so the drop handler can name ListView1
        // as the source without looking at the argument.
        view->setDragOverHandler(
            [selection](TListView *source, TListItem *) { return source == selection; });
        connect(view, &TListView::itemsDropped, this,
                [this, view](TListView *, TListItem *) { Move(m_ui->ListView1, view, true); });
        connect(view, &TListView::itemActivated, this, &TAgentSelectForm::AddBtnClick);
        connect(view, &TListView::keyPressed, this, [this](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Space)
                AddBtnClick();
        });
    }
    connect(selection, &TListView::itemActivated, this, &TAgentSelectForm::RemoveBtnClick);
    connect(selection, &TListView::keyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            RemoveBtnClick();
    });
    connect(m_ui->AddBtn, &QPushButton::clicked, this, &TAgentSelectForm::AddBtnClick);
    connect(m_ui->AddAllBtn, &QPushButton::clicked, this, &TAgentSelectForm::AddAllBtnClick);
    connect(m_ui->RemoveBtn, &QPushButton::clicked, this, &TAgentSelectForm::RemoveBtnClick);
    connect(m_ui->RemoveAllBtn, &QPushButton::clicked, this, &TAgentSelectForm::RemoveAllBtnClick);
    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this,
            &TAgentSelectForm::PageControl1Change);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    UpdateButtons();
}

TAgentSelectForm::~TAgentSelectForm() = default;

void TAgentSelectForm::SetSelected(const QStringList &paths)
{
    // Only remembered here; the rows are made in showEvent, so a call while the dialog is visible
    // has no effect until it is shown again.
    m_given = paths;
}

QList<TAgentEntry> TAgentSelectForm::Selection() const
{
    QList<TAgentEntry> entries;
    const TListView *view = m_ui->ListView1;
    for (int i = 0; i < view->count(); ++i) {
        const TListItem *item = view->item(i);
        // The image indexes refer to m_images, which done() resets unless the dialog was accepted.
        entries.append({item->caption(), item->imageIndex(), PathOf(item)});
    }
    return entries;
}

void TAgentSelectForm::showEvent(QShowEvent *event)
{
    // Only a show by the program itself sets up the lists; one from the window system, as after
    // minimizing, must keep the user's changes.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
        // The first path decides for the whole selection: "x.agm" opens the missions, another
        // suffix the agents, and an empty list the missions.
        const bool agents = !m_given.isEmpty() &&
                            QFileInfo(m_given.first()).suffix().toLower() != QLatin1String("agm");
        // Without the block, changing the tab here would run PageControl1Change and fill the list
        // an extra time.
        const QSignalBlocker block(m_ui->PageControl1);
        m_ui->PageControl1->setCurrentWidget(agents ? m_ui->AgentSheet : m_ui->MissionSheet);
        m_ui->ListView1->clear();
        TListView *list = ActiveTabList();
        FillTabList(list);
        // The schedule's entries are picked out of the tab list and moved over as by "<".
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i) {
            TListItem *item = list->item(i);
            // Paths are compared without regard to case. A given path with no row in this list
            // selects nothing and so does not reach the selection.
            for (const QString &path : std::as_const(m_given)) {
                if (PathOf(item).compare(path, Qt::CaseInsensitive) == 0)
                    item->setSelected(true);
            }
        }
        Move(list, m_ui->ListView1, true);
        UpdateButtons();
    }
    QDialog::showEvent(event);
}

void TAgentSelectForm::done(int result)
{
    // The per-file pictures gathered here go with a cancelled dialog.
    if (result != QDialog::Accepted)
        m_images->Reset();
    // After acceptance the pictures stay, since the entries from Selection() still point to them.
    QDialog::done(result);
}

TListView *TAgentSelectForm::ActiveTabList() const
{
    return m_ui->PageControl1->currentWidget() == m_ui->AgentSheet ? m_ui->AgentView
                                                                   : m_ui->MissionView;
}

void TAgentSelectForm::PageControl1Change()
{
    // A selection holds missions or agents, never both.
    m_ui->ListView1->clear();
    // Reading the folder again also brings back rows that had been moved out of this list to the
    // selection just cleared.
    FillTabList(ActiveTabList());
    UpdateButtons();
}

void TAgentSelectForm::FillTabList(TListView *view)
{
    const bool agents = view == m_ui->AgentView;
    TTVRegistry &store = TVRegistry();
    const QString folder = agents ? store.Agents() : store.Missions();
    // The working directory belongs to the whole process, so it is remembered and put back once
    // the list is filled.
    const QString remembered = QDir::currentPath();
    view->beginUpdate();
    view->clear();
    // An unset folder, or one that cannot be entered, leaves the list empty and the working
    // directory unchanged.
    if (!folder.isEmpty() && QDir::setCurrent(folder)) {
        QSet<QString> seen;
        // The two branches give different forms: agents are searched through subfolders and come
        // as full paths, missions come from the one folder as bare names.
        const QStringList files =
            agents ? AgentFiles(folder, seen)
                   : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &file : files) {
            // Joining the two relies on the folder ending in a slash.
            const QString path = agents ? file : folder + file;
            const int image = m_images->AddFileImage(path);
            // A file without a picture is not offered.
            if (image < 0)
                continue;
            // With the folder "/a/agents/", the file "/a/agents/x/run.sh" gets the caption
            // "x/run", so agents in different subfolders stay distinguishable.
            const QString caption = WithoutExtension(agents ? path.mid(folder.size()) : file);
            view->addItem(caption, image)->data() = path;
        }
        QDir::setCurrent(remembered);
    }
    SortTabList(view);
    view->endUpdate();
}

void TAgentSelectForm::SortTabList(TListView *view)
{
    // Captions are compared without case, which also evens out the order in which the directory
    // search returned the agents.
    view->sortWith([](const TListItem *a, const TListItem *b) {
        return a->caption().compare(b->caption(), Qt::CaseInsensitive);
    });
}

void TAgentSelectForm::Move(TListView *from, TListView *to, bool selectedOnly)
{
    // The rows are gathered first because deleting while counting through the list would shift the
    // indexes and skip rows.
    QList<TListItem *> moving;
    for (int i = 0; i < from->count(); ++i) {
        if (!selectedOnly || from->item(i)->selected())
            moving.append(from->item(i));
    }
    // Space or activation with nothing selected ends here, so the callers need no check of their
    // own.
    if (moving.isEmpty())
        return;
    from->beginUpdate();
    to->beginUpdate();
    for (TListItem *item : std::as_const(moving)) {
        // The new row must be made before the old one is deleted, as it copies its caption, image
        // index and path. The item pointer is invalid afterwards.
        to->addItem(item->caption(), item->imageIndex())->data() = PathOf(item);
        from->deleteItem(item);
    }
    // The tab lists are kept sorted; the selection keeps the order in which rows were added.
    if (to != m_ui->ListView1)
        SortTabList(to);
    to->endUpdate();
    from->endUpdate();
    // Both lists have changed, so the selected counts behind the buttons must be read again.
    UpdateButtons();
}

void TAgentSelectForm::AddBtnClick()
{
    Move(ActiveTabList(), m_ui->ListView1, true);
}

void TAgentSelectForm::AddAllBtnClick()
{
    Move(ActiveTabList(), m_ui->ListView1, false);
}

void TAgentSelectForm::RemoveBtnClick()
{
    Move(m_ui->ListView1, ActiveTabList(), true);
}

void TAgentSelectForm::RemoveAllBtnClick()
{
    Move(m_ui->ListView1, ActiveTabList(), false);
}

void TAgentSelectForm::UpdateButtons()
{
    // Add looks at the active tab only, so this must also run when the tab changes. The two
    // buttons that move everything are left alone; with an empty list, Move simply returns.
    m_ui->AddBtn->setEnabled(ActiveTabList()->selectedCount() > 0);
    m_ui->RemoveBtn->setEnabled(m_ui->ListView1->selectedCount() > 0);
}
