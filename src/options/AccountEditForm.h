#pragma once

// "Mail Account": the ten values of one mail account, handed in and read back by the caller.
// The password is shown masked.

#include "options/MailAccount.h"
#include <QDialog>

#include <memory>

class TIncomingSecurity;

namespace Ui {
class TAccountEditForm;
}

class TAccountEditForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAccountEditForm(QWidget *parent = nullptr);
    ~TAccountEditForm() override;

    void SetAccount(const TMailAccount &account);
    TMailAccount Account() const;

private:
    std::unique_ptr<Ui::TAccountEditForm> m_ui;
    TIncomingSecurity *m_security;
};
