#pragma once

// The Missions and the Schedules tabs: the documents of one flat folder, opened, set up or run
// through the command layer. A schedule whose name starts with "&" is suspended and shown
// dimmed.

#include "hq/HQFolderPage.h"

class ICommands;

class THQDocumentPage final : public THQFolderPage
{
public:
    // tab: MissionTab or SchedTab.
    THQDocumentPage(THQForm &form, TListView *view, TTab tab);

    QString Folder() const override;
    void Fill() override;
    void ShowTabCommands() override;
    bool Edited(TListItem *item, const QString &text) override;
    void Open() override;
    void Modify() override;
    void TabCommand() override;

protected:
    QStringList DropExtensions() const override;
    void ShowSelectionCommands() override;

private:
    bool IsSchedules() const { return Tab() == THQForm::SchedTab; }
    // "agm" or "ags".
    QString Extension() const;
    // Hands each selected file to the command of the page's kind of item.
    using TCommand = void (ICommands::*)(const QString &);
    void CommandOnSelection(TCommand schedules, TCommand missions);
    // After a mission was renamed: offers to point the schedules that run it at its new name.
    void OfferScheduleUpdate(const QString &oldPath, const QString &newPath);
};
