#pragma once

// A list view that takes files and folders dragged from any file manager and hands their paths
// to its owner, once per drop.

#include "ui/ListView.h"

#include <QStringList>

class TDropListView final : public TListView
{
    Q_OBJECT
public:
    explicit TDropListView(QWidget *parent = nullptr);
    ~TDropListView() override;

    // The local paths among the dropped addresses, in drop order; other addresses are skipped.
    static QStringList DroppedPaths(const QMimeData *mime);

signals:
    // Full paths of the files and folders of one drop, in drop order. Drops are accepted only
    // while something listens here.
    void OnFileDrop(const QStringList &fileList);

protected:
    bool acceptsForeignDrop(const QMimeData *mime) const override;
    void foreignDrop(const QMimeData *mime) override;
};
