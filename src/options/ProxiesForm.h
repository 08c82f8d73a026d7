#pragma once

// "Proxy Settings": the HTTP and FTP proxy servers and their credentials. The credentials are
// held here between opening and OK, where everything is written, host before port so that the
// system proxy list always gets a complete entry.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TProxiesForm;
}

class TProxiesForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TProxiesForm(QWidget *parent = nullptr);
    ~TProxiesForm() override;

private:
    struct TCredentials
    {
        QString userName;
        QString password;
    };
    void EditCredentials(TCredentials &credentials);
    void OkBtnClick();

    TCredentials m_http;
    TCredentials m_ftp;
    std::unique_ptr<Ui::TProxiesForm> m_ui;
};
