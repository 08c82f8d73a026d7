/*
 * Asks which agent a new mission is for, from a list of names and folders. FillAgentList and
 * SortAgentList do the work on the rows; the form keeps the sort column and direction and the
 * state of the OK button. A showing fills, sorts and then sets the button, while a click on a
 * column only sorts again. The answer is read from the row still selected after the dialog closes.
 */
#include "hq/NewMissionForm.h"

#include "hq/AgentList.h"
#include "hq/TVImageList.h"
#include "platform/BuiltInPicture.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ListView.h"

#include "ui_NewMissionForm.h"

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
    SetHelpContext(this, 500);
    // Has to run before the next line asks for the picture by its resource path.
    initNewMissionResources();
    m_ui->Image1->setPixmap(BuiltInPixmap(QStringLiteral(":/images/NEWMISSIONIMAGE.png")));
    m_images->SetImageSet(TTVImageSet::isAgents);

    TListView *view = m_ui->AgentView;
    view->setViewStyle(TListView::Details);
    view->addColumn(tr("Name"), 133);
    view->addColumn(tr("In Folder"), 133);
    // The view draws from the same list that FillAgentList is given, so the picture numbers in the
    // rows fit.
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
    // Relies on the fill putting the path relative to the Agents folder in sub-item 1.
    return item ? item->subItem(1) : QString();
}

void TNewMissionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimized window also sends a show event; refilling then would lose the user's
    // selection.
    if (!event->spontaneous())
        FormShow();
}

void TNewMissionForm::FormShow()
{
    FillAgentList(m_ui->AgentView, m_images);
    SortAgents();
    // Called directly, so that OK is right even if the fill brings no selection signal.
    AgentViewChange();
}

void TNewMissionForm::SortAgents()
{
    SortAgentList(m_ui->AgentView, m_sortColumn, m_sortReversed);
}

void TNewMissionForm::AgentViewChange()
{
    m_ui->OkBtn->setEnabled(m_ui->AgentView->selectedItem() != nullptr);
}

void TNewMissionForm::AgentViewColumnClick(int column)
{
    // A second click on column 1 reverses it; a click on column 0 after that starts ascending
    // again.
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
