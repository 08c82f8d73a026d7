#pragma once

// The month selection dialog: twelve boxes, January first.

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;

namespace Ui {
class TMonthSelectForm;
}

class TMonthSelectForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TMonthSelectForm(QWidget *parent = nullptr);
    ~TMonthSelectForm() override;

    // 12 flags, January first.
    void SetMonths(const QList<bool> &flags);
    QList<bool> Months() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TMonthSelectForm> m_ui;
    QList<QCheckBox *> m_boxes;
};
