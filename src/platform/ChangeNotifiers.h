#pragma once

// A watcher of a few folders that tells its owner, on the owner's thread, that a folder changed:
// once per burst of changes, NotifyDelay milliseconds after the last change of the burst. An
// owner that changes a watched folder itself pauses that folder's item first, so its own changes
// give no report. A worker thread waits on all folders at once and hands each change over to the
// owner's thread with a blocking call; everything else lives on the owner's thread.
// Uses Qt Core only: the Schedule Manager watches its folders with it too.

#include "platform/FolderWatch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class TCustomChangeNotifier;
class TMultipleChangesNotifier;

// One watched folder. Changes to its settings take effect at the owner's next Start.
class TChangeNotifierItem final : public QObject
{
    Q_OBJECT
public:
    TChangeNotifierItem(int index, TCustomChangeNotifier *owner);

    int Index() const { return m_index; }
    TCustomChangeNotifier *Owner() const { return m_owner; }

    QString Directory() const { return m_directory; }
    // Drops one final "/" unless the path is a root such as "/" or "C:/".
    void SetDirectory(const QString &path);
    bool WatchSubtree() const { return m_watchSubtree; }
    void SetWatchSubtree(bool on) { m_watchSubtree = on; }
    bool WatchLastWrite() const { return m_watchLastWrite; }
    void SetWatchLastWrite(bool on) { m_watchLastWrite = on; }

    // The quiet-time and pause countdown.
    QTimer *Timer() { return &m_timer; }
    bool Paused() const { return m_paused; }
    bool InHandler() const { return m_inHandler; }

    // Drops every change for the owner's PauseDelay milliseconds, including a report whose
    // quiet time is running; the end of the pause gives no report either.
    void Pause();

    // A change of the folder was seen: (re)starts the quiet time unless paused or reporting.
    void Change();

private:
    friend class TChangeNotifierItems;
    void TimerTick();
    void Disown();

    int m_index;
    TCustomChangeNotifier *m_owner;
    QString m_directory;
    bool m_watchSubtree = false;
    bool m_watchLastWrite = false;
    QTimer m_timer;
    bool m_paused = false;
    bool m_inHandler = false;
};

// The watched folders of one notifier, owned by it.
class TChangeNotifierItems final
{
public:
    explicit TChangeNotifierItems(TCustomChangeNotifier *notifier)
        : m_notifier(notifier)
    {
    }
    ~TChangeNotifierItems();
    TChangeNotifierItems(const TChangeNotifierItems &) = delete;
    TChangeNotifierItems &operator=(const TChangeNotifierItems &) = delete;

    // A new item at the end, Index = the count before; the caller sets its folder and flags.
    TChangeNotifierItem *Add();
    // The item at i, or null when i is outside 0..Count()-1.
    TChangeNotifierItem *Item(int i) const;
    TChangeNotifierItem *operator[](int i) const { return Item(i); }
    int Count() const { return int(m_items.size()); }
    void Clear();
    TCustomChangeNotifier *Notifier() const { return m_notifier; }

private:
    TCustomChangeNotifier *m_notifier;
    std::vector<TChangeNotifierItem *> m_items;
};

class TCustomChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit TCustomChangeNotifier(QObject *parent = nullptr);
    ~TCustomChangeNotifier() override;

    TChangeNotifierItems *Items() const { return m_items.get(); }

    // Starts watching the items as they are now. Does nothing while already watching.
    void Start();
    // Stops watching (never waiting on a worker that waits on us), then clears the items.
    // Call on the owner's thread.
    void Stop();
    bool Running() const { return m_worker != nullptr; }
    // True once the worker of the current Start has set up its watches (WatchesReady was
    // emitted): a change made after that is reported.
    bool Watching() const { return m_watching; }
    // True while the worker waits for a change it handed over to be taken in.
    bool HandOverPending() const;

signals:
    void OnChangeNotify(TCustomChangeNotifier *Sender, TChangeNotifierItem *ChangeNotifierItem);
    // The worker has set up its watches, on its own thread, some time after Start.
    void WatchesReady(TCustomChangeNotifier *Sender);

protected:
    uint32_t NotifyDelay() const { return m_notifyDelay; }
    void SetNotifyDelay(uint32_t ms) { m_notifyDelay = ms; }
    uint32_t PauseDelay() const { return m_pauseDelay; }
    void SetPauseDelay(uint32_t ms) { m_pauseDelay = ms; }

private:
    friend class TChangeNotifierItem;
    friend class TMultipleChangesNotifier;
    void HandOver(int index);
    void WorkerWatching(unsigned start);

    std::unique_ptr<TChangeNotifierItems> m_items;
    std::unique_ptr<TMultipleChangesNotifier> m_worker;
    uint32_t m_notifyDelay = 1000;
    uint32_t m_pauseDelay = 5000;
    bool m_watching = false;
    unsigned m_starts = 0; // which Start a worker's news belongs to
};

class TChangeNotifier final : public TCustomChangeNotifier
{
    Q_OBJECT
public:
    using TCustomChangeNotifier::NotifyDelay;
    using TCustomChangeNotifier::PauseDelay;
    using TCustomChangeNotifier::SetNotifyDelay;
    using TCustomChangeNotifier::SetPauseDelay;
    using TCustomChangeNotifier::TCustomChangeNotifier;
};

// The worker: waits on every folder of its notifier and the stop wake-up in one blocking wait.
class TMultipleChangesNotifier final : public QThread
{
    Q_OBJECT
public:
    struct WatchedFolder
    {
        int index;
        QString directory;
        bool subtree;
        bool lastWrite;
    };

    TMultipleChangesNotifier(TCustomChangeNotifier *notifier, QList<WatchedFolder> folders,
                             unsigned start);
    ~TMultipleChangesNotifier() override;

    // Sets the terminated flag and wakes the wait. From then on no new hand-over starts.
    void Terminate();
    bool Terminated() const { return m_terminated.load(); }
    bool HandOverPending() const { return m_handOverPending.load(); }

protected:
    void run() override;

private:
    void HandOver(int index);

    TCustomChangeNotifier *m_notifier;
    QList<WatchedFolder> m_folders;
    unsigned m_start;
    TFolderWatch m_watch;
    std::atomic<bool> m_handOverPending{false};
    std::atomic<bool> m_terminated{false};
};
