#include "schedmgr/PhoneEntryForm.h"

#include "schedmgr/Phonebook.h"
#include "ui/HelpContext.h"
#include "ui_PhoneEntryForm.h"

TPhoneEntryForm::TPhoneEntryForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TPhoneEntryForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 900);
    setWindowTitle(tr("New Connection"));
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->EntryNameEdit, &QLineEdit::textChanged, this, &TPhoneEntryForm::UpdateOk);
    UpdateOk();
}

TPhoneEntryForm::~TPhoneEntryForm() = default;

void TPhoneEntryForm::SetEntry(const TPhoneEntry &entry, bool existing)
{
    // Set before the fields, because changing the name text runs UpdateOk at once, and that reads
    // this flag.
    m_existing = existing;
    if (existing)
        setWindowTitle(tr("Connection - %1").arg(entry.EntryName));
    m_ui->EntryNameEdit->setText(entry.EntryName);
    m_ui->EntryNameEdit->setReadOnly(existing);
    m_ui->UserNameEdit->setText(entry.UserName);
    m_ui->PasswordEdit->setText(entry.Password);
    m_ui->AreaCodeEdit->setText(entry.AreaCode);
    m_ui->PhoneNumberEdit->setText(entry.LocalPhoneNumber);
    m_ui->DeviceNameEdit->setText(entry.DeviceName);
    m_ui->TerminalBox->setChecked(entry.TerminalAfterDial);
    m_ui->UpCommandEdit->setText(entry.UpCommand);
    m_ui->DownCommandEdit->setText(entry.DownCommand);
    // Needed even after setText above: an unchanged name emits no textChanged, yet m_existing may
    // have changed.
    UpdateOk();
}

TPhoneEntry TPhoneEntryForm::Entry() const
{
    TPhoneEntry entry;
    entry.EntryName = m_ui->EntryNameEdit->text().trimmed();
    entry.UserName = m_ui->UserNameEdit->text().trimmed();
    // Not trimmed, unlike the text fields around it, since spaces can be part of a password.
    entry.Password = m_ui->PasswordEdit->text();
    entry.AreaCode = m_ui->AreaCodeEdit->text().trimmed();
    entry.LocalPhoneNumber = m_ui->PhoneNumberEdit->text().trimmed();
    entry.DeviceName = m_ui->DeviceNameEdit->text().trimmed();
    entry.TerminalAfterDial = m_ui->TerminalBox->isChecked();
    entry.UpCommand = m_ui->UpCommandEdit->text().trimmed();
    entry.DownCommand = m_ui->DownCommandEdit->text().trimmed();
    return entry;
}

void TPhoneEntryForm::SetTakenNames(const QStringList &names)
{
    m_taken = names;
    UpdateOk();
}

void TPhoneEntryForm::UpdateOk()
{
    QString hint;
    // An existing entry keeps its read-only name, so it is not checked; its own name in m_taken
    // would otherwise disable OK.
    if (!m_existing) {
        // Trimmed just as in Entry, so the name checked is the name returned. A name of spaces
        // alone counts as empty, and " Home " clashes with a taken "home".
        const QString name = m_ui->EntryNameEdit->text().trimmed();
        if (name.isEmpty())
            hint = tr("Enter a name for the connection.");
        else if (!TPhonebook::ValidName(name))
            hint = tr("A connection name cannot hold [ or ].");
        else if (m_taken.contains(name, Qt::CaseInsensitive))
            hint = tr("There is already a connection named %1.").arg(name);
    }
    m_ui->NameHintLabel->setText(hint);
    // The hint doubles as the verdict: OK is enabled exactly when there is nothing to complain
    // about.
    m_ui->OkBtn->setEnabled(hint.isEmpty());
}
