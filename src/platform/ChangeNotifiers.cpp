#include "platform/ChangeNotifiers.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

int Milliseconds(uint32_t ms)
{
    return int(std::min<uint32_t>(ms, INT_MAX));
}

} // namespace

// ---- TChangeNotifierItem

TChangeNotifierItem::TChangeNotifierItem(int index, TCustomChangeNotifier *owner)
    : m_index(index)
    , m_owner(owner)
{
    connect(&m_timer, &QTimer::timeout, this, &TChangeNotifierItem::TimerTick);
}

void TChangeNotifierItem::SetDirectory(const QString &path)
{
    m_directory = path;
    const qsizetype n = m_directory.size();
    if (n >= 2 && m_directory.endsWith(QLatin1Char('/')) &&
        m_directory.at(n - 2) != QLatin1Char(':'))
        m_directory.chop(1);
}

void TChangeNotifierItem::Pause()
{
    if (!m_owner)
        return;
    m_paused = true;
    m_timer.stop();
    m_timer.setInterval(Milliseconds(m_owner->PauseDelay()));
    m_timer.start();
}

void TChangeNotifierItem::Change()
{
    if (m_paused || m_inHandler || !m_owner)
        return;
    m_timer.stop();
    m_timer.setInterval(Milliseconds(m_owner->NotifyDelay()));
    m_timer.start();
}

void TChangeNotifierItem::TimerTick()
{
    m_inHandler = true;
    m_timer.stop();
    if (m_paused) {
        m_paused = false;
    } else if (m_owner) {
        // The handler may stop the notifier, which then disowns this item and frees it later.
        QPointer<TChangeNotifierItem> self(this);
        emit m_owner->OnChangeNotify(m_owner, this);
        if (!self)
            return;
    }
    m_inHandler = false;
}

void TChangeNotifierItem::Disown()
{
    m_owner = nullptr;
    m_timer.stop();
}

// ---- TChangeNotifierItems

TChangeNotifierItems::~TChangeNotifierItems()
{
    Clear();
}

TChangeNotifierItem *TChangeNotifierItems::Add()
{
    m_items.push_back(new TChangeNotifierItem(Count(), m_notifier));
    return m_items.back();
}

TChangeNotifierItem *TChangeNotifierItems::Item(int i) const
{
    return i >= 0 && i < Count() ? m_items[size_t(i)] : nullptr;
}

void TChangeNotifierItems::Clear()
{
    for (TChangeNotifierItem *item : std::exchange(m_items, {})) {
        item->Disown();
        // An item whose report is being delivered is still on the stack below us.
        if (item->InHandler())
            item->deleteLater();
        else
            delete item;
    }
}

// ---- TCustomChangeNotifier

TCustomChangeNotifier::TCustomChangeNotifier(QObject *parent)
    : QObject(parent)
    , m_items(std::make_unique<TChangeNotifierItems>(this))
{
}

TCustomChangeNotifier::~TCustomChangeNotifier()
{
    Stop();
}

void TCustomChangeNotifier::Start()
{
    if (m_worker)
        return;
    QList<TMultipleChangesNotifier::WatchedFolder> folders;
    for (int i = 0; i < m_items->Count(); ++i) {
        const TChangeNotifierItem *item = m_items->Item(i);
        folders.append({i, item->Directory(), item->WatchSubtree(), item->WatchLastWrite()});
    }
    m_worker = std::make_unique<TMultipleChangesNotifier>(this, std::move(folders), ++m_starts);
    m_worker->start();
}

void TCustomChangeNotifier::Stop()
{
    if (m_worker) {
        m_worker->Terminate();
        // A worker blocked on a hand-over needs this thread to take it; as terminated, the
        // hand-over only releases it. Only the events posted to this notifier are taken in: a
        // Stop in a destructor must not run other objects' work in the middle of it.
        while (m_worker->HandOverPending()) {
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
            if (m_worker->HandOverPending())
                QThread::yieldCurrentThread();
        }
        m_worker->wait();
        m_worker.reset();
    }
    m_watching = false;
    m_items->Clear();
}

bool TCustomChangeNotifier::HandOverPending() const
{
    return m_worker && m_worker->HandOverPending();
}

void TCustomChangeNotifier::WorkerWatching(unsigned start)
{
    // The news of a worker stopped before it arrived belongs to an earlier Start.
    if (!m_worker || start != m_starts || m_watching)
        return;
    m_watching = true;
    emit WatchesReady(this);
}

void TCustomChangeNotifier::HandOver(int index)
{
    if (TChangeNotifierItem *item = m_items->Item(index))
        item->Change();
}

// ---- TMultipleChangesNotifier

TMultipleChangesNotifier::TMultipleChangesNotifier(TCustomChangeNotifier *notifier,
                                                   QList<WatchedFolder> folders, unsigned start)
    : m_notifier(notifier)
    , m_folders(std::move(folders))
    , m_start(start)
{
}

TMultipleChangesNotifier::~TMultipleChangesNotifier()
{
    Terminate();
    wait();
}

void TMultipleChangesNotifier::Terminate()
{
    m_terminated.store(true);
    m_watch.Wake();
}

void TMultipleChangesNotifier::run()
{
    // A folder that cannot be watched only loses its own reports; the others go on.
    for (const WatchedFolder &folder : std::as_const(m_folders))
        m_watch.Add(folder.index, folder.directory, folder.subtree, folder.lastWrite);
    // Queued: the notifier may already be stopping, and then it drops this news.
    QMetaObject::invokeMethod(
        m_notifier, [notifier = m_notifier, start = m_start] { notifier->WorkerWatching(start); },
        Qt::QueuedConnection);
    QList<int> changed;
    while (!m_terminated.load() && m_watch.Wait(changed)) {
        for (int index : std::as_const(changed)) {
            if (m_terminated.load())
                break;
            HandOver(index);
        }
    }
}

void TMultipleChangesNotifier::HandOver(int index)
{
    // Pending is raised before terminated is read, and Stop raises terminated before it reads
    // pending, so either this hand-over is not made or Stop sees it and takes it in.
    m_handOverPending.store(true);
    if (m_terminated.load()) {
        m_handOverPending.store(false);
        return;
    }
    QMetaObject::invokeMethod(
        m_notifier,
        [this, index] {
            if (!m_terminated.load())
                m_notifier->HandOver(index);
            m_handOverPending.store(false);
        },
        Qt::BlockingQueuedConnection);
}
