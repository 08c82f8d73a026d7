#include "options/AddApplication.h"

#include "ui/HelpContext.h"
#include "ui/Prompts.h"

#include "ui_AddApplication.h"

#include <QDir>
#include <QFileInfo>

TAddApplication::TAddApplication(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAddApplication>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 470);
    connect(m_ui->BrowseBtn, &QToolButton::clicked, this, &TAddApplication::BrowseBtnClick);
    connect(m_ui->OkBtn, &QPushButton::clicked, this, &TAddApplication::OkBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TAddApplication::~TAddApplication() = default;

QString TAddApplication::CommandLine() const
{
    return m_ui->Edit1->text();
}

void TAddApplication::SetCommandLine(const QString &text)
{
    m_ui->Edit1->setText(text);
}

QString TAddApplication::ShortcutName() const
{
    return m_ui->Edit2->text();
}

void TAddApplication::SetShortcutName(const QString &text)
{
    m_ui->Edit2->setText(text);
}

void TAddApplication::BrowseBtnClick()
{
    TFilePrompt prompt;
    prompt.mode = TFilePrompt::Open;
    prompt.filter = tr("Executable files (*.exe);;All files (*)");
    prompt.parent = this;
    const QFileInfo current(CommandLine());
    if (!CommandLine().isEmpty() && current.absoluteDir().exists()) {
        prompt.folder = current.absolutePath() + QLatin1Char('/');
        prompt.fileName = current.fileName();
    }
    const QString chosen = Prompts().AskFile(prompt);
    // The open dialog offers existing files only; a cancelled one changes nothing.
    if (chosen.isEmpty())
        return;
    SetCommandLine(chosen);
    if (ShortcutName().isEmpty())
        SetShortcutName(QFileInfo(chosen).completeBaseName());
}

void TAddApplication::OkBtnClick()
{
    if (CommandLine().isEmpty()) {
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
                   tr("You must supply the command line for this new shortcut."), this);
        m_ui->Edit1->setFocus();
        return;
    }
    if (ShortcutName().isEmpty()) {
        MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
                   tr("You must supply a name for this new shortcut."), this);
        m_ui->Edit2->setFocus();
        return;
    }
    accept();
}
