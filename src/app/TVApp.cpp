#include "app/TVApp.h"

#include "app/MainForm.h"
#include "platform/Exceptions.h"

#include "ApplicationAdaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

const QString TTVApp::ServiceName = QStringLiteral("org.brenlow.Tolvane");
const QString TTVApp::Path = QStringLiteral("/Application");
const QString TTVApp::ErrorName = QStringLiteral("org.brenlow.Tolvane.Error.Exception");

TTVApp::TTVApp(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_watcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration)
{
    new ApplicationAdaptor(this);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &TTVApp::Forget);
}

// The command runs right here, so the answer waits for it: a dialog it opens or an agent it waits
// for keeps the event loop (and so further calls) going, and its failure reaches the caller.
template<class Body> void TTVApp::Run(Body body)
{
    NoteCaller();
    try {
        TMainForm *form = MainForm();
        if (!form)
            throw Exception(QCoreApplication::translate("TTVApp", "Tolvane has no main window"));
        body(*form);
    } catch (const Exception &e) {
        sendErrorReply(ErrorName, e.Message());
    } catch (const std::exception &e) {
        sendErrorReply(ErrorName, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        sendErrorReply(ErrorName, QCoreApplication::translate("TTVApp", "Unknown error"));
    }
}

void TTVApp::NoteCaller()
{
    if (!calledFromDBus())
        return;
    const QString caller = message().service();
    if (caller.isEmpty() || m_clients.contains(caller))
        return;
    m_clients.insert(caller);
    m_watcher.addWatchedService(caller);
}

void TTVApp::Forget(const QString &client)
{
    m_watcher.removeWatchedService(client);
    if (m_clients.remove(client) && m_clients.isEmpty())
        emit LastClientGone();
}

void TTVApp::Show()
{
    Run([](TMainForm &f) { f.BringToFront(); });
}

void TTVApp::Hide()
{
    Run([](TMainForm &f) { f.hide(); });
}

void TTVApp::New()
{
    Run([](TMainForm &f) { f.New(); });
}

void TTVApp::OpenFile(const QString &path)
{
    Run([&](TMainForm &f) { f.OpenFile(path); });
}

void TTVApp::Open()
{
    Run([](TMainForm &f) { f.Open(); });
}

void TTVApp::ShowScheduleManager()
{
    Run([](TMainForm &f) { f.ShowScheduleManager(); });
}

void TTVApp::ShowAddressCenter()
{
    Run([](TMainForm &f) { f.ShowAddressCenter(); });
}

void TTVApp::ShowConnectionManager()
{
    Run([](TMainForm &f) { f.ShowConnectionManager(); });
}

void TTVApp::ShowRunHistory()
{
    Run([](TMainForm &f) { f.ShowRunHistory(); });
}

void TTVApp::LaunchDetection(bool detectInfo)
{
    Run([&](TMainForm &f) { f.LaunchDetection(detectInfo); });
}

void TTVApp::Quit()
{
    // Answered first: closing the frame ends the event loop that would send the answer.
    Run([](TMainForm &f) {
        QMetaObject::invokeMethod(&f, &TMainForm::Quit, Qt::QueuedConnection);
    });
}

void TTVApp::About()
{
    Run([](TMainForm &f) { f.About(); });
}

void TTVApp::StartAgent(const QString &path)
{
    Run([&](TMainForm &f) { f.StartAgent(path); });
}

void TTVApp::SetupAgent(const QString &path)
{
    Run([&](TMainForm &f) { f.SetupAgent(path); });
}

void TTVApp::StartSched(const QString &path)
{
    Run([&](TMainForm &f) { f.StartSched(path); });
}

void TTVApp::RunMission(const QString &path)
{
    Run([&](TMainForm &f) { f.RunMission(path); });
}

void TTVApp::RunSched(const QString &path)
{
    Run([&](TMainForm &f) { f.RunSched(path); });
}

void TTVApp::StartConnect(const QString &name)
{
    Run([&](TMainForm &f) { f.StartConnect(name); });
}

void TTVApp::StartSmartConnect()
{
    Run([](TMainForm &f) { f.StartSmartConnect(); });
}

void TTVApp::StartApp(const QString &path)
{
    Run([&](TMainForm &f) { f.StartApp(path); });
}

void TTVApp::NewAgent()
{
    Run([](TMainForm &f) { f.NewAgent(); });
}

void TTVApp::NewMission()
{
    Run([](TMainForm &f) { f.NewMission(); });
}

void TTVApp::NewSched()
{
    Run([](TMainForm &f) { f.NewSched(); });
}

void TTVApp::NewDialUp()
{
    Run([](TMainForm &f) { f.NewDialUp(); });
}

void TTVApp::NewApp()
{
    Run([](TMainForm &f) { f.NewApp(); });
}

void TTVApp::NewAutomation()
{
    Run([](TMainForm &f) { f.NewAutomation(); });
}

void TTVApp::EditAgent(const QString &path)
{
    Run([&](TMainForm &f) { f.EditAgent(path); });
}

void TTVApp::EditSched(const QString &path)
{
    Run([&](TMainForm &f) { f.EditSched(path); });
}

void TTVApp::EditDialUp(const QString &name)
{
    Run([&](TMainForm &f) { f.EditDialUp(name); });
}

void TTVApp::EditApp(const QString &name)
{
    Run([&](TMainForm &f) { f.EditApp(name); });
}

void TTVApp::Release()
{
    if (calledFromDBus())
        Forget(message().service());
}
