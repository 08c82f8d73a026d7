#pragma once

// "Advanced Options" of the current mail account: its servers, ports, password and reply
// address. The servers come from the caller (what the Mail page shows), the rest from the store;
// OK writes all six to the current account.

#include <QDialog>
#include <QString>

#include <memory>

class TIncomingSecurity;

namespace Ui {
class TServersForm;
}

class TServersForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TServersForm(QWidget *parent = nullptr);
    ~TServersForm() override;

    void SetServers(const QString &inServer, const QString &outServer);

private:
    void OkBtnClick();

    std::unique_ptr<Ui::TServersForm> m_ui;
    TIncomingSecurity *m_security;
};
