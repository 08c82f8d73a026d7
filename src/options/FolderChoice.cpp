/*
 * Wraps the folder prompt and decides, with the user's help, whether a folder setting may be
 * saved.
 */
#include "options/FolderChoice.h"

#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

QString BrowseForFolder(const QString &title, QWidget *parent, const QString &startFolder)
{
    TFilePrompt prompt;
    prompt.mode = TFilePrompt::Folder;
    prompt.title = title;
    prompt.folder = startFolder;
    prompt.parent = parent;
    return Prompts().AskFile(prompt);
}

// True means that the caller may save the path, not that the folder exists: answering No to the
// creation question also gives true.
bool CheckFolder(const QString &path, const QString &kind, QWidget *parent)
{
    // Being a directory is not enough: without execute permission the files inside it cannot be
    // reached.
    const QFileInfo folder(path);
    if (folder.isDir() && folder.isExecutable())
        return true;
    const TMsgAnswer answer = MessageBox(
        TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
        QCoreApplication::translate(
            "TFolderChoice", "The selected %1 folder (%2) does not exists.\r\nDo you wish to "
                             "create it?")
            .arg(kind, path),
        parent);
    if (answer == TMsgAnswer::Cancel)
        return false;
    if (answer == TMsgAnswer::No) {
        MessageBox(TMsgKind::Information, TMsgButtons::Ok,
                   QCoreApplication::translate(
                       "TFolderChoice",
                       "Since the folder was not created, you may face some problems "
                       "when saving %1.")
                       .arg(kind),
                   parent);
        return true;
    }
    // One level, as asked; the reason of a failure is the system's.
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    // Only the last part of the path is made: for a/b/c with a/b missing the call fails. The
    // process's umask narrows the 0777.
    if (::mkdir(native.constData(), 0777) == 0)
        return true;
    // errno is read before the message box, whose own system calls could overwrite it.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    MessageBox(
        TMsgKind::Error, TMsgButtons::Ok,
        QCoreApplication::translate("TFolderChoice", "The %1 folder (%2) could not be created: %3.")
            .arg(kind, path, reason),
        parent);
    return false;
}
