/*
 * Decides whether a connection may join the SmartConnect list, offering to enter a missing user
 * name or password on the way. LookUp takes a snapshot of the entry through the link; after an
 * edit it is taken again, because the first one still holds the old state. The notice about
 * logging in by hand has no part in the answer.
 */
#include "hq/SmartConnectAdmission.h"

#include "contracts/ISchedMgrLink.h"
#include "ui/Prompts.h"

#include <QCoreApplication>

namespace {

struct TEntryLookup
{
    int index = -1;
    QString entry; // the entry object, empty when none
    bool ready = false;
};

TEntryLookup LookUp(ISchedMgrLink &link, const QString &name)
{
    TEntryLookup found;
    const int count = link.EntryCount();
    // The link numbers its entries from 1, so the count itself is a valid index.
    for (int i = 1; i <= count; ++i) {
        if (link.EntryNames(i) != name)
            continue;
        found.index = i;
        found.entry = link.Entries(i);
        using Field = ISchedMgrLink::TEntryText;
        // Both values must be there: a user name with an empty password does not make the entry
        // ready.
        found.ready = !link.EntryText(found.entry, Field::UserName).isEmpty() &&
                      !link.EntryText(found.entry, Field::Password).isEmpty();
        break;
    }
    return found;
}

} // namespace

bool SmartConnectAdmits(ISchedMgrLink &link, const QString &entryName, QWidget *parent)
{
    TEntryLookup found = LookUp(link, entryName);
    bool admitted = found.ready;
    if (!admitted) {
        const TMsgAnswer answer = MessageBox(
            TMsgKind::Warning, TMsgButtons::YesNoCancel,
            QCoreApplication::translate("TSmartConnectAdmission",
                                        "You must save your user name and password to \r\ninclude "
                                        "a connection in your SmartConnect list.\r\n\r\nEnter "
                                        "these values now?"),
            parent);
        // No and Cancel both leave the entry refused, and so does an unknown name, whose index is
        // still -1. An edit result of 0 counts as done.
        if (answer == TMsgAnswer::Yes && found.index != -1 &&
            link.EntryEditUserPassword(found.entry, 0) == 0) {
            // The edit alone does not admit the entry: if a value is still empty, ready stays
            // false.
            found = LookUp(link, entryName);
            admitted = found.ready;
        }
    }
    if (found.index != -1 && link.EntryTerminalAfterDial(found.entry))
        ShowMessage(
            QCoreApplication::translate(
                "TSmartConnectAdmission",
                "'%1' requires you to manually enter your user name\r\nand password after "
                "dialing.\r\n\r\nSince this connection will be in your SmartConnect list,\r\nwe "
                "strongly recommend that you configure a Dial-Up Networking\r\nscript that will "
                "automate your login procedure.")
                .arg(entryName),
            parent);
    return admitted;
}
