#pragma once

// The start time selection dialog: the date and time a schedule begins.

#include "platform/DateTime.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QTimer;

namespace Ui {
class TStartEditForm;
}

class TStartEditForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TStartEditForm(QWidget *parent = nullptr);
    ~TStartEditForm() override;

    void SetStart(TDateTime date, TDateTime time);
    TDateTime Date() const; // whole date
    TDateTime Time() const; // time of day
    int Frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void DrawFrame(int frame);

    std::unique_ptr<Ui::TStartEditForm> m_ui;
    QPixmap m_strip;
    QTimer *m_animation;
    int m_frame = 0;
};
