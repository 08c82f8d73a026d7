/*
 * Runs the program's whole start-up inside the test process and checks what came up: the frame,
 * the splash, the error dialog and the exit status. Tests prepare a temporary base folder and
 * settings store, often put a script in place of the Schedule Manager, and then call runStartup,
 * which blocks until the application has ended. Timers inside that call look at the running
 * program and close it, and a callback lets a test examine the frame while it is alive. The last
 * test starts the built program as a separate process instead. The tests share the session bus
 * name of the Schedule Manager, so each one must leave that name free for the next.
 */
#include "SchedMgrRun.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "app/Startup.h"
#include "platform/Registry.h"
#include "settings/TVRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <functional>
#include <memory>

namespace {

const QString kSchedMgrName = QStringLiteral("org.brenlow.Tolvane.SchedMgr");
// Compared in full with the text of the error dialog's details, so a change of wording in the
// program must be made here too.
const QString kNoSchedMgr =
    QStringLiteral("Could not communicate with Schedule Manager to perform startup.");

QString buildDir()
{
    // An unset variable gives an empty string, and the paths built from it would then begin at
    // /bin.
    return qEnvironmentVariable("TOLVANE_BUILD_DIR");
}

bool owned(const QString &name)
{
    // Tells only that some connection holds the name, not that it answers calls: the "refuses its
    // objects" case below has an owner that serves nothing.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

// Ends whatever Schedule Manager the front end launched, and waits until its name is free.
void stopLaunchedSchedMgr()
{
    // The bus knows which process owns the name, so the test needs no process handle of its own
    // for a program that the front end launched.
    const auto pid = QDBusConnection::sessionBus().interface()->servicePid(kSchedMgrName);
    // The test for a positive number matters because kill with pid 0 would signal the test's own
    // process group.
    if (pid.isValid() && pid.value() > 0)
        ::kill(pid.value(), SIGTERM);
    // SIGTERM only asks the process to end, so the name can stay taken for a while; going on at
    // once could make the next test's init fail. A timeout here marks the test as failed but
    // returns only from this helper, so the caller still runs on.
    QTRY_VERIFY_WITH_TIMEOUT(!owned(kSchedMgrName), 10000);
}

// What a run of the start-up showed.
struct Run
{
    // Stays -1 until RunApplication returns, which keeps it apart from the statuses 0 and 1 that
    // the tests expect.
    int code = -1;
    // Set as soon as a frame exists, even if its deferred start-up never finishes, so a false
    // value means that no poll ever found one.
    bool formSeen = false;
    // Sampled every 10 ms until the frame is ready; once true it stays true, though the splash
    // itself has gone by then.
    bool splashSeen = false;
    QString details; // the error dialog's details, when it came up
};

// Runs the whole start-up in this process. Once the frame has finished its deferred start-up,
// whenReady looks at it and the frame is closed; an error dialog is read and closed with OK.
Run runStartup(const QStringList &args, const std::function<void(TMainForm &)> &whenReady = {})
{
    Run run;
    QTimer poll;
    poll.setInterval(10);
    // Runs from the application's own event loop, since RunApplication does not return until the
    // program ends. The splash is looked at before the frame because it can be up while there is
    // no frame yet; both early returns leave the timer running for another look.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        run.splashSeen = run.splashSeen || TSplashForm::Instance();
        TMainForm *form = MainForm();
        if (!form)
            return;
        run.formSeen = true;
        if (!form->StartupDone())
            return;
        // Stopped before whenReady is called, because callbacks wait with QTRY_VERIFY, which runs
        // events; a poll still active would then enter the callback a second time.
        poll.stop();
        if (whenReady)
            whenReady(*form);
        // Also reached when whenReady has closed the frame itself or left early on a failed check,
        // so the run still comes to its end.
        form->close();
    });
    poll.start();
    // The error dialog, whenever it comes during this run: read and closed with OK. The watch
    // ends with the run, so it never reaches into another run's dialogs.
    QTimer dialogs;
    dialogs.setInterval(10);
    // A modal dialog runs its own event loop, in which this timer keeps firing. Only a dialog with
    // a child button named OKBtn is touched; other modal windows are left to whoever handles them.
    QObject::connect(&dialogs, &QTimer::timeout, [&run] {
        QWidget *dialog = QApplication::activeModalWidget();
        auto *ok = dialog ? dialog->findChild<QPushButton *>(QStringLiteral("OKBtn")) : nullptr;
        if (!ok)
            return;
        // The text must be copied before the click, as the dialog may be gone afterwards.
        if (auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("DetailsMemo")))
            run.details = memo->toPlainText();
        ok->click();
    });
    dialogs.start();
    // Whatever happens, the run ends.
    QTimer guard;
    // After 90 seconds the event loop is told to leave with 99, a status no test expects, so a
    // start-up that hangs shows up as a failed comparison and not as a test that never ends.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(90000);
    // Blocks for the whole life of the program. The three timers are locals and end with this
    // function, so their lambdas never outlive the variables they refer to.
    run.code = RunApplication(args);
    return run;
}

