#include "discovery/DefaultConnForm.h"

#include "ui_DefaultConnForm.h"

#include "discovery/InfoDetectForm.h"
#include "ui/HelpContext.h"

TDefaultConnForm::TDefaultConnForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TDefaultConnForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 600);
    connect(m_ui->NextBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->BackBtn, &QPushButton::clicked, this, [this] { done(kModalBack); });
    connect(m_ui->NewConnBtn, &QPushButton::clicked, this, [this] { done(kModalNewConnection); });
    connect(m_ui->DirectConnBox, &QCheckBox::toggled, m_ui->NewConnBtn,
            [this](bool checked) { m_ui->NewConnBtn->setEnabled(!checked); });
}

TDefaultConnForm::~TDefaultConnForm() = default;

void TDefaultConnForm::SetEntries(const QStringList &names, const QString &preferred)
{
    m_ui->AvailableLB->clear();
    if (names.isEmpty()) {
        m_ui->Notebook->setCurrentWidget(m_ui->DirectConnect);
        return;
    }
    m_ui->Notebook->setCurrentWidget(m_ui->Default);
    m_ui->AvailableLB->addItems(names);
    for (int i = 0; i < names.size(); ++i) {
        // Without a match no row is selected here, and ChosenEntry falls back to the first line.
        // Of names that differ only in case the first wins.
        if (!preferred.isEmpty() && names[i].compare(preferred, Qt::CaseInsensitive) == 0) {
            m_ui->AvailableLB->setCurrentRow(i);
            break;
        }
    }
}

bool TDefaultConnForm::DirectConnection() const
{
    return m_ui->DirectConnBox->isChecked();
}

QString TDefaultConnForm::ChosenEntry() const
{
    const QListWidget *list = m_ui->AvailableLB;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        return selected.first()->text();
    return list->count() > 0 ? list->item(0)->text() : QString();
}
