// The Schedule Manager on the desktop: its tray icon's menu and tooltip, the Run History asked of
// the front end from the tray and the window, and desktop notices of runs (an error line, a
// report in Output) sent by the real SchedMgr program to a stand-in notification service.

#include "NotificationService.h"
#include "SchedMgrRun.h"
#include "SchedulesWorld.h"
#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/DateTime.h"
#include "schedmgr/AddrCenterForm.h"
#include "schedmgr/AddrCenterObject.h"
#include "schedmgr/SchedEngine.h"
#include "schedmgr/SchedMgrForm.h"
#include "schedmgr/SchedMgrObject.h"
#include "schedmgr/SchedTray.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"
#include "settings/TVRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>

namespace {

// The front end's automation object as far as the Schedule Manager uses it.
class FrontEndStandIn final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.brenlow.Tolvane.Application")
public:
    int RunHistoryShown = 0;

    bool Start()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.registerObject(QStringLiteral("/Application"), this,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.brenlow.Tolvane"));
    }
    ~FrontEndStandIn() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(QStringLiteral("org.brenlow.Tolvane"));
        bus.unregisterObject(QStringLiteral("/Application"));
    }

public slots:
    void ShowRunHistory() { ++RunHistoryShown; }
};

QStringList ActionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QAction *ActionNamed(const QWidget *owner, const char *name)
{
    return owner->findChild<QAction *>(QLatin1String(name));
}

TSchedule OneTime(int year)
{
    TSchedule schedule;
    schedule.SetStartTime(EncodeDate(year, 1, 1) + 0.375); // 09:00
    return schedule;
}

} // namespace

class SchedTrayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SchedulesWorld> m_world;
    std::unique_ptr<TSchedMgrObject> m_schedMgr;

    QString Save(const QString &name, const TSchedule &schedule)
    {
        return m_world->save(name, schedule, QStringLiteral("/bin/true"));
    }

