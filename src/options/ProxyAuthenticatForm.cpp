/*
 * Carries one user name and password through two edit fields and touches no settings itself. The
 * caller fills them with SetCredentials before exec and must check for Accepted before reading
 * them back, because the fields keep the typed text after Cancel too.
 */
#include "options/ProxyAuthenticatForm.h"
#include "ui/HelpContext.h"

#include "ui_ProxyAuthenticatForm.h"

TProxyAuthenticatForm::TProxyAuthenticatForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TProxyAuthenticatForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TProxyAuthenticatForm::~TProxyAuthenticatForm() = default;

void TProxyAuthenticatForm::SetCredentials(const QString &userName, const QString &password)
{
    m_ui->UsernameEdit->setText(userName);
    m_ui->PasswordEdit->setText(password);
}

QString TProxyAuthenticatForm::UserName() const
{
    return m_ui->UsernameEdit->text();
}

QString TProxyAuthenticatForm::Password() const
{
    return m_ui->PasswordEdit->text();
}
