/*
 * Gives typed access to the program's settings under one product key. Macros turn a table of
 * names, sections and defaults into getter and setter pairs, while written-out methods handle
 * folders, the system proxy list, the start with the desktop and the numbered lists. Getters go to
 * the store at each call; the number of the current account is held in memory and decides which
 * section the account fields use. Passwords pass through ReadSecret and WriteSecret, which leave a
 * marker or a scrambled form in the store. TVRegistry() returns the newest living store, so one
 * must be created before it is called.
 */
#include "settings/TVRegistry.h"

#include "platform/Exceptions.h"
#include "settings/Helpers.h"
#include "settings/Scrambler.h"
#include "settings/SecretService.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

const QString MainSection = QStringLiteral("Main");
const QString DesktopSection = QStringLiteral("Desktop");
const QString HQSection = QStringLiteral("HQ");
const QString MailSection = QStringLiteral("Mail");
const QString NetworkingSection = QStringLiteral("Networking");
const QString DialUpSection = QStringLiteral("Dial-Up Networking");
const QString FoldersSection = QStringLiteral("Folders");
const QString SchedMgrSection = QStringLiteral("SchedMgr");
const QString AddressBookSection = QStringLiteral("AddressBook");
const QString WebAuthSection = QStringLiteral("Web Authentications");

// Sections from the root HKEY rather than the product key.
const QString InternetSettingsKey =
    QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
// Used under HKEY::LocalMachine, which LoadAtStartup and SetLoadAtStartup select with
// RootKeySwitch for the length of the call.
const QString RunKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString RunValue = QStringLiteral("Schedule Manager");
const QString HideSwitch = QStringLiteral("-hide");

// The folders below the base folder, in the order a new base folder relocates them.
struct FolderRow
{
    // The name of the value in the Folders section; changing it would leave the folder a user has
    // chosen unread.
    const char *ident;
    // Ends in a slash, or is empty, because it is appended directly to Root().
    const char *subfolder; // of the base folder, the default
};
// The TV_FOLDER lines pick their row by position, so a row inserted or moved here needs the same
// change in their numbers. The empty subfolder of the last row makes the base folder itself the
// default.
const FolderRow FolderRows[] = {
    {"Agents", "Agents/"},
    {"Missions", "Missions/"},
    {"Schedules", "Schedules/"},
    {"Output", "Output/"},
    {"Templates", "Templates/"},
    {"Attachments", "Attach/"},
    {"AddressBook", "AddressBook/"},
    {"AgentsWizard", "AgentsWizard/"},
    {"SchedulesWizard", "SchedulesWizard/"},
    {"RAS Logs", ""},
};

// A static inside a function exists from its first use on, so a store created during the start of
// the program finds the list ready. The newest store is at the back.
std::vector<TTVRegistry *> &LiveStores()
{
    static std::vector<TTVRegistry *> stores;
    return stores;
}

QString ReadScrambled(TSafeRegIniFile &ini, const QString &section, const QString &ident)
{
    // For values that stay scrambled in the store and never move to the secret service: the user
    // names of web authentications.
    return QString::fromUtf8(Unscramble(ini.ReadBinaryString(section, ident)));
}

void WriteScrambled(TSafeRegIniFile &ini, const QString &section, const QString &ident,
                    const QString &value)
{
    ini.WriteBinaryString(section, ident, Scramble(value.toUtf8()));
}

// A stored password: a marker naming its place in the Secret Service, or (where none runs) the
// scrambled form.
QString RevealSecret(const QString &text)
{
    return TSecretService::Reveal(text);
}

QString ReadSecret(TSafeRegIniFile &ini, const QString &section, const QString &ident)
{
    return RevealSecret(ini.ReadString(section, ident, QString()));
}

void ForgetSecret(TSafeRegIniFile &ini, const QString &section, const QString &ident)
{
    // An empty password makes Seal remove the secret that the marker names. The text it returns is
    // dropped and the stored value stays, so the caller has to delete the entry afterwards. A
    // value in scrambled form has nothing to remove.
    TSecretService::Seal(ini.ReadString(section, ident, QString()), QString(), QString());
}

void WriteSecret(TSafeRegIniFile &ini, const QString &section, const QString &ident,
                 const QString &value)
{
    // The old text is read first, since Seal takes the id to keep from it. Seal also finishes
    // before WriteString starts, so if the service refuses the password, the exception leaves the
    // old value in the store.
    ini.WriteString(
        section, ident,
        TSecretService::Seal(ini.ReadString(section, ident, QString()), value,
                             // The label the desktop's password manager lists the entry under.
                             QCoreApplication::translate("TTVRegistry", "Tolvane password (%1\\%2)")
                                 .arg(section, ident)));
}

