/*
 * Copies the stored HTTP and FTP proxy settings into edit fields and two in-memory credential
 * pairs, lets a nested dialog change either pair, and writes all eight values back on OK.
 * Confirming the nested dialog changes only the pair in memory, so Cancel here still drops new
 * credentials.
 */
#include "options/ProxiesForm.h"

#include "options/ProxyAuthenticatForm.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"

#include "ui_ProxiesForm.h"

TProxiesForm::TProxiesForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TProxiesForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    TTVRegistry &store = TVRegistry();
    m_ui->HTTPEdit->setText(store.HttpProxy());
    m_ui->HTTPNI->setValue(store.HttpProxyPort());
    m_ui->FTPEdit->setText(store.FtpProxyHost());
    m_ui->FTPNI->setValue(store.FtpProxyPort());
    m_http = {store.HttpProxyUserName(), store.HttpProxyPassword()};
    m_ftp = {store.FtpProxyUserName(), store.FtpProxyPassword()};
    connect(m_ui->HttpPwdBtn, &QToolButton::clicked, this, [this] { EditCredentials(m_http); });
    connect(m_ui->FtpPwdBtn, &QToolButton::clicked, this, [this] { EditCredentials(m_ftp); });
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TProxiesForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TProxiesForm::~TProxiesForm() = default;

// The reference is to m_http or m_ftp, so an accepted dialog changes that member in place and a
// second click shows the edited pair. A rejected dialog leaves it as it was.
void TProxiesForm::EditCredentials(TCredentials &credentials)
{
    TProxyAuthenticatForm dialog(this);
    dialog.SetCredentials(credentials.userName, credentials.password);
    if (dialog.exec() == QDialog::Accepted)
        credentials = {dialog.UserName(), dialog.Password()};
}

void TProxiesForm::OkBtnClick()
{
    // A port typed but not yet taken by its box counts.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    m_ui->HTTPNI->interpretText();
    m_ui->FTPNI->interpretText();
    TTVRegistry &store = TVRegistry();
    store.SetHttpProxy(m_ui->HTTPEdit->text());
    store.SetHttpProxyPort(m_ui->HTTPNI->value());
    store.SetFtpProxyHost(m_ui->FTPEdit->text());
    store.SetFtpProxyPort(m_ui->FTPNI->value());
    store.SetHttpProxyUserName(m_http.userName);
    store.SetHttpProxyPassword(m_http.password);
    store.SetFtpProxyUserName(m_ftp.userName);
    store.SetFtpProxyPassword(m_ftp.password);
    // Closing comes last, so whoever sees Accepted can already read the new values from the store.
    accept();
}
