#pragma once

// The front end as an automation server: its start modes, its registration (the class entries
// in HKEY_CLASSES_ROOT of the settings store and the bus activation file that starts
// "tolvane -AUTOMATION" when a client calls org.brenlow.Tolvane and no front end runs), and the
// objects it serves on the session bus while the main window exists.

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include <memory>

class TBusNameClaim;
class TInstanceMessages;
class TTVApp;

// From the switches "-" or "/" + AUTOMATION, EMBEDDING, REGSERVER, UNREGSERVER (any case).
enum class TStartMode { Normal, Automation, Register, Unregister };

TStartMode StartModeOf(const QStringList &args); // program name first
bool IsStartModeSwitch(const QString &argument);

// The activation file: $XDG_DATA_HOME/dbus-1/services/org.brenlow.Tolvane.service.
QString ActivationFileName();
// The database viewer's: $XDG_DATA_HOME/dbus-1/services/org.brenlow.Tolvane.DbViewer.service.
QString DbViewerActivationFileName();

// Writes (or removes) the class entries and the activation files for program, this program's full
// path, and for the database viewer beside it. Throws Exception when the store or the file cannot
// be written.
void RegisterServer(const QString &program);
void UnregisterServer();

class TAutomationServer final : public QObject
{
    Q_OBJECT
public:
    // Serves /Application and /MainForm and takes the name org.brenlow.Tolvane (queued behind a
    // front end that already has it). endsWithLastClient: a start by a client, which ends the
    // program when the last caller is gone.
    explicit TAutomationServer(bool endsWithLastClient,
                               QDBusConnection bus = QDBusConnection::sessionBus());
    ~TAutomationServer() override;

    TTVApp *Application() const { return m_app; }
    TInstanceMessages *Messages() const { return m_messages; }

private:
    QDBusConnection m_bus;
    TTVApp *m_app;
    TInstanceMessages *m_messages;
    std::unique_ptr<TBusNameClaim> m_name;
};
