/*
 * Reads names and stat data straight from the POSIX calls, in one pass and in the order the
 * directory yields them, unsorted. Listing and single lookup apply the same folder-or-regular-file
 * test, so sockets, pipes and devices appear in neither.
 */
#include "platform/FolderEntries.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

qint64 ModifiedMs(const struct stat &info)
{
    // Integer division drops the rest: 2 s and 1999999 ns give 2001.
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

} // namespace

std::vector<TFolderEntry> FolderEntries(const QString &folder)
{
    std::vector<TFolderEntry> entries;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' && entry->d_name[1] == '\0')
            continue;
        struct stat info;
        // Flag 0 follows links, so a dangling one fails here and is skipped.
        if (::fstatat(fd, entry->d_name, &info, 0) != 0)
            continue;
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
            continue;
        entries.push_back({QFile::decodeName(entry->d_name), S_ISDIR(info.st_mode),
                           qint64(info.st_size), ModifiedMs(info)});
    }
    ::closedir(dir);
    return entries;
}

bool FolderEntryOf(const QString &path, TFolderEntry &entry)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 ||
        (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)))
        return false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Without a slash the index is -1, so the whole path is the name.
    entry = {path.mid(slash + 1), S_ISDIR(info.st_mode), qint64(info.st_size), ModifiedMs(info)};
    return true;
}
