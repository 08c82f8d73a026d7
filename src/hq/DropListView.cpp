/*
 * Reduces a drag's addresses to cleaned local paths and emits them in one signal.
 * acceptsForeignDrop and foreignDrop both go through DroppedPaths, so accepting a drop and
 * delivering it follow the same test.
 */
#include "hq/DropListView.h"

#include <QDir>
#include <QMetaMethod>
#include <QMimeData>
#include <QUrl>

TDropListView::TDropListView(QWidget *parent)
    : TListView(parent)
{
}

TDropListView::~TDropListView() = default;

QStringList TDropListView::DroppedPaths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        // cleanPath resolves dots and doubled separators: /tmp/a/../b becomes /tmp/b.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(QDir::cleanPath(url.toLocalFile()));
    }
    return paths;
}

bool TDropListView::acceptsForeignDrop(const QMimeData *mime) const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TDropListView::OnFileDrop)) &&
           !DroppedPaths(mime).isEmpty();
}

void TDropListView::foreignDrop(const QMimeData *mime)
{
    const QStringList paths = DroppedPaths(mime);
    if (!paths.isEmpty())
        emit OnFileDrop(paths);
}
