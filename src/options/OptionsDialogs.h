#pragma once

// The maker of the Options dialog that the frame hands to Headquarters: one dialog at a time,
// over the phonebook of the Schedule Manager link and the frame's commands.
//   TOptionsDialogs dialogs(&link, &commands);
//   hq->SetOptionsDialogs(&dialogs);

#include "contracts/IOptionsDialog.h"

class ICommands;
class ISchedMgrLink;

class TOptionsDialogs final : public IOptionsDialogs
{
public:
    TOptionsDialogs(ISchedMgrLink *link, ICommands *commands);
    ~TOptionsDialogs() override;

    IOptionsDialog *OpenDialog() override { return m_open; }
    std::unique_ptr<IOptionsDialog> CreateDialog(QWidget *parent) override;

private:
    class TDialog;

    ISchedMgrLink *m_link;
    ICommands *m_commands;
    IOptionsDialog *m_open = nullptr;
};
