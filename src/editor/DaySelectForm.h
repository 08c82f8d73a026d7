#pragma once

// The day selection dialog: days by name (7 flags, Sunday first) or by number (32 flags, the
// last being the last day of the month).

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;

namespace Ui {
class TDaySelectForm;
}

class TDaySelectForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TDaySelectForm(QWidget *parent = nullptr);
    ~TDaySelectForm() override;

    // byNumber: the flags are 32 day numbers, else 7 weekdays; the other page starts unchecked.
    void SetDays(bool byNumber, const QList<bool> &flags);
    bool ByNumber() const;
    // 32 or 7 flags, by the chosen mode.
    QList<bool> Days() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowPage();
    QList<QCheckBox *> &PageBoxes(bool byNumber);
    const QList<QCheckBox *> &PageBoxes(bool byNumber) const;

    std::unique_ptr<Ui::TDaySelectForm> m_ui;
    QList<QCheckBox *> m_nameBoxes;
    QList<QCheckBox *> m_numberBoxes;
};
