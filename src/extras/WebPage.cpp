/*
 * Reads the browser's DDE service name from the registry and chooses between two ways of opening
 * an address. Under a Netscape name three conversations follow in turn: activate a window, open
 * the address, then ask for the window's title so that it can be brought to the front. Otherwise
 * the shell gets the address.
 */
#include "extras/WebPage.h"

#include "platform/Dde.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QFileInfo>

namespace {

constexpr int kRequestTimeoutMs = 10000;
const QString kMostRecentWindow = QStringLiteral("0xFFFFFFFF");

// The DDE service under which the system's web browser takes "open" requests.
QString BrowserDdeService()
{
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY::ClassesRoot);
        // A missing key or value, or a registry error, gives an empty name, which leads to the
        // shell.
        if (!reg.OpenKeyReadOnly(QStringLiteral("http\\shell\\open\\ddeexec\\Application")))
            return {};
        if (!reg.ValueExists(QString()))
            return {};
        return reg.ReadString(QString());
    } catch (const Exception &) {
        return {};
    }
}

bool ShellOpen(const QString &url)
{
    // ShellExecute reports success by a value above 32.
    return ShellExecute(url, QString(), QString()) > 32;
}

// Local files are handed over as file addresses; paths here are absolute from "/", so the
// address is "file://" followed by the path.
QString NavigatorAddress(const QString &url)
{
    if (url.contains(QStringLiteral("://")) || !QFileInfo::exists(url))
        return url;
    return QStringLiteral("file://") + QFileInfo(url).absoluteFilePath();
}

// The shell steps in only when the first conversation cannot be opened; a failure after that
// returns false.
bool OpenInNavigator(const QString &service, const QString &url)
{
    TDdeClient &dde = DdeClient();
    {
        std::unique_ptr<TDdeConversation> activate =
            dde.Connect(service, QStringLiteral("WWW_Activate"));
        if (!activate)
            return ShellOpen(url);
        if (!activate->Request(kMostRecentWindow, kRequestTimeoutMs))
            return false;
    }
    const QString address = NavigatorAddress(url);
    std::unique_ptr<TDdeConversation> open = dde.Connect(service, QStringLiteral("WWW_OpenURL"));
    if (!open)
        return false;
    const QString item = u'"' + address + QStringLiteral("\",,0xFFFFFFFF,0x0,,,");
    if (!open->Request(item, kRequestTimeoutMs))
        return false;
    // Ends this conversation before the next one is opened, as the block above does for the first.
    open.reset();
    std::unique_ptr<TDdeConversation> info =
        dde.Connect(service, QStringLiteral("WWW_GetWindowInfo"));
    if (!info)
        return false;
    const std::optional<QString> reply = info->Request(kMostRecentWindow, kRequestTimeoutMs);
    if (!reply)
        return false;
    bool found = false;
    const QString title = WindowInfoTitle(*reply, &found);
    return found && dde.ActivateWindow(title);
}

} // namespace

// For the reply "x","Home" the last quote is at 9 and the one before at 4, so the four characters
// from 5 are returned. A lone "Home" has its opening quote at 0 and counts as not found.
QString WindowInfoTitle(const QString &reply, bool *found)
{
    if (found)
        *found = false;
    qsizetype last = reply.size() - 1;
    while (last > 0 && reply.at(last) != u'"')
        --last;
    if (last <= 0)
        return {};
    qsizetype first = last - 1;
    while (first > 0 && reply.at(first) != u'"')
        --first;
    if (first <= 0)
        return {};
    // Tells an empty title between two quotes from no title at all; both return empty text.
    if (found)
        *found = true;
    return reply.mid(first + 1, last - first - 1);
}

bool OpenWebPage(const QString &url)
{
    const QString service = BrowserDdeService();
    if (!service.toLower().contains(QStringLiteral("netscape")))
        return ShellOpen(url);
    return OpenInNavigator(service, url);
}
