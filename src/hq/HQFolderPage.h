#pragma once

// A page of the files in one folder (agents, missions, schedules): Name, Size and Modified
// columns, a selection kept by file name across rebuilds, deleting and renaming on disk, files
// dropped from a file manager copied in.

#include "hq/HQPage.h"
#include "hq/TVImageList.h"
#include "platform/FolderEntries.h"
#include "settings/Helpers.h"

#include <QTimeZone>

class QFileInfo;

class THQFolderPage : public THQPage
{
public:
    THQFolderPage(THQForm &form, TListView *view, TTab tab, TTVImageSet images);

    void Delete() override;
    void FilesDropped(const QStringList &files) override;

protected:
    int Compare(const TListItem *a, const TListItem *b, int column) const override;
    bool SortsFromEnd(int column) const override { return column == 2; }
    // Folders, which lead the Name and Size orders and trail the Modified order.
    virtual bool IsFolderItem(const TListItem *) const { return false; }
    // The lower-case extensions of the files this page takes from a drop.
    virtual QStringList DropExtensions() const = 0;

    // Clears the view for a rebuild; FinishFill sorts it and selects again what was selected.
    QStringList BeginFill();
    void FinishFill(const QStringList &selected);
    // What one fill looks up once for all its items: the time zone and the date and time formats.
    struct TFillTexts
    {
        QTimeZone zone = QTimeZone::systemTimeZone();
        TDateTimeTexts dates;
    };
    TListItem *AddFileItem(const TFillTexts &texts, const QString &caption, int image,
                           const TFolderEntry &entry, const QString &sizeText, qint32 size,
                           TAgentKind kind);
    // Renames a file of the page's folder; false when it is gone, the new name is taken or it
    // would move the file elsewhere.
    bool RenameOnDisk(const QString &from, const QString &to);
    TListItem *ItemWithFileName(const QString &fileName) const;
    // The file name without its last extension.
    static QString WithoutExtension(const QString &fileName);
    // A file's size as the items keep it.
    static qint32 ClampedSize(qint64 size);

    TTVImageList *const m_images;
    const TTVImageSet m_imageSet; // taken at the first fill, at the size the view shows
};
