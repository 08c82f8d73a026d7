/*
 * Lists a schedule's files in a view, each row showing a shortened caption and holding the full
 * path as its data. FillAgentEntries empties the view and the image list together, since the rows
 * refer to images by index, then calls AddAgentEntry for each path.
 */
#include "editor/AgentEntries.h"

#include "hq/TVImageList.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QFileInfo>

namespace {

QString WithoutPrefix(const QString &path, const QString &prefix)
{
    return !prefix.isEmpty() && path.startsWith(prefix, Qt::CaseInsensitive)
               ? path.mid(prefix.size())
               : path;
}

QString WithoutExtension(const QString &path)
{
    // Only the last suffix goes: "a/b.agm" becomes "a/b".
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
}

} // namespace

bool AddAgentEntry(TListView *view, TTVImageList *images, const QString &path, bool missionsToo)
{
    if (!QFileInfo(path).isFile())
        return false;
    const int image = images->AddFileImage(path);
    if (image < 0)
        return false;
    TTVRegistry &store = TVRegistry();
    QString caption = WithoutPrefix(path, store.Agents());
    // An unchanged caption means the Agents folder was not in front, so Missions is tried.
    if (missionsToo && caption == path)
        caption = WithoutPrefix(path, store.Missions());
    view->addItem(WithoutExtension(caption), image)->data() = path;
    return true;
}

void FillAgentEntries(TListView *view, TTVImageList *images, const TSchedule &schedule)
{
    view->beginUpdate();
    view->clear();
    images->Reset();
    // Entries are numbered from 1 and end at the first empty path. Files left out make no row, so
    // a row's position need not match its entry number.
    for (int n = 1;; ++n) {
        const QString path = schedule.GetAgent(n);
        if (path.isEmpty())
            break;
        AddAgentEntry(view, images, path, true);
    }
    view->endUpdate();
}
