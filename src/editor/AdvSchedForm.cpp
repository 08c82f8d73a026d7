/*
 * Edits a schedule's advanced values in a dialog. The constructor fills the connection list,
 * SetValues loads a TAdvancedValues into the controls and Values reads them back, so the controls
 * themselves hold the state. Two check boxes and the combo together encode the one Connection
 * string. UpdateEnabling runs after changes to the boxes or the retry count and greys out what
 * does not apply.
 */
#include "editor/AdvSchedForm.h"

#include "contracts/ISchedMgrLink.h"
#include "editor/EditorResources.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

#include "ui_AdvSchedForm.h"

#include <QShowEvent>

namespace {
const QString kNoConnection = QStringLiteral("<None>");
} // namespace

TAdvSchedForm::TAdvSchedForm(ISchedMgrLink *link, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAdvSchedForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 320);
    // In minutes; times 60 this is 599940 seconds, well within an int.
    m_ui->MaxDurationEdit->SetMax(9999);
    m_ui->MaxDurationUpDown->SetAssociate(m_ui->MaxDurationEdit);
    FillConnections(link);
    connect(m_ui->NeedsConnectionCB, &QCheckBox::toggled, this, &TAdvSchedForm::UpdateEnabling);
    connect(m_ui->SpecificConnectionCB, &QCheckBox::toggled, this, &TAdvSchedForm::UpdateEnabling);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &TAdvSchedForm::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->RetriesEdit, &QSpinBox::valueChanged, this, &TAdvSchedForm::UpdateEnabling);
    UpdateEnabling();
}

TAdvSchedForm::~TAdvSchedForm() = default;

void TAdvSchedForm::FillConnections(ISchedMgrLink *link)
{
    // Without dial-up networking the box is cleared and locked, and since SetValues does not check
    // it either, Values() gives "<None>".
    if (!link || !link->RASAPI32Loaded()) {
        m_ui->NeedsConnectionCB->setChecked(false);
        m_ui->NeedsConnectionCB->setEnabled(false);
        return;
    }
    link->RefreshData();
    const int count = link->EntryCount();
    // Entries are numbered from 1, and empty ones are skipped.
    for (int i = 1; i <= count; ++i) {
        const QString entry = link->Entries(i);
        if (!entry.isEmpty())
            m_ui->ConnectionCombo->addItem(
                link->EntryText(entry, ISchedMgrLink::TEntryText::EntryName));
    }
    // A combo box selects its first item as soon as it is filled; clearing that lets SetValues or
    // showEvent choose, and lets showEvent see that nothing was chosen.
    m_ui->ConnectionCombo->setCurrentIndex(-1);
}

void TAdvSchedForm::SetValues(const TAdvancedValues &values)
{
    m_ui->TaskDescEdit->setPlainText(values.TaskDescription);
    // Integer division drops a part of a minute: 150 seconds shows as 2.
    m_ui->MaxDurationEdit->SetValue(values.MaxDuration / 60);
    if (values.Connection == kNoConnection) {
        m_ui->NeedsConnectionCB->setChecked(false);
    } else if (!values.Connection.isEmpty()) {
        // An empty Connection means the default connections and changes neither box. A name not in
        // the list gives index -1, no selection, which showEvent may then fill.
        m_ui->SpecificConnectionCB->setChecked(true);
        m_ui->ConnectionCombo->setCurrentIndex(m_ui->ConnectionCombo->findText(values.Connection));
    }
    m_ui->RecycleCB->setChecked(values.RecycleWhenDone);
    m_ui->RetriesEdit->setValue(values.Retries);
    m_ui->RetryDelayEdit->setValue(values.RetryDelay);
    m_ui->RandomDelayEdit->setValue(values.RandomDelay);
    UpdateEnabling();
}

TAdvancedValues TAdvSchedForm::Values() const
{
    TAdvancedValues values;
    values.TaskDescription = m_ui->TaskDescEdit->toPlainText();
    values.MaxDuration = m_ui->MaxDurationUpDown->Position() * 60;
    // The order of the tests matters: the specific box can stay checked while it is disabled, so
    // it counts only when a connection is needed. With neither case the string stays empty,
    // meaning the default connections.
    if (!m_ui->NeedsConnectionCB->isChecked())
        values.Connection = kNoConnection;
    else if (m_ui->SpecificConnectionCB->isChecked())
        values.Connection = m_ui->ConnectionCombo->currentText();
    values.RecycleWhenDone = m_ui->RecycleCB->isChecked();
    values.Retries = m_ui->RetriesEdit->value();
    values.RetryDelay = m_ui->RetryDelayEdit->value();
    values.RandomDelay = m_ui->RandomDelayEdit->value();
    return values;
}

void TAdvSchedForm::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, as on restoring a minimized window, and
    // must not move the dialog or change the combo.
    if (!event->spontaneous()) {
        QComboBox *combo = m_ui->ConnectionCombo;
        // Offers the first stored connection when nothing is selected. The combo may be disabled
        // at this point; the choice is then ready once both boxes are checked.
        if (combo->currentIndex() < 0 && TVRegistry().ConnectionCount() > 0) {
            const int first = combo->findText(TVRegistry().GetConnection(0).Name);
            if (first >= 0)
                combo->setCurrentIndex(first);
        }
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void TAdvSchedForm::OKBtnClick()
{
    // The duration's typed text counts once its field is left.
    if (m_ui->MaxDurationEdit->isEnabled() && m_ui->MaxDurationEdit->hasFocus())
        m_ui->OKBtn->setFocus();
    accept();
}

void TAdvSchedForm::UpdateEnabling()
{
    // Changes only what is enabled, not what is checked or entered, so values survive switching a
    // box off and on. The combo needs both boxes, the retry delay a retry count above 0.
    const bool needs = m_ui->NeedsConnectionCB->isChecked();
    m_ui->SpecificConnectionCB->setEnabled(needs);
    m_ui->ConnectionCombo->setEnabled(needs && m_ui->SpecificConnectionCB->isChecked());
    const bool retries = m_ui->RetriesEdit->value() > 0;
    m_ui->RetryDelayEdit->setEnabled(retries);
    m_ui->RetryDelayLbl->setEnabled(retries);
}
