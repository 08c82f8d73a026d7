#pragma once

// The walk of the application search: one pass over a folder tree looking for program files and
// libraries by exact file name. It never follows a symbolic link to a folder, never enters
// another file system, and skips what cannot be listed. Safe to run on a worker thread: it
// touches nothing but its own members and the callbacks it is given, and stops at the next
// entry once the searching flag turns false.

#include <algorithm>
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
    // The wanted names are matched with no regard to letter case (ASCII, as file names of
    // programs are).
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            std::size_t hash = 14695981039346656037ull;
            for (const char c : text)
                hash = (hash ^ std::size_t(Lower(c))) * 1099511628211ull;
            return hash;
        }
    };
    struct SameNoCase
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const
        {
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(),
                              [](char x, char y) { return Lower(x) == Lower(y); });
        }
    };
    static constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
    void WalkFolder(int fd, std::string &path, const std::atomic<bool> &searching);
    void Candidate(int dirFd, const char *name, const std::string &path);

    std::unordered_set<std::string, Hash, SameNoCase> m_names;
    std::uint64_t m_device = 0;
    std::uint64_t m_entries = 0;
};
