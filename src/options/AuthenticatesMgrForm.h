#pragma once

// "Web Authentications": the web sites that need a user name and password. The list is edited
// here and written only on OK; a second stored entry for the same site (in any letter case) is
// removed from the store as soon as the manager opens.

#include <QDialog>

#include <memory>

class TImageList;

namespace Ui {
class TAuthenticatesMgrForm;
}

class TAuthenticatesMgrForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TAuthenticatesMgrForm(QWidget *parent = nullptr);
    ~TAuthenticatesMgrForm() override;

    void ModifyBtnClick();
    void AddBtnClick();
    void RemoveBtnClick();

private:
    void FormCreate();
    void UpdateButtons();
    void OkBtnClick();
    void ViewKeyPressed(int key);

    std::unique_ptr<Ui::TAuthenticatesMgrForm> m_ui;
    std::unique_ptr<TImageList> m_images;
};
