#pragma once

// A read-only view of part of a file, straight from the page cache, with no copy of its bytes.
// A file that gets shorter while mapped (emptied, or rewritten in place by another program)
// would make every read past its new end fault with SIGBUS and end the process; here such pages
// read as zeros instead, so a reader meets bytes it drops as garbage, never a crash. A file
// renamed or replaced while mapped keeps the bytes it had.

#include <QtGlobal>

#include <memory>

class TMappedFile final
{
public:
    // The bytes [from, to) of the open file fd; null when they cannot be mapped (an empty range,
    // a file that cannot be mapped, too many mappings at once).
    static std::shared_ptr<const TMappedFile> Map(int fd, qint64 from, qint64 to);

    TMappedFile(const TMappedFile &) = delete;
    TMappedFile &operator=(const TMappedFile &) = delete;
    ~TMappedFile();

    const char *data() const { return m_data; }
    qsizetype size() const { return m_size; }

private:
    TMappedFile() = default;

    void *m_base = nullptr; // the mapping starts on a page boundary, before the first byte
    size_t m_length = 0;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    int m_slot = -1;
};
