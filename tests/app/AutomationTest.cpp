// The automation object over the test's private bus: a client on a connection of its own calls
// each method of /Application, and the front end's window, the agents it starts (scripts that
// write down their command lines) and the Schedule Manager calls show which command ran.

#include "CommandsFixture.h"
#include "FrontendOnBus.h"
#include "ModalDriver.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/ExceptionForm.h"
#include "app/TVApp.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <climits>
#include <optional>

using commandsfixture::Lines;
using frontendonbus::FrontendOnBus;
using frontendonbus::OpenSchedEditor;
using frontendonbus::Wait;

namespace {

// Goes through the top-level widgets, so the dialog is found whatever opened it. One that exists
// but is hidden does not count.
bool ErrorDialogShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TExceptionForm *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

// The tests that use the bus each build their own FrontendOnBus, call through it as a client and
// then look at what the call left behind: the frame's windows, the calls noted by the link, or the
// log files written by the scripts. Effects inside the program can mostly be checked once the
// reply is there; started processes and departing clients take their own time and are polled for.
class AutomationTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row. The terminated flag belongs to
    // the process, not to a fixture, so a test that ends the program would otherwise leave it set
    // for the next one.
    void cleanup() { TApplication::ResetTerminated(); }

    // What each method leads to. Placeholders: %M the mission, %S the schedule, %A the shortcut's
    // program, %P the base folder.
    void eachMethodReachesItsCommand_data()
    {
        // The column names and types must match the QFETCH lines of the test that reads them.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        // agent:, dialog:, window: (a child window of the frame), toplevel: (a window of its own),
        // link:, program:, prompt, editor,
        // -
        QTest::addColumn<QString>("expect");

        QTest::newRow("New") << "New" << QVariantList{} << "dialog:TNewItemForm";
        // An agent's log line holds the number of arguments and then the argument, so this row
        // expects a single argument made of the switch and the mission path.
        QTest::newRow("OpenFile") << "OpenFile" << QVariantList{"%M"} << "agent:1|/SAGESET:%M";
        QTest::newRow("Open") << "Open" << QVariantList{} << "prompt";
        QTest::newRow("ShowScheduleManager")
            << "ShowScheduleManager" << QVariantList{} << "link:SchedMgr.Show";
        QTest::newRow("ShowAddressCenter")
            << "ShowAddressCenter" << QVariantList{} << "link:AddrCenter.Show";
        QTest::newRow("ShowConnectionManager")
            << "ShowConnectionManager" << QVariantList{} << "program:%P/ConnMgr";
        QTest::newRow("ShowRunHistory")
            << "ShowRunHistory" << QVariantList{} << "toplevel:THistoryForm";
        // The Boolean has to reach the bus as a Boolean; the test fills placeholders in string
        // arguments and leaves this one as it is.
        QTest::newRow("LaunchDetection")
            << "LaunchDetection" << QVariantList{false} << "dialog:TApplicationSearchForm";
        QTest::newRow("About") << "About" << QVariantList{} << "dialog:TAboutBox";
        QTest::newRow("StartAgent") << "StartAgent" << QVariantList{"%M"} << "agent:1|%M";
        QTest::newRow("SetupAgent") << "SetupAgent" << QVariantList{"%M"} << "agent:1|/SAGESET:%M";
        QTest::newRow("StartSched")
            << "StartSched" << QVariantList{"%S"} << "dialog:TSchedDetailsForm";
        QTest::newRow("RunMission") << "RunMission" << QVariantList{"%M"} << "agent:1|/SAGERUN:%M";
        QTest::newRow("RunSched") << "RunSched" << QVariantList{"%S"} << "link:SchedMgr.RunSched";
        // Two calls, separated by a comma, that must come in this order: the entry is named before
        // the connection is asked for.
        QTest::newRow("StartConnect") << "StartConnect" << QVariantList{"Home ISP"}
                                      << "link:Phonebook.EntryName,Phonebook.Connect";
        QTest::newRow("StartSmartConnect")
            << "StartSmartConnect" << QVariantList{} << "link:Phonebook.SmartConnect";
        QTest::newRow("StartApp") << "StartApp" << QVariantList{"%A"} << "program:%A";
        QTest::newRow("NewAgent") << "NewAgent" << QVariantList{} << "-";
        QTest::newRow("NewMission") << "NewMission" << QVariantList{} << "dialog:TNewMissionForm";
        QTest::newRow("NewSched") << "NewSched" << QVariantList{} << "window:TSchedEditForm";
        QTest::newRow("NewDialUp") << "NewDialUp" << QVariantList{} << "link:Phonebook.AddEntry";
        QTest::newRow("NewApp") << "NewApp" << QVariantList{} << "dialog:TAddApplication";
        QTest::newRow("NewAutomation") << "NewAutomation" << QVariantList{} << "-";
        QTest::newRow("EditAgent") << "EditAgent" << QVariantList{"%P/Agents/News.exe"} << "-";
        // Expects the editor that already has the schedule open to come to the front, which is why
        // the test opens one before the call.
        QTest::newRow("EditSched") << "EditSched" << QVariantList{"%S"} << "editor";
        QTest::newRow("EditDialUp")
            << "EditDialUp" << QVariantList{"Home ISP"} << "link:Phonebook.ModifyEntry";
        QTest::newRow("EditApp") << "EditApp" << QVariantList{"Browser"}
                                 << "dialog:TAddApplication";
    }

