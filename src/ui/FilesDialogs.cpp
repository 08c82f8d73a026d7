/*
 * Asks the user the questions a file operation raises and shows how far it has come. The static
 * text builders compose the wording, and the question methods pass it to MessageBox and reduce the
 * reply to an answer the operation can act on. BeginProgress must come first to set the total and
 * start the clock; Progress then creates the dialog when the time is up and reports a cancel, and
 * EndProgress takes both down. While the dialog exists, overwrite questions and errors open over
 * it instead of over the parent.
 */
#include "ui/FilesDialogs.h"

#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// The progress bar counts in thousandths, whatever the size of the operation.
constexpr int ProgressSteps = 1000;

QString doingText(TFileOp op)
{
    switch (op) {
    case TFileOp::Copy:
        return QCoreApplication::translate("TFilesDialogs", "Copying...");
    case TFileOp::Move:
        return QCoreApplication::translate("TFilesDialogs", "Moving...");
    case TFileOp::Delete:
        break;
    }
    return QCoreApplication::translate("TFilesDialogs", "Moving to the Trash...");
}

QString errorTitle(TFileOp op)
{
    switch (op) {
    case TFileOp::Copy:
        return QCoreApplication::translate("TFilesDialogs", "Error Copying File or Folder");
    case TFileOp::Move:
        return QCoreApplication::translate("TFilesDialogs", "Error Moving File or Folder");
    case TFileOp::Delete:
        break;
    }
    return QCoreApplication::translate("TFilesDialogs", "Error Deleting File or Folder");
}

} // namespace

TFilesDialogs::TFilesDialogs(QWidget *parent, int showAfterMs)
    : m_parent(parent)
    , m_showAfterMs(showAfterMs)
{
}

// Defaulted here because the header only forward-declares QProgressDialog, and unique_ptr needs
// the complete type to delete it.
TFilesDialogs::~TFilesDialogs() = default;

QString TFilesDialogs::OverwriteText(const QString &source, const QString &existing)
{
    const QFileInfo target(existing);
    // The three values go in by one arg call, so a file name that itself contains %1 is not
    // substituted again. For /a/x.txt over /b/x.txt, the folder is /b, the name x.txt and the last
    // path /a.
    return QCoreApplication::translate(
               "TFilesDialogs",
               "The folder '%1' already contains a file named '%2'.\n\n"
               "Would you like to replace the existing file with the one from '%3'?")
        .arg(target.absolutePath(), target.fileName(), QFileInfo(source).absolutePath());
}

QString TFilesDialogs::DeleteText(const QStringList &paths)
{
    // An empty list also takes the counted wording, so first() below has exactly one path to read.
    if (paths.size() != 1)
        return QCoreApplication::translate(
            "TFilesDialogs", "Are you sure you want to move these %n items to the Trash?", nullptr,
            int(paths.size()));
    // isDir follows a symbolic link, so a link to a folder is sorted out here: it must not be
    // announced as a folder with all its contents.
    const QFileInfo item(paths.first());
    if (item.isDir() && !item.isSymLink())
        return QCoreApplication::translate(
                   "TFilesDialogs",
                   "Are you sure you want to move the folder '%1' and all its contents to the "
                   "Trash?")
            .arg(item.fileName());
    return QCoreApplication::translate("TFilesDialogs",
                                       "Are you sure you want to move '%1' to the Trash?")
        .arg(item.fileName());
}

TOverwriteAnswer TFilesDialogs::AskOverwrite(const QString &source, const QString &existing)
{
    switch (MessageBox(TMsgKind::Confirmation, TMsgButtons::YesYesToAllNoCancel,
                       OverwriteText(source, existing), m_dialog ? m_dialog.get() : m_parent.data(),
                       QCoreApplication::translate("TFilesDialogs", "Confirm File Replace"))) {
    case TMsgAnswer::Yes:
    case TMsgAnswer::Ok:
        return TOverwriteAnswer::Yes;
    case TMsgAnswer::YesToAll:
        return TOverwriteAnswer::YesToAll;
    case TMsgAnswer::No:
        return TOverwriteAnswer::No;
    case TMsgAnswer::Cancel:
        break;
    }
    return TOverwriteAnswer::Cancel;
}

bool TFilesDialogs::ConfirmDelete(const QStringList &paths)
{
    const QString title =
        paths.size() == 1 ? QCoreApplication::translate("TFilesDialogs", "Confirm Delete")
                          : QCoreApplication::translate("TFilesDialogs", "Confirm Multiple Delete");
    // Any answer other than Yes counts as a refusal.
    return MessageBox(TMsgKind::Confirmation, TMsgButtons::YesNo, DeleteText(paths),
                      m_parent.data(), title) == TMsgAnswer::Yes;
}

bool TFilesDialogs::ConfirmDeleteForGood(const QString &path)
{
    return MessageBox(
               TMsgKind::Warning, TMsgButtons::YesNo,
               QCoreApplication::translate(
                   "TFilesDialogs", "'%1' cannot be moved to the Trash.\n\nDelete it for good?")
                   .arg(QFileInfo(path).fileName()),
               m_parent.data(),
               QCoreApplication::translate("TFilesDialogs", "Confirm Delete")) == TMsgAnswer::Yes;
}

void TFilesDialogs::BeginProgress(TFileOp op, qint64 total)
{
    m_op = op;
    // At least 1, because Progress divides by it even when there is nothing to count.
    m_total = qMax<qint64>(total, 1);
    m_dialog.reset();
    m_clock.start();
}

bool TFilesDialogs::Progress(qint64 done, const QString &path)
{
    // The clock is valid only between BeginProgress and EndProgress, so a stray call outside them
    // creates no dialog.
    if (!m_dialog && m_clock.isValid() && m_clock.elapsed() >= m_showAfterMs) {
        m_dialog = std::make_unique<QProgressDialog>(
            doingText(m_op), QCoreApplication::translate("TFilesDialogs", "Cancel"), 0,
            ProgressSteps, m_parent.data());
        m_dialog->setObjectName(QStringLiteral("FilesProgress"));
        m_dialog->setWindowTitle(doingText(m_op));
        m_dialog->setWindowModality(Qt::WindowModal);
        // Without these two, reaching the maximum would reset and hide the dialog before
        // EndProgress.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // The delay has already been waited out by m_clock.
        m_dialog->setMinimumDuration(0);
        m_dialog->setMinimumWidth(420);
        m_dialog->show();
    }
    if (m_dialog) {
        m_dialog->setLabelText(doingText(m_op) + QLatin1Char('\n') + QFileInfo(path).fileName());
        // Multiplied before dividing, since done / m_total would be 0 until the end: 300 of 1200
        // gives 250. A done beyond the total stays at 1000.
        m_dialog->setValue(int(qMin<qint64>(done, m_total) * ProgressSteps / m_total));
    }
    // Keeps the windows painted and lets a click on Cancel arrive.
    QCoreApplication::processEvents();
    // Before the dialog appears there is nothing to cancel, so the answer is to go on.
    return !(m_dialog && m_dialog->wasCanceled());
}

void TFilesDialogs::EndProgress()
{
    m_dialog.reset();
    m_clock.invalidate();
}

void TFilesDialogs::ReportError(TFileOp op, const QString &message)
{
    MessageBox(TMsgKind::Error, TMsgButtons::Ok, message,
               m_dialog ? m_dialog.get() : m_parent.data(), errorTitle(op));
}
