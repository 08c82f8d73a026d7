/*
 * Lets the user pick one agent file from the whole tree below the Agents folder. A showing empties
 * the list, walks the tree through FillFrom, sorts the rows and then sets the OK button; a click
 * on a column only sorts the rows already there. A row carries its name, its folder and its path
 * relative to the Agents folder, and AgentPath reads that path from the selected row, which is
 * still there after the dialog closes.
 */
#include "hq/NewMission.h"

#include "hq/TVImages.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include "ui_NewMission.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QShowEvent>

// The picture lives in a static library, so it is registered by hand before first use (outside
// any namespace, as the resource macro requires).
static void initNewMissionResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(NewItemImages);
        return true;
    }();
    Q_UNUSED(done);
}

TNewMissionForm::TNewMissionForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TNewMissionForm>())
    , m_images(new TTVImageList(16, 16, this))
{
    m_ui->setupUi(this);
    initNewMissionResources();
    m_ui->Image1->setPixmap(QPixmap(QStringLiteral(":/images/NEWMISSIONIMAGE.png")));
    // The set decides which files AddFileImage accepts, and so which files are listed: for
    // isAgents those ending in .agp, .exe or .agd.
    m_images->SetImageSet(TTVImageSet::isAgents);

    TListView *view = m_ui->AgentView;
    view->setViewStyle(TListView::Details);
    view->addColumn(QStringLiteral("Name"), 133);
    view->addColumn(QStringLiteral("In Folder"), 133);
    view->setSmallImages(m_images);
    view->setMultiSelect(false);
    view->setEditingHandler([](TListItem *) { return false; });
    connect(view, &TListView::selectionChanged, this, &TNewMissionForm::AgentViewChange);
    connect(view, &TListView::columnClicked, this, &TNewMissionForm::AgentViewColumnClick);
    connect(view, &TListView::itemActivated, this, &TNewMissionForm::AgentViewDblClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TNewMissionForm::~TNewMissionForm() = default;

QString TNewMissionForm::AgentPath() const
{
    const TListItem *item = m_ui->AgentView->selectedItem();
    // Sub-item 1 is the relative path. The two columns show only the caption and sub-item 0, so it
    // stays out of sight.
    return item ? item->subItem(1) : QString();
}

void TNewMissionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The folders are walked by their full paths: changing the process's current folder would also
// change it for the agent starts and folder watches of the worker threads.
void TNewMissionForm::FormShow()
{
    TListView *view = m_ui->AgentView;
    view->beginUpdate();
    view->clear();
    // Drops the icons added for single files at the last showing, which would otherwise pile up.
    m_images->Reset();
    const QString agents = TVRegistry().Agents();
    QSet<QString> visited;
    // QDir takes an empty path for the current folder, so an unset Agents folder has to stop here.
    // A missing folder leaves the list empty.
    if (!agents.isEmpty() && QFileInfo(agents).isDir())
        FillFrom(agents, QString(), visited);
    view->endUpdate();
    SortAgents();
    AgentViewChange();
}

void TNewMissionForm::FillFrom(const QString &agents, const QString &prefix, QSet<QString> &visited)
{
    // The prefix is empty or ends in "/"; the joined path is right only if agents ends in a
    // separator too.
    const QDir folder(agents + prefix);
    // A link back up the tree would otherwise be walked for ever.
    const QString canonical = folder.canonicalPath();
    // The canonical path is empty for a folder that does not exist. A folder reachable in two ways
    // is listed once, under the path by which it was reached first.
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);

    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            // Only folders are skipped for a leading dot; files with such names are still looked
            // at.
            if (!name.startsWith(QLatin1Char('.')))
                FillFrom(agents, prefix + name + QLatin1Char('/'), visited);
            continue;
        }
        // The picture doubles as the filter: a negative number means the file is not an agent for
        // this list.
        const int image = m_images->AddFileImage(entry.filePath());
        if (image < 0)
            continue;
        // Only the last extension is cut off, so "My.News.agp" reads "My.News".
        TListItem *item = m_ui->AgentView->addItem(entry.completeBaseName(), image);
        // For "News.agp" under the prefix "Sub/" the sub-items are "Sub" and "Sub/News.agp";
        // directly in the Agents folder they are empty and "News.agp".
        item->setSubItems({prefix.chopped(prefix.isEmpty() ? 0 : 1), prefix + name});
    }
}

void TNewMissionForm::SortAgents()
{
    const int column = m_sortColumn;
    const int sign = m_sortReversed ? -1 : 1;
    m_ui->AgentView->sortWith([column, sign](const TListItem *a, const TListItem *b) {
        // Column 0 compares the names and any other column the folders. The sign turns the order
        // round, and rows that compare equal stay equal either way.
        const QString x = column == 0 ? a->caption() : a->subItem(0);
        const QString y = column == 0 ? b->caption() : b->subItem(0);
        return sign * QString::compare(x, y, Qt::CaseInsensitive);
    });
    m_ui->AgentView->setSortIndicator(m_sortColumn,
                                      m_sortReversed ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TNewMissionForm::AgentViewChange()
{
    m_ui->OkBtn->setEnabled(m_ui->AgentView->selectedItem() != nullptr);
}

void TNewMissionForm::AgentViewColumnClick(int column)
{
    if (column == m_sortColumn) {
        m_sortReversed = !m_sortReversed;
    } else {
        m_sortColumn = column;
        m_sortReversed = false;
    }
    SortAgents();
}

void TNewMissionForm::AgentViewDblClick()
{
    accept();
}
