#pragma once

// "Mail Accounts Manager": the stored mail accounts, with their properties, adding, removing,
// duplicating and choosing the default. Every change is written at once. The store's current
// account moves while it works and is the default one again once the manager closes.

#include <QDialog>

#include <memory>

class QMenu;
class TImageList;
class TListItem;

namespace Ui {
class TAccountMgrForm;
}

class TAccountMgrForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAccountMgrForm(QWidget *parent = nullptr);
    ~TAccountMgrForm() override;

    QMenu *PopupMenu() const { return m_popup; }

    void PropertiesBtnClick();
    void AddBtnClick();
    void RemoveBtnClick();
    void DuplicateBtnClick();
    void DefaultBtnClick();

protected:
    void done(int result) override;

private:
    void FillList();
    void AccountsViewChange();
    void PopupMenuPopup();
    bool CanRemove() const;
    int SelectedNumber() const; // 1-based, 0 when no line is selected
    void SelectNumber(int number);

    std::unique_ptr<Ui::TAccountMgrForm> m_ui;
    std::unique_ptr<TImageList> m_images;
    QMenu *m_popup = nullptr;
    QAction *m_properties1 = nullptr;
    QAction *m_add1 = nullptr;
    QAction *m_remove1 = nullptr;
    QAction *m_duplicate1 = nullptr;
    QAction *m_default1 = nullptr;
};
