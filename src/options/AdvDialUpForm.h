#pragma once

// "Advanced Dial-Up Options": the connection window's behaviour. Reads its three settings
// when made and writes them on OK.

#include <QDialog>

#include <memory>

namespace Ui {
class TAdvDialUpForm;
}

class TAdvDialUpForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAdvDialUpForm(QWidget *parent = nullptr);
    ~TAdvDialUpForm() override;

private:
    void SysConnWndBoxClick();
    void OkBtnClick();

    std::unique_ptr<Ui::TAdvDialUpForm> m_ui;
};
