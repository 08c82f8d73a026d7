#pragma once

// A plain text editor for one file. The file keeps its line ends (CR LF or LF) and, where the
// text allows, its encoding; saving writes a new file beside it that replaces it in one step, so
// a reader never sees half a file.

#include <QMainWindow>

#include <memory>

namespace Ui {
class TDbTextForm;
}

class TDbTextForm final : public QMainWindow
{
    Q_OBJECT
public:
    // A file that does not exist yet starts with text. Throws EInOutError when the file exists
    // but cannot be read or is too large to edit.
    TDbTextForm(const QString &path, const QString &text, QWidget *parent = nullptr);
    ~TDbTextForm() override;

    QString FileName() const { return m_path; }
    // Writes the file; after a failure, which has been shown, answers false.
    bool Save1Click();

protected:
    // Unsaved changes are offered for saving first.
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TDbTextForm> m_ui;
    QString m_path;
    bool m_crlf = false;
    bool m_latin1 = false;
};