private slots:
    void init()
    {
        m_world = std::make_unique<SchedulesWorld>();
        m_schedMgr = std::make_unique<TSchedMgrObject>();
    }

    void cleanup()
    {
        m_schedMgr.reset();
        m_world.reset();
    }

    // The menu in its order; the next run (a suspended schedule does not count) in the menu and
    // the tooltip, kept up to date as schedules change.
    void menuAndNextRun()
    {
        const QString sooner = Save(QStringLiteral("Sooner.ags"), OneTime(2098));
        Save(QStringLiteral("Later.ags"), OneTime(2099));
        m_schedMgr->StartEngine();
        TSchedTray *tray = m_schedMgr->Tray();
        const QLocale locale = QLocale::system();
        const auto next = [&](int year, const char *name) {
            const QDateTime at(QDate(year, 1, 1), QTime(9, 0));
            return QStringLiteral("Next run: %1 %2 (%3)")
                .arg(locale.toString(at.date(), QLocale::ShortFormat),
                     locale.toString(at.time(), QLocale::ShortFormat), QLatin1String(name));
        };
        QCOMPARE(ActionTexts(tray->Menu()),
                 (QStringList{"&Show Schedule Manager", "&Address Center", "Run &History", "S&top",
                              "-", next(2098, "Sooner"), "-", "&Quit"}));
        QVERIFY(!ActionNamed(tray->Menu(), "NextRun1")->isEnabled());
        QCOMPARE(tray->Icon()->toolTip(), "Schedule Manager\n" + next(2098, "Sooner"));
        tray->Menu()->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(tray->Menu()));
        testsupport::saveScreenshot(tray->Menu(), QStringLiteral("schedmgr-tray-menu"));
        tray->Menu()->close();

        QVERIFY(m_schedMgr->Engine()->SetSuspended(sooner, true));
        QTRY_COMPARE(tray->Icon()->toolTip(), "Schedule Manager\n" + next(2099, "Later"));
        QVERIFY(m_schedMgr->Engine()->SetSuspended(m_world->folder + "Later.ags", true));
        QTRY_COMPARE(ActionNamed(tray->Menu(), "NextRun1")->text(),
                     QStringLiteral("No run planned"));
        QVERIFY(!tray->Icon()->icon().isNull());
    }

    // The tray's Stop lists the runs going, and its entry stops that run.
    void stopFromTheTray()
    {
        const QString slow = m_world->save(
            QStringLiteral("Long.ags"), OneTime(2099),
            m_world->env.writeScript(QStringLiteral("agents/slow"), "exec sleep 30\n"));
        m_schedMgr->StartEngine();
        auto *stop = m_schedMgr->Tray()->Menu()->findChild<QMenu *>(QStringLiteral("Stop1"));
        QVERIFY(stop);
        QVERIFY(!stop->isEnabled());
        QVERIFY(m_schedMgr->Engine()->RunNow(slow));
        QTRY_VERIFY(stop->isEnabled());
        QCOMPARE(ActionTexts(stop), QStringList{"Long"});
        QSignalSpy finished(m_schedMgr->Engine(), &TSchedEngine::RunFinished);
        stop->actions().first()->trigger();
        QVERIFY(finished.wait(10000));
        QCOMPARE(m_schedMgr->Engine()->Info(slow).LastResult,
                 QStringLiteral("Stopped by the user"));
        QTRY_VERIFY(!stop->isEnabled());
    }

    // Each item of the tray menu, and the window's Run History, leads to its window; the Run
    // History is the front end's, asked for on the bus.
    void itemsOpenTheirWindows()
    {
        FrontEndStandIn front;
        QVERIFY(front.Start());
        m_schedMgr->StartEngine();
        QMenu *menu = m_schedMgr->Tray()->Menu();

        ActionNamed(menu, "ShowSchedMgr1")->trigger();
        QTRY_VERIFY(m_schedMgr->Form()->isVisible());

        ActionNamed(menu, "AddressCenter1")->trigger();
        QTRY_VERIFY(m_schedMgr->AddrCenterObject()->Form()->isVisible());

        ActionNamed(menu, "RunHistory1")->trigger();
        QTRY_COMPARE(front.RunHistoryShown, 1);
        ActionNamed(m_schedMgr->Form(), "RunHistory1")->trigger();
        QTRY_COMPARE(front.RunHistoryShown, 2);

        QSignalSpy quit(m_schedMgr->Tray(), &TSchedTray::QuitRequested);
        // Quitting is the application's; here only that the item asks for it.
        QObject::disconnect(m_schedMgr->Tray(), &TSchedTray::QuitRequested, qApp, nullptr);
        ActionNamed(menu, "Quit1")->trigger();
        QCOMPARE(quit.size(), 1);
    }
};
TOLVANE_TEST(SchedTrayTest)

class SchedMgrNoticesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SchedulesWorld> m_world;
    std::unique_ptr<testsupport::SchedMgrRun> m_run;

    // A schedule whose one agent appends these history lines (agent;kind;message;report).
    QString Schedule(const QString &name, const QStringList &lines)
    {
        const QString stamp = StampText(Now());
        QByteArray body;
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char(';'));
            body += QStringLiteral("printf '%s;%s;%s;%1;%1;%s\\r\\n' '%2' '%3' '%4' '%5' >> '%6'\n")
                        .arg(stamp, f.value(0), f.value(1), f.value(2), f.value(3),
                             m_world->env.baseFolder() + QStringLiteral("History.dat"))
                        .toUtf8();
        }
        const QString agent = m_world->env.writeScript(QStringLiteral("agents/") + name, body);
        return m_world->save(name + QStringLiteral(".ags"), OneTime(2099), agent);
    }

    QString LastResult(const QString &schedule) const
    {
        QString found;
        for (const TSchedListing &row : m_run->Listings()) {
            if (row.Path == schedule)
                found = row.LastResult;
        }
        return found;
    }

    void Run(const QString &path)
    {
        auto schedMgr = m_run->SchedMgr();
        QVERIFY(schedMgr->call(QStringLiteral("RunSched"), path).type() ==
                QDBusMessage::ReplyMessage);
    }

