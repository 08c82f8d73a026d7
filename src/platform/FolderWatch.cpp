/*
 * Turns inotify events into a sorted list of item numbers. Adding an item registers its folder,
 * and for a subtree the folders below it, in a table keyed by watch descriptor, where several
 * items can share one entry. Waiting polls the inotify and wake descriptors together, then reads
 * one batch of events, matches them against the table and updates the table as folders appear,
 * move or vanish. The table has no lock, while waking touches nothing but the eventfd.
 */
#include "platform/FolderWatch.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr uint32_t NameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t WriteEvents = IN_MODIFY | IN_ATTRIB;
// The folder itself going away ends its watch; the item learns of it as a change.
constexpr uint32_t SelfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

// The character after the prefix must be a slash, so "/a/bc" is not taken as lying in "/a/b"; a
// folder such as "/" already ends with one.
bool IsSubfolderOf(const QString &path, const QString &folder)
{
    return path == folder ||
           (path.size() > folder.size() && path.startsWith(folder) &&
            (folder.endsWith(QLatin1Char('/')) || path.at(folder.size()) == QLatin1Char('/')));
}

QString Child(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

// Either descriptor stays negative if its creation fails, which the other methods test before use.
// Both are non-blocking, so a read with nothing pending returns instead of hanging.
TFolderWatch::TFolderWatch()
    : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    , m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

TFolderWatch::~TFolderWatch()
{
    if (m_inotify >= 0)
        close(m_inotify);
    if (m_wake >= 0)
        close(m_wake);
}

bool TFolderWatch::Add(int item, const QString &directory, bool subtree, bool lastWrite)
{
    if (m_inotify < 0 || directory.isEmpty())
        return false;
    // The root flag lets events about the folder itself count as changes of this item; the
    // subfolders below get it as false.
    const Interest root{item, NameEvents | (lastWrite ? WriteEvents : 0u), subtree, true};
    if (!AddWatch(root, directory))
        return false;
    m_items.append(item);
    if (subtree) {
        QDirIterator it(directory,
                        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System |
                            QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            AddWatch(Interest{item, root.mask, true, false}, it.next());
    }
    return true;
}

// Adding a folder that is already watched yields its existing descriptor, so the entry is updated
// instead of duplicated. IN_MASK_ADD keeps the events other items asked for, where a plain add
// would replace them.
bool TFolderWatch::AddWatch(const Interest &interest, const QString &path)
{
    // One inotify instance gives one descriptor per folder, however many items watch it, so
    // the kernel mask is the union and each event is matched against every item's own mask.
    const int wd = inotify_add_watch(m_inotify, QFile::encodeName(path).constData(),
                                     interest.mask | SelfEvents | IN_ONLYDIR | IN_MASK_ADD);
    if (wd < 0)
        return false;
    Watch &watch = m_watches[wd];
    watch.path = path;
    auto same = std::find_if(watch.interests.begin(), watch.interests.end(),
                             [&](const Interest &i) { return i.item == interest.item; });
    if (same == watch.interests.end()) {
        watch.interests.push_back(interest);
    } else {
        // The same item may reach a folder twice, for instance from a scan and from a creation
        // event; merging keeps one interest per item and never loses the root flag.
        same->mask |= interest.mask;
        same->root = same->root || interest.root;
    }
    return true;
}

// Used for folders that turn up later; the scan is needed because a folder moved in may already
// hold subfolders, for which no events of their own arrive.
void TFolderWatch::AddTree(const Interest &root, const QString &path)
{
    const Interest below{root.item, root.mask, true, false};
    if (!AddWatch(below, path))
        return;
    QDirIterator it(
        path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        AddWatch(below, it.next());
}

void TFolderWatch::RemoveTree(int item, const QString &path)
{
    // Takes out one item's interests only; the kernel watch goes once no other item needs the
    // folder.
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        Watch &watch = it.value();
        if (IsSubfolderOf(watch.path, path)) {
            std::erase_if(watch.interests, [&](const Interest &i) { return i.item == item; });
            if (watch.interests.empty()) {
                // The kernel answers with an IN_IGNORED event, which finds no table entry later
                // and is skipped.
                inotify_rm_watch(m_inotify, it.key());
                it = m_watches.erase(it);
                continue;
            }
        }
        ++it;
    }
}

bool TFolderWatch::Wait(QList<int> &changed)
{
    changed.clear();
    if (m_inotify < 0 || m_wake < 0)
        return false;
    pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
    int ready;
    do {
        ready = poll(fds, 2, -1);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0 || ((fds[0].revents | fds[1].revents) & (POLLERR | POLLNVAL)))
        return false;
    if (fds[1].revents & POLLIN) {
        // Reading resets the eventfd counter, so several wakes collapse into one; left unread, it
        // would make every later poll return at once.
        uint64_t count;
        [[maybe_unused]] const auto got = read(m_wake, &count, sizeof count);
    }
    if (fds[0].revents & POLLIN)
        ReadEvents(changed);
    return true;
}

void TFolderWatch::Wake()
{
    if (m_wake < 0)
        return;
    const uint64_t one = 1;
    // The counter keeps its value until it is read, so a wake sent before the wait begins is not
    // lost.
    [[maybe_unused]] const auto put = write(m_wake, &one, sizeof one);
}

void TFolderWatch::ReadEvents(QList<int> &changed)
{
    // One buffer per wait: a steady stream of events must not keep the caller from handing
    // changes over or from seeing a stop; what is left makes the next poll return at once.
    alignas(inotify_event) char buffer[64 * 1024];
    // A failed read gives -1, and the loop is then not entered.
    const ssize_t got = read(m_inotify, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
        const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
        // Records vary in length with the name that follows them; stepping ahead here keeps each
        // continue below from handling the same one again.
        at += ssize_t(sizeof(inotify_event) + event->len);

        if (event->mask & IN_Q_OVERFLOW) {
            // Events were lost: every item may have changed.
            changed.append(m_items);
            continue;
        }
        const auto found = m_watches.constFind(event->wd);
        if (found == m_watches.cend())
            continue;
        if (event->mask & IN_IGNORED) {
            m_watches.erase(found);
            continue;
        }
        // Copies: adding and removing watches below may change the table.
        const QString path = found->path;
        const std::vector<Interest> interests = found->interests;
        const bool named = event->len > 0 && event->name[0] != '\0';
        const QString name = named ? QFile::decodeName(event->name) : QString();
        for (const Interest &interest : interests) {
            // The kernel mask is shared, so a write event requested by one item must not be
            // reported for another that wants names only.
            if ((named && (event->mask & interest.mask)) ||
                (interest.root && (event->mask & SelfEvents)))
                changed.append(interest.item);
            if (interest.root && (event->mask & IN_MOVE_SELF)) {
                // The folder now lives elsewhere; what happens there is no longer ours.
                RemoveTree(interest.item, path);
                continue;
            }
            if (!interest.subtree || !named || !(event->mask & IN_ISDIR))
                continue;
            // Removal comes before adding: a folder renamed from "a" to "b" inside the tree loses
            // its entries under "a", then is registered again under "b" with correct paths.
            if (event->mask & IN_MOVED_FROM)
                RemoveTree(interest.item, Child(path, name));
            if (event->mask & (IN_CREATE | IN_MOVED_TO))
                AddTree(interest, Child(path, name));
        }
    }
    // Duplicates must be adjacent for unique to drop them: 3, 1, 3 becomes 1, 3.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
}
