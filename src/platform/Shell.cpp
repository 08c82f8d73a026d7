#include "platform/Shell.h"

#include "platform/Process.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>

namespace {

constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kOutOfResources = 8;
constexpr int kNoAssociation = 31;

// A bare program name that is not in the current folder is looked up on the PATH.
QString resolve(const QString &file)
{
    // A name with a slash is a path and is never searched for.
    if (file.contains(u'/') || QFileInfo::exists(file))
        return file;
    const QString found = QStandardPaths::findExecutable(file);
    return found.isEmpty() ? file : found;
}

bool looksLikeUrl(const QString &text)
{
    // At least two characters must precede the colon, so mailto:x passes while a drive letter as
    // in C:\x does not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

int spawnError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kFileNotFound;
    case EACCES:
    case EPERM:
        return kAccessDenied;
    case ENOEXEC:
        return kNoAssociation;
    default:
        return kOutOfResources;
    }
}

} // namespace

int ShellExecute(const QString &file, const QString &parameters, const QString &folder)
{
    if (file.isEmpty())
        return kFileNotFound;
    const QString path = resolve(file);
    const QFileInfo info(path);
    // A file that exists wins over a URL reading of the same name.
    if (!info.exists()) {
        if (!looksLikeUrl(file))
            return kFileNotFound;
        return QDesktopServices::openUrl(QUrl(file)) ? kShellSuccess : kNoAssociation;
    }
    if (IsProgramFile(path)) {
        pid_t pid = 0;
        // The path is made absolute because the program may start in another folder, where a
        // relative one would lead elsewhere.
        const int error =
            SpawnProcess(ProgramCommand(info.absoluteFilePath(), parameters), folder, pid);
        if (error != 0)
            return spawnError(error);
        // An ended child stays a zombie until its parent waits for it; this call returns without
        // waiting.
        ReapProcessLater(pid);
        return kShellSuccess;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kShellSuccess
                                                                                   : kNoAssociation;
}

bool OpenDocument(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile() || IsProgramFile(info.absoluteFilePath()))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
