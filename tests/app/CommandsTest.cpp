// The frame's commands on a temporary base folder, with agent programs made by the test, the real
// Schedule Manager on the test's private bus and the database viewer started by bus activation.

#include "CommandsFixture.h"
#include "DbfFixture.h"
#include "FakeSchedMgrLink.h"
#include "FrameWorld.h"
#include "ModalDriver.h"
#include "NotificationService.h"
#include "SchedMgrRun.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/AboutBox.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "bus/SchedMgrLink.h"
#include "contracts/ICommands.h"
#include "contracts/ISchedEditor.h"
#include "extras/HistoryForm.h"
#include "hq/HQForm.h"
#include "hq/NewItemForm.h"
#include "hq/NewMissionForm.h"
#include "options/AddApplication.h"
#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

using namespace commandsfixture;

namespace {

using Command = std::function<void(ICommands &, const QString &)>;

// The commands that take a path or a name, by their names.
Command CommandNamed(const QString &name)
{
    // The table is built once, on the first call. Its lambdas capture nothing and take the frame
    // as an argument, so the same entries serve the new frame that each test gets.
    static const QHash<QString, Command> commands = {
        {"StartAgent", [](ICommands &c, const QString &a) { c.StartAgent(a); }},
        {"SetupAgent", [](ICommands &c, const QString &a) { c.SetupAgent(a); }},
        {"RunMission", [](ICommands &c, const QString &a) { c.RunMission(a); }},
        {"RunSched", [](ICommands &c, const QString &a) { c.RunSched(a); }},
        {"EditSched", [](ICommands &c, const QString &a) { c.EditSched(a); }},
        {"OpenFile", [](ICommands &c, const QString &a) { c.OpenFile(a); }},
    };
    // A name outside the table gives an empty std::function, and calling that throws
    // std::bad_function_call. A new data row therefore needs its command listed above.
    return commands.value(name);
}

// A Schedule Editor as the frame sees one among its children.
class FakeSchedEditor final : public QWidget, public ISchedEditor
{
public:
    // The name is fixed when the editor is made and need not be that of a file on disk: the frame
    // only gets to see the string that FileName() returns.
    explicit FakeSchedEditor(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }
    QString FileName() const override { return m_fileName; }
    // Agrees to every close, so an editor that a test leaves open raises no objection when the
    // frame goes.
    bool CloseQuery() override { return true; }

private:
    QString m_fileName;
};

// Answers the file prompt and keeps what it was asked.
class FilePromptAnswer final : public TPromptService
{
public:
    explicit FilePromptAnswer(QString answer)
        : m_answer(std::move(answer))
    {
    }
    // Cannot fail the test from here, so it leaves a mark that the test checks later, and answers
    // Cancel so that the command can return.
    TMsgAnswer Ask(const TPrompt &prompt) override
    {
        qWarning("unexpected message prompt: %s", qPrintable(prompt.text));
        Unexpected = true;
        return TMsgAnswer::Cancel;
    }
    // Gives the same answer each time. A null string stands for a prompt the user cancelled.
    QString AskFile(const TFilePrompt &prompt) override
    {
        Asked.append(prompt);
        return m_answer;
    }

    QList<TFilePrompt> Asked;
    bool Unexpected = false;

private:
    QString m_answer;
};

// What OpenFile should lead to. Nothing means no error, no viewer, no history window and no change
// of the active window. ViewerRefuses still expects a running viewer, as the bus starts it before
// it can turn the table down. The data rows carry the values as int, which Qt Test can store
// without a registered type.
enum Outcome { Nothing, SetsUpMission, EditorForward, ViewerShows, ViewerRefuses, ShowsHistory };

} // namespace

// Takes the addresses the desktop's opener is handed, and whether the hourglass showed then.
class DesktopOpener final : public QObject
{
    Q_OBJECT
public:
    QStringList Urls;
    // Tells of the latest open() only, and stays false when nothing was opened.
    bool BusyMeanwhile = false;

public slots:
    // QDesktopServices finds this method by its name, given as the string "open", so it has to
    // stay a slot with a QUrl argument.
    void open(const QUrl &url)
    {
        Urls.append(url.toString());
        // overrideCursor() is null when no override is set, hence the test of the pointer before
        // its shape is read.
        const QCursor *cursor = QGuiApplication::overrideCursor();
        BusyMeanwhile = cursor && cursor->shape() == Qt::WaitCursor;
    }
};

