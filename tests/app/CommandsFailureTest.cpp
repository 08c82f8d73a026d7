// The commands while the Schedule Manager has gone away: its calls raise, except the request for
// its window, and the hourglass never stays behind. The frame is made while the Schedule Manager
// runs and ended after it is back, so only the commands meet the failure.

#include "ModalDriver.h"
#include "SchedMgrRun.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "bus/DbViewerLink.h"
#include "bus/SchedMgrLink.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>

class CommandsFailureTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_store;
    std::unique_ptr<testsupport::SchedMgrRun> m_run;
    std::unique_ptr<TSchedMgrLink> m_link;
    std::unique_ptr<testsupport::ScriptedPrompts> m_prompts;
    std::unique_ptr<TMainForm> m_form;

    bool StartSchedMgr()
    {
        m_run = std::make_unique<testsupport::SchedMgrRun>();
        return m_run->Start();
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_store = std::make_unique<TTVRegistry>();
        m_store->SetRoot(m_env->baseFolder());
        m_store->SetFirstUse(false);
        m_store->SetDesktopWindowPos(QStringLiteral("20;20;700;520;0"));
        QVERIFY(QDir().mkpath(m_store->Schedules()));
    }

    void cleanupTestCase()
    {
        m_store.reset();
        m_env.reset();
    }

    void init()
    {
        QVERIFY(StartSchedMgr());
        m_link = std::make_unique<TSchedMgrLink>();
        m_link->Attach();
        m_prompts = std::make_unique<testsupport::ScriptedPrompts>();
        m_form = std::make_unique<TMainForm>(*m_link, QStringList{QStringLiteral("tolvane")});
        m_form->show();
        QTRY_VERIFY(m_form->StartupDone());
        m_run.reset(); // waits until its bus name is free
    }

    void cleanup()
    {
        const bool back = StartSchedMgr();
        m_form.reset();
        m_link.reset();
        m_run.reset();
        const bool answered = m_prompts->AllAnswered();
        m_prompts.reset();
        QVERIFY(back);
        QVERIFY(answered);
    }

    void failingCallsRaise_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("address center") << "ShowAddressCenter";
        QTest::newRow("run schedule") << "RunSched";
        QTest::newRow("connect") << "StartConnect";
        QTest::newRow("new connection") << "NewDialUp";
        QTest::newRow("modify connection") << "EditDialUp";
    }

    void failingCallsRaise()
    {
        QFETCH(QString, command);
        const QString schedule =
            m_env->writeFile(QStringLiteral("base/Schedules/News.ags"), "VERSION=0.80\r\n");
        const QHash<QString, std::function<void()>> commands = {
            {"ShowAddressCenter", [&] { m_form->ShowAddressCenter(); }},
            {"RunSched", [&] { m_form->RunSched(schedule); }},
            {"StartConnect", [&] { m_form->StartConnect(QStringLiteral("My ISP")); }},
            {"NewDialUp", [&] { m_form->NewDialUp(); }},
            {"EditDialUp", [&] { m_form->EditDialUp(QStringLiteral("My ISP")); }},
        };
        QVERIFY_THROWS_EXCEPTION(Exception, commands.value(command)());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void theScheduleManagerWindowFailsQuietly()
    {
        QVERIFY_THROWS_NO_EXCEPTION(m_form->ShowScheduleManager());
    }

    // From the Window menu the failure is a plain message, not the unexpected-error dialog, and
    // the program goes on. (This link has no way to start the Schedule Manager again.)
    void aFailureFromTheMenuIsAPlainMessage()
    {
        m_prompts->Expect(TMsgKind::Error, TMsgButtons::Ok,
                          QStringLiteral("The Schedule Manager could not be reached: it is not "
                                         "running."),
                          TMsgAnswer::Ok);
        m_form->findChild<QAction *>(QStringLiteral("AddressBook1"))->trigger();
        QVERIFY(m_prompts->AllAnswered());
        QVERIFY(m_form->isVisible());
    }

    void aViewerThatCannotBeReachedRaises()
    {
        TDbViewerLink link(QDBusConnection(QStringLiteral("no such connection")));
        QVERIFY_THROWS_EXCEPTION(EExpectedError, link.BrowseDb(m_env->baseFolder() + "a.dbf"));
    }
};

TOLVANE_TEST(CommandsFailureTest)
#include "CommandsFailureTest.moc"
