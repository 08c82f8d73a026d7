#include "options/AuthenticateForm.h"

#include "ui/HelpContext.h"
#include "ui/Prompts.h"

#include "ui_AuthenticateForm.h"

#include <QRegularExpression>

TAuthenticateForm::TAuthenticateForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAuthenticateForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TAuthenticateForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TAuthenticateForm::~TAuthenticateForm() = default;

void TAuthenticateForm::SetAuthentication(const TWebAuthentication &auth)
{
    m_ui->URLEdit->setText(auth.URL);
    m_ui->UsernameEdit->setText(auth.UserName);
    m_ui->PasswordEdit->setText(auth.Password);
}

TWebAuthentication TAuthenticateForm::Authentication() const
{
    // The order of the values must follow the members of TWebAuthentication: address, user name,
    // password.
    return {m_ui->URLEdit->text(), m_ui->UsernameEdit->text(), m_ui->PasswordEdit->text()};
}

void TAuthenticateForm::OkBtnClick()
{
    const struct
    {
        QLineEdit *edit;
        const char *warning;
    } required[] = {
        {m_ui->URLEdit, QT_TR_NOOP("You must supply a URL that requires authentication.")},
        {m_ui->UsernameEdit, QT_TR_NOOP("You must supply a valid user name for this URL.")},
        {m_ui->PasswordEdit, QT_TR_NOOP("You must supply a valid password for this URL.")},
    };
    for (const auto &field : required) {
        if (field.edit->text().isEmpty()) {
            MessageBox(TMsgKind::Warning, TMsgButtons::Ok, tr(field.warning), this);
            field.edit->setFocus();
            return;
        }
    }
    // Only an address with no scheme of its own is taken as a web one: "https://x" stays.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString url = m_ui->URLEdit->text();
    if (!url.toLower().contains(QLatin1String("http://")) && !scheme.match(url).hasMatch())
        m_ui->URLEdit->setText(QStringLiteral("http://") + url);
    accept();
}
