#pragma once

// "Default Connection": which dial-up entry Tolvane dials, or, without entries, whether the
// computer has a permanent connection.

#include <QDialog>

#include <memory>

namespace Ui {
class TDefaultConnForm;
}

// The modal result of "New &Connection".
inline constexpr int kModalNewConnection = 6;

class TDefaultConnForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TDefaultConnForm(QWidget *parent = nullptr);
    ~TDefaultConnForm() override;

    // Several entries: the "Default" page with these lines, the one equal to preferred (letter
    // case ignored) selected. No entries: the "DirectConnect" page.
    void SetEntries(const QStringList &names, const QString &preferred);
    bool DirectConnection() const;
    // The selected line, else the first; empty when the list is empty.
    QString ChosenEntry() const;

private:
    std::unique_ptr<Ui::TDefaultConnForm> m_ui;
};
