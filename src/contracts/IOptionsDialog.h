#pragma once

// The Options dialog as Headquarters sees it: the frame hands over a maker of the dialog, and
// Headquarters opens it on a page, or brings the one already open forward on that page.
//   if (IOptionsDialog *open = dialogs->OpenDialog()) { open->SelectPage(page); ... }
//   std::unique_ptr<IOptionsDialog> dialog = dialogs->CreateDialog(this);
//   dialog->SelectPage(IOptionsDialog::Mail);
//   if (dialog->Run()) { /* the settings were saved */ }
// Header-only (target tolvane_contracts), so that Headquarters need not know the dialog.

#include <memory>

class QWidget;

class IOptionsDialog
{
public:
    // The dialog's pages, in tab order.
    enum TPage { Connection, Mail, Networking, SchedMgr, Miscellaneous };

    virtual ~IOptionsDialog() = default;

    virtual void SelectPage(TPage page) = 0;
    // Raises the dialog above the other windows and gives it the focus.
    virtual void BringForward() = 0;
    // Shows the dialog modally; true when it was closed with OK.
    virtual bool Run() = 0;
};

class IOptionsDialogs
{
public:
    virtual ~IOptionsDialogs() = default;

    // The Options dialog that is open now, wherever it was opened from; null when none is.
    virtual IOptionsDialog *OpenDialog() = 0;
    // A new dialog shown over parent. The caller owns it, also when parent goes first (the
    // program ending while the dialog is open): it is not deleted together with parent.
    virtual std::unique_ptr<IOptionsDialog> CreateDialog(QWidget *parent) = 0;
};
