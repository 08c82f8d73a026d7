#pragma once

// The error dialog: a fixed apology with the failure's text in a details box that the Details
// button shows and hides. It frees itself when closed.

#include <QDialog>

#include <memory>

namespace Ui {
class TExceptionForm;
}

class TExceptionForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TExceptionForm(QWidget *owner = nullptr);
    ~TExceptionForm() override;

    void SetDetails(const QString &text);

    // Creates the dialog with these details and shows it modally.
    static void ShowDetails(const QString &details, QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void DetailsBtnClick();
    void FitTexts();
    void SetClientHeight(int height);

    std::unique_ptr<Ui::TExceptionForm> m_ui;
};
