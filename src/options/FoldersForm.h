#pragma once

// "Folders Settings": where the agents, missions, schedules and the other item folders are kept.
// Each folder has a browse button; OK checks each checked folder and writes those it may.

#include <QDialog>

#include <memory>

namespace Ui {
class TFoldersForm;
}

class TFoldersForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TFoldersForm(QWidget *parent = nullptr);
    ~TFoldersForm() override;

private:
    void OkBtnClick();

    std::unique_ptr<Ui::TFoldersForm> m_ui;
};
