#pragma once

// The window of a dBASE table: its records in a read-only grid, the record count (and how many
// were lost when the file was cut short) in the status bar.

#include <QMainWindow>

#include <memory>

namespace Ui {
class TDbBrowseForm;
}
class TDbfModel;

class TDbBrowseForm final : public QMainWindow
{
    Q_OBJECT
public:
    // Throws EInOutError when the file is no readable table.
    explicit TDbBrowseForm(const QString &path, QWidget *parent = nullptr);
    ~TDbBrowseForm() override;

private:
    std::unique_ptr<Ui::TDbBrowseForm> m_ui;
    TDbfModel *m_model;
};
