/*
 * Copies three dial settings from the store into number boxes on construction and back on OK,
 * while Cancel writes nothing. The boxes are filled only once, so make a new dialog for each
 * showing to pick up later changes in the store.
 */
#include "options/RedialForm.h"

#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

#include "ui_RedialForm.h"

TRedialForm::TRedialForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TRedialForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    TTVRegistry &store = TVRegistry();
    m_ui->MaxAttemptsNI->setValue(store.MaxAttempts());
    m_ui->DelayInp->setValue(store.RedialDelay());
    m_ui->TimeoutInp->setValue(store.DialTimeout());
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TRedialForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TRedialForm::~TRedialForm() = default;

void TRedialForm::OkBtnClick()
{
    TTVRegistry &store = TVRegistry();
    store.SetMaxAttempts(m_ui->MaxAttemptsNI->value());
    store.SetRedialDelay(m_ui->DelayInp->value());
    store.SetDialTimeout(m_ui->TimeoutInp->value());
    accept();
}
