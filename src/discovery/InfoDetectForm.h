#pragma once

// "Find: Internet Information": shows what the detection suggests for the user's name, mail
// account and proxies; Next writes the ticked suggestions (and a typed password) into the
// settings of the default account. Back returns to the application search.

#include "discovery/InfoDetection.h"

#include <QDialog>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TInfoDetectForm;
}

// The modal result of "< &Back" in the discovery dialogs.
inline constexpr int kModalBack = 7;

class TInfoDetectForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoDetectForm(QWidget *parent = nullptr);
    ~TInfoDetectForm() override;

    void NextBtnClick();
    void BackBtnClick();
    void PrioritiesBtnClick();
    void CheckAll1Click();
    void UncheckAll1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Detect();
    void FillList();
    void SetAllChecks(bool checked);

    std::unique_ptr<Ui::TInfoDetectForm> m_ui;
    TInfoDetection m_detection;
    bool m_filled = false;
};
