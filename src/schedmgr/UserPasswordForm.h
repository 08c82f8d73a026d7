#pragma once

// The dialog that sets the user name and password of one phonebook entry.

#include <QDialog>

#include <memory>

namespace Ui {
class TUserPasswordForm;
}

class TUserPasswordForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TUserPasswordForm(QWidget *parent = nullptr);
    ~TUserPasswordForm() override;

    void SetFields(const QString &entryName, const QString &userName, const QString &password);
    QString UserName() const;
    QString Password() const;

private:
    std::unique_ptr<Ui::TUserPasswordForm> m_ui;
};
