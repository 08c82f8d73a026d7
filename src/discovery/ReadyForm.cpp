#include "discovery/ReadyForm.h"

#include "ui_ReadyForm.h"

#include "platform/ShellLink.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TReadyForm::TReadyForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TReadyForm>())
{
    m_ui->setupUi(this);
    SetHelpContext(this, 600);
    // The desktop's folder as the user's desktop names it (user-dirs.dirs); one that is only
    // missing is made when the shortcut is. A desktop folder set to the home folder is the way
    // to say the desktop keeps no files: then there is nowhere to put a shortcut.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const bool none = desktop.isEmpty() || QDir(desktop) == QDir::home();
    if (!none) {
        m_desktopFolder = QDir(desktop).absolutePath() + QLatin1Char('/');
        m_shortcutPath = m_desktopFolder + QStringLiteral("Tolvane.desktop");
        m_ui->CreateShortcutBox->setChecked(!QFileInfo::exists(m_shortcutPath));
    }
    m_ui->CreateShortcutBox->setEnabled(!none);
    m_ui->NoDesktopLbl->setVisible(none);
    connect(m_ui->FinishBtn, &QPushButton::clicked, this, &TReadyForm::FinishBtnClick);
}

TReadyForm::~TReadyForm() = default;

void TReadyForm::FinishBtnClick()
{
    if (m_ui->CreateShortcutBox->isChecked() && !m_shortcutPath.isEmpty()) {
        const QString root = TVRegistry().Root();
        TShellLink link;
        // The program in the base folder when one was put there, else the running one.
        link.Path = QFileInfo(root + QStringLiteral("tolvane")).isFile()
                        ? root + QStringLiteral("tolvane")
                        : QCoreApplication::applicationFilePath();
        link.WorkingDirectory = root;
        link.ShowCmd = 1;
        QDir().mkpath(m_desktopFolder);
        if (!link.Save(m_shortcutPath))
            MessageBox(TMsgKind::Error, TMsgButtons::Ok, tr("Could not create shortcut."), this);
    }
    accept();
}
