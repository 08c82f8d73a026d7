#include "options/AdvDialUpForm.h"

#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

#include "ui_AdvDialUpForm.h"

TAdvDialUpForm::TAdvDialUpForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAdvDialUpForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    TTVRegistry &store = TVRegistry();
    m_ui->DialStayOnTopBox->setChecked(store.DialWindowStayOnTop());
    m_ui->SysConnWndBox->setChecked(!store.SystemConnectWindow());
    m_ui->TrayBox->setChecked(store.MinimizeOnTray());
    SysConnWndBoxClick();
    connect(m_ui->SysConnWndBox, &QCheckBox::toggled, this, &TAdvDialUpForm::SysConnWndBoxClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TAdvDialUpForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TAdvDialUpForm::~TAdvDialUpForm() = default;

// Only our own connection window can be minimised to the tray.
void TAdvDialUpForm::SysConnWndBoxClick()
{
    m_ui->TrayBox->setEnabled(m_ui->SysConnWndBox->isEnabled() && m_ui->SysConnWndBox->isChecked());
}

void TAdvDialUpForm::OkBtnClick()
{
    TTVRegistry &store = TVRegistry();
    store.SetDialWindowStayOnTop(m_ui->DialStayOnTopBox->isChecked());
    store.SetSystemConnectWindow(!m_ui->SysConnWndBox->isChecked());
    // The tray choice is written even while its box is disabled.
    store.SetMinimizeOnTray(m_ui->TrayBox->isChecked());
    accept();
}
