/*
 * Copies, moves and deletes lists of files and folders, asking the user and reporting progress
 * through a TFilesUi. Each public call makes one Operation, which carries the remembered answers,
 * the progress count and the failed and cancelled flags through the recursion. A transfer checks
 * the destination, adds up the work, then takes the items in turn; a move tries a rename first and
 * copies only between file systems. Deleting goes to the Trash first and removes for good only
 * with the user's consent. The first failure or cancel ends the call, and what was finished by
 * then stays done.
 */
#include "platform/Files.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One read of copyData, and so also the step at which progress moves and a cancel is noticed
// within a large file.
constexpr qint64 ChunkSize = 1 << 20;

// Reads errno at the moment of the call, so it must come before any other call that could change
// it.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes paths comparable as text: relative ones are taken from the current folder, and
// "/a/b/../c/" becomes "/a/c". isInside and the test of source against target rely on this form.
QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Describes a link itself, not what it points to; st is filled only when the result is true.
bool lstatOf(const QString &path, struct stat &st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The path itself exists, a dangling link included.
bool entryExists(const QString &path)
{
    struct stat st;
    return lstatOf(path, st);
}

// A real folder, not a link to one: links are copied and moved as links, never walked into.
bool isRealDir(const QString &path)
{
    struct stat st;
    return lstatOf(path, st) && S_ISDIR(st.st_mode);
}

// Device and inode together identify a file, so two hard links to it count as the same entry,
// while a link and its target do not.
bool sameEntry(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return lstatOf(a, sa) && lstatOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Compares cleaned paths as text. The added slash keeps "/a/bc" from counting as inside "/a/b",
// and the root, which already ends in one, is handled apart.
bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/')) || folder == QLatin1String("/");
}

// Hidden and System are needed for dot files, dangling links and special files; an entry left out
// here would be neither copied nor counted.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Avoids a double slash under the root: "/" and "x" give "/x".
QString childOf(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Work units of an item: its bytes and one per entry, so that empty files count too.
qint64 workOf(const QString &path)
{
    // A folder with a 10-byte file and an empty one counts 1 + 11 + 1 = 13. A link or special file
    // counts 1, and an entry that has vanished 0.
    struct stat st;
    if (!lstatOf(path, st))
        return 0;
    if (!S_ISDIR(st.st_mode))
        return 1 + (S_ISREG(st.st_mode) ? qint64(st.st_size) : 0);
    qint64 total = 1;
    for (const QString &name : entriesOf(path))
        total += workOf(childOf(path, name));
    return total;
}

// One copy, move or delete with its questions, progress and outcome.
class Operation final
{
public:
    Operation(TFilesUi &ui, TFileOp op, bool confirm, bool silent)
        : m_ui(ui)
        , m_op(op)
        , m_confirm(confirm)
        , m_silent(silent)
    {
    }

    // Neither flag is ever cleared, so once this is true each loop on the way out ends the work.
    bool stopped() const { return m_failed || m_cancelled; }
    bool cancelled() const { return m_cancelled; }
    bool succeeded() const { return !stopped(); }

    // In silent mode no progress is shown, and m_progressing stays false so that advance and end
    // leave the UI alone too.
    void begin(qint64 total)
    {
        if (!m_silent)
            m_ui.BeginProgress(m_op, total);
        m_progressing = !m_silent;
    }

    void end()
    {
        if (m_progressing)
            m_ui.EndProgress();
        m_progressing = false;
    }

    // The UI answers each progress report, and false means that the user cancelled. Callers test
    // the flag afterwards, since nothing is returned.
    void advance(qint64 units, const QString &path)
    {
        m_done += units;
        if (m_progressing && !m_ui.Progress(m_done, path))
            m_cancelled = true;
    }

    // Errors are reported in silent mode as well; silence covers only the progress display.
    void fail(const QString &message)
    {
        m_failed = true;
        m_ui.ReportError(m_op, message);
    }

    // Whether the existing file may be replaced; Cancel stops the whole operation.
    bool mayReplace(const QString &source, const QString &existing)
    {
        // With confirmation off, or after one "yes to all", existing files are replaced without a
        // question for the rest of the operation.
        if (!m_confirm || m_replaceAll)
            return true;
        switch (m_ui.AskOverwrite(source, existing)) {
        case TOverwriteAnswer::Yes:
            return true;
        case TOverwriteAnswer::YesToAll:
            m_replaceAll = true;
            return true;
        case TOverwriteAnswer::No:
            return false;
        case TOverwriteAnswer::Cancel:
            break;
        }
        // Only Cancel gets here. No merely skips the one file, so callers look at m_cancelled to
        // tell the two apart.
        m_cancelled = true;
        return false;
    }

    // A refusal counts as a cancel, so Delete returns false and sets m_aborted without an error
    // message.
    bool confirmDelete(const QStringList &paths)
    {
        if (!m_confirm || m_ui.ConfirmDelete(paths))
            return true;
        m_cancelled = true;
        return false;
    }

    // Copies one entry that is not a folder. The data goes to a temporary file beside the target
    // that replaces it only when complete, so a failure or a cancel leaves any old file intact.
    // With `asked` the question about an existing target has been answered already.
    // Returns whether the target now holds the copy.
    bool copyEntry(const QString &source, const QString &target, bool asked = false)
    {
        struct stat st;
        if (!lstatOf(source, st)) {
            fail(QCoreApplication::translate("Files", "Cannot copy '%1': %2.")
                     .arg(source, errnoText()));
            return false;
        }
        // The same count as workOf gives, so a skipped file can be booked in full and the progress
        // still reaches its total.
        const qint64 units = 1 + (S_ISREG(st.st_mode) ? qint64(st.st_size) : 0);
        if (entryExists(target)) {
            if (isRealDir(target)) {
                fail(QCoreApplication::translate("Files",
                                                 "Cannot replace the folder '%1' with a file.")
                         .arg(target));
                return false;
            }
            // Nothing to copy. The false result also keeps moveAcross from removing the source.
            if (sameEntry(source, target)) {
                advance(units, source);
                return false;
            }
            if (!asked && !mayReplace(source, target)) {
                if (!m_cancelled)
                    advance(units, source);
                return false;
            }
        }
        // Tested before the check for regular files, because a link is not one by lstat and is
        // copied as a link.
        if (S_ISLNK(st.st_mode))
            return copyLink(source, target, units);
        // Devices, sockets and pipes are refused; opening a pipe to read could wait forever for a
        // writer.
        if (!S_ISREG(st.st_mode)) {
            fail(QCoreApplication::translate("Files", "Cannot copy '%1': it is not a regular file.")
                     .arg(source));
            return false;
        }
        return copyData(source, target, st);
    }

    // Copies a folder tree into target, merging with a folder of that name.
    void copyTree(const QString &source, const QString &target)
    {
        // A link to a folder is not a real folder here, so the tree is not written through it.
        if (entryExists(target) && !isRealDir(target)) {
            fail(QCoreApplication::translate("Files", "Cannot replace the file '%1' with a folder.")
                     .arg(target));
            return;
        }
        // Only a new folder takes the source's permissions; one that is merged into keeps its own.
        if (!isRealDir(target)) {
            if (!QDir().mkdir(target, QFileInfo(source).permissions())) {
                fail(QCoreApplication::translate("Files", "Cannot create the folder '%1'.")
                         .arg(target));
                return;
            }
        }
        // The folder's own unit, as counted by workOf; the children book theirs.
        advance(1, source);
        for (const QString &name : entriesOf(source)) {
            if (stopped())
                return;
            copyItem(childOf(source, name), childOf(target, name));
        }
    }

    // Recurses through copyTree for folders. Results travel in the operation's flags, so the
    // return value of copyEntry is not needed.
    void copyItem(const QString &source, const QString &target)
    {
        if (isRealDir(source))
            copyTree(source, target);
        else
            copyEntry(source, target);
    }

    // Moves one item; a folder meeting a folder of its name is merged into it.
    void moveItem(const QString &source, const QString &target)
    {
        // With nothing in the way a single rename can carry a whole tree. The work is counted
        // beforehand, because the source is gone afterwards.
        if (!entryExists(target)) {
            renameOrMoveAcross(source, target, workOf(source), false);
            return;
        }
        const bool sourceDir = isRealDir(source);
        const bool targetDir = isRealDir(target);
        if (sourceDir && targetDir) {
            advance(1, source);
            // Each child is moved on its own, so a clash of files deeper down gets its own
            // question.
            for (const QString &name : entriesOf(source)) {
                if (stopped())
                    return;
                moveItem(childOf(source, name), childOf(target, name));
            }
            // Files the user chose to keep leave the folder in place; that is no failure.
            ::rmdir(QFile::encodeName(source).constData());
            return;
        }
        if (sourceDir) {
            fail(QCoreApplication::translate("Files", "Cannot replace the file '%1' with a folder.")
                     .arg(target));
            return;
        }
        if (targetDir) {
            fail(QCoreApplication::translate("Files", "Cannot replace the folder '%1' with a file.")
                     .arg(target));
            return;
        }
        const qint64 units = workOf(source);
        // Both names already lead to the same file, so there is nothing to replace or ask; the
        // source name stays.
        if (sameEntry(source, target)) {
            advance(units, source);
            return;
        }
        if (!mayReplace(source, target)) {
            if (!m_cancelled)
                advance(units, source);
            return;
        }
        // The question was answered above; true keeps copyEntry from asking it again if the move
        // has to copy.
        renameOrMoveAcross(source, target, units, true);
    }

    // A rename where one file system holds both places, else a copy across and the removal of
    // the original; asked tells whether the replace question was already put for this item.
    void renameOrMoveAcross(const QString &source, const QString &target, qint64 units, bool asked)
    {
        if (::rename(QFile::encodeName(source).constData(),
                     QFile::encodeName(target).constData()) == 0) {
            advance(units, source);
            return;
        }
        // EXDEV means that the two places lie on different file systems, the one case that copying
        // can solve. Other errors are reported as they are.
        if (errno != EXDEV) {
            fail(QCoreApplication::translate("Files", "Cannot move '%1': %2.")
                     .arg(source, errnoText()));
            return;
        }
        // The units are not booked here, as moveAcross books them while it copies.
        moveAcross(source, target, asked);
    }

    // A move to another file system: copy, then remove each original once its copy is whole.
    void moveAcross(const QString &source, const QString &target, bool asked)
    {
        if (!isRealDir(source)) {
            // The original goes only after a complete copy. A cancel at the last progress step
            // leaves copyEntry true but the operation stopped, and then both files remain.
            if (copyEntry(source, target, asked) && !stopped() &&
                ::unlink(QFile::encodeName(source).constData()) != 0)
                fail(
                    QCoreApplication::translate("Files", "Cannot remove '%1' after copying it: %2.")
                        .arg(source, errnoText()));
            return;
        }
        if (!isRealDir(target) && !QDir().mkdir(target, QFileInfo(source).permissions())) {
            fail(
                QCoreApplication::translate("Files", "Cannot create the folder '%1'.").arg(target));
            return;
        }
        advance(1, source);
        for (const QString &name : entriesOf(source)) {
            if (stopped())
                return;
            const QString from = childOf(source, name);
            const QString to = childOf(target, name);
            // Folders recurse and merge. A file that meets an existing entry goes through
            // moveItem, which puts the replace question and comes back here when its rename cannot
            // cross.
            if (isRealDir(from) || !entryExists(to))
                moveAcross(from, to, false);
            else
                moveItem(from, to);
        }
        ::rmdir(QFile::encodeName(source).constData());
    }

private:
    bool copyLink(const QString &source, const QString &target, qint64 units)
    {
        QByteArray linkText(4096, '\0');
        // readlink adds no terminator, so the length comes from its result; a failure leaves the
        // text empty and is caught below.
        const ssize_t n = ::readlink(QFile::encodeName(source).constData(), linkText.data(),
                                     size_t(linkText.size()));
        linkText.truncate(n < 0 ? 0 : n);
        // symlink cannot replace an existing entry, so the link is made under a neighbouring name,
        // cleared first of any leftover, and renamed over the target in one step.
        const QString temp = target + QStringLiteral(".~tvlink");
        ::unlink(QFile::encodeName(temp).constData());
        if (linkText.isEmpty() ||
            ::symlink(linkText.constData(), QFile::encodeName(temp).constData()) != 0 ||
            ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) !=
                0) {
            // Taken before the clean-up, whose unlink may change errno.
            const QString reason = errnoText();
            ::unlink(QFile::encodeName(temp).constData());
            fail(QCoreApplication::translate("Files", "Cannot copy '%1': %2.").arg(source, reason));
            return false;
        }
        advance(units, source);
        return true;
    }

    bool copyData(const QString &source, const QString &target, const struct stat &st)
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            fail(QCoreApplication::translate("Files", "Cannot copy '%1': %2.")
                     .arg(source, in.errorString()));
            return false;
        }
        // Only the plain permission bits are given at first; a source mode of 04755 starts as 0755
        // and gets its set-user-id bit from the chmod after the data is in place.
        TAtomicFile out(target, st.st_mode & 0777);
        if (!out.Open()) {
            fail(QCoreApplication::translate("Files", "Cannot copy '%1' to '%2': %3.")
                     .arg(source, target, out.ErrorString()));
            return false;
        }
        QByteArray buffer;
        for (;;) {
            buffer = in.read(ChunkSize);
            // An empty read means either the end of the file or an error, and only error() tells
            // which.
            if (buffer.isEmpty()) {
                if (in.error() != QFileDevice::NoError) {
                    out.Cancel();
                    fail(QCoreApplication::translate("Files", "Cannot copy '%1': %2.")
                             .arg(source, in.errorString()));
                    return false;
                }
                break;
            }
            if (!out.Write(buffer)) {
                fail(QCoreApplication::translate("Files", "Cannot copy '%1' to '%2': %3.")
                         .arg(source, target, out.ErrorString()));
                return false;
            }
            // Bytes are booked per chunk and the entry's own unit at the end: 2.5 MiB goes as
            // 1048576, 1048576 and 524288, then 1, which matches workOf.
            advance(buffer.size(), source);
            if (m_cancelled) {
                out.Cancel();
                return false;
            }
        }
        if (!out.Commit()) {
            fail(QCoreApplication::translate("Files", "Cannot copy '%1' to '%2': %3.")
                     .arg(source, target, out.ErrorString()));
            return false;
        }
        // The copy keeps the mode (agents must stay executable) and the modification time.
        const QByteArray name = QFile::encodeName(target);
        ::chmod(name.constData(), st.st_mode & 07777);
        // Access time first, then modification time, as utimensat expects. Set last, since writing
        // would change them again; a file system that refuses either setting does not fail the
        // copy.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, name.constData(), times, 0);
        advance(1, source);
        return true;
    }

    TFilesUi &m_ui;
    TFileOp m_op;
    bool m_confirm;
    bool m_silent;
    // True only between begin and end of an operation that is not silent, so end may be called
    // without a begin.
    bool m_progressing = false;
    // Holds for the whole operation, across folders and sources, but not for the next call.
    bool m_replaceAll = false;
    bool m_failed = false;
    bool m_cancelled = false;
    // Work units so far, measured against the total given to begin.
    qint64 m_done = 0;
};

