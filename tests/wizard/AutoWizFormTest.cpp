/*
 * Drives the Automation Wizard page by page through its own buttons inside an MDI area, with shell
 * scripts as agents and a plain widget as the schedule editor. A test builds a world, puts its
 * agents in place, opens the wizard and clicks on, then checks the page, the files on disk, the
 * log of agent starts and the recorded commands. A click on Next that starts agents or opens the
 * editor returns only when they are done, so whatever must happen meanwhile runs from a timer or
 * from the whileEditorOpen hook. Prompts are scripted before the click that raises them.
 */
#include "TestMain.h"

#include "RecordingCommands.h"
#include "RunProgram.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"

#include "contracts/ISchedEditor.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"
#include "wizard/AutoWizForm.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

using testsupport::ScriptedPrompts;

namespace {

// Expected when not one chosen agent leaves a mission file; the wizard then returns to the agent
// list. With a single silent agent this is the only prompt scripted, not kOneMissing as well.
const QString kNoMissions = QStringLiteral(
    "No Missions were saved. Use the 'Save Mission' button\r\nto save your Agent's Mission.");
// Expected for a silent agent when another one did save; the wizard then carries on with the
// missions it has.
const QString kOneMissing = QStringLiteral(
    "No Mission was saved for this Agent.\r\nIt was removed from the automation's Agents list.");
// Asked by Cancel while a mission or schedule made by the wizard exists. No keeps the window and
// the files, Yes removes both.
const QString kDeleteQuestion = QStringLiteral(
    "Are you sure that you want to close the Automation Wizard and delete this automation?");

// A Schedule Editor stand-in: a child window that knows its file.
class TStubEditor final : public QWidget, public ISchedEditor
{
public:
    explicit TStubEditor(const QString &file)
        : m_file(file)
    {
    }
    QString FileName() const override { return m_file; }
    bool CloseQuery() override { return true; }

private:
    QString m_file;
};

// The wizard in a child area as the frame holds it, agents that record how they were started
// and, when asked, save the mission they were given.
class TWizardWorld final
{
public:
    TWizardWorld()
    {
        // Points the store at the test's own folder, so the agents, missions and schedules used
        // here are the ones under "base/". The three folders are created before any agent or file
        // is looked up.
        store.SetRoot(env.baseFolder());
        for (const QString &folder : {store.Agents(), store.Missions(), store.Schedules()})
            QDir().mkpath(folder);
        area.resize(800, 600);
        // A child window becomes visible only when its parent is, and the wizard fills its agent
        // list on being shown, so the area has to be up before Open().
        area.show();
        // EditSched opens a stand-in editor, as the frame opens a Schedule Editor.
        commands.during = [this] {
            // The hook looks at the newest recorded call and leaves commands other than EditSched
            // alone, so a call must be in the list before the hook runs.
            if (!commands.calls.last().startsWith(QLatin1String("EditSched(")))
                return;
            // "EditSched(" is 10 characters long: mid(10) drops it and chopped(1) drops the
            // closing bracket, so "EditSched(/x/News.ags)" gives "/x/News.ags".
            const QString file = commands.calls.last().mid(10).chopped(1);
            editor = area.addSubWindow(new TStubEditor(file));
            // Closing destroys the sub-window together with the stub inside it, which also clears
            // the editor pointer.
            editor->setAttribute(Qt::WA_DeleteOnClose);
            editor->show();
            // The zero timer fires only once control is back in an event loop, so EditSched
            // returns with the editor still open and the wizard really has to wait. With the
            // editor as context, the call is dropped if the window goes first.
            QTimer::singleShot(0, editor, [this] {
                if (whileEditorOpen)
                    whileEditorOpen();
                editor->close();
            });
        };
    }

    // Shown after the agents are in place: showing fills the agent list.
    void Open()
    {
        // The area takes over the sub-window and the wizard in it. The raw wizard pointer is
        // therefore valid only until the window closes; test window, which clears itself, to see
        // whether it is gone.
        wizard = new TAutoWizForm(commands);
        window = area.addSubWindow(wizard);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }

