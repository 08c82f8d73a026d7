#pragma once

// "Detection Complete": the end of the discovery sequence, which can put a shortcut to Tolvane
// on the desktop.

#include <QDialog>

#include <memory>

namespace Ui {
class TReadyForm;
}

class TReadyForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TReadyForm(QWidget *parent = nullptr);
    ~TReadyForm() override;

    QString ShortcutPath() const { return m_shortcutPath; } // empty when the desktop keeps no files
    void FinishBtnClick();

private:
    std::unique_ptr<Ui::TReadyForm> m_ui;
    QString m_desktopFolder;
    QString m_shortcutPath;
};
