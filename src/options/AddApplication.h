#pragma once

// "New Application Shortcut": the command line and the name of an application shortcut, for a
// new one (both empty) or one being modified. OK only with both filled in; the caller stores the
// shortcut with the command line's folder and file parts.

#include <QDialog>

#include <memory>

namespace Ui {
class TAddApplication;
}

class TAddApplication final : public QDialog
{
    Q_OBJECT
public:
    explicit TAddApplication(QWidget *parent = nullptr);
    ~TAddApplication() override;

    QString CommandLine() const;
    void SetCommandLine(const QString &text);
    QString ShortcutName() const;
    void SetShortcutName(const QString &text);

private:
    void BrowseBtnClick();
    void OkBtnClick();

    std::unique_ptr<Ui::TAddApplication> m_ui;
};
