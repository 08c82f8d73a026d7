/*
 * Ends the discovery sequence by writing a desktop link on request. The constructor works out the
 * shortcut's path once and FinishBtnClick reuses it, so an empty path means both a disabled box
 * and no save. A failed save is reported, but the dialog is accepted all the same.
 */
#include "discovery/ReadyForm.h"

#include "ui_ReadyForm.h"

#include "platform/ShellLink.h"
#include "settings/TVRegistry.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

TReadyForm::TReadyForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TReadyForm>())
{
    m_ui->setupUi(this);
    const QString desktop = TShellLink::DesktopFolder();
    if (!desktop.isEmpty()) {
        m_shortcutPath = desktop + QStringLiteral("Tolvane.desktop");
        // An existing shortcut leaves the box unticked, so finishing does not write over it unless
        // the user ticks the box.
        m_ui->CreateShortcutBox->setChecked(!QFileInfo::exists(m_shortcutPath));
    }
    m_ui->CreateShortcutBox->setEnabled(!m_shortcutPath.isEmpty());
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
        if (!link.Save(m_shortcutPath))
            MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                       QStringLiteral("Could not create shortcut."), this);
    }
    accept();
}
