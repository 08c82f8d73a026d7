/*
 * Prepares a base folder by creating it, storing it as Root, making the item folders below it and
 * copying in data files and sample agents. InstallBaseFolder drives the sequence: the base folder
 * is made first, then SetRoot runs before the item folders are read from the store and before
 * anything is copied. Copies skip targets that exist, so a repeated run fills only the gaps. A
 * folder or copy that fails throws EInOutError and ends the run; folders and files made by then
 * remain.
 */
#include "settings/Installation.h"

#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void MakeFolder(const QString &path)
{
    // mkpath also makes missing parents and succeeds on a folder that is already there.
    if (!QDir().mkpath(path) || !FolderExists(path))
        throw EInOutError(
            QCoreApplication::translate("Installation", "Cannot create the folder %1").arg(path));
}

void CopyDataFiles(const QString &root);

} // namespace

QStringList InstalledDataFiles()
{
    return {QStringLiteral("AppList.ini")};
}

QStringList DataFileSources()
{
    // On Linux /proc/self/exe links to the running program, so the result does not depend on the
    // current directory: a program in /usr/bin looks below /usr/share.
    const QString programFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    QStringList sources{QDir::cleanPath(programFolder + QStringLiteral("/../share/tolvane"))};
    const QString sourceTree = qEnvironmentVariable("TOLVANE_SOURCE_DIR");
    // The order counts: CopyDataFiles takes the first source that has the file, so the installed
    // one wins over the source tree.
    if (!sourceTree.isEmpty())
        sources.append(sourceTree + QStringLiteral("/resources"));
    return sources;
}

QStringList SampleAgentSources()
{
    const QString programFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    return {QDir::cleanPath(programFolder + QStringLiteral("/../lib/tolvane/agents"))};
}

int InstallSampleAgents(TTVRegistry &store)
{
    const QString agents = store.Agents();
    // InstallBaseFolder makes no Agents folder outside Root, so it can be missing here; then
    // nothing is copied.
    if (!FolderExists(agents))
        return 0;
    int copied = 0;
    for (const QString &source : SampleAgentSources()) {
        const QFileInfoList programs =
            QDir(source).entryInfoList({QStringLiteral("*.exe")}, QDir::Files, QDir::Name);
        for (const QFileInfo &program : programs) {
            // A user's own agent of that name, or one they changed, stays.
            const QString target = agents + program.fileName();
            if (QFileInfo::exists(target))
                continue;
            if (!QFile::copy(program.filePath(), target))
                throw EInOutError(
                    QCoreApplication::translate("Installation", "Cannot copy %1 to %2")
                        .arg(program.filePath(), target));
            // QFile::copy takes over the original's permissions. This sets rwxr-xr-x whatever they
            // were, so that the copy can be run and its owner can change it.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
            ++copied;
        }
    }
    return copied;
}

QString DefaultBaseFolder(TTVRegistry &store)
{
    const QString root = store.Root();
    if (!root.isEmpty())
        return root;
    return AddBackslash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
           QStringLiteral("Tolvane/");
}

QString InstallBaseFolder(TTVRegistry &store, const QString &folder)
{
    // A relative folder is resolved against the current directory: "a/../b" from /home/u becomes
    // "/home/u/b/".
    const QString base = AddBackslash(QDir::cleanPath(QDir::current().absoluteFilePath(folder)));
    MakeFolder(base);
    QString root;
    // One transaction: an install that fails on the way leaves every setting as it was.
    TRegistry().Batch([&] {
        store.SetRoot(base);
        root = store.Root();

        // Item folders that a user moved elsewhere are theirs to make.
        const QString folders[] = {
            store.Agents(),          store.Missions(),    store.Schedules(),   store.Output(),
            store.Templates(),       store.Attachments(), store.AddressBook(), store.AgentsWizard(),
            store.SchedulesWizard(), store.RasLogs()};
        for (const QString &path : folders) {
            // The "/" at the end of Root matters: with "/data/x/" a folder "/data/x2/" does not
            // match and is left alone.
            if (path.startsWith(root))
                MakeFolder(path);
        }
        CopyDataFiles(root);
        InstallSampleAgents(store);
    });
    return root;
}

namespace {

void CopyDataFiles(const QString &root)
{
    for (const QString &name : InstalledDataFiles()) {
        const QString target = root + name;
        if (QFileInfo::exists(target))
            continue;
        for (const QString &source : DataFileSources()) {
            const QString original = source + QLatin1Char('/') + name;
            if (!QFileInfo(original).isFile())
                continue;
            if (!QFile::copy(original, target))
                throw EInOutError(
                    QCoreApplication::translate("Installation", "Cannot copy %1 to %2")
                        .arg(original, target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther);
            // The first source that has the file is enough; a name that no source has is passed
            // over without an error.
            break;
        }
    }
}

} // namespace
