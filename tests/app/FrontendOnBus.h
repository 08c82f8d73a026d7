#pragma once

// The front end served on the test's private bus, in this process: a shown main window over a
// recording Schedule Manager link, its automation objects, and a client on a connection of its
// own, so that every call goes through the bus daemon as another program's would.

#include "FakeSchedMgrLink.h"
#include "TApplicationProxy.h"
#include "TestEnv.h"

#include "app/AutomationServer.h"
#include "app/MainForm.h"
#include "contracts/ISchedEditor.h"
#include "settings/TVRegistry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantList>
#include <QWidget>

#include <map>
#include <memory>

namespace frontendonbus {

class FrontendOnBus final
{
public:
    // endsWithLastClient: as after a start by a client (-AUTOMATION).
    explicit FrontendOnBus(bool endsWithLastClient = false);
    ~FrontendOnBus();

    testsupport::TestEnv &Env() { return m_env; }
    TTVRegistry &Store() { return *m_store; }
    FakeSchedMgrLink &Link() { return m_link; }
    TMainForm &Form() { return *m_form; }
    TAutomationServer &Server() { return *m_server; }

    static const QString FirstClient; // the client every fixture has

    // The agent Agents/News.exe writes its starts to this log (see commandsfixture::WriteAgent),
    // and the mission Missions/Morning news.agm names it.
    QString AgentLog() const { return m_log; }
    QString Mission() const { return m_mission; }

    // The typed proxy of /Application for a client, without a reply time-out of its own; the
    // answers arrive while events are processed (a blocking call would wait for this very thread).
    //   Wait(front.App().Hide())
    TApplicationProxy &App(const QString &client = FirstClient);
    // A method of /Application by name, for the tables over all methods and the bad calls.
    QDBusPendingCall Start(const QString &method, const QVariantList &args = {},
                           const QString &client = FirstClient);
    // The same, waiting for the answer.
    QDBusMessage Call(const QString &method, const QVariantList &args = {},
                      const QString &client = FirstClient);
    // Any call from the first client, waiting for the answer.
    QDBusMessage Send(const QDBusMessage &call);
    // Posts an instance message to /MainForm of the presence name, as tolvane-send does.
    QDBusMessage PostMessage(uint msg, uint code, int number);

    // Another client on a connection of its own, and a client leaving the bus.
    void OpenClient(const QString &name);
    void Leave(const QString &name);

private:
    testsupport::TestEnv m_env;
    std::unique_ptr<TTVRegistry> m_store;
    FakeSchedMgrLink m_link;
    std::unique_ptr<TMainForm> m_form;
    std::unique_ptr<TAutomationServer> m_server;
    QStringList m_clientNames;
    std::map<QString, std::unique_ptr<TApplicationProxy>> m_apps; // by client
    QString m_log;
    QString m_mission;
};

// A Schedule Editor of a file, as the frame sees one among its children.
class OpenSchedEditor final : public QWidget, public ISchedEditor
{
public:
    explicit OpenSchedEditor(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }
    QString FileName() const override { return m_fileName; }
    bool CloseQuery() override { return true; } // nothing changed

private:
    QString m_fileName;
};

// The answer of a call, once it has come.
QDBusMessage Wait(const QDBusPendingCall &call);

} // namespace frontendonbus
