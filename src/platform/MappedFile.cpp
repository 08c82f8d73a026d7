/*
 * Maps a byte range of an open file read-only and lets reads of it continue, as zeros, when the
 * file shrinks underneath. Map claims a slot in a fixed table and publishes the address range
 * there, where the process-wide SIGBUS handler looks up the faulting address. The destructor
 * withdraws the range, unmaps it and only then frees the slot.
 */
#include "platform/MappedFile.h"

#include <atomic>
#include <csignal>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mappings alive, looked up by the fault handler: no locks and no allocation there.
constexpr int kSlots = 512;
struct TSlot
{
    // Reserves the slot; the handler ignores it until begin is nonzero.
    std::atomic<bool> used{false};
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
};
TSlot g_slots[kSlots];
uintptr_t g_pageSize = 4096;
struct sigaction g_previous;

// A read past the end of a file that got shorter: from that page on, the mapping is replaced by
// zero pages and the read is tried again. Any other fault goes where it went before.
void OnBusError(int signal, siginfo_t *info, void *context)
{
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (TSlot &slot : g_slots) {
        const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || at < begin || at >= end)
            continue;
        // Rounds down to the page: with 4096-byte pages, 0x5234 becomes 0x5000. Earlier pages keep
        // their file contents.
        const uintptr_t page = at & ~(g_pageSize - 1);
        if (::mmap(reinterpret_cast<void *>(page), end - page, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
            return;
        break;
    }
    if ((g_previous.sa_flags & SA_SIGINFO) && g_previous.sa_sigaction) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    // Returning faults again, now with the default action.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
}

void InstallHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_pageSize = uintptr_t(::sysconf(_SC_PAGESIZE));
        struct sigaction action = {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previous);
    });
}

int ClaimSlot()
{
    for (int i = 0; i < kSlots; ++i) {
        bool free = false;
        // The exchange succeeds for one thread only, so two mappings cannot share a slot.
        if (g_slots[i].used.compare_exchange_strong(free, true))
            return i;
    }
    return -1;
}

} // namespace

std::shared_ptr<const TMappedFile> TMappedFile::Map(int fd, qint64 from, qint64 to)
{
    if (fd < 0 || from < 0 || to <= from)
        return nullptr;
    InstallHandler();
    const int slot = ClaimSlot();
    if (slot < 0)
        return nullptr;
    // mmap needs a page-aligned offset. With 4096-byte pages, from 5000 and to 9000 give start
    // 4096, length 4904, and data 904 bytes past base with size 4000. InstallHandler has to run
    // first, as it sets the page size.
    const qint64 start = from & ~qint64(g_pageSize - 1);
    const auto length = size_t(to - start);
    void *base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, off_t(start));
    if (base == MAP_FAILED) {
        g_slots[slot].used.store(false);
        return nullptr;
    }
    std::shared_ptr<TMappedFile> mapped(new TMappedFile);
    mapped->m_base = base;
    mapped->m_length = length;
    mapped->m_data = static_cast<const char *>(base) + (from - start);
    mapped->m_size = qsizetype(to - from);
    mapped->m_slot = slot;
    const auto begin = reinterpret_cast<uintptr_t>(base);
    // The end goes first, so a handler that sees the new begin also sees its end.
    g_slots[slot].end.store(begin + length, std::memory_order_release);
    g_slots[slot].begin.store(begin, std::memory_order_release);
    return mapped;
}

TMappedFile::~TMappedFile()
{
    TSlot &slot = g_slots[m_slot];
    // Withdrawn before munmap: the kernel may reuse the addresses at once, and the handler must
    // not lay zero pages over someone else's mapping.
    slot.begin.store(0, std::memory_order_release);
    slot.end.store(0, std::memory_order_release);
    ::munmap(m_base, m_length);
    slot.used.store(false, std::memory_order_release);
}
