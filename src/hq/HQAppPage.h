#pragma once

// The Applications tab: the user's shortcuts to other Internet programs, kept in the settings.
// A shortcut whose program has gone is dropped when the tab is rebuilt.

#include "hq/HQPage.h"

class TTVImageList;

class THQAppPage final : public THQPage
{
public:
    THQAppPage(THQForm &form, TListView *view);

    void Fill() override;
    void ShowTabCommands() override;
    bool Edited(TListItem *item, const QString &text) override;
    void Open() override;
    void Modify() override;
    bool HasTabCommand() const override { return false; }
    void Delete() override;
    // Each dropped file becomes a shortcut named after it.
    void FilesDropped(const QStringList &files) override;

protected:
    int Compare(const TListItem *a, const TListItem *b, int column) const override;

private:
    TTVImageList *const m_images;
};
