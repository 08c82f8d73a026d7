/*
 * Turns inotify events for one folder into batches of file names. Readable drains the descriptor
 * into m_names or sets m_lost, and the quiet timer then emits either Changed or Lost. Watch always
 * begins with Stop, so at most one folder is watched and names still pending from the previous one
 * are dropped.
 */
#include "schedmgr/FolderEvents.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                           IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr int kDefaultQuietMs = 100;
} // namespace

TFolderEvents::TFolderEvents(QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kDefaultQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        // A loss outweighs the gathered names, since a full reread covers them too. The flag and
        // the names are reset before either signal goes out, so a slot may call Watch from its
        // handler.
        if (std::exchange(m_lost, false)) {
            m_names.clear();
            emit Lost();
            return;
        }
        const QStringList names(m_names.cbegin(), m_names.cend());
        m_names.clear();
        if (!names.isEmpty())
            emit Changed(names);
    });
}

TFolderEvents::~TFolderEvents()
{
    Stop();
}

void TFolderEvents::Stop()
{
    // The notifier goes before the descriptor it listens to is closed.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_watch = -1;
    m_folder.clear();
    m_names.clear();
    m_lost = false;
    m_quiet.stop();
}

bool TFolderEvents::Watch(const QString &folder, bool everyWrite)
{
    Stop();
    if (folder.isEmpty())
        return true;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                  kMask | (everyWrite ? IN_MODIFY : 0));
    if (m_watch < 0) {
        Stop();
        return false;
    }
    m_folder = folder;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TFolderEvents::Readable);
    return true;
}

void TFolderEvents::Readable()
{
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            break; // EAGAIN: all read
        // Events vary in length: each is a fixed header followed by event->len bytes of padded
        // name.
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            // Once the folder is deleted the kernel drops the watch, so after Lost the owner has
            // to call Watch again to go on. Events about the folder itself carry no name and are
            // otherwise ignored.
            if (event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                m_lost = true;
            else if (event->len > 0)
                m_names.insert(QFile::decodeName(event->name));
        }
    }
    // Each batch restarts the wait: with the default 100 ms, events at 0, 60 and 120 ms are
    // reported together at about 220 ms. A steady stream with shorter gaps puts the report off
    // until it pauses.
    m_quiet.start();
}
