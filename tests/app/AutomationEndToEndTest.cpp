// An automation from the wizard to the run history: the wizard makes the mission and the
// schedule, the Schedule Editor has it, the real Schedule Manager runs it, the Web Watcher agent
// asks the local HTTP server and writes its report, and the Run History window shows the line.

#include "LocalServers.h"
#include "RunProgram.h"
#include "SchedMgrRun.h"
#include "Screenshot.h"
#include "TSchedMgrProxy.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "WizardDriver.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "bus/SchedMgrLink.h"
#include "contracts/ISchedEditor.h"
#include "extras/HistoryForm.h"
#include "extras/HistoryModel.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"
#include "wizard/AutoWizForm.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class AutomationEndToEndTest final : public QObject
{
    Q_OBJECT

private slots:
    void wizardToRunHistory()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        store.SetRoot(env.baseFolder());
        store.SetFirstUse(false);
        store.SetDesktopWindowPos(QStringLiteral("20;20;900;640;0"));
        // The wizard's schedule is due once, in the minute it was made: once the Schedule Manager
        // has read it, the end of a run would move it to the trash before the second run.
        store.SetRecycleSchedules(false);
        for (const QString &folder : {store.Agents(), store.Missions(), store.Schedules()})
            QVERIFY(QDir().mkpath(folder));
        testsupport::THttpServer http;
        http.Route(QStringLiteral("/shop"), {200, "<html><body><p>Fresh plums</p></body></html>"});

        // Writes the mission as the Web Watcher's dialog does when its mission is saved.
        const QString watcher = qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                                QStringLiteral("/lib/tolvane/agents/Web Watcher.exe");
        QVERIFY(QFileInfo(watcher).isExecutable());
        env.writeScript(
            QStringLiteral("base/Agents/Shop Watcher.exe"),
            "m=\"${1#/AUTOWIZ:}\"\nprintf '[MissionInfo]\\nAgent=%s\\n[WebWatch]\\nURL=%s\\n' '" +
                watcher.toUtf8() + "' '" + http.Url("/shop").toUtf8() + "' > \"$m\"\n");

        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        TSchedMgrLink link;
        link.Attach();
        TApplication::ResetTerminated();
        auto form = std::make_unique<TMainForm>(link, QStringList{QStringLiteral("tolvane")});
        form->show();
        QTRY_VERIFY(form->StartupDone());

        TAutoWizForm *wizard = RunWizardToSchedule(*form, QStringLiteral("Shop"));
        QVERIFY(wizard);
        QCOMPARE(wizard->Page(), TAutoWizForm::PrepareToCreateSchedule);
        auto *next = wizard->findChild<QPushButton *>(QStringLiteral("NextBtn"));

        // The user looks at the schedule in the editor and closes it.
        const QString schedule = store.Schedules() + QStringLiteral("Shop.ags");
        QTimer poll;
        connect(&poll, &QTimer::timeout, form.get(), [&] {
            for (QMdiSubWindow *window : form->MdiArea()->subWindowList()) {
                auto *editor = dynamic_cast<ISchedEditor *>(window->widget());
                if (editor && editor->FileName() == schedule) {
                    poll.stop();
                    window->close();
                }
            }
        });
        poll.start(10);
        next->click();
        QCOMPARE(wizard->Page(), TAutoWizForm::Finished);
        next->click();

        // Run now, by the Schedule Manager: the first run takes the page as it is, the second
        // reports what changed since. The run is over when the Schedule Manager says so, not when
        // the agent wrote its line: a Run Now before that is refused as still running.
        TSchedMgrProxy runs(TSchedMgrLink::ServiceName, QStringLiteral("/SchedMgr"),
                            QDBusConnection::sessionBus());
        QSignalSpy ended(&runs, &TSchedMgrProxy::RunEnded);
        form->RunSched(schedule);
        const QString historyFile = store.Root() + QStringLiteral("History.dat");
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::fileBytes(historyFile).contains("Watching started"),
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        http.Route(QStringLiteral("/shop"),
                   {200, "<html><body><p>Fresh plums</p><p>Ripe pears</p></body></html>"});
        form->RunSched(schedule);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::fileBytes(historyFile).contains("1 line changed"),
                                 20000);
        const QStringList fields = QString::fromUtf8(testsupport::fileBytes(historyFile))
                                       .trimmed()
                                       .split(QStringLiteral("\r\n"))
                                       .last()
                                       .split(u';');
        QCOMPARE(fields.value(0), QStringLiteral("Web Watcher"));
        QCOMPARE(fields.value(2), QStringLiteral("1 line changed on ") + http.Url("/shop"));
        QVERIFY(testsupport::fileBytes(fields.value(5)).contains("Ripe pears"));

        form->findChild<QAction *>(QStringLiteral("RunHistory1"))->trigger();
        auto *history = form->findChild<THistoryForm *>();
        QVERIFY(history);
        QCOMPARE(history->Model()->rowCount(), 2);
        int changed = -1;
        for (int i = 0; i < history->Model()->rowCount(); ++i) {
            if (history->Model()->EntryAt(i).msg == fields.value(2))
                changed = i;
        }
        QVERIFY(changed >= 0);
        QCOMPARE(history->Model()->EntryAt(changed).report, fields.value(5));
        testsupport::saveScreenshot(history, QStringLiteral("end-to-end-run-history"));

        QVERIFY(form->close());
        form.reset();
        TApplication::ResetTerminated();
    }
};
TOLVANE_TEST(AutomationEndToEndTest)
#include "AutomationEndToEndTest.moc"
