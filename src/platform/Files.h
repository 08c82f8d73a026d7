#pragma once

// Copy, move and delete of files and folders the way a file manager does them: whole trees are
// copied or moved into a folder with a question before any existing file is replaced, long
// operations report their progress and can be cancelled, and deleted items go to the
// freedesktop Trash, from where they can be restored. Everything the user is asked or shown goes
// through a TFilesUi, so this layer needs no widgets (src/ui/FilesDialogs.h is the usual one).
//
// Paths are passed as lists, never as one joined text: every character but NUL may occur in a
// file name here.

#include <QString>
#include <QStringList>

#include <memory>

enum class TFileOp { Copy, Move, Delete };
enum class TOverwriteAnswer { Yes, YesToAll, No, Cancel };

class TFilesUi
{
public:
    virtual ~TFilesUi() = default;
    // May the file `existing` be replaced by the file `source` being copied or moved?
    virtual TOverwriteAnswer AskOverwrite(const QString &source, const QString &existing) = 0;
    // May these files and folders go to the Trash?
    virtual bool ConfirmDelete(const QStringList &paths) = 0;
    // An operation of `total` work units begins; Progress follows with the units done so far and
    // answers false once the user has cancelled; EndProgress comes after the last of them.
    virtual void BeginProgress(TFileOp op, qint64 total) = 0;
    virtual bool Progress(qint64 done, const QString &path) = 0;
    virtual void EndProgress() = 0;
    // A failure that ended the operation; the message names the file.
    virtual void ReportError(TFileOp op, const QString &message) = 0;
    // The Trash cannot take this item (its volume has none that works): may it be deleted for
    // good instead? Without a user to ask, it stays.
    virtual bool ConfirmDeleteForGood(const QString &path) { return false; }
};

class TFiles final
{
public:
    explicit TFiles(std::unique_ptr<TFilesUi> ui);
    ~TFiles();
    TFiles(const TFiles &) = delete;
    TFiles &operator=(const TFiles &) = delete;

    // Ask before deleting and before replacing a file (default true).
    bool Confirm() const { return m_confirm; }
    void SetConfirm(bool confirm) { m_confirm = confirm; }
    // No progress reports (default false).
    bool Silent() const { return m_silent; }
    void SetSilent(bool silent) { m_silent = silent; }

    // Each answers true when every item was handled (a file the user chose not to replace counts
    // as handled), false after a failure, which has been reported, or a cancel.
    // Copies the files and folders into the folder `destination`, merging folders that exist.
    bool Copy(const QStringList &sources, const QString &destination);
    // Moves them there: renamed on the same file system; across file systems each file is copied
    // and its original removed only once its copy is complete, so a failure loses nothing.
    bool Move(const QStringList &sources, const QString &destination);
    // Moves the files and folders to the Trash, after the confirmation.
    bool Delete(const QStringList &paths);

    // The last operation was cancelled by the user.
    bool Aborted() const { return m_aborted; }

private:
    bool Transfer(TFileOp kind, const QStringList &sources, const QString &destination);
    std::unique_ptr<TFilesUi> m_ui;
    bool m_confirm = true;
    bool m_silent = false;
    bool m_aborted = false;
};
