/*
 * Searches one folder tree depth first through directory descriptors and reports the entries whose
 * name was asked for and that pass the program test. Walk opens the root and notes its device,
 * then WalkFolder lists a folder, hands name matches to Candidate and calls itself for the
 * subfolders. All levels share one path string, which grows on the way down and is cut back on the
 * way up. SetNames has to come before Walk, because an empty name set matches nothing.
 */
#include "discovery/FileWalk.h"

#include <algorithm>
#include <cctype>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using uchar = unsigned char;

bool EndsWithNoCase(std::string_view name, std::string_view suffix)
{
    // Without this test the start position computed below would lie before the beginning of name.
    if (name.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(), [](char a, char b) {
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        return std::tolower(uchar(a)) == std::tolower(uchar(b));
    });
}

// "x.so" or "x.so.1", "x.so.1.2".
bool IsSharedLibraryName(std::string_view name)
{
    // The first ".so" decides: "a.so-b.so" leaves "-b.so" as the rest and is refused, while
    // "x.so.1.2" leaves ".1.2" and passes.
    const std::size_t at = name.find(".so");
    if (at == std::string_view::npos || at == 0)
        return false;
    const std::string_view rest = name.substr(at + 3);
    if (rest.empty())
        return true;
    if (rest.front() != '.')
        return false;
    return rest.find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace

bool TFileWalk::IsProgramFile(std::string_view name, unsigned mode)
{
    if (!S_ISREG(mode))
        return false;
    if (EndsWithNoCase(name, ".exe") || EndsWithNoCase(name, ".dll") || IsSharedLibraryName(name))
        return true;
    return (mode & 0111) != 0;
}

void TFileWalk::SetNames(const std::vector<std::string> &names)
{
    m_names.clear();
    for (const std::string &name : names) {
        if (!name.empty())
            m_names.insert(name);
    }
}

void TFileWalk::Walk(const std::string &root, const std::atomic<bool> &searching)
{
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    // WalkFolder compares every subfolder with this device, so it must be set before the descent
    // starts.
    m_device = st.st_dev;
    std::string path = root;
    if (path.empty() || path.back() != '/')
        path += '/';
    if (OnFolder)
        OnFolder(path);
    WalkFolder(fd, path, searching);
}

void TFileWalk::Candidate(int dirFd, const char *name, const std::string &path)
{
    // A link to a program counts where the link is; a link to a folder is no candidate.
    struct stat st;
    // Flag 0 follows links, so the mode is the target's; a broken link fails here and is dropped.
    if (::fstatat(dirFd, name, &st, 0) != 0 || !IsProgramFile(name, st.st_mode))
        return;
    if (OnMatch)
        OnMatch(path, name);
}

void TFileWalk::WalkFolder(int fd, std::string &path, const std::atomic<bool> &searching)
{
    // On success the stream owns fd and closedir releases it; on failure it is still ours to
    // close.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const int dirFd = ::dirfd(dir);
    std::vector<std::string> folders;
    while (searching.load(std::memory_order_relaxed)) {
        const dirent *entry = ::readdir(dir);
        if (!entry)
            break;
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        ++m_entries;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            // Other kinds, such as sockets, pass as DT_REG here; IsProgramFile turns them away
            // later by their real mode.
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_DIR)
            folders.emplace_back(name);
        else if ((type == DT_REG || type == DT_LNK) &&
                 m_names.find(std::string_view(name)) != m_names.end())
            Candidate(dirFd, name, path);
    }
    // Files of a folder come before those of its subfolders, in a stable order.
    std::sort(folders.begin(), folders.end());
    const std::size_t length = path.size();
    for (const std::string &folder : folders) {
        if (!searching.load(std::memory_order_relaxed))
            break;
        // Opened relative to dirFd, so this folder's stream stays open until its subfolders are
        // done. O_NOFOLLOW also refuses a folder replaced by a link since the listing.
        const int child =
            ::openat(dirFd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0)
            continue;
        struct stat st;
        if (::fstat(child, &st) != 0 || st.st_dev != m_device) {
            ::close(child);
            continue;
        }
        path.append(folder).push_back('/');
        if (OnFolder)
            OnFolder(path);
        WalkFolder(child, path, searching);
        path.resize(length);
    }
    ::closedir(dir);
}
