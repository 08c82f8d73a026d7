#pragma once

// The walk of the application search: one pass over a folder tree looking for program files and
// libraries by exact file name. It never follows a symbolic link to a folder, never enters
// another file system, and skips what cannot be listed. Safe to run on a worker thread: it
// touches nothing but its own members and the callbacks it is given, and stops at the next
// entry once the searching flag turns false.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TFileWalk final
{
public:
    // Called on the walking thread. folder ends with "/".
    std::function<void(const std::string &folder, const std::string &fileName)> OnMatch;
    std::function<void(const std::string &folder)> OnFolder; // each folder entered

    // The file names looked for, compared exactly.
    void SetNames(const std::vector<std::string> &names);

    // Walks root (a folder) while searching is true.
    void Walk(const std::string &root, const std::atomic<bool> &searching);

    // Both masks of the search: executable regular files (or *.exe) and libraries (*.dll, *.so,
    // *.so.N). The name is the file's, the mode its stat mode.
    static bool IsProgramFile(std::string_view name, unsigned mode);

    std::uint64_t EntriesSeen() const { return m_entries; }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };
    void WalkFolder(int fd, std::string &path, const std::atomic<bool> &searching);
    void Candidate(int dirFd, const char *name, const std::string &path);

    std::unordered_set<std::string, Hash, std::equal_to<>> m_names;
    std::uint64_t m_device = 0;
    std::uint64_t m_entries = 0;
};
