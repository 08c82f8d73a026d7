#pragma once

// The splash window of the start-up: borderless, on top, centred, visible as soon as it exists,
// and gone (freed) after its delay. Instance() is the splash while it exists.

#include <QWidget>

#include <memory>

namespace Ui {
class TSplashForm;
}

class TSplashForm final : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashForm(int delayMs);
    ~TSplashForm() override;

    static TSplashForm *Instance();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::TSplashForm> m_ui;
};
