#pragma once

// The Address Center window: the Internet addresses captured so far.

#include <QWidget>

#include <memory>

namespace Ui {
class TAddrCenterForm;
}
class TAddressTrap;

class TAddrCenterForm final : public QWidget
{
    Q_OBJECT
public:
    explicit TAddrCenterForm(TAddressTrap *trap, QWidget *parent = nullptr);
    ~TAddrCenterForm() override;

    // Rereads the list and the trapping state.
    void FillAddressList();

private:
    std::unique_ptr<Ui::TAddrCenterForm> m_ui;
    TAddressTrap *m_trap;
};