// The first-run setup's message for a base folder without AppList.ini.
QString missingAppList(TTVRegistry &store)
{
    // Root is joined to the file name with no separator added, so it has to end with its own. The
    // doubled space in "detection  process" belongs to the expected text.
    return QStringLiteral("The file needed to detect applications and information (") +
           store.Root() +
           QStringLiteral("AppList.ini) is missing. The detection  process won't occur.");
}

} // namespace

// Tests copy what they need from the frame into locals inside the callback and compare after the
// run. A check that fails inside a callback returns only from that callback, so most of these
// locals start with the value that would fail, which also catches a callback that never ran.
class StartupTest final : public QObject
{
    Q_OBJECT

private:
    // An installed base folder: Root set, no splash, not the first run.
    void install(TTVRegistry &store, const testsupport::TestEnv &env)
    {
        // Tests that need a splash or a first run call the setters again after install, since
        // calling it later would overwrite their values.
        store.SetRoot(env.baseFolder());
        store.SetSplashDelay(0);
        store.SetFirstUse(false);
    }

private slots:
    // A Schedule Manager left over from an earlier test would be found running, and the tests that
    // expect a launch would then check nothing.
    void init() { QVERIFY(!owned(kSchedMgrName)); }

    void launchesTheScheduleManagerWhenItIsNotRunning()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        const QString marker = env.path() + QStringLiteral("/launched");
        // The script appends its arguments to the marker and then becomes the real Schedule
        // Manager through exec. The marker thus records each launch as one line, while the program
        // behaves as usual.
        env.writeScript(QStringLiteral("base/SchedMgr"), "echo \"$@\" >> '" + marker.toUtf8() +
                                                             "'\nexec '" + buildDir().toUtf8() +
                                                             "/bin/SchedMgr' \"$@\"\n");
        env.writeScript(QStringLiteral("base/ConnMgr"), "exit 0\n");
        bool running = false;
        bool dialUp = false;
        const Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            running = owned(kSchedMgrName);
            dialUp = form.findChild<QAction *>(QStringLiteral("ConnectionManager1"))->isEnabled();
        });
        QCOMPARE(run.code, 0);
        QVERIFY(running);
        QVERIFY(dialUp); // the phonebook answered through the link
        QFile launched(marker);
        QVERIFY(launched.open(QIODevice::ReadOnly));
        // The exact content proves one launch with the single argument -hide; a second launch
        // would have added a second line.
        QCOMPARE(launched.readAll(), QByteArray("-hide\n"));
        // The launched Schedule Manager outlives the front end's run, so the test has to end it.
        stopLaunchedSchedMgr();
    }

    void connectsWithoutLaunchingWhenItRuns()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        const QString marker = env.path() + QStringLiteral("/launched");
        // This script never takes the bus name; it is there only to leave the marker if the front
        // end launches it in spite of the one already running.
        env.writeScript(QStringLiteral("base/SchedMgr"),
                        "touch '" + marker.toUtf8() + "'\nexec sleep 30\n");
        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        bool formUp = false;
        const Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            formUp = form.isVisible() && form.Headquarters();
        });
        QCOMPARE(run.code, 0);
        QVERIFY(formUp);
        QVERIFY(!QFile::exists(marker));
        // Closing the front end must not take down a Schedule Manager that it did not start.
        QCOMPARE(schedMgr.Process().state(), QProcess::Running);
    }

    void endsWhenTheScheduleManagerCannotBeReached_data()
    {
        // Both rows must end in the same message and status; they differ in whether the name ever
        // gets an owner, and so in whether a launch is attempted.
        QTest::addColumn<bool>("takesName");
        QTest::newRow("never takes its name") << false;
        QTest::newRow("takes its name but refuses its objects") << true;
    }

    void endsWhenTheScheduleManagerCannotBeReached()
    {
        QFETCH(bool, takesName);
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        // Five seconds is well beyond the 1500 ms timeout set below, so in the row that waits for
        // the name the splash would still be due when the start-up fails.
        store.SetSplashDelay(5000); // the failure takes the splash away too
        const QString pidFile = env.path() + QStringLiteral("/pid");
        // exec keeps the process id, so the number the shell writes is also that of the sleep that
        // replaces it.
        env.writeScript(QStringLiteral("base/SchedMgr"),
                        "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
        // A program that owns the name and serves nothing on it.
        QDBusConnection squatter =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("squatter"));
        // The name is held through a bus connection of its own, so it can be given up separately
        // from the connection the front end uses.
        if (takesName)
            QVERIFY(squatter.registerService(kSchedMgrName));
        // Shortens the wait for the Schedule Manager; the elapsed time checked at the end shows
        // that the value was honoured.
        qputenv("TOLVANE_SCHEDMGR_TIMEOUT_MS", "1500");
        QElapsedTimer clock;
        clock.start();
        const Run run = runStartup({QStringLiteral("tolvane")});
        const qint64 elapsed = clock.elapsed();
        // The variable, the name and the connection are all given back before the first
        // comparison, because a failing QCOMPARE leaves the function at once and would pass them
        // on to later tests.
        qunsetenv("TOLVANE_SCHEDMGR_TIMEOUT_MS");
        squatter.unregisterService(kSchedMgrName);
        QDBusConnection::disconnectFromBus(QStringLiteral("squatter"));
        QFile pid(pidFile);
        if (pid.open(QIODevice::ReadOnly))
            ::kill(pid.readAll().trimmed().toInt(), SIGTERM);

        QCOMPARE(run.details, kNoSchedMgr);
        QCOMPARE(run.code, 1);
        QVERIFY(!run.formSeen);
        QVERIFY(!TSplashForm::Instance());
        // With the name taken, the absent pid file shows that nothing was launched. Without it,
        // the run must have lasted at least the full 1500 ms, so the front end did wait before
        // giving up.
        if (takesName)
            QVERIFY(!QFile::exists(pidFile)); // found running, never launched
        else
            QVERIFY(elapsed >= 1500);
    }

    void refusesToRunWithoutAnInstallation()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        // install is not called in this test, so it stores no base folder; the first-use flag is
        // set so that its survival can be checked at the end.
        store.SetFirstUse(true);
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                       QStringLiteral("Tolvane will not run on this computer because it was not "
                                      "properly installed.\r\n\r\nYou may solve this problem by "
                                      "running the installation program: type "
                                      "tolvane-install in a terminal, then start Tolvane "
                                      "again."),
                       TMsgAnswer::Ok);
        const Run run = runStartup({QStringLiteral("tolvane")});
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(run.code, 1);
        QVERIFY(!run.formSeen);
        QVERIFY(!run.splashSeen);
        QVERIFY(!owned(kSchedMgrName));
        // A refused start does not use up the first run: the flag is still set for the start that
        // follows a proper installation.
        QVERIFY(store.FirstUse());
    }

    void firstRunCreatesTheFolders_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("firstUse");
        QTest::addColumn<bool>("firstRun");
        // Either the switch, in any mix of case, or the stored first-use flag makes a first run.
        // The last two rows show that no argument, or an argument that is a file name, does not.
        QTest::newRow("-SETUP") << "-SETUP" << false << true;
        QTest::newRow("-setup") << "-setup" << false << true;
        QTest::newRow("-SeTuP") << "-SeTuP" << false << true;
        QTest::newRow("first use") << "" << true << true;
        QTest::newRow("neither") << "" << false << false;
        QTest::newRow("a file to open") << "mission.agm" << false << false;
    }

    void firstRunCreatesTheFolders()
    {
        QFETCH(QString, argument);
        QFETCH(bool, firstUse);
        QFETCH(bool, firstRun);
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        store.SetFirstUse(firstUse);
        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        QStringList args{QStringLiteral("tolvane")};
        if (!argument.isEmpty())
            args.append(argument);
        // The first run's setup needs the application definitions, which this base lacks.
        testsupport::ScriptedPrompts prompts;
        // The prompt is expected only on a first run; in the other rows nothing is scripted.
        if (firstRun)
            prompts.Expect(TMsgKind::Error, TMsgButtons::Ok, missingAppList(store), TMsgAnswer::Ok);
        // Starts as the opposite of the expected value: for "-SETUP" it is false and only the
        // frame's FirstRun can make it true.
        bool flag = !firstRun;
        const Run run = runStartup(args, [&](TMainForm &form) { flag = form.FirstRun(); });
        QCOMPARE(run.code, 0);
        QCOMPARE(flag, firstRun);
        const QStringList folders{store.Agents(),      store.Missions(),  store.Schedules(),
                                  store.Output(),      store.Templates(), store.Attachments(),
                                  store.AddressBook(), store.RasLogs()};
        // The check works both ways: a first run must have created each folder, and any other run
        // must have created none of them.
        for (const QString &folder : folders) {
            if (folder != env.baseFolder()) // RAS Logs defaults to the base folder itself
                QVERIFY2(QDir(folder).exists() == firstRun, qPrintable(folder));
        }
    }

    void splashDelay_data()
    {
        QTest::addColumn<int>("delay");
        QTest::newRow("0: no splash") << 0;
        QTest::newRow("600 ms") << 600;
    }

    void splashDelay()
    {
        QFETCH(int, delay);
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        store.SetSplashDelay(delay);
        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        // Starts true so that the check below passes only if the callback ran and found no splash.
        bool splashAtReady = true;
        const Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &) {
            splashAtReady = TSplashForm::Instance() != nullptr;
        });
        QCOMPARE(run.code, 0);
        // At 600 ms the 10 ms poll has many chances to see the splash, while a delay of 0 must
        // never show one.
        QCOMPARE(run.splashSeen, delay != 0);
        QVERIFY(!splashAtReady); // the deferred start-up waits for the splash to go
    }

    void placementOfTheFrame_data()
    {
        QTest::addColumn<bool>("firstUse");
        QTest::newRow("first run: maximised, stored placement not read") << true;
        QTest::newRow("later run: stored placement") << false;
    }

    void placementOfTheFrame()
    {
        QFETCH(bool, firstUse);
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        store.SetFirstUse(firstUse);
        // The first four fields are left, top, width and height, and the last is 1 for a maximised
        // frame. This value therefore means QRect(30, 40, 500, 350), not maximised, as the checks
        // below confirm.
        store.SetDesktopWindowPos(QStringLiteral("30;40;500;350;0"));
        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        testsupport::ScriptedPrompts prompts;
        if (firstUse)
            prompts.Expect(TMsgKind::Error, TMsgButtons::Ok, missingAppList(store), TMsgAnswer::Ok);
        bool maximised = !firstUse;
        QRect geometry;
        bool firstUseAfterClose = !firstUse;
        const Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            maximised = form.isMaximized();
            geometry = form.geometry();
            // Closing stores the placement; the first use ends only when the frame is gone.
            form.close();
            // Read after the close but before the run has ended: on a first run the flag must
            // still be set here, and cleared once runStartup has returned.
            firstUseAfterClose = TVRegistry().FirstUse();
        });
        QCOMPARE(run.code, 0);
        QCOMPARE(maximised, firstUse);
        QCOMPARE(firstUseAfterClose, firstUse);
        QVERIFY(!store.FirstUse());
        if (firstUse) {
            // The stored rectangle must have been ignored on a first run, and closing the
            // maximised frame must have replaced it with a placement ending in 1.
            QVERIFY(geometry != QRect(30, 40, 500, 350));
            QVERIFY(store.DesktopWindowPos().endsWith(QLatin1String(";1")));
        } else {
            QCOMPARE(geometry, QRect(30, 40, 500, 350));
            QCOMPARE(store.DesktopWindowPos(), QStringLiteral("30;40;500;350;0"));
        }
    }

    // File > Exit from Headquarters' own menu, by mouse and by keys: the program ends normally,
    // the first use is over and the next start takes the stored placement.
    void exitFromTheFileMenuEndsTheProgram_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("Alt+F, X") << true;
        QTest::newRow("mouse") << false;
    }

    void exitFromTheFileMenuEndsTheProgram()
    {
        QFETCH(bool, byKeys);
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        // Overrides what install stored, so the first of the two runs below is a first run and the
        // second is not.
        store.SetFirstUse(true);
        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Error, TMsgButtons::Ok, missingAppList(store), TMsgAnswer::Ok);
        bool closedByMenu = false;
        QRect placed;
        Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            // A first run comes up maximised, so the frame is made normal before it gets a
            // rectangle that the next start can restore.
            form.showNormal();
            form.setGeometry(60, 50, 640, 460);
            // Read back from the frame and not taken from the numbers above, so the later
            // comparison is with the geometry the frame really reports.
            placed = form.geometry();
            QMenuBar *bar = form.menuBar();
            QAction *file = nullptr;
            for (QAction *action : bar->actions()) {
                // The text of an action keeps its mnemonic mark, so the ampersand is part of the
                // comparison.
                if (action->text() == QLatin1String("&File"))
                    file = action;
            }
            QVERIFY(file && file->menu());
            if (byKeys) {
                form.activateWindow();
                // Key events for the menu need an active window, and activation by the window
                // manager takes time.
                QVERIFY(QTest::qWaitForWindowActive(&form));
                QWidget *focus = QApplication::focusWidget();
                // The key goes to the widget that has the focus, as a real key press would, and to
                // the frame when none has it.
                QTest::keyClick(focus ? focus : &form, Qt::Key_F, Qt::AltModifier);
            } else {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
            }
            // The menu must be open before the second step: both the X key and the click on Exit
            // are sent to the menu itself.
            QTRY_VERIFY(file->menu()->isVisible());
            QMenu *menu = file->menu();
            if (byKeys) {
                QTest::keyClick(menu, Qt::Key_X);
            } else {
                QAction *exit = menu->actions().last();
                QCOMPARE(exit->text(), QStringLiteral("E&xit"));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
            }
            // The menu command is what must hide the frame. closedByMenu is set only after this
            // wait succeeds, before runStartup makes its own call to close.
            QTRY_VERIFY(!form.isVisible());
            closedByMenu = true;
        });
        QVERIFY(closedByMenu);
        QCOMPARE(run.code, 0);
        QVERIFY(run.details.isEmpty());
        QVERIFY(prompts.AllAnswered());
        QVERIFY(!store.FirstUse());

        QRect again;
        bool maximised = true;
        // The second run takes place in the same process and uses the settings the first one left
        // behind, with no prompt scripted because the first use is over.
        run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            again = form.geometry();
            maximised = form.isMaximized();
        });
        QCOMPARE(run.code, 0);
        QVERIFY(!maximised);
        QCOMPARE(again, placed);
    }

    // The window manager shows each title with the program's name once: the platform adds the
    // application's display name to titles that do not end with it, once one is set.
    // A setting stored with a type the program does not read it as ends the start-up with the
    // error dialog and status 1, not with an uncaught exception.
    void aSettingOfTheWrongTypeIsReported()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        {
            // Goes below the typed settings class to store SplashDelay as an integer. The inner
            // block ends the raw registry object before the start-up reads the settings.
            TRegistry raw;
            QVERIFY(raw.OpenKey(TTVRegistry::ProductKey() + QStringLiteral("\\Main"), true));
            raw.WriteInteger(QStringLiteral("SplashDelay"), 0);
        }
        const Run run = runStartup({QStringLiteral("tolvane")});
        QCOMPARE(run.code, 1);
        QVERIFY2(!run.details.isEmpty(), "no error dialog");
        QVERIFY(!run.formSeen);
    }

    void titlesNameTheProgramOnce()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        testsupport::SchedMgrRun schedMgr;
        QVERIFY(schedMgr.Start());
        QString frameTitle;
        QString hqTitle;
        const Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            // Both titles are read while Headquarters is maximised, when the frame's title also
            // carries the title of Headquarters in brackets.
            form.Headquarters()->showMaximized();
            frameTitle = form.windowTitle();
            hqTitle = form.Headquarters()->windowTitle();
            form.Headquarters()->showNormal();
        });
        QCOMPARE(run.code, 0);
        QCOMPARE(frameTitle, QStringLiteral("Tolvane - [Headquarters]"));
        QCOMPARE(hqTitle, QStringLiteral("Headquarters"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Tolvane"));
    }

    // The user ends the Schedule Manager: its button starts it again as the start-up does; when
    // it cannot be started, a command says so plainly instead of the unexpected-error dialog.
    void aScheduleManagerThatWentAwayIsStartedAgain()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env);
        const QString marker = env.path() + QStringLiteral("/launched");
        // The returned path is kept because the script is deleted later and the expected message
        // names it.
        const QString program = env.writeScript(
            QStringLiteral("base/SchedMgr"), "echo \"$@\" >> '" + marker.toUtf8() + "'\nexec '" +
                                                 buildDir().toUtf8() + "/bin/SchedMgr' \"$@\"\n");
        testsupport::ScriptedPrompts prompts;
        bool startedAgain = false;
        bool answered = false;
        const Run run = runStartup({QStringLiteral("tolvane")}, [&](TMainForm &form) {
            // The Schedule Manager is ended while the front end is up and connected, so the click
            // below meets one that has gone away.
            stopLaunchedSchedMgr();
            auto *button = form.findChild<QToolButton *>(QStringLiteral("SchedMgrBtn"));
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(owned(kSchedMgrName), 10000);
            startedAgain = true;

            stopLaunchedSchedMgr();
            // With the script gone, the next attempt to start the Schedule Manager has to fail.
            QVERIFY(QFile::remove(program));
            // Expected only now, since starting it again with the button must succeed without any
            // prompt.
            prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                           QStringLiteral("The Schedule Manager could not be started: %1 did not "
                                          "start.")
                               .arg(program),
                           TMsgAnswer::Ok);
            form.findChild<QAction *>(QStringLiteral("AddressBook1"))->trigger();
            answered = prompts.AllAnswered();
        });
        QCOMPARE(run.code, 0);
        QVERIFY(startedAgain);
        QVERIFY(answered);
        // Empty details show that the failure came as the plain prompt and that the error dialog
        // with details never appeared.
        QCOMPARE(run.details, QString());
        QFile launched(marker);
        QVERIFY(launched.open(QIODevice::ReadOnly));
        // One line is from the start-up and one from the button; the failed third attempt adds
        // none, as there was no script left to write it.
        QCOMPARE(launched.readAll(), QByteArray("-hide\n-hide\n"));
    }

    void theProgramLaunchesTheScheduleManagerBesideIt()
    {
        testsupport::TestEnv env;
        TTVRegistry store;
        install(store, env); // no SchedMgr in Root: the one beside tolvane is used
        QProcess tolvane;
        // Passes the program's output through to the test's own, where it can be read when the
        // start fails.
        tolvane.setProcessChannelMode(QProcess::ForwardedChannels);
        tolvane.start(buildDir() + QStringLiteral("/bin/tolvane"), {});
        QVERIFY(tolvane.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(owned(TMainForm::PresenceName), 30000);
        // Checked without waiting: by the time the front end has taken its presence name, the
        // Schedule Manager must already own its own.
        QVERIFY(owned(kSchedMgrName));
        tolvane.terminate();
        QVERIFY(tolvane.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!owned(TMainForm::PresenceName), 10000);
        // The Schedule Manager does not end with the program that launched it, so it is stopped
        // here as in the first test.
        stopLaunchedSchedMgr();
    }
};

TOLVANE_TEST(StartupTest)
#include "StartupTest.moc"