QStringList cleanList(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths) {
        // An empty path would otherwise become the current folder, and the operation would act on
        // all of it.
        if (!path.isEmpty())
            result.append(cleanAbsolute(path));
    }
    return result;
}

// Where a copied or moved item goes, or the empty text after a reported failure.
QString targetFor(Operation &op, const QString &source, const QString &destination, bool moving)
{
    // "/a/b.txt" sent to "/c" goes to "/c/b.txt". After a failure the caller notices op.stopped(),
    // not the empty text.
    const QString target = childOf(destination, QFileInfo(source).fileName());
    if (!entryExists(source)) {
        op.fail(QCoreApplication::translate("Files", "Cannot find '%1'.").arg(source));
        return {};
    }
    // Putting "/a" into "/a/b" gives the target "/a/b/a", which lies inside the source, so the
    // copy would feed on its own output. An item sent to the folder it is already in passes, and
    // Transfer leaves it alone.
    if (target != source && isRealDir(source) && isInside(target, source)) {
        op.fail(
            moving
                ? QCoreApplication::translate("Files", "Cannot move '%1' into itself.").arg(source)
                : QCoreApplication::translate("Files", "Cannot copy '%1' into itself.")
                      .arg(source));
        return {};
    }
    return target;
}

bool checkDestination(Operation &op, const QString &destination)
{
    // The destination may also be a link to a folder, which isDir follows, unlike the folders met
    // during the walk.
    if (isRealDir(destination) || QFileInfo(destination).isDir())
        return true;
    op.fail(
        QCoreApplication::translate("Files", "The folder '%1' does not exist.").arg(destination));
    return false;
}

} // namespace

