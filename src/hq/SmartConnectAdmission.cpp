#include "hq/SmartConnectAdmission.h"

#include "app/interfaces/ISchedMgrLink.h"
#include "ui/Prompts.h"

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
    const int count = link.Call(ISchedMgrLink::Phonebook, QStringLiteral("EntryCount")).toInt();
    for (int i = 1; i <= count; ++i) {
        if (link.Call(ISchedMgrLink::Phonebook, QStringLiteral("EntryNames"), {i}).toString() !=
            name)
            continue;
        found.index = i;
        found.entry =
            link.Call(ISchedMgrLink::Phonebook, QStringLiteral("Entries"), {i}).toString();
        found.ready =
            !link.EntryField(found.entry, QStringLiteral("UserName")).toString().isEmpty() &&
            !link.EntryField(found.entry, QStringLiteral("Password")).toString().isEmpty();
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
            QStringLiteral("You must save your user name and password to \r\ninclude a connection "
                           "in your SmartConnect list.\r\n\r\nEnter these values now?"),
            parent);
        if (answer == TMsgAnswer::Yes && found.index != -1 &&
            link.CallEntry(found.entry, QStringLiteral("EditUserPassword"), {0}).toInt() == 0) {
            found = LookUp(link, entryName);
            admitted = found.ready;
        }
    }
    if (found.index != -1 &&
        link.EntryField(found.entry, QStringLiteral("TerminalAfterDial")).toBool())
        ShowMessage(
            QStringLiteral("'") + entryName + QStringLiteral("'") +
                QStringLiteral(" requires you to manually enter your user name\r\n") +
                QStringLiteral("and password after dialing.\r\n\r\n") +
                QStringLiteral("Since this connection will be in your SmartConnect list,\r\n") +
                QStringLiteral(
                    "we strongly recommend that you configure a Dial-Up Networking\r\n") +
                QStringLiteral("script that will automate your login procedure."),
            parent);
    return admitted;
}
