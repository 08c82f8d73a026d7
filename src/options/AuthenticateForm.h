#pragma once

// "Web Site Authentication": one web site with its user name and password. OK insists on all
// three and puts "http://" in front of an address that lacks it.

#include "settings/StoredRecords.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TAuthenticateForm;
}

class TAuthenticateForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAuthenticateForm(QWidget *parent = nullptr);
    ~TAuthenticateForm() override;

    void SetAuthentication(const TWebAuthentication &auth);
    TWebAuthentication Authentication() const;

private:
    void OkBtnClick();

    std::unique_ptr<Ui::TAuthenticateForm> m_ui;
};
