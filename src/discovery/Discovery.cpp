#include "discovery/Discovery.h"

#include "contracts/ISchedMgrLink.h"
#include "discovery/ApplicationSearchForm.h"
#include "discovery/DefaultConnForm.h"
#include "discovery/InfoDetectForm.h"
#include "discovery/ReadyForm.h"
#include "discovery/RecognizedApps.h"
#include "hq/SmartConnectAdmission.h"
#include "platform/Registry.h"
#include "settings/TVRegistry.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

enum class TStep { Search, Info, Connection, Startup, End };

// The system's default dial-up connection.
QString DefaultRemoteAccess()
{
    TRegistry registry;
    registry.SetRootKey(HKEY::CurrentUser);
    // A missing key or a value of another type gives an empty name, which SetEntries takes as no
    // preference.
    if (!registry.OpenKeyReadOnly(QStringLiteral("\\RemoteAccess")) ||
        registry.GetDataType(QStringLiteral("Default")) != TRegDataType::String)
        return {};
    return registry.ReadString(QStringLiteral("Default"));
}

void AddIfAdmitted(ISchedMgrLink &link, const QString &name, QWidget *parent)
{
    if (SmartConnectAdmits(link, name, parent))
        TVRegistry().AddConnection(name);
}

// The connection choice; the next step.
TStep ChooseConnection(ISchedMgrLink &link, QWidget *parent)
{
    TTVRegistry &store = TVRegistry();
    // There is nothing to ask when a connection is already stored or RasApi32 is not loaded.
    if (store.ConnectionCount() != 0 || !link.RasApi32Loaded())
        return TStep::Startup;
    const int count = link.EntryCount();
    // Entries count from 1. A single entry is taken without the dialog, and the sequence goes on
    // even when it is not admitted.
    if (count == 1) {
        AddIfAdmitted(link, link.EntryNames(1), parent);
        return TStep::Startup;
    }
    if (store.DirectConnection())
        return TStep::Startup;
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(link.EntryNames(i));
    TDefaultConnForm dialog(parent);
    dialog.SetEntries(names, DefaultRemoteAccess());
    switch (dialog.exec()) {
    case QDialog::Accepted:
        // The box counts before the list. With no entries and the box clear, nothing is stored.
        if (dialog.DirectConnection())
            store.SetDirectConnection(true);
        else if (!dialog.ChosenEntry().isEmpty())
            store.AddConnection(dialog.ChosenEntry());
        break;
    case QDialog::Rejected:
        return TStep::End;
    case kModalNewConnection:
        link.AddEntry();
        // The count is read again, since there may still be no entry after AddEntry.
        if (link.EntryCount() != 0)
            AddIfAdmitted(link, link.EntryNames(1), parent);
        break;
    case kModalBack:
        return TStep::Info;
    }
    return TStep::Startup;
}

void AskStartup(QWidget *parent)
{
    const TMsgAnswer answer = MessageBox(
        TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
        QCoreApplication::translate(
            "TDiscovery", "Would you like to automatically start Tolvane Schedule Manager when you "
                          "log in?\r\n\r\nYour scheduled events will occur only if the Schedule "
                          "Manager is loaded.\r\n"),
        parent);
    if (answer == TMsgAnswer::Yes)
        TVRegistry().SetLoadAtStartup(true);
    else if (answer == TMsgAnswer::No)
        TVRegistry().SetLoadAtStartup(false);
    TReadyForm ready(parent);
    ready.exec();
}

void RunSteps(bool detectInfo, ISchedMgrLink &link, QWidget *parent)
{
    const QString root = TVRegistry().Root();
    if (!QFileInfo::exists(AppListFileName())) {
        MessageBox(TMsgKind::Error, TMsgButtons::Ok,
                   QCoreApplication::translate("TDiscovery",
                                               "The file needed to detect applications and "
                                               "information (%1) is missing. The detection "
                                               " process won't occur.")
                       .arg(root + QStringLiteral("AppList.ini")),
                   parent);
        return;
    }
    TStep step = TStep::Search;
    while (step != TStep::End) {
        switch (step) {
        case TStep::Search: {
            TApplicationSearchForm search(parent);
            step = search.exec() == QDialog::Accepted && detectInfo ? TStep::Info : TStep::End;
            break;
        }
        case TStep::Info: {
            TInfoDetectForm info(parent);
            const int result = info.exec();
            step = result == QDialog::Accepted ? TStep::Connection
                   : result == kModalBack      ? TStep::Search
                                               : TStep::End;
            break;
        }
        case TStep::Connection:
            step = ChooseConnection(link, parent);
            break;
        case TStep::Startup:
            AskStartup(parent);
            step = TStep::End;
            break;
        case TStep::End:
            break;
        }
    }
}

} // namespace

void RunDiscovery(bool detectInfo, ISchedMgrLink &link, QWidget *parent)
{
    // The working keys go on every way out, a failure included.
    struct TKeysCleanup
    {
        ~TKeysCleanup()
        {
            // This can run while an exception from RunSteps unwinds the stack, and a second one
            // leaving the destructor would end the program, so a failure to delete the keys is
            // swallowed.
            try {
                DeleteDetectionKeys(TVRegistry());
            } catch (...) {
            }
        }
    } cleanup;
    RunSteps(detectInfo, link, parent);
}
