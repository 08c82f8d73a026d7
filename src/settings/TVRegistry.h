#pragma once

// The settings store: the one gateway to the program's settings under Software\Brenlow\Tolvane,
// shared with the Schedule Manager. One read and one write per value; nothing is cached, so every
// read sees the latest write of any process. Folder values are file paths ending with "/".

#include "settings/RegistryList.h"
#include "settings/StoredRecords.h"

#include <QString>

#include <memory>

class TTVRegistry final : public TSafeRegIniFile
{
public:
    TTVRegistry();
    ~TTVRegistry() override;

    static QString ProductKey(); // "Software\Brenlow\Tolvane"

    // Main
    bool FirstUse();
    void SetFirstUse(bool value);
    qint32 SplashDelay();
    void SetSplashDelay(qint32 value);

    // Window placements and view styles
    QString DesktopWindowPos();
    void SetDesktopWindowPos(const QString &value);
    QString HQWindowPos();
    void SetHQWindowPos(const QString &value);
    qint32 AgentViewStyle();
    void SetAgentViewStyle(qint32 value);
    qint32 MissionViewStyle();
    void SetMissionViewStyle(qint32 value);
    qint32 SchedViewStyle();
    void SetSchedViewStyle(qint32 value);
    qint32 DialUpViewStyle();
    void SetDialUpViewStyle(qint32 value);
    qint32 AppViewStyle();
    void SetAppViewStyle(qint32 value);

    // Mail accounts
    bool UseMultiAccount();
    void SetUseMultiAccount(bool value);
    qint32 AccountCount();
    qint32 CurrentAccount() const { return m_currentAccount; }
    void SetCurrentAccount(qint32 n); // ignored outside 1..AccountCount
    qint32 DefaultAccount();
    void SetDefaultAccount(qint32 n); // ignored outside 1..AccountCount
    void AddAccount();                // and makes it the current account
    void DeleteAccount(qint32 n);

    // Fields of the current account
    QString AccountName();
    void SetAccountName(const QString &value);
    QString AccountOrganisation();
    void SetAccountOrganisation(const QString &value);
    QString AccountEmail();
    void SetAccountEmail(const QString &value);
    QString InServer();
    void SetInServer(const QString &value);
    qint32 InPort();
    void SetInPort(qint32 value);
    QString InAccount();
    void SetInAccount(const QString &value);
    QString InPassword();
    void SetInPassword(const QString &value);
    // How the incoming server is asked: "POP3" (the default) or "IMAP", turning to TLS with
    // STARTTLS, or "POP3S" or "IMAPS", speaking TLS from the first byte.
    QString InType();
    void SetInType(const QString &value);
    // The account accepts a server that offers no encryption (off: the password goes over TLS
    // only).
    bool InAllowPlain();
    void SetInAllowPlain(bool value);
    QString OutServer();
    void SetOutServer(const QString &value);
    qint32 OutPort();
    void SetOutPort(qint32 value);
    QString OutReplyTo();
    void SetOutReplyTo(const QString &value);

    // Networking
    bool FtpPassive();
    void SetFtpPassive(bool value);
    bool FtpGetFileSize();
    void SetFtpGetFileSize(bool value);
    bool FtpUseEmailAsAnonPwd();
    void SetFtpUseEmailAsAnonPwd(bool value);
    QString FtpProxyUserName();
    void SetFtpProxyUserName(const QString &value);
    QString FtpProxyPassword();
    void SetFtpProxyPassword(const QString &value);
    QString HttpProxy();
    void SetHttpProxy(const QString &value);
    qint32 HttpProxyPort();
    void SetHttpProxyPort(qint32 value);
    QString HttpProxyUserName();
    void SetHttpProxyUserName(const QString &value);
    QString HttpProxyPassword();
    void SetHttpProxyPassword(const QString &value);

    // System proxy settings (Internet Settings key)
    bool ProxyEnabled();
    void SetProxyEnabled(bool value);
    QString FtpProxyHost();
    void SetFtpProxyHost(const QString &host);
    qint32 FtpProxyPort();
    void SetFtpProxyPort(qint32 port);
    qint32 ConnectRetries();              // unsupported here: reads 0
    void SetConnectRetries(qint32 value); // unsupported here: ignored

