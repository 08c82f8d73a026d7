#pragma once

// The About box: the program's mark, name, version and a few words about it.

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

class TAboutBox final : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::TAboutBox> m_ui;
};