    // An agent that writes "[MissionInfo] Agent=" into the mission it is given when saves is true.
    void AddAgent(const QString &name, bool saves)
    {
        // The log lies beside the base folder, not in it, so it can't turn up among the agents or
        // missions.
        const QString log = env.path() + QStringLiteral("/starts.log");
        // Each start appends one line, the script's path and its first argument, such as
        // ".../Agents/Alpha.exe /AUTOWIZ:.../Missions/News.agm".
        QByteArray body = "echo \"$0 $1\" >> '" + log.toUtf8() + "'\n";
        // The shell expansion strips the "/AUTOWIZ:" prefix and leaves the bare mission path to
        // write to. Without this part the agent starts and ends but leaves no file.
        if (saves)
            body += "m=\"${1#/AUTOWIZ:}\"\nprintf '[MissionInfo]\\nAgent=%s\\n' \"$0\" > \"$m\"\n";
        // The name may hold a folder: "Sub/Aardvark" becomes base/Agents/Sub/Aardvark.exe.
        env.writeScript(QStringLiteral("base/Agents/") + name + QStringLiteral(".exe"), body);
    }
    QStringList Starts() const
    {
        // One entry for each start, in the order they happened; the empty part after the last
        // newline is skipped.
        return QString::fromUtf8(testsupport::fileBytes(env.path() + QStringLiteral("/starts.log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Looks a widget up by its object name, so renaming one in the form breaks the tests. The
    // result is null if the name or type doesn't match, and callers use it unchecked. Open() must
    // have run.
    template<class T> T *Find(const char *name)
    {
        return wizard->findChild<T *>(QLatin1String(name));
    }
    QPushButton *Next() { return Find<QPushButton>("NextBtn"); }
    QPushButton *Back() { return Find<QPushButton>("BackBtn"); }
    TListView *Agents() { return Find<TListView>("AgentView"); }

    // Start -> name -> agents (every row whose caption is listed) -> PrepareToAssignMissions.
    void ToAssignPage(const QString &name, const QStringList &agents)
    {
        Next()->click();
        QTest::keyClicks(Find<QLineEdit>("AutomationNameEdit"), name);
        Next()->click();
        // Sets every row one way or the other, so an earlier selection doesn't carry over into the
        // run.
        for (int i = 0; i < Agents()->count(); ++i)
            Agents()->item(i)->setSelected(agents.contains(Agents()->item(i)->caption()));
        Next()->click();
        QCOMPARE(wizard->Page(), TAutoWizForm::PrepareToAssignMissions);
    }

    // Members are destroyed in reverse order: the area, and with it any open wizard, goes before
    // the commands it was constructed with, and the folders go last.
    testsupport::TestEnv env;
    TTVRegistry store;
    hqtest::RecordingCommands commands;
    QMdiArea area;
    TAutoWizForm *wizard = nullptr;
    // Turns null when the sub-window is deleted. Deletion on close is deferred to the event loop,
    // which is why the tests poll this with QTRY_VERIFY.
    QPointer<QMdiSubWindow> window;
    QPointer<QMdiSubWindow> editor;
    // Runs once the stand-in editor is up, before it closes.
    std::function<void()> whileEditorOpen;
};

} // namespace

// Every test, and every data row, has its own TWizardWorld, so no files or windows pass from one
// to the next.
class AutoWizFormTest final : public QObject
{
    Q_OBJECT

private slots:
    void makesMissionsAndAScheduleWithFreeNames_data()
    {
        // Entries in taken are paths below the base folder, while missions and schedule are bare
        // file names in their own folders.
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("missions");
        QTest::addColumn<QString>("schedule");
        QTest::newRow("free") << QStringList{} << QStringList{"News.agm", "News(1).agm"}
                              << "News.ags";
        // Missions and schedules are numbered separately: with News.agm taken the two agents get
        // (1) and (2), while the schedule only has to step past News.ags and gets (1).
        QTest::newRow("taken") << QStringList{"Missions/News.agm", "Schedules/News.ags"}
                               << QStringList{"News(1).agm", "News(2).agm"} << "News(1).ags";
        // A period ends the name: the part after it makes way for the extension.
        QTest::newRow("period") << QStringList{} << QStringList{"Daily.agm", "Daily(1).agm"}
                                << "Daily.ags";
    }
    void makesMissionsAndAScheduleWithFreeNames()
    {
        QFETCH(QStringList, taken);
        QFETCH(QStringList, missions);
        QFETCH(QString, schedule);
        TWizardWorld w;
        for (const QString &file : taken)
            w.env.writeFile(QStringLiteral("base/") + file, "[kept]\n");
        w.AddAgent(QStringLiteral("Alpha"), true);
        w.AddAgent(QStringLiteral("Beta"), true);
        w.Open();
        // Both agents were in place before Open(), so showing the wizard has listed them.
        QCOMPARE(w.Agents()->count(), 2);
        testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-1-start"));
        const QString name =
            QTest::currentDataTag() == QLatin1String("period") ? "Daily.news" : "News";
        w.ToAssignPage(name, {QStringLiteral("Alpha"), QStringLiteral("Beta")});
        // Runs both agents and returns when the last has ended. Alpha has saved its file by the
        // time Beta's name is chosen, which is why Beta gets the next number.
        w.Next()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::PrepareToCreateSchedule);

        QStringList made;
        for (const QString &m : missions)
            made.append(w.store.Missions() + m);
        QCOMPARE(w.wizard->MissionsMade(), made);
        // Agents start in list order, each with its own mission path as a single argument.
        QCOMPARE(w.Starts(), QStringList({w.store.Agents() + "Alpha.exe /AUTOWIZ:" + made[0],
                                          w.store.Agents() + "Beta.exe /AUTOWIZ:" + made[1]}));
        // Files that were there beforehand must keep their content; a number is added instead of
        // writing over them.
        for (const QString &file : taken)
            QCOMPARE(testsupport::fileBytes(w.env.baseFolder() + file), QByteArray("[kept]\n"));

        w.Next()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::Finished);
        QCOMPARE(w.Next()->text(), QStringLiteral("&Finish"));
        const QString path = w.store.Schedules() + schedule;
        QCOMPARE(w.wizard->ScheduleMade(), path);
        QVERIFY(w.commands.calls.contains(QStringLiteral("EditSched(%1)").arg(path)));
        TSchedule written;
        written.LoadFromFile(path);
        QCOMPARE(written.ScheduleType(), 0);
        // Agents in a schedule are counted from 1, in the order their missions were made.
        QCOMPARE(written.GetAgent(1), made[0]);
        QCOMPARE(written.GetAgent(2), made[1]);
        // The current minute, its seconds cleared.
        const double age = (Now() - written.StartTime()) * 86400;
        // The times are in days, so 86400 turns the difference into seconds. A schedule made at
        // 10:15:42 starts at 10:15:00 and gives 42; the limit of 61 leaves room for one made in
        // the last second of a minute and checked just after it.
        QVERIFY2(age >= 0 && age < 61, qPrintable(QString::number(age)));
        int h, n, sec, ms;
        DecodeTime(written.StartTime(), h, n, sec, ms);
        QCOMPARE(sec, 0);

        // Finish closes without a question and leaves the files to the user.
        w.Next()->click();
        QTRY_VERIFY(!w.window);
        QVERIFY(QFileInfo::exists(path) && QFileInfo::exists(made[1]));
    }

    void agentThatSavesNothing()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("Quiet"), false);
        w.Open();
        w.ToAssignPage(QStringLiteral("Nothing"), {QStringLiteral("Quiet")});
        // Must exist before the click, because the prompt comes up and is answered while click()
        // is still running.
        ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Warning, TMsgButtons::Ok, kNoMissions, TMsgAnswer::Ok);
        w.Next()->click();
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(w.wizard->Page(), TAutoWizForm::AgentSelect);
        QVERIFY(w.wizard->MissionsMade().isEmpty());
        // The silent agent was started once and not tried again.
        QCOMPARE(w.Starts().size(), 1);
        // No empty file may be left behind under the name that was offered to the agent.
        QCOMPARE(QDir(w.store.Missions()).entryList(QDir::Files), QStringList());
        // Nothing made: Cancel closes at once.
        w.Find<QPushButton>("CancelBtn")->click();
        QTRY_VERIFY(!w.window);
    }

    void oneOfTwoAgentsSavesNothing()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("Alpha"), false);
        w.AddAgent(QStringLiteral("Beta"), true);
        w.Open();
        w.ToAssignPage(QStringLiteral("Half"), {QStringLiteral("Alpha"), QStringLiteral("Beta")});
        ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Warning, TMsgButtons::Ok, kOneMissing, TMsgAnswer::Ok);
        w.Next()->click();
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(w.wizard->Page(), TAutoWizForm::PrepareToCreateSchedule);
        // Alpha's free name was not taken, so Beta was given the first one.
        QCOMPARE(w.wizard->MissionsMade(), QStringList{w.store.Missions() + "Half.agm"});
        // On the progress page; the name page keeps its instructions.
        auto *progress = w.Find<QLabel>("Label9");
        // The text can be read although the wizard has moved on to a later page; the ancestor
        // checks pin each label to its page, whichever one is showing.
        QCOMPARE(progress->text(), QStringLiteral("Assigning Missions..."));
        QVERIFY(w.Find<QWidget>("AssiningMission")->isAncestorOf(progress));
        QVERIFY(w.Find<QWidget>("AutomationName")->isAncestorOf(w.Find<QLabel>("Label13")));
        QCOMPARE(w.Find<QLabel>("Label13")->text(),
                 QStringLiteral(
                     "First enter the name of the new Automation, then click Next to continue."));
    }

    void nextWaitsForANameAndAnAgent()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("Alpha"), true);
        w.Open();
        // Leaves the start page; the name page opens with an empty field, so Next goes off.
        w.Next()->click();
        QVERIFY(!w.Next()->isEnabled());
        QTest::keyClicks(w.Find<QLineEdit>("AutomationNameEdit"), QStringLiteral("N"));
        QVERIFY(w.Next()->isEnabled());
        // Emptying the field must switch Next off again, not just leave it as it was.
        QTest::keyClick(w.Find<QLineEdit>("AutomationNameEdit"), Qt::Key_Backspace);
        QVERIFY(!w.Next()->isEnabled());
        QTest::keyClicks(w.Find<QLineEdit>("AutomationNameEdit"), QStringLiteral("N"));
        testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-2-name"));
        // Enter works as on the default button.
        QTest::keyClick(w.Find<QLineEdit>("AutomationNameEdit"), Qt::Key_Return);
        QCOMPARE(w.wizard->Page(), TAutoWizForm::AgentSelect);
        QVERIFY(!w.Next()->isEnabled());
        // Return on the list with nothing chosen stays; with an agent chosen it goes on.
        QWidget *list = w.Agents()->currentView();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w.wizard->Page(), TAutoWizForm::AgentSelect);
        w.Agents()->item(0)->setSelected(true);
        QVERIFY(w.Next()->isEnabled());
        testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-3-agents"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w.wizard->Page(), TAutoWizForm::PrepareToAssignMissions);
        // Two steps back, over the agent list to the name page; nothing has been made yet, so
        // there is nothing to delete.
        w.Back()->click();
        w.Back()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::AutomationName);
        w.Back()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::Start);
        QVERIFY(!w.Back()->isEnabled());
    }

    // Covers which agents are listed as well as their order: one in a subfolder appears with its
    // folder in the second column, one in a folder starting with a dot does not appear.
    void agentListSortsByEitherColumn()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("beta"), true);
        w.AddAgent(QStringLiteral("Alpha"), true);
        w.AddAgent(QStringLiteral("Sub/Aardvark"), true);
        w.AddAgent(QStringLiteral(".hidden/Zed"), true);
        w.Open();
        // Reads the rows afresh on each call, since a sort changes which item stands at which
        // index.
        auto captions = [&] {
            QStringList c;
            for (int i = 0; i < w.Agents()->count(); ++i)
                c << w.Agents()->item(i)->caption();
            return c;
        };
        QCOMPARE(captions(), QStringList({"Aardvark", "Alpha", "beta"}));
        QCOMPARE(w.Agents()->item(0)->subItem(0), QStringLiteral("Sub"));
        // Emits the signal a header click would give. The list already stands in ascending order
        // by caption, so choosing the same column reverses it.
        emit w.Agents()->columnClicked(0);
        QCOMPARE(captions(), QStringList({"beta", "Alpha", "Aardvark"}));
        // Column 1 is the folder, held as subItem(0). Aardvark is the only agent with one, and an
        // empty folder sorts first, so it comes last.
        emit w.Agents()->columnClicked(1);
        QCOMPARE(captions().last(), QStringLiteral("Aardvark"));
    }

    // Back over a step deletes what it made; Cancel asks only while files exist.
    void backAndCancelClearUp()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("Alpha"), true);
        w.Open();
        w.ToAssignPage(QStringLiteral("Trip"), {QStringLiteral("Alpha")});
        testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-4-prepare-missions"));
        w.Next()->click();
        testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-5-prepare-schedule"));
        w.Next()->click();
        testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-6-finished"));
        const QString mission = w.store.Missions() + QStringLiteral("Trip.agm");
        const QString schedule = w.store.Schedules() + QStringLiteral("Trip.ags");
        QVERIFY(QFileInfo::exists(mission) && QFileInfo::exists(schedule));

        // Only the schedule belongs to this step, so the mission survives until Back is clicked
        // once more.
        w.Back()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::PrepareToCreateSchedule);
        QCOMPARE(w.Next()->text(), QStringLiteral("&Next >"));
        QVERIFY(!QFileInfo::exists(schedule) && QFileInfo::exists(mission));

        {
            // The script covers this block only. The second Cancel below comes after Back has
            // deleted the mission, so no question is due there.
            ScriptedPrompts prompts;
            prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kDeleteQuestion,
                           TMsgAnswer::No);
            w.Find<QPushButton>("CancelBtn")->click();
            QVERIFY(prompts.AllAnswered());
            QVERIFY(w.window && QFileInfo::exists(mission));
        }
        w.Back()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::PrepareToAssignMissions);
        QVERIFY(!QFileInfo::exists(mission));
        w.Find<QPushButton>("CancelBtn")->click();
        QTRY_VERIFY(!w.window);
    }

    void cancelOnFinishedDeletesTheAutomation()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("Alpha"), true);
        w.Open();
        w.ToAssignPage(QStringLiteral("Gone"), {QStringLiteral("Alpha")});
        w.Next()->click();
        w.Next()->click();
        QCOMPARE(w.wizard->Page(), TAutoWizForm::Finished);
        ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kDeleteQuestion,
                       TMsgAnswer::Yes);
        // Yes on the last page must remove the mission and the schedule alike; the folders are
        // read once the window is gone.
        w.Find<QPushButton>("CancelBtn")->click();
        QVERIFY(prompts.AllAnswered());
        QTRY_VERIFY(!w.window);
        QCOMPARE(QDir(w.store.Missions()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(w.store.Schedules()).entryList(QDir::Files), QStringList());
    }

    // While an agent runs the wizard cannot be closed; the rest of the program goes on.
    void refusesToCloseWhileAnAgentRuns()
    {
        TWizardWorld w;
        // The script and the test signal each other through two files: the agent creates "started"
        // and then loops until "go" appears, and only then saves its mission.
        const QString started = w.env.path() + QStringLiteral("/started");
        const QString go = w.env.path() + QStringLiteral("/go");
        w.env.writeScript(QStringLiteral("base/Agents/Slow.exe"),
                          "touch '" + started.toUtf8() + "'\nwhile [ ! -e '" + go.toUtf8() +
                              "' ]; do sleep 0.02; done\nm=\"${1#/AUTOWIZ:}\"\n"
                              "printf '[MissionInfo]\\nAgent=%s\\n' \"$0\" > \"$m\"\n");
        w.Open();
        w.ToAssignPage(QStringLiteral("Slow"), {QStringLiteral("Slow")});
        // Starts as true so that the test fails if the timer never gets to try the close.
        bool closed = true;
        QTimer poll;
        // The timer can fire only because the wizard keeps events running while it waits inside
        // the click on Next below.
        connect(&poll, &QTimer::timeout, &w.area, [&] {
            if (!QFileInfo::exists(started))
                return;
            // Stopped first, so the close is tried just once.
            poll.stop();
            closed = w.window->close();
            testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-assigning-mission"));
            // Releases the agent. Without this file it would loop on and the click on Next would
            // not return.
            w.env.writeFile(QStringLiteral("go"), "");
        });
        poll.start(10);
        w.Next()->click();
        QVERIFY(!closed);
        QVERIFY(w.window);
        QCOMPARE(w.wizard->Page(), TAutoWizForm::PrepareToCreateSchedule);
    }

    // The wizard stays on "Creating Schedule..." with its buttons off until the editor closes;
    // the hourglass is off while the user works in the editor.
    void waitsForTheEditor()
    {
        TWizardWorld w;
        w.AddAgent(QStringLiteral("Alpha"), true);
        w.Open();
        w.ToAssignPage(QStringLiteral("Wait"), {QStringLiteral("Alpha")});
        w.Next()->click();
        // Stays false if the hook never runs, so the check after the click also proves that the
        // editor was opened.
        bool sawWait = false;
        // Has to be set before the click, since the editor opens, runs this and closes again
        // before click() returns.
        w.whileEditorOpen = [&] {
            sawWait = w.wizard->Page() == TAutoWizForm::CreatingSchedule && !w.Next()->isEnabled();
            QVERIFY2(!QGuiApplication::overrideCursor(), "the hourglass stayed on");
            testsupport::saveScreenshot(&w.area, QStringLiteral("wizard-creating-schedule"));
        };
        w.Next()->click();
        QVERIFY(sawWait);
        QCOMPARE(w.wizard->Page(), TAutoWizForm::Finished);
        QVERIFY(w.Next()->isEnabled());
    }
};
TOLVANE_TEST(AutoWizFormTest)
#include "AutoWizFormTest.moc"
