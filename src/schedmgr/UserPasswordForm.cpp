/*
 * Shows a connection's name with its user name and password for editing; the caller fills it with
 * SetFields and reads both back once the dialog is accepted.
 */
#include "schedmgr/UserPasswordForm.h"
#include "ui/HelpContext.h"

#include "ui_UserPasswordForm.h"

TUserPasswordForm::TUserPasswordForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TUserPasswordForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 900);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
TUserPasswordForm::~TUserPasswordForm() = default;

void TUserPasswordForm::SetFields(const QString &entryName, const QString &userName,
                                  const QString &password)
{
    m_ui->EntryLabel->setText(tr("Connection: %1").arg(entryName));
    m_ui->UserNameEdit->setText(userName);
    m_ui->PasswordEdit->setText(password);
}

QString TUserPasswordForm::UserName() const
{
    return m_ui->UserNameEdit->text().trimmed();
}

QString TUserPasswordForm::Password() const
{
    // Not trimmed, unlike the user name: spaces may belong to a password.
    return m_ui->PasswordEdit->text();
}