// Takes ownership of ui, which must not be null: each operation holds a reference to it.
TFiles::TFiles(std::unique_ptr<TFilesUi> ui)
    : m_ui(std::move(ui))
{
}

TFiles::~TFiles() = default;

bool TFiles::Copy(const QStringList &sources, const QString &destination)
{
    return Transfer(TFileOp::Copy, sources, destination);
}

bool TFiles::Move(const QStringList &sources, const QString &destination)
{
    return Transfer(TFileOp::Move, sources, destination);
}

bool TFiles::Transfer(TFileOp kind, const QStringList &sources, const QString &destination)
{
    const bool move = kind == TFileOp::Move;
    Operation op(*m_ui, kind, m_confirm, m_silent);
    const QStringList list = cleanList(sources);
    const QString dest = cleanAbsolute(destination);
    // An empty list succeeds without looking at the destination.
    if (!list.isEmpty() && checkDestination(op, dest)) {
        // The whole list is measured before the first change, so the progress has a fixed total.
        qint64 total = 0;
        for (const QString &source : list)
            total += workOf(source);
        op.begin(total);
        for (const QString &source : list) {
            const QString target = targetFor(op, source, dest, move);
            if (op.stopped())
                break;
            // An item copied or moved onto itself stays as it is.
            if (target != source) {
                if (move)
                    op.moveItem(source, target);
                else
                    op.copyItem(source, target);
            }
            if (op.stopped())
                break;
        }
        op.end();
    }
    // Set anew by each call, so that after a false result the caller can tell a cancel from a
    // reported failure.
    m_aborted = op.cancelled();
    return op.succeeded();
}

