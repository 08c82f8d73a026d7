/*
 * Edits the mail servers, ports, security, password and reply address, and writes them to the
 * store on OK. SetServers must run before exec: the constructor does not fill the two server
 * fields, yet OK writes whatever they hold.
 */
#include "options/ServersForm.h"

#include "settings/TVRegistry.h"

#include "options/IncomingSecurity.h"
#include "ui/HelpContext.h"

#include "ui_ServersForm.h"

TServersForm::TServersForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TServersForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    // Needs setupUi first, which creates the port box and the group passed here. Adding it to the
    // layout gives it a parent widget that deletes it, hence the plain pointer.
    m_security = new TIncomingSecurity(m_ui->POPPortNI, m_ui->ServersGroup);
    m_ui->ServersLayout->addWidget(m_security, 2, 0, 1, 4);
    TTVRegistry &store = TVRegistry();
    m_security->SetType(store.InType());
    m_security->SetAllowPlain(store.InAllowPlain());
    // Set after the security type, so the stored port stands whatever SetType did to the box.
    m_ui->POPPortNI->setValue(store.InPort());
    m_ui->SMTPPortNI->setValue(store.OutPort());
    m_ui->PasswordEdit->setText(store.InPassword());
    m_ui->ReplyToEdit->setText(store.OutReplyTo());
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TServersForm::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TServersForm::~TServersForm() = default;

void TServersForm::SetServers(const QString &inServer, const QString &outServer)
{
    m_ui->POPEdit->setText(inServer);
    m_ui->SMTPEdit->setText(outServer);
}

void TServersForm::OkBtnClick()
{
    // Takes in typed port text before value() is read below.
    m_ui->POPPortNI->interpretText();
    m_ui->SMTPPortNI->interpretText();
    TTVRegistry &store = TVRegistry();
    store.SetInServer(m_ui->POPEdit->text());
    store.SetOutServer(m_ui->SMTPEdit->text());
    store.SetInPort(m_ui->POPPortNI->value());
    store.SetInType(m_security->Type());
    store.SetInAllowPlain(m_security->AllowPlain());
    store.SetOutPort(m_ui->SMTPPortNI->value());
    store.SetInPassword(m_ui->PasswordEdit->text());
    store.SetOutReplyTo(m_ui->ReplyToEdit->text());
    accept();
}