    // Prepares everything a row might need, arms the answer to a dialog or prompt, makes the call
    // and then checks by the kind of expectation. The arming must come before the call, because a
    // method that opens a modal dialog replies after the dialog has closed.
    void eachMethodReachesItsCommand()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, expect);
        FrontendOnBus front;
        testsupport::ScriptedPrompts prompts;
        // Root() ends with a slash. Without it, "%P/ConnMgr" fills to a path with a single slash.
        const QString base = front.Store().Root().chopped(1);
        const QString programLog = front.Env().path() + QStringLiteral("/program.log");
        // Both scripts write to the same log, which is the one the "program" check reads.
        const QString app = commandsfixture::WriteAgent(front.Env(), "base/Browser", programLog);
        commandsfixture::WriteAgent(front.Env(), "base/ConnMgr", programLog);
        const QString schedule = front.Env().writeFile("base/Schedules/Daily.ags", "[Schedule]\n");
        // The name given here is the one the EditApp row passes as its argument.
        front.Store().AddApp(
            {QStringLiteral("Browser"), base + QLatin1Char('/'), QStringLiteral("Browser")});
        // Takes the text by value, since replace() changes the string it is called on; the row's
        // own text stays as it was.
        const auto fill = [&](QString text) {
            return text.replace("%M", front.Mission())
                .replace("%S", schedule)
                .replace("%A", app)
                .replace("%P", base);
        };
        for (QVariant &arg : args) {
            // Turning the Boolean of LaunchDetection into text would change the call's signature,
            // and the bus would answer that there is no such method, as badCallsGetTheBusErrors
            // shows.
            if (arg.typeId() == QMetaType::QString)
                arg = fill(arg.toString());
        }
        QMdiSubWindow *editor = nullptr;
        if (expect == QLatin1String("editor")) {
            editor = front.Form().MdiArea()->addSubWindow(new OpenSchedEditor(schedule));
            editor->show();
            // Puts another window in front, so that finding the editor active afterwards proves
            // that the call brought it there.
            front.Form().MdiArea()->setActiveSubWindow(front.Form().Headquarters());
        }
        // The search for applications reads their definitions from the base folder.
        QVERIFY(QFile::copy(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + "/resources/AppList.ini",
                            base + "/AppList.ini"));
        if (expect == QLatin1String("prompt"))
            prompts.ExpectFile(TFilePrompt::Open, QString());
        QString dialogSeen;
        if (expect.startsWith(QLatin1String("dialog:"))) {
            // Notes the class of the dialog and rejects it, which lets the waiting method return.
            // If no dialog comes up, dialogSeen stays empty and the comparison below fails.
            testsupport::whenModal([&](QWidget *dialog) {
                dialogSeen = QString::fromLatin1(dialog->metaObject()->className());
                qobject_cast<QDialog *>(dialog)->reject();
            });
        }
        // Drops what was noted while the front end started and the row was set up, so the checks
        // see just the calls that follow.
        front.Link().ObjectCalls.clear();

        const QDBusMessage reply = front.Call(method, args);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);

        // For "agent:1|/SAGESET:%M" the kind is "agent" and the detail "1|/SAGESET:" with the
        // mission path; the second colon survives because the detail runs from the first colon to
        // the end. "-" and "prompt" have no colon, so their detail is empty and both end in the
        // last branch.
        const QString kind = expect.section(QLatin1Char(':'), 0, 0);
        const QString detail = fill(expect.section(QLatin1Char(':'), 1));
        if (kind == QLatin1String("agent")) {
            // The agent is a process of its own and may write its line after the reply has come,
            // hence the polling for up to ten seconds.
            QTRY_COMPARE_WITH_TIMEOUT(Lines(front.AgentLog()), QStringList{detail}, 10000);
        } else if (kind == QLatin1String("dialog")) {
            QCOMPARE(dialogSeen, detail);
        } else if (kind == QLatin1String("link")) {
            const QStringList calls = detail.split(QLatin1Char(','));
            // Compares as many leading calls as the row names. Further calls after them are
            // accepted, while a missing one makes the list too short and fails.
            QCOMPARE(front.Link().ObjectCalls.mid(0, calls.size()), calls);
        } else if (kind == QLatin1String("program")) {
            // The program's log line is "0" when it was started without arguments.
            QTRY_COMPARE_WITH_TIMEOUT(Lines(programLog), QStringList{"0"}, 10000);
        } else if (kind == QLatin1String("window")) {
            QMdiSubWindow *active = front.Form().MdiArea()->activeSubWindow();
            QVERIFY(active && active->widget());
            QCOMPARE(QString::fromLatin1(active->widget()->metaObject()->className()), detail);
        } else if (kind == QLatin1String("editor")) {
            QCOMPARE(front.Form().MdiArea()->activeSubWindow(), editor);
        } else if (kind == QLatin1String("toplevel")) {
            QWidget *shown = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                // Matches the object name, not the class name as the dialog and window checks do.
                if (widget->isVisible() && widget->objectName() == detail)
                    shown = widget;
            }
            QVERIFY(shown);
            // Takes the window away before the front end goes. Deleting a widget also removes it
            // from its parent, so a parent would not delete it again.
            delete shown;
        } else {
            // Commands with nothing of their own to show yet: they answer and touch nothing.
            QCOMPARE(front.Link().ObjectCalls, QStringList());
            QCOMPARE(Lines(front.AgentLog()), QStringList());
        }
        // For the Open row this is the check that the file prompt really came up; without it, a
        // call that did nothing would pass the branch above.
        QVERIFY(prompts.AllAnswered());
    }

    void hideThenShow()
    {
        FrontendOnBus front;
        QCOMPARE(Wait(front.App().Hide()).type(), QDBusMessage::ReplyMessage);
        QVERIFY(!front.Form().isVisible());
        QCOMPARE(Wait(front.App().Show()).type(), QDBusMessage::ReplyMessage);
        QVERIFY(front.Form().isVisible());
        // isVisible() turns true as soon as the window is told to show; this waits until the
        // window system has really put it on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&front.Form()));
        // Shown again, it keeps its one Headquarters.
        QCOMPARE(front.Form().MdiArea()->subWindowList().size(), 1);
    }

    void quitClosesTheFrame()
    {
        FrontendOnBus front;
        QCOMPARE(Wait(front.App().Quit()).type(), QDBusMessage::ReplyMessage);
        // The reply may arrive before the frame has closed, so the visibility is polled. The flag
        // is read once the frame is gone.
        QTRY_VERIFY(!front.Form().isVisible());
        QVERIFY(TApplication::Terminated());
    }

    // A wrong number or type of arguments gives the same error as an unknown name, because the bus
    // looks a method up by its name and signature together.
    void badCallsGetTheBusErrors_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("error");
        const QString unknown = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
        QTest::newRow("unknown name") << "Frobnicate" << QVariantList{} << unknown;
        QTest::newRow("argument missing") << "OpenFile" << QVariantList{} << unknown;
        QTest::newRow("argument too many") << "Show" << QVariantList{"x"} << unknown;
        QTest::newRow("number for a path") << "RunMission" << QVariantList{42} << unknown;
        QTest::newRow("text for a Boolean") << "LaunchDetection" << QVariantList{"yes"} << unknown;
    }

    void badCallsGetTheBusErrors()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, error);
        FrontendOnBus front;
        front.Link().ObjectCalls.clear();
        const QDBusMessage reply = front.Call(method, args);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        // A refused call must not have reached a command, not even in part.
        QCOMPARE(front.Link().ObjectCalls, QStringList());
    }

    void aFailingCommandGoesBackToTheCaller()
    {
        FrontendOnBus front;
        // Makes the link's Show call fail, which is the one ShowAddressCenter leads to.
        front.Link().Failing.insert(QStringLiteral("Show"));
        const QDBusMessage reply = Wait(front.App().ShowAddressCenter());
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.brenlow.Tolvane.Error.Exception"));
        QCOMPARE(reply.errorMessage(), QStringLiteral("Show failed"));
        // Gives a dialog that was merely queued the chance to appear, so that its absence below
        // means something.
        QCoreApplication::processEvents();
        QVERIFY(!ErrorDialogShown());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // About waits for its box; a quick call made meanwhile is answered first, and a failure inside
    // the box is the program's (the error dialog), not the waiting caller's.
    void aWaitingMethodKeepsServing()
    {
        FrontendOnBus front;
        front.Link().Failing.insert(QStringLiteral("Show"));
        // Optional, because the callback below captures both before either call has been made.
        std::optional<QDBusPendingCall> about;
        std::optional<QDBusPendingCall> quick;
        bool aboutOpenWhenQuickAnswered = false;
        QString errorDetails;
        // Runs while About is still waiting for its box. The quick call is sent without waiting
        // for it here; a timer owned by the box watches for its reply and for the agent's log
        // line.
        testsupport::whenModal([&](QWidget *box) {
            QCOMPARE(QString::fromLatin1(box->metaObject()->className()), "TAboutBox");
            quick = front.App().RunMission(front.Mission());
            auto *poll = new QTimer(box);
            QObject::connect(poll, &QTimer::timeout, box, [&, box, poll] {
                if (!quick || !quick->isFinished() || Lines(front.AgentLog()).isEmpty())
                    return;
                poll->stop();
                // Must be read before the box is closed: accepting it lets About finish, and the
                // order of the two replies could no longer be told.
                aboutOpenWhenQuickAnswered = about && !about->isFinished() && box->isVisible();
                // A failure raised in the box goes to the error dialog.
                testsupport::whenModal([&](QWidget *dialog) {
                    if (auto *memo = dialog->findChild<QWidget *>("DetailsMemo"))
                        errorDetails = memo->property("plainText").toString();
                    qobject_cast<QDialog *>(dialog)->accept();
                    qobject_cast<QDialog *>(box)->accept();
                });
                // The same failing command as in aFailingCommandGoesBackToTheCaller, but called
                // directly from within the box and not over the bus, so there is no caller to hand
                // the error to.
                Guarded([&] { front.Form().ShowAddressCenter(); });
            });
            poll->start(10);
        });
        about = front.App().About();
        // The box, the quick call and the error dialog all take place during this wait.
        const QDBusMessage aboutReply = Wait(*about);
        QCOMPARE(aboutReply.type(), QDBusMessage::ReplyMessage);
        QVERIFY(quick);
        QCOMPARE(quick->reply().type(), QDBusMessage::ReplyMessage);
        QVERIFY(aboutOpenWhenQuickAnswered);
        QCOMPARE(Lines(front.AgentLog()), QStringList{"1|/SAGERUN:" + front.Mission()});
        // The dialog's text ends with a full stop; the message sent over the bus for the same
        // failure has none.
        QCOMPARE(errorDetails, QStringLiteral("Show failed."));
    }

    // Started by a client, the program ends when its last caller is gone, by leaving the bus or by
    // releasing the object, even with its window on screen.
    void endsWhenTheLastClientIsGone_data()
    {
        QTest::addColumn<bool>("release");
        QTest::newRow("clients leave the bus") << false;
        QTest::newRow("clients release") << true;
    }

    void endsWhenTheLastClientIsGone()
    {
        QFETCH(bool, release);
        FrontendOnBus front(true);
        const QString second = QStringLiteral("second-client");
        front.OpenClient(second);
        // One call from each connection, after which both are counted as clients. NewAgent serves
        // because it opens nothing and touches nothing.
        QCOMPARE(Wait(front.App().NewAgent()).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(Wait(front.App(second).NewAgent()).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(front.Server().Application()->Clients().size(), 2);

        // The two ways out must have the same effect, so the rest of the test does not ask which
        // one was taken.
        const auto leave = [&](const QString &client) {
            if (release)
                QCOMPARE(Wait(front.App(client).Release()).type(), QDBusMessage::ReplyMessage);
            else
                front.Leave(client);
        };
        leave(second);
        QTRY_COMPARE(front.Server().Application()->Clients().size(), 1);
        // Lets a shutdown that was wrongly queued take place before the test checks that the
        // program is still running with one client left.
        QCoreApplication::processEvents();
        QVERIFY(front.Form().isVisible());
        QVERIFY(!TApplication::Terminated());

        leave(FrontendOnBus::FirstClient);
        QTRY_VERIFY(TApplication::Terminated());
        QVERIFY(!front.Form().isVisible());
    }

    void aNormalStartStaysWhenClientsLeave()
    {
        // The same departure as in the test before, but with a front end not started by a client:
        // an empty client list must not end it.
        FrontendOnBus front(false);
        QCOMPARE(Wait(front.App().NewAgent()).type(), QDBusMessage::ReplyMessage);
        front.Leave(FrontendOnBus::FirstClient);
        QTRY_VERIFY(front.Server().Application()->Clients().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!TApplication::Terminated());
        QVERIFY(front.Form().isVisible());
    }

    void startModes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("mode");
        const int normal = int(TStartMode::Normal);
        const int automation = int(TStartMode::Automation);
        // A mode switch has one leading "-" or "/", may be in upper or lower case and may follow
        // other arguments. Two dashes, no dash, another switch or a path that merely ends in the
        // word leave the start normal.
        QTest::newRow("none") << QStringList{} << normal;
        QTest::newRow("-AUTOMATION") << QStringList{"-AUTOMATION"} << automation;
        QTest::newRow("/embedding") << QStringList{"/embedding"} << automation;
        QTest::newRow("-Embedding after a file")
            << QStringList{"a.agm", "-Embedding"} << automation;
        QTest::newRow("/RegServer") << QStringList{"/RegServer"} << int(TStartMode::Register);
        QTest::newRow("-unregserver") << QStringList{"-unregserver"} << int(TStartMode::Unregister);
        QTest::newRow("-SETUP") << QStringList{"-SETUP"} << normal;
        QTest::newRow("--automation") << QStringList{"--automation"} << normal;
        QTest::newRow("AUTOMATION") << QStringList{"AUTOMATION"} << normal;
        QTest::newRow("a file") << QStringList{"/home/ann/automation"} << normal;
    }

    void startModes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, mode);
        // StartModeOf gets the whole command line, so the program's name goes in front of the
        // row's arguments.
        QCOMPARE(int(StartModeOf(QStringList{"tolvane"} + args)), mode);
    }

    void introspectionListsTheMethods()
    {
        FrontendOnBus front;
        // Introspect belongs to a standard D-Bus interface and not to the program's own, so the
        // message is built by hand.
        QDBusMessage call = QDBusMessage::createMethodCall(
            TTVApp::ServiceName, TTVApp::Path, "org.freedesktop.DBus.Introspectable", "Introspect");
        const QDBusMessage reply = front.Send(call);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const QString xml = reply.arguments().value(0).toString();
        QVERIFY(xml.contains("<interface name=\"org.brenlow.Tolvane.Application\">"));
        for (const char *method : {"Show", "EditApp", "LaunchDetection", "Release"})
            QVERIFY2(xml.contains(QStringLiteral("<method name=\"%1\"").arg(method)), method);
    }
};
// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
TOLVANE_TEST(AutomationTest)
#include "AutomationTest.moc"
