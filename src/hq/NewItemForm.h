#pragma once

// "New Item": asks which kind of item to create. It starts nothing itself; after OK the caller
// reads Kind() and starts a new agent (0), mission (1), schedule (2), connection (3) or
// application shortcut (4).

#include <QDialog>

#include <memory>

namespace Ui {
class TNewItemForm;
}
class TImageList;

class TNewItemForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TNewItemForm(QWidget *parent = nullptr);
    ~TNewItemForm() override;

    // The chosen kind after OK, 0 to 4; -1 before.
    int Kind() const { return m_kind; }

protected:
    void showEvent(QShowEvent *event) override;
    // Every way of closing ends here; the items and pictures go with the dialog's showing.
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void ListViewChange();
    void ListViewDblClick();
    void OkBtnClick();

    std::unique_ptr<Ui::TNewItemForm> m_ui;
    TImageList *m_imageList;
    int m_kind = -1;
};