    // Dial-up behaviour
    bool DirectConnection();
    void SetDirectConnection(bool value);
    qint32 AutoConnect();
    void SetAutoConnect(qint32 value);
    bool Redial();
    void SetRedial(bool value);
    qint32 MaxAttempts();
    void SetMaxAttempts(qint32 value);
    qint32 RedialDelay(); // at least 1
    void SetRedialDelay(qint32 value);
    qint32 DialTimeout();
    void SetDialTimeout(qint32 value);
    qint32 Disconnect();
    void SetDisconnect(qint32 value);
    qint32 DisconnectDelay();
    void SetDisconnectDelay(qint32 value);
    bool UseCountdown();
    void SetUseCountdown(bool value);
    qint32 Countdown();
    void SetCountdown(qint32 value);
    bool SystemConnectWindow();
    void SetSystemConnectWindow(bool value);
    bool MinimizeOnTray();
    void SetMinimizeOnTray(bool value);
    bool DialWindowStayOnTop();
    void SetDialWindowStayOnTop(bool value);

    // SmartConnect connections, addressed from 0
    qint32 ConnectionCount();
    TDialUpConnection GetConnection(qint32 i);
    void AddConnection(const QString &name);
    void DeleteConnection(const QString &name); // first match, letter case ignored
    // Renames the first connection named oldName (exact spelling) where it stands, keeping its
    // place in the order and its password. False when no connection has that name.
    bool RenameConnection(const QString &oldName, const QString &newName);
    void ClearConnections();

    // Folders: full paths ending with "/", in their on-disk spelling
    QString Root();
    void SetRoot(const QString &value); // also moves the folders that lay below the old root
    QString Agents();
    void SetAgents(const QString &value);
    QString Missions();
    void SetMissions(const QString &value);
    QString Schedules();
    void SetSchedules(const QString &value);
    QString Output();
    void SetOutput(const QString &value);
    QString Templates();
    void SetTemplates(const QString &value);
    QString Attachments();
    void SetAttachments(const QString &value);
    QString AddressBook();
    void SetAddressBook(const QString &value);
    QString AgentsWizard();
    void SetAgentsWizard(const QString &value);
    QString SchedulesWizard();
    void SetSchedulesWizard(const QString &value);
    QString RasLogs();
    void SetRasLogs(const QString &value);

    // Schedule Manager and Address Center
    bool RecycleSchedules();
    void SetRecycleSchedules(bool value);
    bool CatchUpMissed(); // a hit missed while the Schedule Manager was down runs once on return
    void SetCatchUpMissed(bool value);
    // The Schedule Manager tells of failed runs and new reports on the desktop.
    bool DesktopNotifications();
    void SetDesktopNotifications(bool value);
    bool LoadAtStartup(); // the Schedule Manager's autostart entry
    void SetLoadAtStartup(bool value);
    bool EnableCapture();
    void SetEnableCapture(bool value);
    bool AskOnCapture();
    void SetAskOnCapture(bool value);

    // Application shortcuts, numbered from 1
    qint32 AppCount();
    TInternetApp GetApp(qint32 i); // empty texts when i is not valid
    void SetApp(qint32 i, const TInternetApp &app);
    qint32 AppIndexOfName(const QString &name);         // 0 when none
    qint32 AppIndexOfFileName(const QString &fileName); // 0 when none
    void AddApp(const TInternetApp &app);
    void DeleteApp(const QString &name);
    void DeleteAppAt(qint32 i); // nothing when i is not valid

    // Web authentications, numbered from 1
    bool WebAuthEnabled();
    void SetWebAuthEnabled(bool value);
    qint32 AuthCount();
    enum TAuthField { AuthURL = 1, AuthUserName = 2, AuthPassword = 3 };
    QString GetAuthField(qint32 i, int kind);
    void AddAuth(const TWebAuthentication &auth);
    void DeleteAuth(qint32 i);
    void ClearAuths();

    // Where a Secret Service runs, moves every password still kept scrambled in the store into
    // it, leaving a marker; the number moved. Throws Exception when the service fails midway
    // (what moved stays moved).
    int MovePasswordsToSecretService();

    // The Schedule Manager's program file: Root + "SchedMgr" when it exists, else the one
    // installed beside the running program.
    QString SchedMgrProgram();

private:
    QString ReadFolder(const QString &ident, const QString &def);
    void WriteFolder(const QString &ident, const QString &value);
    QString AccountSection(const QString &sub = {});
    // A field of the current account, read with the account count in one read of the store.
    QString ReadAccountString(const QString &sub, const QString &ident);
    QString ProxyServer();
    void WriteFtpProxy(const QString &host, qint32 port);
    QString RunCommand();
    qint32 AppIndexOf(const QString &ident, const QString &text);

    qint32 m_currentAccount = 1;
    std::unique_ptr<TRegistryList> m_accounts;
    std::unique_ptr<TRegistryList> m_connections;
    std::unique_ptr<TRegistryList> m_apps;
    std::unique_ptr<TRegistryList> m_auths;
};

// The store of the process: the one most recently constructed and still alive. Throws Exception
// when there is none.
TTVRegistry &TVRegistry();
