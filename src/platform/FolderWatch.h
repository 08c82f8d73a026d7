#pragma once

// Watching folders for changes with one inotify instance, and waking the watching thread from
// another one through an eventfd. Each watched folder belongs to an item number of the caller;
// Wait blocks in one poll on both descriptors and tells which items changed.
//
// Names of files and folders (created, deleted, renamed) always count as changes; content and
// time changes of files only for items that ask for them. A subtree item watches every folder
// below its own, including the ones made or moved in later. Everything but Wake must be called
// from one thread.

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class TFolderWatch final
{
public:
    TFolderWatch();
    ~TFolderWatch();
    TFolderWatch(const TFolderWatch &) = delete;
    TFolderWatch &operator=(const TFolderWatch &) = delete;

    // Starts watching directory for item. False when it cannot be watched (missing, not a
    // folder, no access); a subfolder of a subtree that cannot be watched is skipped quietly.
    bool Add(int item, const QString &directory, bool subtree, bool lastWrite);

    // Blocks until a watched folder changes or Wake is called, and sets changed to the items
    // that changed, in ascending order (empty after a wake alone). False when waiting is not
    // possible or failed; the caller then stops watching.
    bool Wait(QList<int> &changed);

    // Makes the current or the next Wait return. Safe from any thread.
    void Wake();

private:
    struct Interest
    {
        int item;
        uint32_t mask;
        bool subtree;
        bool root; // the item's own folder, not one of its subfolders
    };
    struct Watch
    {
        QString path;
        std::vector<Interest> interests;
    };

    bool AddWatch(const Interest &interest, const QString &path);
    void AddTree(const Interest &root, const QString &path);
    void RemoveTree(int item, const QString &path);
    void ReadEvents(QList<int> &changed);

    int m_inotify = -1;
    int m_wake = -1;
    QList<int> m_items;          // every item added, for a queue overflow
    QHash<int, Watch> m_watches; // by watch descriptor
};
