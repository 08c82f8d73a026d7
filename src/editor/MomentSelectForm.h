#pragma once

// The time selection dialog: the times of a "Specific times" schedule, kept in ascending order.

#include "platform/DateTime.h"

#include <QDialog>

#include <memory>

class TImageList;
class TMomentList;

namespace Ui {
class TMomentSelectForm;
}

class TMomentSelectForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TMomentSelectForm(QWidget *parent = nullptr);
    ~TMomentSelectForm() override;

    // The times shown when the dialog opens; read back in ascending order after OK.
    void SetMoments(const TMomentList &moments);
    void GetMoments(TMomentList &moments) const;

    void AddBtnClick();
    void RemoveBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void AddEntry(TDateTime time);
    void SelectionViewChange();
    void SelectionViewKeyDown(int key);

    std::unique_ptr<Ui::TMomentSelectForm> m_ui;
    TImageList *m_images;
};
