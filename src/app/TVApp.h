#pragma once

// The automation object on the session bus, /Application of org.brenlow.Tolvane: other programs
// call it to make the running front end do what its menus do. Each method is the main window's
// command of the same name (Show and Hide act on the window itself) and answers when the command
// returns; what the command throws goes back to the caller as org.brenlow.Tolvane.Error.Exception
// with its message, and the program shows nothing. The object keeps the bus names of its callers,
// so that a front end started for automation can end when the last of them is gone.

#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QSet>

class TMainForm;

class TTVApp final : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static const QString ServiceName; // org.brenlow.Tolvane
    static const QString Path;        // /Application
    static const QString ErrorName;   // org.brenlow.Tolvane.Error.Exception

    explicit TTVApp(QDBusConnection bus, QObject *parent = nullptr);

    // The callers that have neither released the object nor left the bus.
    QSet<QString> Clients() const { return m_clients; }

    // Members of the bus interface.
    void Show();
    void Hide();
    void New();
    void OpenFile(const QString &path);
    void Open();
    void ShowScheduleManager();
    void ShowAddressCenter();
    void ShowConnectionManager();
    void ShowRunHistory();
    void LaunchDetection(bool detectInfo);
    void Quit();
    void About();
    void StartAgent(const QString &path);
    void SetupAgent(const QString &path);
    void StartSched(const QString &path);
    void RunMission(const QString &path);
    void RunSched(const QString &path);
    void StartConnect(const QString &name);
    void StartSmartConnect();
    void StartApp(const QString &path);
    void NewAgent();
    void NewMission();
    void NewSched();
    void NewDialUp();
    void NewApp();
    void NewAutomation();
    void EditAgent(const QString &path);
    void EditSched(const QString &path);
    void EditDialUp(const QString &name);
    void EditApp(const QString &name);
    void Release();

signals:
    // The last caller released the object or left the bus.
    void LastClientGone();

private:
    template<class Body> void Run(Body body);
    void NoteCaller();
    void Forget(const QString &client);

    QDBusServiceWatcher m_watcher;
    QSet<QString> m_clients;
};
