/*
 * Shows the application definitions in priority order and writes the order back on OK. The
 * constructor gives each list row its whole TAppDef as item data, so the rows carry both the order
 * and the content. Up and Down only move rows through MoveSelected; OkBtnClick then gathers the
 * data from top to bottom for WritePriorities. Cancel rejects without that call, so the moves are
 * dropped.
 */
#include "discovery/PrioritiesForm.h"

#include "ui_PrioritiesForm.h"

#include "discovery/RecognizedApps.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

Q_DECLARE_METATYPE(TAppDef)

TPrioritiesForm::TPrioritiesForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TPrioritiesForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 600);
    m_lines = PriorityOrder(PriorityDefinitions(TVRegistry(), AppListFileName()));
    for (const TAppDef &def : m_lines) {
        auto *item = new QListWidgetItem(def.Title, m_ui->AppListBox);
        item->setData(Qt::UserRole, QVariant::fromValue(def));
    }
    if (m_ui->AppListBox->count() > 0)
        m_ui->AppListBox->setCurrentRow(0);
    connect(m_ui->UpBtn, &QToolButton::clicked, this, &TPrioritiesForm::UpBtnClick);
    connect(m_ui->DownBtn, &QToolButton::clicked, this, &TPrioritiesForm::DownBtnClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TPrioritiesForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TPrioritiesForm::~TPrioritiesForm() = default;

void TPrioritiesForm::MoveSelected(int step)
{
    QListWidget *list = m_ui->AppListBox;
    const int row = list->currentRow();
    const int target = row + step;
    // A row of -1 means no current row. Row 0 with step -1 gives target -1, so the end rows stay
    // put.
    if (row < 0 || target < 0 || target >= list->count())
        return;
    // takeItem hands the item over without deleting it, and insertItem gives it back to the list
    // with its data intact.
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(target, item);
    // Keeps the moved row current, so repeated clicks carry the same application on.
    list->setCurrentRow(target);
}

void TPrioritiesForm::UpBtnClick()
{
    MoveSelected(-1);
}

void TPrioritiesForm::DownBtnClick()
{
    MoveSelected(1);
}

void TPrioritiesForm::OkBtnClick()
{
    QList<TAppDef> lines;
    for (int i = 0; i < m_ui->AppListBox->count(); ++i)
        lines.append(m_ui->AppListBox->item(i)->data(Qt::UserRole).value<TAppDef>());
    WritePriorities(AppListFileName(), lines);
    accept();
}
