#pragma once

// The Agents tab: agent programs (.agp), plain programs (.exe) and setup programs (.agd) in the
// agents folder and its subfolders, browsed like a file manager; agents are dragged into
// folders.

#include "hq/HQFolderPage.h"

class THQAgentPage final : public THQFolderPage
{
public:
    THQAgentPage(THQForm &form, TListView *view);

    // The folder shown and how deep it is below the agents folder.
    QString Folder() const override { return m_currentFolder; }
    int FolderDepth() const { return m_folderDepth; }
    // Back to the top of the agents folder.
    void ResetFolder();

    void Fill() override;
    void ShowTabCommands() override;
    bool Edited(TListItem *item, const QString &text) override;
    void Open() override;
    void Modify() override;
    void TabCommand() override;
    void UpOneLevel();
    void NewFolder();

    // A drag of the selected agents; false (a folder among them) drags nowhere.
    bool StartDrag() const;
    bool DragOver(TListView *source, TListItem *target) const;
    void DragDrop(TListView *source, TListItem *target);
    // Folders and "<up one level>".
    static bool IsFolderLike(const TListItem *item);

protected:
    void ShowSelectionCommands() override;
    bool IsFolderItem(const TListItem *item) const override { return IsFolderLike(item); }
    QStringList DropExtensions() const override;

private:
    void NavigateTo(const TListItem *item);

    QString m_currentFolder;
    int m_folderDepth = 0;
};
