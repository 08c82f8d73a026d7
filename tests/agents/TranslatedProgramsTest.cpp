/*
 * Runs the agent and the command-line tools under a German or an English desktop environment and
 * checks which words come out translated and which stay as they are. One test takes the web
 * watching agent through a first run, two changes of its page and a failure. The other tests call
 * tools row by row from tables: RunTool starts the program, then the exit code and the text on one
 * of its output streams are compared. A fixture created anew in each test function supplies the
 * missions, schedules and settings that the programs read.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "LocalServers.h"

#include <QDate>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTest>

using testsupport::TAgentFixture;
using testsupport::THttpServer;

namespace {

// The environment carries the language: a caller hands in germanDesktop() or englishDesktop() and
// leaves the rest of the call alone. The input stays empty unless a test has to answer a question,
// as the delete prompt of tolvane-reg needs.
testsupport::TProgramRun RunTool(const QString &tool, const QStringList &args,
                                 const QProcessEnvironment &environment,
                                 const QByteArray &input = {})
{
    return testsupport::runProgram(testsupport::programPath(tool), args, input, 30000, environment);
}

// The tests lean on these values: RANDOMDELAY=300 must come back as "300 Sekunden" in the row
// about the random delay.
const QByteArray kSchedule = "VERSION=0.80\r\n"
                             "AGENTS=/data/Missions/News.agm\r\n"
                             "TYPE=1\r\n"
                             "STARTTIME=2026-01-01 00:00:00\r\n"
                             "MOMENTS=08:00:00;18:30:00\r\n"
                             "DAYEXTENDED=N\r\n"
                             "DAYS=0111110\r\n"
                             "MONTHS=111111111111\r\n"
                             "TASKDESCRIPTION=\"Morning news\"\r\n"
                             "MAXDURATION=600\r\n"
                             "CONNECTION=\r\n"
                             "RECYCLEWHENDONE=N\r\n"
                             "RANDOMDELAY=300\r\n";

// The heading stays the same on each page, so the paragraphs alone decide how many lines the agent
// counts as changed.
QByteArray Page(const QByteArray &paragraphs)
{
    return "<html><body><h1>Preise</h1>" + paragraphs + "</body></html>";
}

// The tests add, query and delete a value below this key. The row that reads the data of Root adds
// nothing itself and demands exit code 0, so the value must already be there.
const QString kFolders = QStringLiteral("HKCU\\Software\\Brenlow\\Tolvane\\Folders");

} // namespace

// Qt Test pairs the slots by name: one ending in _data fills a table, and the slot without that
// ending runs once for each row. Rename both together, or the rows are lost.
class TranslatedProgramsTest final : public QObject
{
    Q_OBJECT

private slots:
    // A run on a German desktop leaves its history message and report in German, the report's
    // date as German writes it; the history's agent name is a stored value and stays.
    void agentReportsInTheUsersLanguage()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/preise"), {200, Page("<p>Brot 2</p><p>Milch 1</p>")});
        const QString mission =
            fx.WriteMission(QStringLiteral("Preise"), QStringLiteral("WebWatch"),
                            {{QStringLiteral("URL"), http.Url("/preise")}});
        const QString agent = QStringLiteral("Web Watcher");

        auto run = fx.Run(agent, mission, testsupport::germanDesktop());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(fx.History().last().value(0), agent);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("Beobachtung begonnen"));
        QCOMPARE(run.outText(), QStringLiteral("Beobachtung begonnen\n"));

        http.Route(QStringLiteral("/preise"), {200, Page("<p>Brot 3</p><p>Milch 1</p>")});
        // The pattern gives the day without a leading zero and the month in full, such as "5. März
        // 2026", in German whatever locale the test itself runs under.
        const QLocale german(QLocale::German, QLocale::Germany);
        // A run may pass midnight, so the date is taken before and after it and the report may
        // hold either one. With a single date, a run begun at 23:59:59 could fail by chance.
        const QString dayBefore =
            german.toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
        run = fx.Run(agent, mission, testsupport::germanDesktop());
        const QString dayAfter =
            german.toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(fx.History().last().value(2),
                 QStringLiteral("1 Zeile auf %1 geändert").arg(http.Url("/preise")));
        const QString report = fx.LastReport();
        QVERIFY2(report.contains(QStringLiteral("<p>1 Zeile geändert</p>")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("<p>Seite: ")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Geprüft: ")) &&
                     (report.contains(dayBefore) || report.contains(dayAfter)),
                 qPrintable(report));

        // The plural form, and a number as German writes it.
        http.Route(QStringLiteral("/preise"), {200, Page("<p>Brot 4</p><p>Milch 2</p>")});
        QCOMPARE(fx.Run(agent, mission, testsupport::germanDesktop()).exitCode, 0);
        // Both paragraphs differ from the page served before, Brot 3 to 4 and Milch 1 to 2, which
        // makes two lines and calls for "Zeilen".
        QCOMPARE(fx.History().last().value(2),
                 QStringLiteral("2 Zeilen auf %1 geändert").arg(http.Url("/preise")));

        // A failure says why in German, in the history and on standard error.
        const QString empty =
            fx.WriteMission(QStringLiteral("Leer"), QStringLiteral("WebWatch"), {});
        // This mission has no settings and so no URL. The run must end with 1 and still leave its
        // line in the history.
        run = fx.Run(agent, empty, testsupport::germanDesktop());
        QCOMPARE(run.exitCode, 1);
        const QString why = QStringLiteral("Die Mission nennt keine zu beobachtende Seite");
        QCOMPARE(fx.History().last().value(2), why);
        QCOMPARE(run.errText().trimmed(), agent + QStringLiteral(": ") + why);
    }

    // What a tool tells its user comes in German.
    void toolsTalkInTheUsersLanguage_data()
    {
        // SCHEDULE and BROKEN in the arguments stand for files that exist only once the test has
        // its fixture; the test puts their paths in. The replacement also works inside a longer
        // argument, so no other argument may contain these words.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onOutput"); // the text on standard output, else standard error
        QTest::addColumn<QString>("text");
        QTest::newRow("reg: bad key")
            << "tolvane-reg" << QStringList{"query", "NOWHERE\\x"} << 1 << false
            << QString::fromUtf8("FEHLER: Ungültiger Schlüsselname NOWHERE\\x.");
        QTest::newRow("reg: missing key")
            << "tolvane-reg" << QStringList{"query", kFolders + "\\Missing"} << 1 << false
            << "FEHLER: Der angegebene Registrierungsschlüssel oder Wert wurde nicht gefunden.";
        QTest::newRow("reg: done")
            << "tolvane-reg" << QStringList{"add", kFolders, "-v", "Probe", "-d", "x", "-f"} << 0
            << true << "Der Vorgang wurde erfolgreich abgeschlossen.";
        QTest::newRow("reg: help") << "tolvane-reg" << QStringList{"--help"} << 0 << true
                                   << QString::fromUtf8("tolvane-reg query SCHLÜSSEL");
        QTest::newRow("reg: broken import file")
            << "tolvane-reg" << QStringList{"import", "BROKEN"} << 1 << false
            << QString::fromUtf8("Zeile 1: die Datei beginnt nicht mit „REGEDIT4“");
        QTest::newRow("sched: bad count")
            << "tolvane-sched" << QStringList{"next", "SCHEDULE", "--count", "0"} << 2 << false
            << QString::fromUtf8("tolvane-sched: ungültige Anzahl „0“: erwartet wird eine "
                                 "ganze Zahl ab 1");
        // The notice goes to standard error although the run succeeds, which keeps standard output
        // free for the hits that scripts read.
        QTest::newRow("sched: the random delay")
            << "tolvane-sched" << QStringList{"next", "SCHEDULE", "--count", "1"} << 0 << false
            << QString::fromUtf8("jede Ausführung beginnt bis zu 300 Sekunden später");
        QTest::newRow("sched: help") << "tolvane-sched" << QStringList{"--help"} << 0 << true
                                     << "Aufruf: tolvane-sched show DATEI";
        QTest::newRow("install: usage") << "tolvane-install" << QStringList{"-x"} << 2 << false
                                        << "Aufruf: tolvane-install [ORDNER]";
        QTest::newRow("send: bad code") << "tolvane-send" << QStringList{"999"} << 2 << false
                                        << "tolvane-send: kein Befehlscode: 999";
    }
    void toolsTalkInTheUsersLanguage()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, onOutput);
        QFETCH(QString, text);
        TAgentFixture fx;
        const QString schedule = fx.WriteFile(QStringLiteral("Werktags.ags"), kSchedule);
        args.replaceInStrings(QStringLiteral("SCHEDULE"), schedule);
        const QString broken = fx.WriteFile(QStringLiteral("Kaputt.reg"), "[HKEY_CURRENT_USER]\n");
        args.replaceInStrings(QStringLiteral("BROKEN"), broken);

        const auto run = RunTool(tool, args, testsupport::germanDesktop());
        QCOMPARE(run.exitCode, exitCode);
        // Just one stream is searched, so a text that lands on the wrong one fails the row.
        const QString shown = onOutput ? run.outText() : run.errText();
        QVERIFY2(shown.contains(text), qPrintable(shown));
    }

    // A question of tolvane-reg asks in German and takes a German answer, whole or by its first
    // letter, as well as the English one; anything else keeps the value.
    void regTakesAnAnswerInTheUsersLanguage_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("ja") << QByteArray("ja\n") << true;
        QTest::newRow("J") << QByteArray("J\n") << true;
        QTest::newRow("yes") << QByteArray("yes\n") << true;
        QTest::newRow("nein") << QByteArray("nein\n") << false;
        QTest::newRow("nothing") << QByteArray("\n") << false;
        // "jein" begins like "ja" but must not delete: a first letter counts when it stands alone,
        // not as the start of another word.
        QTest::newRow("jein") << QByteArray("jein\n") << false;
    }
    void regTakesAnAnswerInTheUsersLanguage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, deleted);
        TAgentFixture fx;
        // The value is added first, so that a last query ending with 1 means the delete removed
        // it, not that it was never there.
        QCOMPARE(RunTool(QStringLiteral("tolvane-reg"),
                         {QStringLiteral("add"), kFolders, QStringLiteral("-v"),
                          QStringLiteral("Probe"), QStringLiteral("-d"), QStringLiteral("x")},
                         testsupport::germanDesktop())
                     .exitCode,
                 0);
        const auto run = RunTool(
            QStringLiteral("tolvane-reg"),
            {QStringLiteral("delete"), kFolders, QStringLiteral("-v"), QStringLiteral("Probe")},
            testsupport::germanDesktop(), answer);
        QVERIFY2(run.outText().startsWith(
                     QStringLiteral("Den Registrierungswert Probe löschen (Ja/Nein)? ")),
                 qPrintable(run.outText()));
        QCOMPARE(run.exitCode, deleted ? 0 : 1);
        if (!deleted)
            QCOMPARE(run.errText().trimmed(),
                     QStringLiteral("FEHLER: Der Vorgang wurde abgebrochen."));
        // Whether the value is gone is asked of the store in a run of its own, since the exit code
        // of the delete alone would not prove it.
        const auto query = RunTool(QStringLiteral("tolvane-reg"),
                                   {QStringLiteral("query"), kFolders, QStringLiteral("-v"),
                                    QStringLiteral("Probe"), QStringLiteral("--data")},
                                   testsupport::englishDesktop());
        QCOMPARE(query.exitCode, deleted ? 1 : 0);
    }

    // What scripts read stays byte for byte the same in any language: the hits, the fields of a
    // schedule, the listing and data of the settings store, the version.
    void machineReadableOutputStaysTheSame_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        // A fixed start time keeps the hits independent of the day on which the test runs.
        QTest::newRow("sched next")
            << "tolvane-sched"
            << QStringList{"next", "SCHEDULE", "--after", "2027-01-04 12:00:00", "--count", "3"};
        QTest::newRow("sched show") << "tolvane-sched" << QStringList{"show", "SCHEDULE"};
        QTest::newRow("reg query") << "tolvane-reg" << QStringList{"query", kFolders};
        QTest::newRow("reg query, recursive")
            << "tolvane-reg" << QStringList{"query", "HKCU\\Software\\Brenlow", "-s"};
        QTest::newRow("reg data") << "tolvane-reg"
                                  << QStringList{"query", kFolders, "-v", "Root", "--data"};
        QTest::newRow("version") << "tolvane-sched" << QStringList{"--version"};
    }
    void machineReadableOutputStaysTheSame()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        TAgentFixture fx;
        const QString schedule = fx.WriteFile(QStringLiteral("Werktags.ags"), kSchedule);
        args.replaceInStrings(QStringLiteral("SCHEDULE"), schedule);

        // Both runs use the same fixture and the same arguments, so the environment is all that
        // differs between them.
        const auto english = RunTool(tool, args, testsupport::englishDesktop());
        const auto german = RunTool(tool, args, testsupport::germanDesktop());
        QCOMPARE(english.exitCode, 0);
        // Two empty outputs would be equal too, and the comparison below would then prove nothing.
        QVERIFY2(!english.out.isEmpty(), qPrintable(english.errText()));
        QCOMPARE(german.exitCode, 0);
        QCOMPARE(german.outText(), english.outText());
    }
};

#include "TranslatedProgramsTest.moc"
// The class is defined in a .cpp file, so the moc output included above has to be part of it;
// without that the meta-object of the class is undefined and the program does not link.
TOLVANE_TEST(TranslatedProgramsTest)
