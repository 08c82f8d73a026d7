#pragma once

// "Proxy Authentication": a user name and password for a proxy server, handed in and read
// back by the caller; the password is shown masked.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TProxyAuthenticatForm;
}

class TProxyAuthenticatForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TProxyAuthenticatForm(QWidget *parent = nullptr);
    ~TProxyAuthenticatForm() override;

    void SetCredentials(const QString &userName, const QString &password);
    QString UserName() const;
    QString Password() const;

private:
    std::unique_ptr<Ui::TProxyAuthenticatForm> m_ui;
};
