#include "hq/AgentList.h"

#include "hq/TVImageList.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The folders are walked by their full paths: changing the process's current folder would also
// change it for the agent starts and folder watches of the worker threads.
void FillFrom(TListView *view, TTVImageList *images, const QString &agents, const QString &prefix,
              QSet<QString> &visited)
{
    const QDir folder(agents + prefix);
    // A link back up the tree would otherwise be walked for ever.
    const QString canonical = folder.canonicalPath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);

    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            if (!name.startsWith(QLatin1Char('.')))
                FillFrom(view, images, agents, prefix + name + QLatin1Char('/'), visited);
            continue;
        }
        const int image = images->AddFileImage(entry.filePath());
        if (image < 0)
            continue;
        TListItem *item = view->addItem(entry.completeBaseName(), image);
        item->setSubItems({prefix.chopped(prefix.isEmpty() ? 0 : 1), prefix + name});
    }
}

} // namespace

void FillAgentList(TListView *view, TTVImageList *images)
{
    view->beginUpdate();
    view->clear();
    images->Reset();
    const QString agents = TVRegistry().Agents();
    QSet<QString> visited;
    if (!agents.isEmpty() && QFileInfo(agents).isDir())
        FillFrom(view, images, agents, QString(), visited);
    view->endUpdate();
}

void SortAgentList(TListView *view, int column, bool reversed)
{
    const int sign = reversed ? -1 : 1;
    view->sortWith([column, sign](const TListItem *a, const TListItem *b) {
        const QString x = column == 0 ? a->caption() : a->subItem(0);
        const QString y = column == 0 ? b->caption() : b->subItem(0);
        return sign * QString::compare(x, y, Qt::CaseInsensitive);
    });
    view->setSortIndicator(column, reversed ? Qt::DescendingOrder : Qt::AscendingOrder);
}