// The environment, the settings store, the Schedule Manager and the link to it last for the whole
// run, while the frame, the scripted prompts and the two agent programs are new for each test.
// Files and shortcuts therefore outlive the test that made them, and a test that depends on their
// absence has to clear them itself.
class CommandsTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_store;
    std::unique_ptr<testsupport::SchedMgrRun> m_run;
    std::unique_ptr<TSchedMgrLink> m_link;
    std::unique_ptr<testsupport::ScriptedPrompts> m_prompts;
    // Set only by the test that needs chosen answers from the Schedule Manager, and null in the
    // others. The frame made on it refers to it, so the frame has to go first.
    std::unique_ptr<FakeSchedMgrLink> m_fake;
    std::unique_ptr<TMainForm> m_form;
    QString m_newsLog; // what the agent News.exe was started with
    QString m_oldLog;  // and Old.exe
    QString m_news;
    QString m_old;

    // Joins the two without adding a separator, so it relies on baseFolder() ending in a slash.
    QString Base(const QString &relative) const { return m_env->baseFolder() + relative; }

    std::unique_ptr<TMainForm> ShownForm(ISchedMgrLink &link) { return ShowFrame(link); }

    // Shortcuts stay in the store from one test to the next and would shift the numbers that
    // GetApp() takes. These count from 1, so the first is deleted until none is left.
    void ClearShortcuts()
    {
        while (m_store->AppCount() > 0)
            m_store->DeleteApp(m_store->GetApp(1).Name);
    }

    // Drives the "New Application Shortcut" dialog: notes what it showed, then fills it in and
    // confirms it, or cancels it when commandLine is null.
    void AnswerShortcutDialog(QStringList &shown, const QString &commandLine, const QString &name)
    {
        // Has to be set up before the command runs, because the command does not return while its
        // dialog is open. The handler outlives this call, so it copies the two texts, but it
        // writes to the caller's list, which must still exist when the dialog appears.
        testsupport::whenModal([&shown, commandLine, name](QWidget *dialog) {
            auto *form = qobject_cast<TAddApplication *>(dialog);
            // Any other dialog is closed so that the command can return; the shown list then stays
            // as it was.
            if (!form) {
                dialog->close();
                return;
            }
            auto *edit1 = form->findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *edit2 = form->findChild<QLineEdit *>(QStringLiteral("Edit2"));
            // Read before the fields are overwritten, so these are the values the command itself
            // put in.
            shown = {edit1->text(), edit2->text()};
            // Only a null command line cancels. An empty but non-null one would be typed in and
            // confirmed.
            if (commandLine.isNull()) {
                form->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
                return;
            }
            edit1->setText(commandLine);
            edit2->setText(name);
            form->findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        });
    }

    // Puts the three parts in one list, so that a single QCOMPARE checks a whole shortcut.
    static QStringList Fields(const TInternetApp &app)
    {
        return {app.Name, app.Folder, app.FileName};
    }

    // Usable only while the Headquarters window is open. Headquarters() turns null after the frame
    // has quit, and the result is not checked here.
    THQForm *HQ() const { return qobject_cast<THQForm *>(m_form->Headquarters()->widget()); }

    QMdiSubWindow *AddEditor(const QString &fileName)
    {
        // addSubWindow() wraps the editor in a subwindow that becomes its parent, and the area
        // owns that subwindow. Nothing here has to delete either of them.
        QMdiSubWindow *sub = m_form->MdiArea()->addSubWindow(new FakeSchedEditor(fileName));
        sub->show();
        return sub;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the store takes its root from the environment, the folder names below
        // come from the store once it has that root, and the link is attached after the Schedule
        // Manager has started.
        m_env = std::make_unique<testsupport::TestEnv>();
        m_store = std::make_unique<TTVRegistry>();
        m_store->SetRoot(m_env->baseFolder());
        m_store->SetFirstUse(false);
        m_store->SetRedial(false);
        m_store->SetDesktopWindowPos(QStringLiteral("20;20;700;520;0"));
        for (const QString &folder :
             {m_store->Agents(), m_store->Missions(), m_store->Schedules(), m_store->Output()})
            QVERIFY(QDir().mkpath(folder));
        QVERIFY(SetUpViewerActivation());
        m_run = std::make_unique<testsupport::SchedMgrRun>();
        QVERIFY(m_run->Start());
        m_link = std::make_unique<TSchedMgrLink>();
        m_link->Attach();
    }

    // Takes things down in the reverse order of their making, so the link is gone before the
    // Schedule Manager ends and the folder goes last.
    void cleanupTestCase()
    {
        m_link.reset();
        m_run.reset();
        m_store.reset();
        m_env.reset();
    }

    void init()
    {
        m_newsLog = m_env->path() + QStringLiteral("/news.log");
        m_oldLog = m_env->path() + QStringLiteral("/old.log");
        // The agent programs append to their logs, so lines from the test before would be counted
        // as starts of this one.
        QFile::remove(m_newsLog);
        QFile::remove(m_oldLog);
        m_news = WriteAgent(*m_env, QStringLiteral("base/Agents/News.exe"), m_newsLog);
        m_old = WriteAgent(*m_env, QStringLiteral("base/Agents/Old.exe"), m_oldLog);
        // In place before the frame is made, so that a message during its start meets the script
        // too.
        m_prompts = std::make_unique<testsupport::ScriptedPrompts>();
        m_form = ShownForm(*m_link);
    }

    void cleanup()
    {
        // The frame goes first because it uses the link, or the fake one, by reference.
        m_form.reset();
        m_fake.reset();
        // The results are kept and checked only at the end. A failing QVERIFY returns at once and
        // would skip the rest of the clean-up, leaving a viewer running for the next test.
        const bool answered = m_prompts->AllAnswered();
        m_prompts.reset();
        const bool viewerStopped = StopViewer();
        // The flag that Quit() sets belongs to the program and not to the frame, so without this
        // the next frame would start in a program that counts as ended.
        TApplication::ResetTerminated();
        QVERIFY(answered);
        QVERIFY(viewerStopped);
    }

    // The mission names Old.exe until pending events run, then News.exe: only a launch after
    // those events starts News.exe.
    void launchesOnlyAfterPendingEventsRan_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("ofMission");
        QTest::addColumn<QString>("started"); // %1: the mission

        // The expected line has the form that WriteAgent() logs: the number of arguments, then
        // each after a bar. Starting a mission passes its bare path, while setting up and running
        // put a switch before it in the same argument, so the count is 1 in all three.
        QTest::newRow("start a mission") << "StartAgent" << true << "1|%1";
        QTest::newRow("set up a mission") << "SetupAgent" << true << "1|/SAGESET:%1";
        QTest::newRow("run a mission") << "RunMission" << true << "1|/SAGERUN:%1";
        QTest::newRow("start an agent") << "StartAgent" << false << "0";
        // With no mission the switch is still passed, with nothing after its colon.
        QTest::newRow("set up an agent") << "SetupAgent" << false << "1|/SAGESET:";
    }

    void launchesOnlyAfterPendingEventsRan()
    {
        QFETCH(QString, command);
        QFETCH(bool, ofMission);
        QFETCH(QString, started);
        const QString mission =
            WriteMission(*m_env, QStringLiteral("base/Missions/Morning news.agm"), m_old);
        // Rewrites the same file, so the command sees News.exe only if it reads the mission after
        // it has let pending events run.
        Post([this, mission] {
            WriteMission(*m_env, QStringLiteral("base/Missions/Morning news.agm"), m_news);
        });

        // The rows without a mission hand over News.exe itself. Rewriting the mission has no
        // bearing on them, and only their arguments are checked.
        CommandNamed(command)(*m_form, ofMission ? mission : m_news);
        // The agent is a process of its own and writes its line some time after the command has
        // returned, so the log is polled for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_newsLog),
                                  QStringList{QString(started).replace("%1", mission)}, 10000);
        QCOMPARE(Lines(m_oldLog), QStringList());
    }

    void aMissingFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");

        QTest::newRow("start") << "StartAgent"
                               << "Missions/Gone.agm";
        QTest::newRow("set up") << "SetupAgent"
                                << "Agents/Gone.exe";
        QTest::newRow("run") << "RunMission"
                             << "Missions/Gone.agm";
        // The path exists but is a folder, so a check that merely asks whether something is there
        // would let it through.
        QTest::newRow("run a folder") << "RunMission"
                                      << "Missions/Folder.agm";
        QTest::newRow("run schedule") << "RunSched"
                                      << "Schedules/Gone.ags";
        QTest::newRow("edit schedule") << "EditSched"
                                       << "Schedules/Gone.ags";
        QTest::newRow("open mission") << "OpenFile"
                                      << "Missions/Gone.AGM";
        QTest::newRow("open table") << "OpenFile"
                                    << "Output/Gone.dbf";
        QTest::newRow("open text") << "OpenFile"
                                   << "Output/Gone.txt";
    }

    // Relies on no History.dat in the base folder, which all tests share. openFileGoesByExtension
    // writes one, and Qt Test runs the slots in the order they are declared, so this test has to
    // stay ahead of it.
    void aMissingFileIsLeftAlone()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QVERIFY(QDir().mkpath(Base(QStringLiteral("Missions/Folder.agm"))));
        const int windows = int(m_form->MdiArea()->subWindowList().size());
        // Shared with the posted action, because a failing check returns from the test while that
        // action may still be waiting to run.
        auto pumped = std::make_shared<bool>(false);
        Post([pumped] { *pumped = true; });

        QVERIFY_THROWS_NO_EXCEPTION(CommandNamed(command)(*m_form, Base(file)));
        // Checked right after the command, before anything here runs the event loop: a command
        // whose file is missing returns without processing events.
        QVERIFY(!*pumped);
        QVERIFY(!ViewerRunning());
        QCOMPARE(int(m_form->MdiArea()->subWindowList().size()), windows);
        // The launcher would have noted a mission it could not find.
        QVERIFY(!QFile::exists(Base(QStringLiteral("History.dat"))));
        // Shows that the action really was waiting, without which the check for its absence above
        // would mean nothing.
        QTRY_VERIFY(*pumped);
    }

    void openFileGoesByExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("outcome");

        const QByteArray script = "#!/bin/sh\necho started >> \"$0.log\"\n";
        QTest::newRow("agent program") << "Agents/Writer.agp" << script << int(Nothing);
        QTest::newRow("mission") << "Missions/Morning.agm" << QByteArray() << int(SetsUpMission);
        QTest::newRow("mission in capitals")
            << "Missions/EVENING.AGM" << QByteArray() << int(SetsUpMission);
        // Differs in case from the Daily.ags that the test already has open in an editor, and must
        // still find that editor.
        QTest::newRow("schedule") << "Schedules/DAILY.AGS" << QByteArray() << int(EditorForward);
        QTest::newRow("table") << "Output/Results.dbf" << dbffixture::sample() << int(ViewerShows);
        // Forty letters are no table header, so the viewer starts, refuses the file, and its
        // refusal comes back as an error.
        QTest::newRow("damaged table")
            << "Output/Broken.DBF" << QByteArray(40, 'x') << int(ViewerRefuses);
        QTest::newRow("text") << "Output/Notes.Txt" << QByteArray("notes\n") << int(ViewerShows);
        QTest::newRow("unknown extension")
            << "Output/readme.doc" << QByteArray("x") << int(Nothing);
        // Has the contents of a proper mission, so only the absent extension keeps it from being
        // set up.
        QTest::newRow("no extension") << "Missions/Morning" << QByteArray() << int(Nothing);
        // The program's run history opens in its window; a file of that name elsewhere does not.
        QTest::newRow("run history") << "History.dat" << QByteArray("x\n") << int(ShowsHistory);
        QTest::newRow("a history elsewhere")
            << "Output/History.dat" << QByteArray("x\n") << int(Nothing);
    }

    void openFileGoesByExtension()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(int, outcome);
        const QString path = Base(file);
        // Empty contents mark the rows whose file is written as a mission naming News.exe. That
        // includes the schedule and the file without an extension, not just the two missions.
        if (contents.isEmpty())
            WriteMission(*m_env, QStringLiteral("base/") + file, m_news);
        else
            m_env->writeFile(QStringLiteral("base/") + file, contents);
        // Every file is made executable, so a row that expects nothing to start does not pass
        // merely for want of that permission.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        QMdiSubWindow *editor = AddEditor(Base(QStringLiteral("Schedules/Daily.ags")));
        // Adding the editor may have made it the active window. With Headquarters in front again,
        // an active editor at the end can only have been brought there by OpenFile().
        m_form->MdiArea()->setActiveSubWindow(m_form->Headquarters());
        auto pumped = std::make_shared<bool>(false);
        Post([pumped] { *pumped = true; });

        QString error;
        // The error is kept as text so that the checks below run for the row that raises as well
        // as for the others.
        try {
            m_form->OpenFile(path);
        } catch (const Exception &e) {
            error = e.Message();
        }

        if (outcome == ViewerRefuses) {
            QVERIFY2(error.contains(path), qPrintable(error));
        } else {
            QCOMPARE(error, QString());
        }
        QCOMPARE(ViewerRunning(), outcome == ViewerShows || outcome == ViewerRefuses);
        QCOMPARE(m_form->MdiArea()->activeSubWindow(),
                 outcome == EditorForward ? editor : m_form->Headquarters());
        const auto *history = m_form->findChild<THistoryForm *>();
        QCOMPARE(history && history->isVisible(), outcome == ShowsHistory);
        // Only setting up a mission lets pending events run. In the other rows the posted action
        // must still be waiting when OpenFile() returns.
        if (outcome == SetsUpMission)
            QTRY_COMPARE_WITH_TIMEOUT(Lines(m_newsLog), QStringList{"1|/SAGESET:" + path}, 10000);
        else
            QVERIFY(!*pumped);
    }

    void editSchedBringsAnOpenEditorForward_data()
    {
        QTest::addColumn<QString>("editing");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("forward");

        QTest::newRow("same path") << "Schedules/Daily.ags" << false << true;
        // This is the name the open editor reports; the file on disk remains Schedules/Daily.ags.
        QTest::newRow("differing in case") << "SCHEDULES/daily.AGS" << false << true;
        QTest::newRow("minimised editor") << "Schedules/Daily.ags" << true << true;
        QTest::newRow("another schedule") << "Schedules/Weekly.ags" << false << false;
    }

    void editSchedBringsAnOpenEditorForward()
    {
        QFETCH(QString, editing);
        QFETCH(bool, minimised);
        QFETCH(bool, forward);
        // The file has to exist, even if empty, because EditSched() leaves a missing schedule
        // alone.
        const QString path = m_env->writeFile(QStringLiteral("base/Schedules/Daily.ags"), "");
        // A second editor, added first, so the right one has to be found by its file name and not
        // by its place.
        AddEditor(Base(QStringLiteral("Schedules/Monthly.ags")));
        QMdiSubWindow *editor = AddEditor(Base(editing));
        if (minimised)
            editor->showMinimized();
        QMdiArea *area = m_form->MdiArea();
        area->setActiveSubWindow(m_form->Headquarters());
        const int windows = int(area->subWindowList().size());
        auto pumped = std::make_shared<bool>(false);
        Post([pumped] { *pumped = true; });

        m_form->EditSched(path);
        // An editor brought forward must also be restored: in the minimised row this expects true
        // && !true, which is false.
        QCOMPARE(editor->isMinimized(), minimised && !forward);
        // Otherwise an editor of its own opens on the schedule.
        QCOMPARE(int(area->subWindowList().size()), windows + (forward ? 0 : 1));
        QMdiSubWindow *active = area->activeSubWindow();
        QVERIFY(active);
        // The editor the frame opens itself is known here only through ISchedEditor, which
        // FakeSchedEditor shows to be a base beside QWidget, so dynamic_cast is used to get
        // across.
        if (forward)
            QCOMPARE(active, editor);
        else
            QCOMPARE(dynamic_cast<ISchedEditor *>(active->widget())->FileName(), path);
        // Only a schedule that is not open yet lets pending events run before its editor comes.
        QCOMPARE(*pumped, !forward);
    }

    void runSchedHasTheScheduleManagerRunIt()
    {
        const QString mission =
            WriteMission(*m_env, QStringLiteral("base/Missions/Stocks.agm"), m_news);
        TSchedule schedule;
        schedule.AddAgent(mission);
        // SaveToFile() takes no path, so the name has to be set first. RunSched() is then given
        // that path and not the object.
        schedule.SetFileName(Base(QStringLiteral("Schedules/Stocks.ags")));
        schedule.SaveToFile();

        m_form->RunSched(schedule.FileName());
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_newsLog), QStringList{"1|/SAGERUN:" + mission}, 10000);

        // The Schedule Manager's refusal comes back to the caller.
        const QString bad = m_env->writeFile(QStringLiteral("base/Schedules/Bad.ags"),
                                             "VERSION=0.80\r\nAGENTS=x\r\nTYPE=0\r\n"
                                             "STARTTIME=2023-02-30 10:00:00\r\n");
        // The file is there, so this is not the quiet case of a missing schedule. Its start time
        // names 30 February, which is no date.
        QVERIFY_THROWS_EXCEPTION(Exception, m_form->RunSched(bad));
    }

    // A run asked for here shows on the frame's status line while it goes and how it ended. A
    // failure the Schedule Manager could not tell the desktop of comes as a message here; one it
    // told of already brings nothing more, a later one of the same streak a notice of the frame.
    void runSchedShowsItsResult()
    {
        const QString go = m_env->path() + QStringLiteral("/go");
        QFile::remove(go);
        TSchedule schedule;
        // The agent waits until the file "go" exists and then ends with status 3, so the test
        // decides when the run fails and can look at the frame while it is still going.
        schedule.AddAgent(m_env->writeScript(
            QStringLiteral("base/Agents/Broken.exe"),
            QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\nexit 3\n").arg(go).toUtf8()));
        schedule.SetStartTime(EncodeDate(2099, 1, 1)); // stays, never done
        schedule.SetFileName(Base(QStringLiteral("Schedules/Broken.ags")));
        schedule.SaveToFile();
        auto *status = m_form->findChild<QLabel *>(QStringLiteral("RunStatusText"));
        QVERIFY(status);
        const QString failed = QStringLiteral("Schedule Broken: Failed: exit status 3");

        m_form->RunSched(schedule.FileName());
        QCOMPARE(status->text(), QStringLiteral("Running schedule Broken..."));
        QCoreApplication::processEvents(); // the status line takes the width of its text
        testsupport::saveScreenshot(m_form.get(), QStringLiteral("frame-schedule-running"));
        // Expected before "go" is written, since from then on the failure may arrive whenever
        // events are processed.
        m_prompts->Expect(TMsgKind::Warning, TMsgButtons::Ok,
                          QStringLiteral("The schedule Broken failed: Failed: exit status 3"),
                          TMsgAnswer::Ok);
        m_env->writeFile(QStringLiteral("go"), "");
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), failed, 10000);
        QTRY_VERIFY(m_prompts->AllAnswered());

        // Started only now: during the first run there was no service to take a notice, which is
        // why that failure came as a message.
        testsupport::NotificationService service;
        QVERIFY(service.Start());
        // Removed before each new run, or the agent would find it and end at once.
        QFile::remove(go);
        m_form->RunSched(schedule.FileName()); // the Schedule Manager's first notice
        m_env->writeFile(QStringLiteral("go"), "");
        // The label held this same text after the first run. The wait still means something
        // because RunSched() has put the running text there before it returns.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), failed, 10000);
        QTRY_COMPARE(service.Notices().size(), 1);
        QCOMPARE(service.Notices().first().Summary,
                 QStringLiteral("Schedule Broken ended with an error"));
        QFile::remove(go);
        // The third failure in a row, about which the Schedule Manager stays silent. The count
        // going from 1 to 2 is the frame's own notice, told apart by its summary: "failed" and not
        // "ended with an error".
        m_form->RunSched(schedule.FileName());
        m_env->writeFile(QStringLiteral("go"), "");
        QTRY_COMPARE_WITH_TIMEOUT(service.Notices().size(), 2, 10000);
        QCOMPARE(service.Notices().last().Summary, QStringLiteral("Schedule Broken failed"));
        QCOMPARE(service.Notices().last().Body, QStringLiteral("Failed: exit status 3"));
    }

    void startConnectDialsTheNamedEntry()
    {
        const QString marker = m_env->path() + QStringLiteral("/dialled.log");
        const QString up = m_env->writeScript(
            QStringLiteral("scripts/up"), QStringLiteral("echo up >> '%1'\n").arg(marker).toUtf8());
        // The entry's up command is the script above, so a line in the marker file shows that the
        // entry was really dialled.
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"),
                         QStringLiteral("[My ISP]\r\nUpCommand=%1\r\n").arg(up).toUtf8());

        // A name the phonebook does not know is passed on as it is; nothing is dialled.
        m_form->StartConnect(QStringLiteral("Nobody Knows"));
        QCOMPARE(m_link->EntryName(), QStringLiteral("Nobody Knows"));
        QVERIFY(!QGuiApplication::overrideCursor());

        m_form->StartConnect(QStringLiteral("My ISP"));
        QVERIFY(!QGuiApplication::overrideCursor());
        QTRY_COMPARE_WITH_TIMEOUT(Lines(marker), QStringList{"up"}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_link->Connected(), 10000);
        // The link is shared by all tests, so the connection must be down again before the next
        // one starts.
        m_link->Hangup();
        QTRY_VERIFY_WITH_TIMEOUT(!m_link->Connected(), 10000);
        // phonebookDialogsOfTheScheduleManager makes a folder of this name, which fails while a
        // file is in its place.
        QFile::remove(Base(QStringLiteral("rasphone.pbk")));
    }

    void startAppOpensTheProgramOrTheDesktopsMailAndNews_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("url"); // empty: the program itself starts

        // Neither of the two libraries is written by the test, so the name alone decides that the
        // desktop is asked, whatever its case.
        QTest::newRow("mail") << "Programs/1mailnews.dll"
                              << "mailto:";
        QTest::newRow("news, in capitals") << "Programs/2MailNews.DLL"
                                           << "news:";
        QTest::newRow("program") << "Programs/Reader"
                                 << "";
    }

    void startAppOpensTheProgramOrTheDesktopsMailAndNews()
    {
        QFETCH(QString, file);
        QFETCH(QString, url);
        const QString log = m_env->path() + QStringLiteral("/reader.log");
        QFile::remove(log);
        // Logs the working directory and the number of arguments, so the expected lines say that
        // the program starts in its own folder with none.
        m_env->writeScript(QStringLiteral("base/Programs/Reader"),
                           QStringLiteral("{ pwd; echo \"$#\"; } >> '%1'\n").arg(log).toUtf8());
        DesktopOpener opener;
        // "file" is taken as well, so a program handed to the desktop instead of being started
        // would show up among the addresses.
        for (const char *scheme : {"mailto", "news", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opener, "open");

        m_form->StartApp(Base(file));
        // Undone before the first check, because the opener is a local object and a failing check
        // leaves the test at once.
        for (const char *scheme : {"mailto", "news", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

        QVERIFY(!QGuiApplication::overrideCursor());
        if (url.isEmpty()) {
            QCOMPARE(opener.Urls, QStringList());
            QTRY_COMPARE_WITH_TIMEOUT(Lines(log), (QStringList{Base("Programs"), "0"}), 10000);
        } else {
            QCOMPARE(opener.Urls, QStringList{url});
            QVERIFY(opener.BusyMeanwhile);
        }
    }

    void showConnectionManagerStartsTheProgramInRoot()
    {
        const QString log = m_env->path() + QStringLiteral("/connmgr.log");
        const QString program = WriteAgent(*m_env, QStringLiteral("base/ConnMgr"), log);
        m_form->ShowConnectionManager();
        QTRY_COMPARE_WITH_TIMEOUT(Lines(log), QStringList{"0"}, 10000);

        // Not there at all: nothing starts, and nothing is said.
        QVERIFY(QFile::remove(program));
        QVERIFY_THROWS_NO_EXCEPTION(m_form->ShowConnectionManager());
    }

    void managerWindowsOfTheScheduleManager()
    {
        // ShowAddressCenter() raises when the Schedule Manager cannot be reached, so its return
        // here means the call got through. ShowScheduleManager() does not raise even then.
        QVERIFY_THROWS_NO_EXCEPTION(m_form->ShowScheduleManager());
        QVERIFY_THROWS_NO_EXCEPTION(m_form->ShowAddressCenter());
    }

    void openAsksForAFileBelowRoot()
    {
        const QString mission =
            WriteMission(*m_env, QStringLiteral("base/Missions/Picked.agm"), m_news);
        for (const QString &answer : {QString(), mission}) {
            auto owned = std::make_unique<FilePromptAnswer>(answer);
            // Ownership passes to the prompt service, so a plain pointer is kept for reading what
            // was asked.
            FilePromptAnswer *prompt = owned.get();
            auto scripted = SetPromptService(std::move(owned));
            m_form->Open();
            // Copied before the scripted prompts are put back, as that destroys the object prompt
            // points to. Putting them back comes before the checks, so a failure does not leave
            // the wrong service in place.
            const bool unexpected = prompt->Unexpected;
            const QList<TFilePrompt> asked = prompt->Asked;
            SetPromptService(std::move(scripted));

            QVERIFY(!unexpected);
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().mode, TFilePrompt::Open);
            QCOMPARE(asked.first().folder, m_env->baseFolder());
            QVERIFY(asked.first().filter.startsWith("Tolvane file (*.agp *.agm *.ags)"));
        }
        // Cancelled first, so the one set-up is that of the picked mission.
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_newsLog), QStringList{"1|/SAGESET:" + mission}, 10000);
    }

    void newSetsUpAMissionForTheChosenAgent()
    {
        bool itemDialog = false;
        bool missionDialog = false;
        testsupport::whenModal([&](QWidget *dialog) {
            auto *form = qobject_cast<TNewItemForm *>(dialog);
            itemDialog = form != nullptr;
            if (!form)
                return;
            // Set up inside the first handler and before its OK click, because that click leads to
            // the second dialog, which has to find its handler waiting.
            testsupport::whenModal([&](QWidget *next) {
                auto *missions = qobject_cast<TNewMissionForm *>(next);
                missionDialog = missions != nullptr;
                if (!missions)
                    return;
                auto *view = missions->findChild<TListView *>(QStringLiteral("AgentView"));
                // Sets the selection of every item, so one that was selected beforehand is cleared
                // and only News remains.
                for (int i = 0; i < view->count(); ++i)
                    view->item(i)->setSelected(view->item(i)->caption() == QLatin1String("News"));
                missions->findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
            });
            auto *view = form->findChild<TListView *>(QStringLiteral("ListView"));
            view->item(1)->setSelected(true); // Mission
            form->findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        });

        m_form->New();
        QVERIFY(itemDialog);
        QVERIFY(missionDialog);
        // No mission exists yet, so the agent gets the switch with no path after it, as when an
        // agent is set up by itself.
        QTRY_COMPARE_WITH_TIMEOUT(Lines(m_newsLog), QStringList{"1|/SAGESET:"}, 10000);
    }

    // The Schedule Manager's answer to AddEntry decides whether Headquarters lists the
    // connections again.
    void newDialUpRefreshesOnlyWhenAnEntryWasAdded_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refreshed");

        QTest::newRow("added") << 0 << true;
        QTest::newRow("cancelled") << 1 << false;
    }

    void newDialUpRefreshesOnlyWhenAnEntryWasAdded()
    {
        QFETCH(int, answer);
        QFETCH(bool, refreshed);
        // The frame from init() was made on the real link, so it is replaced by one that talks to
        // the fake.
        m_form.reset();
        m_fake = std::make_unique<FakeSchedMgrLink>();
        m_fake->Answers.insert(QStringLiteral("RasApi32Loaded"), true);
        m_fake->Answers.insert(QStringLiteral("AddEntry"), answer);
        m_form = ShownForm(*m_fake);
        // No listing would produce this item. The fake has no connections to offer, so listing
        // again leaves the view empty, and a count of 0 means it was refreshed.
        HQ()->View(THQForm::DialUpTab)->addItem(QStringLiteral("Marker"));

        m_form->NewDialUp();
        QVERIFY(m_fake->Calls.contains(QStringLiteral("AddEntry")));
        QCOMPARE(HQ()->View(THQForm::DialUpTab)->count() == 0, refreshed);
    }

    void phonebookDialogsOfTheScheduleManager()
    {
        // An unreadable phonebook adds nothing, so the view stays as it is.
        QVERIFY(QDir().mkpath(Base(QStringLiteral("rasphone.pbk"))));
        HQ()->View(THQForm::DialUpTab)->addItem(QStringLiteral("Marker"));
        QVERIFY_THROWS_NO_EXCEPTION(m_form->NewDialUp());
        QCOMPARE(HQ()->View(THQForm::DialUpTab)->count(), 1);
        QVERIFY(QDir(Base(QStringLiteral("rasphone.pbk"))).removeRecursively());

        // The entry's dialog answers whether it saved; an unknown entry has none.
        QVERIFY_THROWS_NO_EXCEPTION(m_form->EditDialUp(QStringLiteral("Nobody Knows")));
    }

    void startAppOfATerminalEntryWithNoTerminalSaysSo()
    {
        const QString entry = m_env->writeFile(
            QStringLiteral("base/Programs/mail.desktop"),
            "[Desktop Entry]\nType=Application\nName=Mail Reader\nExec=mutt\nTerminal=true\n");
        // The message uses the Name of the entry, not the name of its file.
        m_prompts->Expect(TMsgKind::Error, TMsgButtons::Ok,
                          QStringLiteral("\"Mail Reader\" runs in a terminal, and no terminal "
                                         "program (x-terminal-emulator) is installed."),
                          TMsgAnswer::Ok);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", m_env->path().toUtf8()); // a folder with no terminal in it
        m_form->StartApp(entry);
        // PATH holds for the whole process, so it is restored before the check that could leave
        // the test.
        qputenv("PATH", path);
        QVERIFY(m_prompts->AllAnswered());
    }

    void newAppStoresTheShortcutAndListsItAgain()
    {
        ClearShortcuts();
        // The list is rebuilt from the store, which keeps only shortcuts whose program is there.
        m_env->writeFile(QStringLiteral("base/bin/mail"), "");
        m_env->writeFile(QStringLiteral("base/Reader 2/bin/reader"), "");
        m_store->AddApp(
            {QStringLiteral("Mail"), Base(QStringLiteral("bin/")), QStringLiteral("mail")});
        TListView *view = HQ()->View(THQForm::AppTab);
        view->addItem(QStringLiteral("Marker"));

        QStringList shown;
        // The null command line cancels the dialog, so the store and the view must be as before.
        // The two empty strings in shown are what a new shortcut starts with.
        AnswerShortcutDialog(shown, QString(), QString());
        m_form->NewApp();
        QCOMPARE(shown, (QStringList{"", ""}));
        QCOMPARE(m_store->AppCount(), 1);
        QVERIFY(view->count() == 1 && view->item(0)->caption() == QLatin1String("Marker"));

        // The path has a space in it and must not be cut there: it is divided after the last
        // slash, into the folder "Reader 2/bin/" and the file "reader".
        AnswerShortcutDialog(shown, Base(QStringLiteral("Reader 2/bin/reader")),
                             QStringLiteral("News reader"));
        m_form->NewApp();
        QCOMPARE(m_store->AppCount(), 2);
        QCOMPARE(Fields(m_store->GetApp(2)),
                 (QStringList{"News reader", Base(QStringLiteral("Reader 2/bin/")), "reader"}));
        // Fails only if the view still holds the marker and nothing else, so it shows that the
        // list was rebuilt without fixing how many items it has.
        QVERIFY(view->count() != 1 || view->item(0)->caption() != QLatin1String("Marker"));
    }

    void editAppWritesTheShortcutBackInItsPlace()
    {
        ClearShortcuts();
        // Three shortcuts, with the middle one edited, so that one written back at either end
        // would show up in the order.
        m_store->AddApp(
            {QStringLiteral("Mail"), QStringLiteral("/usr/bin/"), QStringLiteral("mail")});
        m_store->AddApp(
            {QStringLiteral("News"), QStringLiteral("/usr/bin/"), QStringLiteral("news")});
        m_store->AddApp(
            {QStringLiteral("Web"), QStringLiteral("/usr/bin/"), QStringLiteral("web")});
        TListView *view = HQ()->View(THQForm::AppTab);
        view->addItem(QStringLiteral("Marker"));

        QStringList shown;
        AnswerShortcutDialog(shown, QStringLiteral("/usr/local/bin/tin"), QStringLiteral("Tin"));
        m_form->EditApp(QStringLiteral("News"));
        // The dialog gets the folder and the file name joined into one path, and its answer is
        // divided again in the same way when it is stored.
        QCOMPARE(shown, (QStringList{"/usr/bin/news", "News"}));
        QCOMPARE(m_store->AppCount(), 3);
        QCOMPARE(Fields(m_store->GetApp(1)), (QStringList{"Mail", "/usr/bin/", "mail"}));
        QCOMPARE(Fields(m_store->GetApp(2)), (QStringList{"Tin", "/usr/local/bin/", "tin"}));
        QCOMPARE(Fields(m_store->GetApp(3)), (QStringList{"Web", "/usr/bin/", "web"}));
        QCOMPARE(view->count(), 1); // not listed again by this command

        // Cancelled, or a name no shortcut has: nothing changes.
        AnswerShortcutDialog(shown, QString(), QString());
        m_form->EditApp(QStringLiteral("Tin"));
        QCOMPARE(Fields(m_store->GetApp(2)), (QStringList{"Tin", "/usr/local/bin/", "tin"}));
        // A dialog would be closed from inside its own event loop.
        bool dialog = false;
        // A dialog here would block EditApp(), so the timer closes it and notes that it came. If
        // none appears, the command simply returns and the flag stays false.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&dialog] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialog = true;
                modal->close();
            }
        });
        closer.start(0);
        m_form->EditApp(QStringLiteral("Nobody"));
        closer.stop();
        QVERIFY(!dialog);
        QCOMPARE(m_store->AppCount(), 3);
    }

    void aboutShowsTheAboutBox()
    {
        bool shown = false;
        testsupport::whenModal([&shown](QWidget *dialog) {
            // The type is noted first, and the dialog is closed whatever it is, so that About()
            // returns.
            shown = qobject_cast<TAboutBox *>(dialog) != nullptr;
            dialog->close();
        });
        m_form->About();
        QVERIFY(shown);
    }

    void quitClosesTheFrame()
    {
        m_form->Quit();
        // Closing may finish only when events are processed, so the frame's visibility and the end
        // of Headquarters are waited for. The terminated flag has to be set by the time the frame
        // is hidden.
        QTRY_VERIFY(!m_form->isVisible());
        QVERIFY(TApplication::Terminated());
        QTRY_VERIFY(!m_form->Headquarters());
    }
};

TOLVANE_TEST(CommandsTest)
#include "CommandsTest.moc"