// How the account fields decode the stored text (as ReadString, ReadInteger and the scrambled
// read do) and write it.
template<typename T>
using ArgOf = std::conditional_t<std::is_same_v<T, QString>, const QString &, T>;
// Returns its argument unchanged, so that plain text fields fit the same macro as the fields that
// need decoding.
QString AsText(const QString &text)
{
    return text;
}
qint32 AsInPort(const QString &text)
{
    // The fallback is the standard POP3 port, in keeping with AsInType, which falls back to POP3.
    return TSafeRegIniFile::DecodeInteger(text, 110);
}
qint32 AsOutPort(const QString &text)
{
    // The fallback is the standard SMTP port.
    return TSafeRegIniFile::DecodeInteger(text, 25);
}
QString AsSecret(const QString &text)
{
    return RevealSecret(text);
}
void WriteText(TSafeRegIniFile &ini, const QString &section, const QString &ident,
               const QString &value)
{
    ini.WriteString(section, ident, value);
}
QString AsInType(const QString &text)
{
    // The whole text is compared without regard to case, and the spelling of this list is
    // returned: "imaps" gives "IMAPS". Empty or unknown text ends as "POP3", so callers can
    // compare the result with these four exactly.
    for (const char *type : {"POP3", "POP3S", "IMAP", "IMAPS"}) {
        if (text.compare(QLatin1String(type), Qt::CaseInsensitive) == 0)
            return QLatin1String(type);
    }
    return QStringLiteral("POP3");
}
bool AsFlag(const QString &text)
{
    // Any number other than 0 counts as true, not just the 1 that WriteBool stores.
    return TSafeRegIniFile::DecodeInteger(text, 0) != 0;
}
void WriteFlag(TSafeRegIniFile &ini, const QString &section, const QString &ident, bool value)
{
    ini.WriteBool(section, ident, value);
}
void WriteNumber(TSafeRegIniFile &ini, const QString &section, const QString &ident, qint32 value)
{
    ini.WriteInteger(section, ident, value);
}

// Quotes a program path for a desktop start line when it holds blanks or quoting characters,
// so that a base folder with a blank still starts the right file.
QString CommandLineProgram(const QString &program)
{
    // A program path with none of these characters goes into the start line as it is.
    static const QString special = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (std::none_of(program.begin(), program.end(), [](QChar c) { return special.contains(c); }))
        return program;
    // The backslash has to come first: the later rounds insert backslashes of their own, which
    // would otherwise be doubled. The path /my $x/SchedMgr first becomes /my \$x/SchedMgr and is
    // then put between double quotes.
    QString quoted = program;
    for (const char *c : {"\\", "\"", "`", "$"})
        quoted.replace(QLatin1String(c), QLatin1Char('\\') + QLatin1String(c));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Switches the accessor to another root HKEY for one operation.
class RootKeySwitch final
{
public:
    // The old root is read before it is replaced, as the members are initialised ahead of the
    // body.
    RootKeySwitch(TRegistry &registry, HKEY root)
        : m_registry(registry)
        , m_old(registry.RootKey())
    {
        m_registry.SetRootKey(root);
    }
    // Runs on every way out of the scope, an exception included, so later calls on the same store
    // find their usual root again.
    ~RootKeySwitch() { m_registry.SetRootKey(m_old); }
    // A copy would restore the root a second time, possibly in the middle of another operation.
    RootKeySwitch(const RootKeySwitch &) = delete;
    RootKeySwitch &operator=(const RootKeySwitch &) = delete;

private:
    // Held by reference, so the accessor must outlive the switch.
    TRegistry &m_registry;
    HKEY m_old;
};

} // namespace

TTVRegistry &TVRegistry()
{
    // Throws rather than creating a store, so the lifetime of stores stays with the code that
    // constructs them.
    if (LiveStores().empty())
        throw Exception(
            QCoreApplication::translate("TTVRegistry", "The settings store has not been created"));
    return *LiveStores().back();
}

QString TTVRegistry::ProductKey()
{
    return QStringLiteral("Software\\Brenlow\\Tolvane");
}

TTVRegistry::TTVRegistry()
    : TSafeRegIniFile(ProductKey())
{
    // The base class is ready by now and DefaultAccount reads the store directly, so this works
    // before m_accounts exists. The number is taken as stored; ReadAccountString compares it with
    // the count at each read.
    m_currentAccount = DefaultAccount();
    // Each list is an accessor of its own, rooted at its own key. Sections passed to a list are
    // therefore relative to that key and not to the product key.
    m_accounts = std::make_unique<TRegistryList>(ProductKey() + QStringLiteral("\\Mail"), true,
                                                 QStringLiteral("Account"));
    m_connections = std::make_unique<TRegistryList>(
        ProductKey() + QStringLiteral("\\Dial-Up Networking\\Connections"), false,
        QStringLiteral("Conn"));
    m_apps = std::make_unique<TRegistryList>(ProductKey() + QStringLiteral("\\Applications"), false,
                                             QStringLiteral("App"));
    m_auths =
        std::make_unique<TRegistryList>(ProductKey() + QStringLiteral("\\Web Authentications"),
                                        false, QStringLiteral("Authentication"));
    // Comes last, so a constructor that throws never leaves a pointer to a half-built store in the
    // list.
    LiveStores().push_back(this);
}

