#pragma once

// The questions and the progress window of the file operations (TFiles): the overwrite and
// delete questions through the prompt service, and a cancellable progress dialog that appears
// only when an operation lasts longer than a moment.
//   TFiles files(std::make_unique<TFilesDialogs>(mainWindow));

#include "platform/Files.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

class TFilesDialogs final : public TFilesUi
{
public:
    // The progress dialog shows once an operation has run for showAfterMs.
    explicit TFilesDialogs(QWidget *parent = nullptr, int showAfterMs = 500);
    ~TFilesDialogs() override;

    TOverwriteAnswer AskOverwrite(const QString &source, const QString &existing) override;
    bool ConfirmDelete(const QStringList &paths) override;
    bool ConfirmDeleteForGood(const QString &path) override;
    void BeginProgress(TFileOp op, qint64 total) override;
    bool Progress(qint64 done, const QString &path) override;
    void EndProgress() override;
    void ReportError(TFileOp op, const QString &message) override;

    // The texts of the questions, for whoever needs to expect them.
    static QString OverwriteText(const QString &source, const QString &existing);
    static QString DeleteText(const QStringList &paths);

private:
    QPointer<QWidget> m_parent;
    int m_showAfterMs;
    TFileOp m_op = TFileOp::Copy;
    qint64 m_total = 0;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
