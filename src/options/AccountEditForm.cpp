#include "options/AccountEditForm.h"

#include "options/IncomingSecurity.h"
#include "ui/HelpContext.h"

#include "ui_AccountEditForm.h"

TAccountEditForm::TAccountEditForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAccountEditForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    m_security = new TIncomingSecurity(m_ui->POPPortNI, m_ui->ServersGroup);
    m_ui->ServersLayout->addWidget(m_security, 4, 0, 1, 4);
    SetAccount(TMailAccount());
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TAccountEditForm::~TAccountEditForm() = default;

void TAccountEditForm::SetAccount(const TMailAccount &account)
{
    m_ui->NameEdit->setText(account.name);
    m_ui->OrganizationEdit->setText(account.organisation);
    m_ui->EmailEdit->setText(account.email);
    m_ui->AccountEdit->setText(account.inAccount);
    m_ui->PasswordEdit->setText(account.inPassword);
    m_ui->ReplyToEdit->setText(account.replyTo);
    m_ui->POPEdit->setText(account.inServer);
    m_ui->POPPortNI->setValue(account.inPort);
    m_security->SetType(account.inType);
    m_security->SetAllowPlain(account.inAllowPlain);
    m_ui->SMTPEdit->setText(account.outServer);
    m_ui->SMTPPortNI->setValue(account.outPort);
}

TMailAccount TAccountEditForm::Account() const
{
    m_ui->POPPortNI->interpretText();
    m_ui->SMTPPortNI->interpretText();
    TMailAccount account;
    account.name = m_ui->NameEdit->text();
    account.organisation = m_ui->OrganizationEdit->text();
    account.email = m_ui->EmailEdit->text();
    account.inAccount = m_ui->AccountEdit->text();
    account.inPassword = m_ui->PasswordEdit->text();
    account.replyTo = m_ui->ReplyToEdit->text();
    account.inServer = m_ui->POPEdit->text();
    account.inPort = m_ui->POPPortNI->value();
    account.inType = m_security->Type();
    account.inAllowPlain = m_security->AllowPlain();
    account.outServer = m_ui->SMTPEdit->text();
    account.outPort = m_ui->SMTPPortNI->value();
    return account;
}