namespace {

// The home trash that the desktops share ($XDG_DATA_HOME/Trash), made when missing (a new account
// has no ~/.local/share yet, and the system's mover then falls back to folders relative to the
// current one): the data folder and the trash's two folders, each for its owner only.
void PrepareHomeTrash()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable is not absolute either, so both cases take the default under the home
    // folder.
    if (!QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    // Parents come before children. If one cannot be made the rest is left out without a message,
    // and the move to the Trash shows the outcome.
    for (const QString &folder :
         {data, data + QStringLiteral("/Trash"), data + QStringLiteral("/Trash/files"),
          data + QStringLiteral("/Trash/info")}) {
        if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
            return;
        // The data folder belongs to other programs too and keeps its mode; the Trash folders are
        // set to owner-only on each call.
        if (folder != data)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }
}

// To the Trash; false when it did not go there, or went somewhere that is no trash (a relative
// place), from where it is taken back.
bool MoveToTrash(const QString &path)
{
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    if (QDir::isAbsolutePath(inTrash))
        return true;
    QFile::rename(inTrash, path);
    // Removes the record that goes with the trashed file: for "Trash/files/a.txt" that is
    // "Trash/files/../info/a.txt.trashinfo".
    QFile::remove(QFileInfo(inTrash).dir().filePath(QStringLiteral("../info/")) +
                  QFileInfo(inTrash).fileName() + QStringLiteral(".trashinfo"));
    return false;
}

bool DeleteForGood(const QString &path)
{
    const QFileInfo info(path);
    // isDir follows links, so the link test is what keeps a link to a folder from having that
    // folder emptied; only the link itself goes.
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

} // namespace

bool TFiles::Delete(const QStringList &paths)
{
    Operation op(*m_ui, TFileOp::Delete, m_confirm, m_silent);
    // Items that are gone already need no deleting.
    QStringList list;
    for (const QString &path : cleanList(paths)) {
        // A path listed twice would fail the second time, its item being gone already.
        if (entryExists(path) && !list.contains(path))
            list.append(path);
    }
    if (!list.isEmpty() && op.confirmDelete(list)) {
        // Progress counts the listed items, not bytes, so a large folder is one step.
        op.begin(list.size());
        // Comes after the confirmation, so a refused delete creates no folders.
        PrepareHomeTrash();
        for (const QString &path : list) {
            // An item that the Trash does not take is put to the user again before it is deleted
            // for good. A refusal or a failed removal is reported as an error and ends the
            // operation.
            if (!MoveToTrash(path) && !(m_ui->ConfirmDeleteForGood(path) && DeleteForGood(path))) {
                op.fail(QCoreApplication::translate("Files", "Cannot move '%1' to the Trash.")
                            .arg(path));
                break;
            }
            op.advance(1, path);
            // A cancel takes effect between items; those already in the Trash stay there.
            if (op.stopped())
                break;
        }
        op.end();
    }
    m_aborted = op.cancelled();
    return op.succeeded();
}
