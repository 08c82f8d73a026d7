#pragma once

// "Application Priorities": orders the applications that supply Internet information; the first
// line wins over the others. OK writes the order into AppList.ini.

#include "discovery/InfoDetection.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPrioritiesForm;
}

class TPrioritiesForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TPrioritiesForm(QWidget *parent = nullptr);
    ~TPrioritiesForm() override;

    void UpBtnClick();
    void DownBtnClick();
    void OkBtnClick();

private:
    void MoveSelected(int step);

    std::unique_ptr<Ui::TPrioritiesForm> m_ui;
    QList<TAppDef> m_lines;
};
