#pragma once

// The Address Center window: the Internet addresses captured so far. Double-click or Enter opens
// an address with the desktop's program for it; Delete, or Remove on the context menu, takes the
// selected ones off the list.

#include <QWidget>

#include <memory>

namespace Ui {
class TAddrCenterForm;
}
class QAction;
class TAddressTrap;

class TAddrCenterForm final : public QWidget
{
    Q_OBJECT
public:
    explicit TAddrCenterForm(TAddressTrap *trap, QWidget *parent = nullptr);
    ~TAddrCenterForm() override;

    // Rereads the list and the trapping state.
    void FillAddressList();
    void OpenAddress1Click();
    void RemoveAddress1Click();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TAddrCenterForm> m_ui;
    TAddressTrap *m_trap;
    QAction *m_open;
    QAction *m_remove;
};