TTVRegistry::~TTVRegistry()
{
    auto &stores = LiveStores();
    // Removes this store wherever it stands, so stores may be destroyed in any order; TVRegistry()
    // then returns the newest one left.
    stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

// One read and one write per stored value, as the value table lists them.
#define TV_VALUE(Type, Name, Read, Write, Section, Ident, Def)                                     \
    Type TTVRegistry::Name()                                                                       \
    {                                                                                              \
        return Read(Section, QStringLiteral(Ident), Def);                                          \
    }                                                                                              \
    void TTVRegistry::Set##Name(Type value)                                                        \
    {                                                                                              \
        Write(Section, QStringLiteral(Ident), value);                                              \
    }
// The default is what the getter returns while the value is missing; reading does not store it.
#define TV_BOOL(Name, Section, Ident, Def)                                                         \
    TV_VALUE(bool, Name, ReadBool, WriteBool, Section, Ident, Def)
#define TV_INT(Name, Section, Ident, Def)                                                          \
    TV_VALUE(qint32, Name, ReadInteger, WriteInteger, Section, Ident, Def)
// Separate from TV_VALUE because the setter takes its text by reference and a missing text reads
// as empty.
#define TV_TEXT(Name, Section, Ident)                                                              \
    QString TTVRegistry::Name()                                                                    \
    {                                                                                              \
        return ReadString(Section, QStringLiteral(Ident), QString());                              \
    }                                                                                              \
    void TTVRegistry::Set##Name(const QString &value)                                              \
    {                                                                                              \
        WriteString(Section, QStringLiteral(Ident), value);                                        \
    }
// Unlike the other getters and setters, these may reach out to the secret service, so they can
// wait for a locked keyring or throw when the service fails.
#define TV_SECRET(Name, Section, Ident)                                                            \
    QString TTVRegistry::Name()                                                                    \
    {                                                                                              \
        return ReadSecret(*this, Section, QStringLiteral(Ident));                                  \
    }                                                                                              \
    void TTVRegistry::Set##Name(const QString &value)                                              \
    {                                                                                              \
        WriteSecret(*this, Section, QStringLiteral(Ident), value);                                 \
    }

// The quoted names are the names in the store. Changing one makes values already saved read as the
// default, while the first name of a row only affects the C++ methods.
TV_BOOL(FirstUse, MainSection, "FirstUse", true)
TV_INT(SplashDelay, MainSection, "SplashDelay", 5000)

TV_TEXT(DesktopWindowPos, DesktopSection, "WindowPos")
TV_TEXT(HQWindowPos, HQSection, "WindowPos")
TV_INT(AgentViewStyle, HQSection, "AgentViewStyle", 0)
TV_INT(MissionViewStyle, HQSection, "MissionViewStyle", 0)
TV_INT(SchedViewStyle, HQSection, "SchedViewStyle", 0)
TV_INT(DialUpViewStyle, HQSection, "DialUpViewStyle", 0)
TV_INT(AppViewStyle, HQSection, "AppViewStyle", 0)

TV_BOOL(UseMultiAccount, MailSection, "UseMultiAccount", false)

// Account fields: read together with the count that says whether the account exists.
#define TV_ACCOUNT(Type, Name, Decode, Write, Sub, Ident)                                          \
    Type TTVRegistry::Name()                                                                       \
    {                                                                                              \
        return Decode(ReadAccountString(QStringLiteral(Sub), QStringLiteral(Ident)));              \
    }                                                                                              \
    void TTVRegistry::Set##Name(ArgOf<Type> value)                                                 \
    {                                                                                              \
        Write(*this, AccountSection(QStringLiteral(Sub)), QStringLiteral(Ident), value);           \
    }

TV_ACCOUNT(QString, AccountName, AsText, WriteText, "", "Name")
TV_ACCOUNT(QString, AccountOrganisation, AsText, WriteText, "", "Organisation")
TV_ACCOUNT(QString, AccountEmail, AsText, WriteText, "", "Email")
TV_ACCOUNT(QString, InServer, AsText, WriteText, "In", "Server")
TV_ACCOUNT(qint32, InPort, AsInPort, WriteNumber, "In", "Port")
TV_ACCOUNT(QString, InAccount, AsText, WriteText, "In", "Account")
TV_ACCOUNT(QString, InPassword, AsSecret, WriteSecret, "In", "Password")
TV_ACCOUNT(QString, InType, AsInType, WriteText, "In", "Type")
TV_ACCOUNT(bool, InAllowPlain, AsFlag, WriteFlag, "In", "AllowPlain")
TV_ACCOUNT(QString, OutServer, AsText, WriteText, "Out", "Server")
TV_ACCOUNT(qint32, OutPort, AsOutPort, WriteNumber, "Out", "Port")
TV_ACCOUNT(QString, OutReplyTo, AsText, WriteText, "Out", "ReplyTo")

TV_BOOL(FtpPassive, NetworkingSection, "FtpPassive", true)
TV_BOOL(FtpGetFileSize, NetworkingSection, "FtpGetFileSize", true)
TV_BOOL(FtpUseEmailAsAnonPwd, NetworkingSection, "FtpUseEmailAsAnonPwd", false)
TV_TEXT(FtpProxyUserName, NetworkingSection, "FtpProxyUserName")
TV_SECRET(FtpProxyPassword, NetworkingSection, "FtpProxyPassword")
TV_TEXT(HttpProxy, NetworkingSection, "HttpProxy")
TV_INT(HttpProxyPort, NetworkingSection, "HttpProxyPort", 0)
TV_TEXT(HttpProxyUserName, NetworkingSection, "HttpProxyUserName")
TV_SECRET(HttpProxyPassword, NetworkingSection, "HttpProxyPassword")

TV_BOOL(DirectConnection, DialUpSection, "DirectConnection", false)
TV_INT(AutoConnect, DialUpSection, "AutoConnect", 0)
TV_BOOL(Redial, DialUpSection, "Redial", true)
TV_INT(MaxAttempts, DialUpSection, "MaxAttempts", 3)
TV_INT(DialTimeout, DialUpSection, "DialTimeout", 90)
TV_INT(Disconnect, DialUpSection, "Disconnect", 1)
TV_INT(DisconnectDelay, DialUpSection, "DisconnectDelay", 300)
TV_BOOL(UseCountdown, DialUpSection, "UseCountdown", true)
TV_INT(Countdown, DialUpSection, "Countdown", 10)
TV_BOOL(SystemConnectWindow, DialUpSection, "SystemConnectWindow", true)
TV_BOOL(MinimizeOnTray, DialUpSection, "MinimizeOnTray", false)
TV_BOOL(DialWindowStayOnTop, DialUpSection, "DialWindowStayOnTop", false)

TV_BOOL(RecycleSchedules, SchedMgrSection, "RecycleSchedules", true)
TV_BOOL(CatchUpMissed, SchedMgrSection, "CatchUpMissed", true)
TV_BOOL(DesktopNotifications, SchedMgrSection, "Notifications", true)
TV_BOOL(EnableCapture, AddressBookSection, "EnableCapture", true)
TV_BOOL(AskOnCapture, AddressBookSection, "AskOnCapture", true)
TV_BOOL(WebAuthEnabled, WebAuthSection, "Enabled", false)

#undef TV_SECRET
#undef TV_TEXT
#undef TV_INT
#undef TV_BOOL
#undef TV_VALUE

qint32 TTVRegistry::RedialDelay()
{
    // A missing value reads as 2, and a stored 0 or negative number as 1, so callers always get a
    // delay of at least 1.
    return std::max(ReadInteger(DialUpSection, QStringLiteral("RedialDelay"), 2), 1);
}

void TTVRegistry::SetRedialDelay(qint32 value)
{
    // The number is stored as given; the lower limit is applied when it is read.
    WriteInteger(DialUpSection, QStringLiteral("RedialDelay"), value);
}

// ---- Folders

QString TTVRegistry::ReadFolder(const QString &ident, const QString &def)
{
    // An empty value is left empty: "/" would name the file system's root.
    const QString text = ReadString(FoldersSection, ident, def);
    // The default takes the same path as a stored folder, so callers can append a file name to
    // either without adding a separator.
    return text.isEmpty() ? text : DiskSpelling(AddBackslash(text));
}

void TTVRegistry::WriteFolder(const QString &ident, const QString &value)
{
    // An empty folder is stored as an empty text and not removed, so it reads back as empty rather
    // than as the default.
    WriteString(FoldersSection, ident, value.isEmpty() ? value : AddBackslash(value));
}

QString TTVRegistry::Root()
{
    // There is no default, so before a base folder is set the result is empty and the defaults of
    // the other folders consist of the subfolder alone.
    return ReadFolder(QStringLiteral("Root"), QString());
}

void TTVRegistry::SetRoot(const QString &value)
{
    // Must be read before the new base folder is written, as it is the text to look for in the
    // stored folders.
    const QString oldRoot = Root();
    // An empty value keeps the present base folder. The loop still runs then, with the old and new
    // base the same, and stores each folder where it already is.
    if (!value.isEmpty())
        WriteFolder(QStringLiteral("Root"), value);
    for (const FolderRow &row : FolderRows) {
        const QString ident = QString::fromLatin1(row.ident);
        const QString newRoot = Root();
        const QString folder = ReadFolder(ident, newRoot + QLatin1String(row.subfolder));
        // With the base changed from /old/ to /new/, a stored /old/Missions/ becomes
        // /new/Missions/, while /data/out/ does not contain the old base and stays. Each folder is
        // written, so from here on it has a stored value and its default no longer applies.
        WriteFolder(ident, ReplaceFirst(folder, oldRoot, newRoot));
    }
}

// The getter asks Root() at each call, so a folder without a stored value follows the base folder.
#define TV_FOLDER(Name, Index)                                                                     \
    QString TTVRegistry::Name()                                                                    \
    {                                                                                              \
        const FolderRow &row = FolderRows[Index];                                                  \
        return ReadFolder(QString::fromLatin1(row.ident), Root() + QLatin1String(row.subfolder));  \
    }                                                                                              \
    void TTVRegistry::Set##Name(const QString &value)                                              \
    {                                                                                              \
        WriteFolder(QString::fromLatin1(FolderRows[Index].ident), value);                          \
    }

// Each number is the position of the row in FolderRows; RasLogs, for example, takes row 9, stored
// as "RAS Logs".
TV_FOLDER(Agents, 0)
TV_FOLDER(Missions, 1)
TV_FOLDER(Schedules, 2)
TV_FOLDER(Output, 3)
TV_FOLDER(Templates, 4)
TV_FOLDER(Attachments, 5)
TV_FOLDER(AddressBook, 6)
TV_FOLDER(AgentsWizard, 7)
TV_FOLDER(SchedulesWizard, 8)
TV_FOLDER(RasLogs, 9)

#undef TV_FOLDER

// ---- System proxy settings

bool TTVRegistry::ProxyEnabled()
{
    const QString ident = QStringLiteral("ProxyEnable");
    try {
        // This value is binary, whereas the accessor's own methods work with text, so the key is
        // opened and closed by hand here, on every way out.
        CloseKey();
        if (!OpenKeyReadOnly(InternetSettingsKey)) {
            CloseKey();
            return false;
        }
        bool on = false;
        // The type is checked before the data is read; a value of another type, or none at all,
        // counts as off.
        if (GetDataType(ident) == TRegDataType::Binary) {
            const QByteArray data = ReadBinaryData(ident);
            // The first byte alone decides: 1,0,0,0 is on and 0,0,0,0 is off. Empty data or more
            // than four bytes is off as well.
            on = !data.isEmpty() && data.size() <= 4 && data[0] != 0;
        }
        CloseKey();
        return on;
    } catch (const Exception &) {
        // The exception may come while the key is open, and the next operation should not find it
        // so.
        CloseKey();
        return false;
    }
}

void TTVRegistry::SetProxyEnabled(bool value)
{
    try {
        CloseKey();
        // The length 4 is given with the bytes because a zero byte would end a C string.
        // fromRawData does not copy, which is fine for literals, as they last as long as the
        // program. The key is created when it is missing.
        if (OpenKey(InternetSettingsKey, true))
            WriteBinaryData(QStringLiteral("ProxyEnable"),
                            QByteArray::fromRawData(value ? "\1\0\0\0" : "\0\0\0\0", 4));
    } catch (const Exception &) {
        // The system switch is best effort, as on a system that refuses the write.
    }
    // Stands after the try block, so the key is closed whether or not the write worked.
    CloseKey();
}

QString TTVRegistry::ProxyServer()
{
    try {
        // The result is a list such as "http=a:80;ftp=px:21;", which the FTP methods below search
        // and edit. If it cannot be read it counts as empty, that is, as no proxy.
        return ReadString(InternetSettingsKey, QStringLiteral("ProxyServer"), QString());
    } catch (const Exception &) {
        return {};
    }
}

QString TTVRegistry::FtpProxyHost()
{
    const QString list = ProxyServer();
    const qsizetype entry = list.indexOf(QLatin1String("ftp="));
    if (entry < 0)
        return {};
    const qsizetype colon = list.indexOf(QLatin1Char(':'), entry + 4);
    // In "http=a:80;ftp=px:21;" the entry starts at 10 and its colon is at 16, so two characters
    // from 14 are taken: "px". With no colon after the entry the host is empty.
    return colon < 0 ? QString() : list.mid(entry + 4, colon - entry - 4);
}

qint32 TTVRegistry::FtpProxyPort()
{
    const QString list = ProxyServer();
    const qsizetype entry = list.indexOf(QLatin1String("ftp="));
    const qsizetype colon = entry < 0 ? -1 : list.indexOf(QLatin1Char(':'), entry + 4);
    if (colon < 0)
        return 0;
    // The search starts at the colon, so semicolons of earlier entries do not count. In
    // "http=a:80;ftp=px:21;" the colon is at 16 and the semicolon at 19, which leaves the two
    // characters "21". Without a semicolon the rest of the text is taken.
    const qsizetype end = list.indexOf(QLatin1Char(';'), colon);
    bool ok = false;
    const qint32 port = list.mid(colon + 1, end < 0 ? -1 : end - colon - 1).toInt(&ok);
    // Text that is no number gives 0, the same as a missing entry.
    return ok ? port : 0;
}

void TTVRegistry::SetFtpProxyHost(const QString &host)
{
    // The port is read from the present list before that list is rewritten. With no entry yet it
    // is 0, so host "px" is first stored as "ftp=px:0;".
    WriteFtpProxy(host, FtpProxyPort());
}

void TTVRegistry::SetFtpProxyPort(qint32 port)
{
    // Without a host no entry is written and the port is not kept, so the host has to be set
    // first.
    WriteFtpProxy(FtpProxyHost(), port);
}

void TTVRegistry::WriteFtpProxy(const QString &host, qint32 port)
{
    // The list is read afresh and only its FTP entry is exchanged, so the proxies of other
    // protocols survive.
    QString list = ProxyServer();
    const qsizetype entry = list.indexOf(QLatin1String("ftp="));
    if (entry >= 0) {
        const qsizetype end = list.indexOf(QLatin1Char(';'), entry);
        // The semicolon goes with the entry: "http=a:80;ftp=px:21;" loses ten characters from 10
        // on and leaves "http=a:80;". An entry without a semicolon is removed up to the end of the
        // text.
        list.remove(entry, end < 0 ? list.size() - entry : end - entry + 1);
    }
    // Placed in front with a semicolon of its own, so it joins correctly whether or not the rest
    // ends in one. An empty host just removes the entry.
    if (!host.isEmpty())
        list.prepend(QStringLiteral("ftp=%1:%2;").arg(host).arg(port));
    try {
        WriteString(InternetSettingsKey, QStringLiteral("ProxyServer"), list);
    } catch (const Exception &) {
        // The system list is best effort, as on a system that refuses the write.
    }
}

qint32 TTVRegistry::ConnectRetries()
{
    // There is no Internet library here, so the retry count is not supported and reads 0.
    LoadInternetLibrary();
    ReleaseInternetLibrary();
    return 0;
}

void TTVRegistry::SetConnectRetries(qint32)
{
    // The number passed in is ignored, and ConnectRetries goes on returning 0.
    LoadInternetLibrary();
    ReleaseInternetLibrary();
}

// ---- Schedule Manager start with the desktop

QString TTVRegistry::SchedMgrProgram()
{
    // The copy in the base folder is preferred to the one beside the running program.
    const QString inRoot = Root() + QStringLiteral("SchedMgr");
    if (QFileInfo(inRoot).isFile())
        return inRoot;
    const QString beside =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
        QStringLiteral("/SchedMgr");
    // When neither file exists the path in the base folder is returned all the same, so RunCommand
    // always has a program to name.
    return QFileInfo(beside).isFile() ? beside : inRoot;
}

QString TTVRegistry::RunCommand()
{
    // The program is quoted by itself; with the switch inside the quotes, both would be taken for
    // one file name.
    return CommandLineProgram(SchedMgrProgram()) + QLatin1Char(' ') + HideSwitch;
}

bool TTVRegistry::LoadAtStartup()
{
    // Must come before the switch of root: RunCommand reads the base folder from the product key,
    // which lies under the usual root HKEY.
    const QString command = RunCommand();
    RootKeySwitch machine(*this, HKEY::LocalMachine);
    const QString entry = ReadString(RunKey, RunValue, QString());
    if (entry.isEmpty())
        return false;
    // This getter can also write: an entry without the switch is replaced by the full present
    // command. It counts as switched on either way.
    if (!entry.contains(HideSwitch))
        WriteString(RunKey, RunValue, command);
    return true;
}

void TTVRegistry::SetLoadAtStartup(bool value)
{
    // Nothing is written when the state is already right, so switching on again keeps the command
    // that is there. LoadAtStartup has restored the usual root by the time it returns, which
    // RunCommand below relies on.
    if (value == LoadAtStartup())
        return;
    const QString command = RunCommand();
    RootKeySwitch machine(*this, HKEY::LocalMachine);
    // WriteString takes the section and the name apart, whereas DeleteValue expects them joined by
    // a backslash.
    if (value)
        WriteString(RunKey, RunValue, command);
    else
        DeleteValue(RunKey + QLatin1Char('\\') + RunValue);
}

// ---- Mail accounts

QString TTVRegistry::AccountSection(const QString &sub)
{
    // Relative to the product key and built anew for each call, so a setter writes to whichever
    // account is current at that moment. An empty sub means the account's own section.
    QString section = MailSection + QLatin1Char('\\') + m_accounts->ItemName(m_currentAccount);
    if (!sub.isEmpty())
        section += QLatin1Char('\\') + sub;
    return section;
}

QString TTVRegistry::ReadAccountString(const QString &sub, const QString &ident)
{
    // Put together from prefix and number without asking the list, whose check would need the
    // count, which is only fetched below. Account 2 with sub "In" leads to Mail\Account2\In.
    const QString item = m_accounts->Prefix() + QString::number(m_currentAccount);
    // The count and the field are fetched in one read of the store, so checking that the account
    // exists costs no second one. These paths do not pass through the section handling of
    // ReadString and so start with the product key.
    RegistryRead reads[] = {
        {ProductKey() + QLatin1Char('\\') + MailSection, QStringLiteral("Count"), {}},
        {ProductKey() + QLatin1Char('\\') + MailSection + QLatin1Char('\\') + item +
             QLatin1Char('\\') + sub,
         ident,
         {}}};
    CloseKey();
    ReadValues(reads);
    // A missing count is taken as 0, which makes every account number invalid.
    const qint32 count = reads[0].value ? DecodeInteger(TextOf(reads[0]), 0) : 0;
    if (m_currentAccount < 1 || m_currentAccount > count)
        return ReadString(AccountSection(sub), ident, QString()); // no such account: as before
    // A missing field becomes an empty text, and the decoder of that field decides what it means;
    // AsInType, for example, makes it "POP3".
    return reads[1].value ? TextOf(reads[1]) : QString();
}

qint32 TTVRegistry::AccountCount()
{
    return m_accounts->Count();
}

void TTVRegistry::SetCurrentAccount(qint32 n)
{
    // An invalid number is ignored and the current account stays selected, so callers that need to
    // know must compare with AccountCount first.
    if (m_accounts->ValidIndex(n))
        m_currentAccount = n;
}

qint32 TTVRegistry::DefaultAccount()
{
    // Account 1 is assumed until a default is stored. The number is returned as stored, without a
    // check against the list.
    return ReadInteger(MailSection, QStringLiteral("DefaultAccount"), 1);
}

void TTVRegistry::SetDefaultAccount(qint32 n)
{
    // An invalid number leaves the stored default unchanged.
    if (m_accounts->ValidIndex(n))
        WriteInteger(MailSection, QStringLiteral("DefaultAccount"), n);
}

void TTVRegistry::AddAccount()
{
    // The new account becomes the current one, so the field setters called next fill it in.
    m_currentAccount = m_accounts->Add();
}

void TTVRegistry::DeleteAccount(qint32 n)
{
    // Has to happen before the deletion: the marker in the account's In section is the only place
    // here that holds the id of the secret.
    if (m_accounts->ValidIndex(n))
        ForgetSecret(*m_accounts, m_accounts->ItemSection(n) + QStringLiteral("\\In"),
                     QStringLiteral("Password"));
    m_accounts->Delete(n);
}

// ---- SmartConnect connections

qint32 TTVRegistry::ConnectionCount()
{
    return m_connections->Count();
}

TDialUpConnection TTVRegistry::GetConnection(qint32 i)
{
    TDialUpConnection connection;
    // Callers count connections from 0 but the list counts from 1, so i = 0 reads item 1. An
    // invalid number gives an empty record.
    if (!m_connections->ValidIndex(i + 1))
        return connection;
    const QString section = m_connections->ItemSection(i + 1);
    connection.Name = m_connections->ReadString(section, QStringLiteral("Name"), QString());
    // May throw when the password is kept in a service that cannot be reached.
    connection.Password = ReadSecret(*m_connections, section, QStringLiteral("Password"));
    return connection;
}

void TTVRegistry::AddConnection(const QString &name)
{
    // Add creates the item and returns its number, which the name is then written under. No
    // password is stored yet, so it reads as empty.
    const qint32 n = m_connections->Add();
    m_connections->WriteString(m_connections->ItemSection(n), QStringLiteral("Name"), name);
}

void TTVRegistry::DeleteConnection(const QString &name)
{
    const qint32 count = m_connections->Count();
    for (qint32 n = 1; n <= count; ++n) {
        const QString stored = m_connections->ReadString(m_connections->ItemSection(n),
                                                         QStringLiteral("Name"), QString());
        // Letter case does not matter, and only the first match is deleted. The loop ends there,
        // since the count it runs to was taken before the deletion.
        if (stored.compare(name, Qt::CaseInsensitive) == 0) {
            m_connections->Delete(n);
            return;
        }
    }
}

bool TTVRegistry::RenameConnection(const QString &oldName, const QString &newName)
{
    const qint32 count = m_connections->Count();
    for (qint32 n = 1; n <= count; ++n) {
        const QString section = m_connections->ItemSection(n);
        // The spelling must match exactly here, including case. Only the name is rewritten and the
        // item keeps its section, so its stored password stays with it.
        if (m_connections->ReadString(section, QStringLiteral("Name"), QString()) == oldName) {
            m_connections->WriteString(section, QStringLiteral("Name"), newName);
            return true;
        }
    }
    // Tells the caller that no connection had the old name and nothing was written.
    return false;
}

void TTVRegistry::ClearConnections()
{
    m_connections->Clear();
}

// ---- Application shortcuts

qint32 TTVRegistry::AppCount()
{
    return m_apps->Count();
}

TInternetApp TTVRegistry::GetApp(qint32 i)
{
    TInternetApp app;
    // Shortcuts are numbered from 1 for callers too, unlike the connections above. An invalid
    // number gives an empty record.
    if (!m_apps->ValidIndex(i))
        return app;
    const QString section = m_apps->ItemSection(i);
    app.Name = m_apps->ReadString(section, QStringLiteral("Name"), QString());
    app.Folder = m_apps->ReadString(section, QStringLiteral("Folder"), QString());
    app.FileName = m_apps->ReadString(section, QStringLiteral("FileName"), QString());
    return app;
}

void TTVRegistry::SetApp(qint32 i, const TInternetApp &app)
{
    // An invalid number would write into the list key itself.
    if (!m_apps->ValidIndex(i))
        return;
    const QString section = m_apps->ItemSection(i);
    m_apps->WriteString(section, QStringLiteral("Name"), app.Name);
    m_apps->WriteString(section, QStringLiteral("Folder"), app.Folder);
    m_apps->WriteString(section, QStringLiteral("FileName"), app.FileName);
}

// Searches in list order, ignoring case, and returns the number of the first match, counted from
// 1. The result 0 means not found.
qint32 TTVRegistry::AppIndexOf(const QString &ident, const QString &text)
{
    const qint32 count = m_apps->Count();
    for (qint32 n = 1; n <= count; ++n) {
        // ident selects the field that is compared, which lets the searches by name and by file
        // name share this loop.
        const QString stored = m_apps->ReadString(m_apps->ItemSection(n), ident, QString());
        if (stored.compare(text, Qt::CaseInsensitive) == 0)
            return n;
    }
    return 0;
}

qint32 TTVRegistry::AppIndexOfName(const QString &name)
{
    return AppIndexOf(QStringLiteral("Name"), name);
}

qint32 TTVRegistry::AppIndexOfFileName(const QString &fileName)
{
    return AppIndexOf(QStringLiteral("FileName"), fileName);
}

void TTVRegistry::AddApp(const TInternetApp &app)
{
    // Add runs first, as the argument, so the number is already valid when SetApp checks it.
    SetApp(m_apps->Add(), app);
}

void TTVRegistry::DeleteApp(const QString &name)
{
    // A name that is not found passes 0 on, which is the number of no entry.
    m_apps->Delete(AppIndexOfName(name));
}

void TTVRegistry::DeleteAppAt(qint32 i)
{
    m_apps->Delete(i);
}

// ---- Web authentications

qint32 TTVRegistry::AuthCount()
{
    return m_auths->Count();
}

QString TTVRegistry::GetAuthField(qint32 i, int kind)
{
    // Entries are numbered from 1; an invalid number reads as empty, just like an unknown kind.
    if (!m_auths->ValidIndex(i))
        return {};
    const QString section = m_auths->ItemSection(i);
    switch (kind) {
    case AuthURL:
        return m_auths->ReadString(section, QStringLiteral("URL"), QString());
    case AuthUserName:
        // The user name is stored in scrambled form even where a secret service runs; only the
        // password goes there.
        return ReadScrambled(*m_auths, section, QStringLiteral("UserName"));
    case AuthPassword:
        return ReadSecret(*m_auths, section, QStringLiteral("Password"));
    default:
        return {};
    }
}

void TTVRegistry::AddAuth(const TWebAuthentication &auth)
{
    // The entry is added before its fields are written, since its number determines the section
    // they go to.
    const QString section = m_auths->ItemSection(m_auths->Add());
    m_auths->WriteString(section, QStringLiteral("URL"), auth.URL);
    WriteScrambled(*m_auths, section, QStringLiteral("UserName"), auth.UserName);
    WriteSecret(*m_auths, section, QStringLiteral("Password"), auth.Password);
}

void TTVRegistry::DeleteAuth(qint32 i)
{
    // The secret is removed while the entry still holds the marker with its id.
    if (m_auths->ValidIndex(i))
        ForgetSecret(*m_auths, m_auths->ItemSection(i), QStringLiteral("Password"));
    m_auths->Delete(i);
}

void TTVRegistry::ClearAuths()
{
    // All secrets are removed while the entries still exist. Nothing is deleted from the list
    // inside the loop, so the numbers stay valid until Clear.
    for (qint32 i = m_auths->Count(); i >= 1; --i)
        ForgetSecret(*m_auths, m_auths->ItemSection(i), QStringLiteral("Password"));
    m_auths->Clear();
}

int TTVRegistry::MovePasswordsToSecretService()
{
    // The scrambled passwords are found first: without one, the service is not even asked (that
    // question is a round trip on the bus and a session with it, at every start).
    struct TPlace
    {
        // The accessor is remembered with the section because each list has its own root; the same
        // section text means another key in another list.
        TSafeRegIniFile *ini;
        QString section;
        QString ident;
    };
    std::vector<TPlace> scrambled;
    // Notes a place only when it holds a scrambled password. Empty values have nothing to move and
    // markers have been moved already, so calling the method again does no harm.
    auto look = [&](TSafeRegIniFile &ini, const QString &section, const QString &ident) {
        const QString text = ini.ReadString(section, ident, QString());
        if (!text.isEmpty() && TSecretService::IdOfMarker(text).isEmpty())
            scrambled.push_back({&ini, section, ident});
    };
    // An account keeps its password one level down, in the In section, whereas connections and web
    // authentications have theirs directly in the item.
    const QString in = QStringLiteral("\\In");
    for (qint32 n = 1; n <= m_accounts->Count(); ++n)
        look(*m_accounts, m_accounts->ItemSection(n) + in, QStringLiteral("Password"));
    look(*this, NetworkingSection, QStringLiteral("FtpProxyPassword"));
    look(*this, NetworkingSection, QStringLiteral("HttpProxyPassword"));
    for (qint32 n = 1; n <= m_connections->Count(); ++n)
        look(*m_connections, m_connections->ItemSection(n), QStringLiteral("Password"));
    for (qint32 n = 1; n <= m_auths->Count(); ++n)
        look(*m_auths, m_auths->ItemSection(n), QStringLiteral("Password"));
    // The order of the two tests matters: with nothing to move, Available is not called.
    if (scrambled.empty() || !TSecretService::Available())
        return 0;
    // Each scrambled password is written again, which now puts it into the service.
    for (const TPlace &place : scrambled) {
        // The text is decoded before WriteSecret replaces it with a marker. If the service fails
        // part way, the exception leaves the earlier passwords moved and the rest scrambled, and
        // the next call finds just those.
        const QString text = place.ini->ReadString(place.section, place.ident, QString());
        WriteSecret(*place.ini, place.section, place.ident, RevealSecret(text));
    }
    ForgetOverwritten();
    // Counts the passwords written again; 0 is returned above when there were none or no service
    // answered.
    return int(scrambled.size());
}
