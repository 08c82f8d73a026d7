/*
 * Runs small shell scripts as agents through Launch() and checks which arguments reach them, which
 * files start nothing and what a failed Run leaves in the history. LaunchWorld builds a base
 * folder of agents and missions whose agents append their name and arguments to a common log. Test
 * rows are made before any world exists, so they hold roles and placeholders that file() and
 * expand() later turn into real paths. After an ordinary launch the tests poll the log, because
 * the agent may still be running; after an AutoWizard launch they read the results at once,
 * because that launch waits for its agent.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "exec/AgentLauncher.h"
#include "exec/TVHistory.h"
#include "settings/TVRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

// QTest carries column values through Qt's meta types, so the enum has to be known there for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(TLaunchKind)

namespace {

// A base folder with agents that record each start as one line of a log ("name count<arg>..."),
// and missions that name them.
class LaunchWorld
{
public:
    LaunchWorld()
    {
        // The root comes first, since the folder paths read next are those of the store's base
        // folder.
        m_store.SetRoot(m_env.baseFolder());
        agents = m_store.Agents();
        missions = m_store.Missions();
        QDir().mkpath(agents);
        QDir().mkpath(missions);
        // Must be set before the first call of agent(), which writes this path into the script's
        // text.
        log = m_env.path() + "/starts.log";

        finder = agent(QStringLiteral("My Agents/finder"));
        sentinel = agent(QStringLiteral("sentinel"));
        // A script that logs its start like the others, so a launcher that did run an .agp would
        // be caught by the log.
        tool = agent(QStringLiteral("tool.agp"));
        // The comment line in front and the section behind make the launcher find Agent inside
        // [MissionInfo] of a fuller file. The blanks in the folder and file names test that paths
        // stay whole.
        finderMission = mission(QStringLiteral("Weekly Searches/find it.agm"),
                                "; made by finder\r\n[MissionInfo]\r\nAgent=" + finder.toUtf8() +
                                    "\r\n[Search]\r\nTerms=x\r\n");
        // Names a mission as its agent, which gives a chain: chain start.agm leads to find it.agm,
        // and that one to finder.
        chainStart = mission(QStringLiteral("chain start.agm"),
                             "[MissionInfo]\r\nAgent=" + finderMission.toUtf8() + "\r\n");
        noAgent = mission(QStringLiteral("no agent.agm"), "[MissionInfo]\r\nTitle=x\r\n");
        emptyAgent = mission(QStringLiteral("empty agent.agm"), "[MissionInfo]\r\nAgent=\r\n");
        toAgp = mission(QStringLiteral("to agp.agm"),
                        "[MissionInfo]\r\nAgent=" + tool.toUtf8() + "\r\n");
        self = missions + "self.agm";
        mission(QStringLiteral("self.agm"), "[MissionInfo]\r\nAgent=" + self.toUtf8() + "\r\n");
        // Both paths are needed before either file is written, because each mission names the
        // other.
        ringA = missions + "ring a.agm";
        ringB = missions + "ring b.agm";
        mission(QStringLiteral("ring a.agm"), "[MissionInfo]\r\nAgent=" + ringB.toUtf8() + "\r\n");
        // The ring comes back to its start under another spelling of the same path.
        mission(QStringLiteral("ring b.agm"),
                "[MissionInfo]\r\nAgent=" + (missions + "./ring a.agm").toUtf8() + "\r\n");
    }

    // The named file of the world, by its role in the tables.
    QString file(const QString &role) const
    {
        // The roles gone and goneMission stand for files that the constructor does not create.
        const QHash<QString, QString> files{
            {"finder", finder},
            {"tool", tool},
            {"finderMission", finderMission},
            {"chainStart", chainStart},
            {"noAgent", noAgent},
            {"emptyAgent", emptyAgent},
            {"toAgp", toAgp},
            {"self", self},
            {"ringA", ringA},
            {"gone", agents + "gone"},
            {"goneMission", missions + "gone.agm"},
        };
        // Text that is no role comes back unchanged, so a row can also give a path with
        // placeholders, such as {missions}UPPER.AGM.
        return files.value(role, role);
    }

    QStringList starts() const
    {
        // No log means that no agent has written yet, which counts as no starts. Skipping empty
        // parts drops the piece behind the last line break.
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Writes a script that logs its name, its argument count and each argument in angle brackets.
    // The quoted "$@" keeps an argument with blanks whole: one argument "a b" for finder gives
    // "finder 1<a b>", while two would give "finder 2<a><b>". The line is put together first and
    // appended by a single echo.
    QString agent(const QString &relative)
    {
        const QString name = QFileInfo(relative).fileName();
        return m_env.writeScript(QStringLiteral("base/Agents/") + relative,
                                 "line=\"" + name.toUtf8() +
                                     " $#\"; for a in \"$@\"; do line=\"$line<$a>\"; done\n"
                                     "echo \"$line\" >> '" +
                                     log.toUtf8() + "'\n");
    }

    // Writes into the folder that missions names, so missions + relative is the path of the same
    // file. The missions that name themselves or each other rely on this.
    QString mission(const QString &relative, const QByteArray &contents)
    {
        return m_env.writeFile(QStringLiteral("base/Missions/") + relative, contents);
    }

    const testsupport::TestEnv &env() const { return m_env; }

    // The folder paths end with a slash; file names are appended to them directly.
    QString agents, missions, log;
    QString finder, sentinel, tool, finderMission, chainStart, noAgent, emptyAgent, toAgp, self,
        ringA, ringB;

private:
    // Declared before the registry, so it is built first and destroyed last, and the environment
    // is there for the registry's whole life.
    testsupport::TestEnv m_env;
    TTVRegistry m_store;
};

// Fills in the folders once the world exists. Text without a placeholder passes through unchanged,
// so it can be applied to roles already resolved, to data and to expected lines alike.
QString expand(QString text, const LaunchWorld &world)
{
    text.replace(QLatin1String("{missions}"), world.missions);
    text.replace(QLatin1String("{agents}"), world.agents);
    return text;
}

} // namespace

class AgentLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void eachKindPassesItsParameterText_data()
    {
        QTest::addColumn<TLaunchKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expected");

        const QString mission = QStringLiteral("{missions}Weekly Searches/find it.agm");
        // An expected line has the log's form, the name and the argument count, then each argument
        // in brackets. Here no data means no argument, hence the 0.
        QTest::newRow("Start an agent by itself") << TLaunchKind::Start << "finder"
                                                  << ""
                                                  << "finder 0";
        // The row gives no data; the mission itself becomes the argument and the agent it names
        // becomes the program.
        QTest::newRow("Start of a mission opens it in its agent")
            << TLaunchKind::Start << "finderMission"
            << ""
            << "finder 1<" + mission + ">";
        QTest::newRow("Run of a mission") << TLaunchKind::Run << "finderMission"
                                          << ""
                                          << "finder 1</SAGERUN:" + mission + ">";
        QTest::newRow("Setup of a mission") << TLaunchKind::Setup << "finderMission"
                                            << ""
                                            << "finder 1</SAGESET:" + mission + ">";
        // The switch is still passed with nothing after its colon; the agent gets one empty
        // request, not zero arguments.
        QTest::newRow("Setup without data asks for a new mission") << TLaunchKind::Setup << "finder"
                                                                   << ""
                                                                   << "finder 1</SAGESET:>";
        QTest::newRow("AutoWizard names the mission to write")
            << TLaunchKind::AutoWizard << "finder"
            << "{missions}New Mission 1.agm"
            << "finder 1</AUTOWIZ:{missions}New Mission 1.agm>";
        QTest::newRow("AutoWizard of a mission") << TLaunchKind::AutoWizard << "finderMission"
                                                 << ""
                                                 << "finder 1</AUTOWIZ:" + mission + ">";
        // Blanks, a semicolon and $(x) must arrive unaltered in a single argument. A shell between
        // the launcher and the agent would split or evaluate them.
        QTest::newRow("Run of an agent with data") << TLaunchKind::Run << "finder"
                                                   << "/tmp/a b;c $(x).agm"
                                                   << "finder 1</SAGERUN:/tmp/a b;c $(x).agm>";
        // The argument is find it.agm, the mission that names finder directly, and not chain
        // start.agm, where the launch began.
        QTest::newRow("chain of missions: the last one is the data")
            << TLaunchKind::Run << "chainStart"
            << ""
            << "finder 1</SAGERUN:" + mission + ">";
        // The test writes this file itself. Were the extension compared by case, the launcher
        // would take the mission for an agent and finder would not be started.
        QTest::newRow("mission extension in other case")
            << TLaunchKind::Run << "{missions}UPPER.AGM"
            << ""
            << "finder 1</SAGERUN:{missions}UPPER.AGM>";
    }
    void eachKindPassesItsParameterText()
    {
        QFETCH(TLaunchKind, kind);
        QFETCH(QString, file);
        QFETCH(QString, data);
        QFETCH(QString, expected);
        LaunchWorld world;
        world.mission(QStringLiteral("UPPER.AGM"),
                      "[MissionInfo]\r\nAgent=" + world.finder.toUtf8() + "\r\n");
        Launch(kind, expand(world.file(file), world), expand(data, world));
        // The launch does not wait for the agent here, so the log is polled for up to ten seconds.
        // Comparing the whole list also rejects a second start that is already logged.
        QTRY_COMPARE_WITH_TIMEOUT(world.starts(), QStringList{expand(expected, world)}, 10000);
        // A launch that succeeds leaves no history file behind.
        QVERIFY(!QFile::exists(TTVHistory::FileName()));
    }

    // Each row must start nothing; a sentinel agent started afterwards shows that any start the
    // row made would have been logged by then.
    void startsNothing_data()
    {
        QTest::addColumn<TLaunchKind>("kind");
        QTest::addColumn<QString>("file");

        const QList<std::pair<const char *, TLaunchKind>> kinds{
            {"Start", TLaunchKind::Start},
            {"Run", TLaunchKind::Run},
            {"Setup", TLaunchKind::Setup},
            {"AutoWizard", TLaunchKind::AutoWizard}};
        // Five kinds of file times four launch kinds give twenty rows, since none of these files
        // may start anything whatever the kind.
        for (const auto &[name, kind] : kinds) {
            QTest::addRow(".agp, %s", name) << kind << "tool";
            QTest::addRow("mission of an .agp, %s", name) << kind << "toAgp";
            QTest::addRow("mission without Agent, %s", name) << kind << "noAgent";
            QTest::addRow("mission naming itself, %s", name) << kind << "self";
            // For this and the mission naming itself, Launch has to notice the repetition;
            // following the names without end would keep it from returning.
            QTest::addRow("ring of missions, %s", name) << kind << "ringA";
        }
        QTest::newRow("empty Agent") << TLaunchKind::Run << "emptyAgent";
        // Run is left out for missing files because it writes an error to the history, while these
        // rows require that no history file appears. The test missingFileOfRunIsRecorded covers
        // it.
        QTest::newRow("missing agent, Start") << TLaunchKind::Start << "gone";
        QTest::newRow("missing agent, Setup") << TLaunchKind::Setup << "gone";
        QTest::newRow("missing mission, AutoWizard") << TLaunchKind::AutoWizard << "goneMission";
        // The path exists but is a folder, so checking for existence is not enough to tell that it
        // can be started.
        QTest::newRow("a folder") << TLaunchKind::Start << "{missions}";
    }
    void startsNothing()
    {
        QFETCH(TLaunchKind, kind);
        QFETCH(QString, file);
        LaunchWorld world;
        Launch(kind, expand(world.file(file), world), QString());
        Launch(TLaunchKind::Start, world.sentinel, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!world.starts().isEmpty(), 10000);
        // The sentinel takes no arguments, hence the 0. A start made by the row would add a line
        // of its own and break the comparison.
        QCOMPARE(world.starts(), QStringList{QStringLiteral("sentinel 0")});
        QVERIFY(!QFile::exists(TTVHistory::FileName()));
    }

    void autoWizardWaitsWhileServingEvents()
    {
        LaunchWorld world;
        // Two files serve as signals: go tells the agent that it may end, and done holds what the
        // agent was given.
        const QString go = world.env().path() + "/go";
        const QString done = world.env().path() + "/done";
        // The agent ends only after the test's timer has fired inside the launcher's wait; it
        // gives up after half a minute so that a broken wait fails instead of hanging.
        const QString wizard = world.env().writeScript(
            QStringLiteral("base/Agents/wizard agent"),
            "n=0\nwhile [ ! -e '" + go.toUtf8() +
                "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                "[ -e '" +
                go.toUtf8() + "' ] && printf '%s' \"$1\" > '" + done.toUtf8() + "'\n");
        bool fired = false;
        // Nothing between here and the check of fired runs an event loop except Launch, so the
        // timer can fire only during its wait. The captured locals are still alive then, because
        // the launch blocks this function.
        QTimer::singleShot(100, [&] {
            fired = true;
            QFile f(go);
            QVERIFY(f.open(QIODevice::WriteOnly));
        });
        // Neither this folder nor the file is created here; the launcher has to pass the name on
        // as it stands, blanks included.
        const QString target = world.missions + "Wizard Missions/new one.agm";
        Launch(TLaunchKind::AutoWizard, wizard, target);
        QVERIFY(fired);
        QFile f(done);
        // Opened without polling. The script writes done as its last step, so finding it here
        // shows that the launch lasted until then.
        QVERIFY2(f.open(QIODevice::ReadOnly), "the launcher returned before the agent ended");
        // The script prints with '%s' and no line break, so the file holds the bare argument and
        // can be compared exactly.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("/AUTOWIZ:") + target);
    }

    // There are no checks after the launches: the test passes when both calls return. Waiting for
    // the end of a process that did not start would hang it.
    void autoWizardOfAnUnstartableAgentReturns()
    {
        LaunchWorld world;
        const QString broken =
            world.env().writeFile(QStringLiteral("base/Agents/broken"), "no program");
        // Marked as executable although its content is no program, so the failure comes from the
        // attempt to start it, not from a look at its permissions. The second file stays as it was
        // written.
        QFile::setPermissions(broken, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        Launch(TLaunchKind::AutoWizard, broken, world.missions + "x.agm");
        Launch(TLaunchKind::AutoWizard,
               world.env().writeFile(QStringLiteral("base/Agents/text"), "x"),
               world.missions + "x.agm");
    }

    // A Run of a file that is not there leaves one error line in the history.
    void missingFileOfRunIsRecorded_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // agent;type;message

        // The mission is there but its agent is not, so the line carries the agent's name, not the
        // mission's. The path in the message is shortened to the part below the Agents folder, and
        // the name loses its extension.
        QTest::newRow("mission whose agent was deleted")
            << "{missions}orphan.agm"
            << "deleted;2;Could not find Agent (Old/deleted.exe)";
        QTest::newRow("agent in the Agents folder")
            << "{agents}Sub Folder/finder.exe"
            << "finder;2;Could not find Agent (Sub Folder/finder.exe)";
        // The folder is dropped from the message even when its path is in capitals. Only the last
        // extension goes from the name, so x.tar.exe is recorded as x.tar.
        QTest::newRow("Agents folder matched ignoring case")
            << "{AGENTS}x.tar.exe"
            << "x.tar;2;Could not find Agent (x.tar.exe)";
        QTest::newRow("mission in the Missions folder")
            << "{missions}lost.agm"
            << "lost;2;Could not find Mission (lost.agm)";
        // Still reported as a Mission and not as an Agent, with the name's own spelling kept.
        QTest::newRow("mission extension in other case")
            << "{missions}Lost.AGM"
            << "Lost;2;Could not find Mission (Lost.AGM)";
        // The path lies under neither folder, so the message keeps it in full.
        QTest::newRow("outside both folders")
            << "/nonexistent/elsewhere/tool"
            << "tool;2;Could not find Agent (/nonexistent/elsewhere/tool)";
        QTest::newRow("mission outside naming an agent outside")
            << "{outside}m.agm"
            << "gone;2;Could not find Agent ({outside}gone.exe)";
    }
    void missingFileOfRunIsRecorded()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        LaunchWorld world;
        const QString outside = world.env().path() + "/outside/";
        world.mission(QStringLiteral("orphan.agm"),
                      "[MissionInfo]\r\nAgent=" + (world.agents + "Old/deleted.exe").toUtf8() +
                          "\r\n");
        world.env().writeFile(QStringLiteral("outside/m.agm"),
                              "[MissionInfo]\r\nAgent=" + (outside + "gone.exe").toUtf8() + "\r\n");
        // Handles the two placeholders that expand() does not know. The replacement respects case,
        // so {AGENTS} turns into the folder in capitals while {agents} is left for expand().
        auto fill = [&](QString text) {
            text.replace(QLatin1String("{outside}"), outside);
            text.replace(QLatin1String("{AGENTS}"), world.agents.toUpper());
            return expand(text, world);
        };
        Launch(TLaunchKind::Run, fill(file), QString());
        // Read without polling, so the line has to be written before Launch returns.
        QFile f(TTVHistory::FileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Anchored at both ends, so the history must hold exactly this one line: the expected
        // text, two times and a closing semicolon. The expected text is escaped because its
        // brackets and dots would otherwise act as pattern signs. Passing both texts to a single
        // arg() call keeps a percent sign in the first from being taken for a placeholder.
        const QRegularExpression line(
            QStringLiteral("^%1;%2;%2;\r\n$")
                .arg(QRegularExpression::escape(fill(expected)),
                     QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")));
        QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
        QVERIFY(world.starts().isEmpty());
    }

    // The wizard's launch returns once its agent has ended, and the window thread serves events
    // meanwhile: this agent ends only after a timer of this thread has given it the word.
    void autoWizardServesEventsUntilTheAgentEnds()
    {
        LaunchWorld world;
        const QString go = world.env().path() + "/go";
        // Looks for go up to 1000 times, 0.01 seconds apart, and writes its line in either case.
        // If no events were served, the script would give up after some ten seconds and the check
        // for go would fail instead of the test hanging.
        const QString agent =
            world.env().writeScript(QStringLiteral("base/Agents/waiter"),
                                    "for i in $(seq 1 1000); do [ -e '" + go.toUtf8() +
                                        "' ] && break; sleep 0.01; done\n"
                                        "echo waited >> '" +
                                        world.log.toUtf8() + "'\n");
        // A timer of zero length fires as soon as events are served, which first happens inside
        // the launch below.
        QTimer::singleShot(0, [&go] {
            QFile f(go);
            QVERIFY(f.open(QIODevice::WriteOnly));
        });
        Launch(TLaunchKind::AutoWizard, agent, QString());
        QVERIFY(QFile::exists(go));
        // The script logs this line after its loop, so reading it without polling shows that the
        // launch outlasted the agent's work.
        QCOMPARE(world.starts(), QStringList{"waited"});
    }
};

TOLVANE_TEST(AgentLauncherTest)
#include "AgentLauncherTest.moc"
