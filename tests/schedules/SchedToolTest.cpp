/*
 * Runs the command-line program tolvane-sched as a separate process and checks its exit code,
 * standard output and standard error. Each test writes its schedule files into a TestEnv of its
 * own, passes their paths to RunTool and reads the answer from the returned TProgramRun. The next
 * command is also checked against TSchedule in this process, so program and document must agree on
 * the hits. Failures come from one table, whose placeholder arguments are turned into real paths
 * just before the run.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "schedules/Schedule.h"
#include "settings/Helpers.h"

#include "RunProgram.h"

namespace {

// Finds the program through programPath and hands back whatever it printed together with its exit
// code; judging the result is left to the caller.
testsupport::TProgramRun RunTool(const QStringList &args)
{
    return testsupport::runProgram(testsupport::programPath(QStringLiteral("tolvane-sched")), args,
                                   {}, 30000);
}

// Two moments a day on the five days marked 1 in DAYS, whose first position is Sunday. The
// description holds a backslash and an n inside quotes, not a real line break. RECYCLEWHENDONE
// stands last, so a test can append the keys that may follow it.
const QByteArray kWeekdays = "VERSION=0.80\r\n"
                             "AGENTS=/data/Missions/News.agm\r\n"
                             "TYPE=1\r\n"
                             "STARTTIME=2026-01-01 00:00:00\r\n"
                             "MOMENTS=08:00:00;18:30:00\r\n"
                             "DAYEXTENDED=N\r\n"
                             "DAYS=0111110\r\n"
                             "MONTHS=111111111111\r\n"
                             "TASKDESCRIPTION=\"Morning news\\nand quotes\"\r\n"
                             "MAXDURATION=600\r\n"
                             "CONNECTION=\r\n"
                             "RECYCLEWHENDONE=N\r\n";

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row made there.
class SchedToolTest final : public QObject
{
    Q_OBJECT

private slots:
    // Same hits as the document gives when each answer is fed back in.
    void nextListsTheHits()
    {
        testsupport::TestEnv env;
        const QString path = env.writeFile(QStringLiteral("Weekdays.ags"), kWeekdays);
        const testsupport::TProgramRun run =
            RunTool({QStringLiteral("next"), path, QStringLiteral("--after"),
                     QStringLiteral("2026-05-08 12:00:00"), QStringLiteral("--count"),
                     QStringLiteral("40")});
        // Compared before the exit code, so that a failing run shows its own message in the test
        // log.
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 40);
        // 2026-05-08 is a Friday. At 12:00 its 08:00 moment is past, so 18:30 comes first;
        // Saturday and Sunday are 0 in the mask, which leads to Monday the 11th.
        QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("2026-05-08 18:30:00"),
                                               QStringLiteral("2026-05-11 08:00:00"),
                                               QStringLiteral("2026-05-11 18:30:00")}));
        TSchedule schedule;
        schedule.LoadFromFile(path);
        // Starts from the same time as --after, and each answer becomes the next question, so a
        // hit equal to its question would repeat for ever. The fortieth line is 2026-06-05
        // 08:00:00, which takes the comparison over a month's end.
        TDateTime t = StampToDateTime(QStringLiteral("2026-05-08 12:00:00"));
        for (const QString &line : lines) {
            t = schedule.NextOccurrence(t);
            QCOMPARE(line, StampText(t));
        }
    }

    // With a random delay the times listed are the hits themselves, and a note says so.
    void nextSaysTheTimesAreWithoutTheRandomDelay()
    {
        testsupport::TestEnv env;
        // The key goes after RECYCLEWHENDONE because the reader loses it anywhere earlier.
        const QString path =
            env.writeFile(QStringLiteral("Spread.ags"), kWeekdays + "RANDOMDELAY=300\r\n");
        const testsupport::TProgramRun run =
            RunTool({QStringLiteral("next"), path, QStringLiteral("--after"),
                     QStringLiteral("2026-05-08 12:00:00"), QStringLiteral("--count"),
                     QStringLiteral("2")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outText(), QStringLiteral("2026-05-08 18:30:00\n2026-05-11 08:00:00\n"));
        // The note goes to standard error, so standard output stays a plain list of times.
        QCOMPARE(run.errText().trimmed(),
                 QStringLiteral("tolvane-sched: the times are without the random delay; each run "
                                "starts up to 300 seconds later"));
    }

    void nextDefaultsToFifteenFromNow()
    {
        testsupport::TestEnv env;
        const QString path = env.writeFile(QStringLiteral("Weekdays.ags"), kWeekdays);
        // Taken before the program starts, so its own idea of now cannot be earlier. Stamps have
        // fixed width with the year first, so comparing them as text compares them as times.
        const QString before = StampText(Now());
        const testsupport::TProgramRun run = RunTool({QStringLiteral("next"), path});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 15);
        // The size check above returns from the test when it fails, so first() is not reached with
        // an empty list.
        QVERIFY2(lines.first() > before, qPrintable(lines.first()));
    }

    void nextOfAFinishedScheduleListsNothing()
    {
        testsupport::TestEnv env;
        // Type 0 has one hit, its start time. The time after --after is itself excluded: 12:00:00
        // gives nothing, still with exit code 0, while 11:59:59 gives the one hit.
        const QString path =
            env.writeFile(QStringLiteral("Once.ags"),
                          "VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\nSTARTTIME=2026-05-08 12:00:00\r\n");
        const testsupport::TProgramRun gone =
            RunTool({QStringLiteral("next"), path, QStringLiteral("--after"),
                     QStringLiteral("2026-05-08 12:00:00")});
        QCOMPARE(gone.exitCode, 0);
        QCOMPARE(gone.outText(), QString());
        const testsupport::TProgramRun coming =
            RunTool({QStringLiteral("next"), path, QStringLiteral("--after"),
                     QStringLiteral("2026-05-08 11:59:59")});
        QCOMPARE(coming.outText(), QStringLiteral("2026-05-08 12:00:00\n"));
    }

    void showPrintsTheFields()
    {
        testsupport::TestEnv env;
        const QString path = env.writeFile(QStringLiteral("Weekdays.ags"), kWeekdays);
        const testsupport::TProgramRun run = RunTool({QStringLiteral("show"), path});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outText().split(QLatin1Char('\n'));
        // Whole lines are compared. The escaped break in the description comes out as a real one
        // with its second line indented by two blanks, and the empty CONNECTION is shown as its
        // display text.
        for (const char *expected :
             {"Agents: /data/Missions/News.agm", "Type: 1 (Specific times)",
              "Start time: 2026-01-01 00:00:00", "Moments: 08:00:00;18:30:00", "Days: 0111110",
              "Task description: Morning news", "  and quotes", "Max duration: 600",
              "Connection: Default connection(s)", "Recycle when done: N"})
            QVERIFY2(lines.contains(QString::fromUtf8(expected)), expected);
    }

    // The reader takes a file with only some of the keys (reading what its order allows); so
    // does show.
    void showAcceptsAFileWithOnlyAType()
    {
        testsupport::TestEnv env;
        // VERSION and AGENTS are absent here, yet the file counts as a schedule; the notes file in
        // the error table, which has a key=value line of another kind, does not.
        const testsupport::TProgramRun run =
            RunTool({"show", env.writeFile(QStringLiteral("Startup.ags"), "TYPE=3\r\n")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.outText().startsWith(QStringLiteral("File: ")), qPrintable(run.outText()));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Files cannot be written yet when the rows are made, so words starting with @ stand for
        // them until errors() puts real paths in their place.
        const QString ok = QStringLiteral("@ok");
        const QString bad = QStringLiteral("@bad");
        // Exit code 1 means the file cannot be used, 2 that the command line is wrong.
        QTest::newRow("missing file")
            << QStringList{"next", "/nonexistent/Gone.ags"} << 1 << "no such file";
        QTest::newRow("folder") << QStringList{"show", "@dir"} << 1 << "not a readable file";
        QTest::newRow("show of a file that is no schedule")
            << QStringList{"show", "@text"} << 1 << "not a schedule";
        QTest::newRow("next of an empty file")
            << QStringList{"next", "@empty"} << 1 << "not a schedule";
        // The expected message is the bad value itself, so the user can find it in the file.
        QTest::newRow("impossible start time in the file")
            << QStringList{"next", bad} << 1 << "2026-02-30 10:00:00";
        // A value the options cannot take is a usage error, as the manual page says.
        QTest::newRow("impossible date")
            << QStringList{"next", ok, "--after", "2026-02-30 10:00:00"} << 2 << "bad time";
        QTest::newRow("hour 24") << QStringList{"next", ok, "--after", "2026-02-03 24:00:00"} << 2
                                 << "bad time";
        QTest::newRow("not a time")
            << QStringList{"next", ok, "--after", "tomorrow"} << 2 << "bad time";
        QTest::newRow("date only")
            << QStringList{"next", ok, "--after", "2026-02-03"} << 2 << "bad time";
        QTest::newRow("zero count") << QStringList{"next", ok, "--count", "0"} << 2 << "bad count";
        QTest::newRow("word count")
            << QStringList{"next", ok, "--count", "many"} << 2 << "bad count";
        QTest::newRow("unknown command") << QStringList{"launch", ok} << 2 << "usage";
        QTest::newRow("no file") << QStringList{"next"} << 2 << "usage";
        QTest::newRow("unknown option") << QStringList{"next", ok, "--later"} << 2 << "later";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        testsupport::TestEnv env;
        // The fetched list is this row's own copy, so it can be changed in place. A new
        // placeholder needs a branch here, or it reaches the program as a literal argument.
        for (QString &arg : args) {
            if (arg == QLatin1String("@ok"))
                arg = env.writeFile(QStringLiteral("Ok.ags"), kWeekdays);
            else if (arg == QLatin1String("@bad"))
                arg =
                    env.writeFile(QStringLiteral("Bad.ags"), "VERSION=0.80\r\nAGENTS=\r\nTYPE=0\r\n"
                                                             "STARTTIME=2026-02-30 10:00:00\r\n");
            else if (arg == QLatin1String("@text"))
                arg = env.writeFile(QStringLiteral("notes.txt"), "Shopping list\nmilk=2\n");
            else if (arg == QLatin1String("@empty"))
                arg = env.writeFile(QStringLiteral("Empty.ags"), "");
            else if (arg == QLatin1String("@dir"))
                arg = env.path();
        }
        const testsupport::TProgramRun run = RunTool(args);
        QCOMPARE(run.exitCode, exitCode);
        // A failed command must print nothing that a caller could take for a result.
        QCOMPARE(run.outText(), QString());
        QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
TOLVANE_TEST(SchedToolTest)
#include "SchedToolTest.moc"
