#pragma once

// "Redial Behavior": how often and how patiently a failed dial is tried again. It reads
// MaxAttempts, RedialDelay and DialTimeout when made and writes them back on OK.

#include <QDialog>

#include <memory>

namespace Ui {
class TRedialForm;
}

class TRedialForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TRedialForm(QWidget *parent = nullptr);
    ~TRedialForm() override;

private:
    void OkBtnClick();

    std::unique_ptr<Ui::TRedialForm> m_ui;
};