private slots:
    void init()
    {
        m_world = std::make_unique<SchedulesWorld>();
        QDir().mkpath(m_world->registry.Output());
        m_run = std::make_unique<testsupport::SchedMgrRun>();
    }

    void cleanup()
    {
        m_run.reset();
        m_world.reset();
    }

    // A run that wrote an error line brings a notice naming the schedule and the first error;
    // its action (and a click on the notice) has the front end show the Run History.
    void errorLineNoticeOpensTheRunHistory()
    {
        testsupport::NotificationService service;
        QVERIFY(service.Start());
        FrontEndStandIn front;
        QVERIFY(front.Start());
        const QString path =
            Schedule(QStringLiteral("Watch"),
                     {"Checker;0;Started;", "Checker;2;Site down;", "Checker;2;Still down;"});
        QVERIFY(m_run->Start());
        Run(path);
        QTRY_COMPARE_WITH_TIMEOUT(service.Notices().size(), 1, 10000);
        const testsupport::Notice notice = service.Notices().first();
        QCOMPARE(notice.AppName, QStringLiteral("Tolvane"));
        QCOMPARE(notice.Summary, QStringLiteral("Schedule Watch ended with an error"));
        QCOMPARE(notice.Body, QStringLiteral("Checker: Site down\n(and 1 more)"));
        QCOMPARE(notice.Actions,
                 (QStringList{"default", "Show Run History", "history", "Show Run History"}));
        service.Invoke(notice.Id, QStringLiteral("history"));
        QTRY_COMPARE(front.RunHistoryShown, 1);
        service.Invoke(notice.Id, QStringLiteral("default"));
        QTRY_COMPARE(front.RunHistoryShown, 2);
    }

    // A report in the Output folder brings a notice that opens it; a report named outside the
    // Output folder, or a run with information lines only, brings none.
    void reportInOutputGivesANotice()
    {
        testsupport::NotificationService service;
        QVERIFY(service.Start());
        const QString report = m_world->registry.Output() + QStringLiteral("News 2099.html");
        m_world->env.writeFile(QStringLiteral("base/Output/News 2099.html"), "<p>news</p>");
        const QString elsewhere = m_world->env.writeFile(QStringLiteral("elsewhere.html"), "x");
        const QString path = Schedule(QStringLiteral("News"), {"Headlines;0;3 new;" + elsewhere,
                                                               "Headlines;0;3 new;" + report});
        QVERIFY(m_run->Start());
        Run(path);
        QTRY_COMPARE_WITH_TIMEOUT(service.Notices().size(), 1, 10000);
        const testsupport::Notice notice = service.Notices().first();
        QCOMPARE(notice.Summary, QStringLiteral("New report from News"));
        QCOMPARE(notice.Body, QStringLiteral("News 2099.html"));
        QCOMPARE(notice.Actions, (QStringList{"default", "Open Report", "open", "Open Report"}));
    }

    // With the setting off a failing run shows nothing: the notice of a later run with the
    // setting on is the first the service gets (the bus keeps the order of what one sender sends).
    void settingOffShowsNothing()
    {
        testsupport::NotificationService service;
        QVERIFY(service.Start());
        m_world->registry.SetDesktopNotifications(false);
        const QString quiet = Schedule(QStringLiteral("Quiet"), {"Checker;2;Down;"});
        const QString loud = Schedule(QStringLiteral("Loud"), {"Checker;2;Down;"});
        QVERIFY(m_run->Start());
        Run(quiet);
        // The run has ended in the Schedule Manager once its result (the agent's word) is listed.
        QTRY_COMPARE_WITH_TIMEOUT(LastResult(quiet), QStringLiteral("Down"), 10000);
        m_world->registry.SetDesktopNotifications(true);
        Run(loud);
        QTRY_COMPARE_WITH_TIMEOUT(service.Notices().size(), 1, 10000);
        QCOMPARE(service.Notices().first().Summary,
                 QStringLiteral("Schedule Loud ended with an error"));
    }
};
TOLVANE_TEST(SchedMgrNoticesTest)

#include "SchedMgrDesktopTest.moc"
