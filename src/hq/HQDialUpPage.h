#pragma once

// The Dial-Up Networking tab: the connections of the Schedule Manager's phonebook, connected,
// changed, renamed and removed through it. SmartConnect groups show with a picture of their own.

#include "hq/HQPage.h"

class THQDialUpPage final : public THQPage
{
public:
    THQDialUpPage(THQForm &form, TListView *view);

    void Fill() override;
    void ShowTabCommands() override;
    bool Edited(TListItem *item, const QString &text) override;
    void Open() override;
    void Modify() override;
    void Delete() override;
    void TabCommand() override;

protected:
    void ShowSelectionCommands() override;
    int Compare(const TListItem *a, const TListItem *b, int column) const override;

private:
    // A connection is being dialled or is up.
    bool Busy() const;

    TImageList *const m_images;
};
