// The Schedule Manager in German: its window says when each schedule runs and its status in
// German, with German dates, while what it sends over the bus for programs stays as it was.

#include "RunProgram.h"
#include "SchedMgrRun.h"
#include "SchedulesWorld.h"
#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "exec/TVHistory.h"

#include "schedmgr/SchedMgrForm.h"
#include "schedmgr/SchedMgrObject.h"
#include "schedmgr/SchedTexts.h"
#include "schedmgr/SchedTray.h"
#include "schedules/Schedule.h"
#include "settings/Helpers.h"

#include <QDBusMessage>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTranslator>
#include <QTreeWidget>

using testsupport::SchedMgrRun;

namespace {

// Set as the default locale in initTestCase(), so that dates made in this process come out as
// 04.01.27.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// A schedule with each day and month allowed, so a test changes only what it is about. Day flags
// begin with Sunday and month flags with January. Moments are times separated by semicolons and
// stay empty for types that have none.
TSchedule Timed(int type, const QString &moments = QString())
{
    TSchedule s;
    s.SetScheduleType(type);
    s.SetStartTime(StampToDateTime(QStringLiteral("2027-01-04 09:00:00")));
    s.SetMoments(moments);
    s.SetDays(QStringLiteral("1111111"));
    s.SetMonths(QStringLiteral("111111111111"));
    return s;
}

// Builds on Timed(), so the interval counts from 2027-01-04 09:00, the date in the expected "ab
// 04.01.27 09:00".
TSchedule Every(int interval, int unit)
{
    TSchedule s = Timed(stInterval);
    s.SetInterval(interval);
    s.SetIntervalUnit(unit);
    return s;
}

} // namespace

// Works on two sides. Texts made in this process use the translator and locale installed by
// initTestCase(); programs started as processes of their own know nothing of these and get a
// German environment instead. On both sides the tests hold the display texts, which are
// translated, against the keywords and stored names, which are not.
class GermanSchedMgrTest : public QObject
{
    Q_OBJECT

    QTranslator m_translator;
    // A member because QCoreApplication keeps only a pointer to it: it has to live until
    // cleanupTestCase() removes it.
    std::unique_ptr<SchedulesWorld> m_world;

private slots:
    // The German translation as the programs load it, for the texts made in this process.
    void initTestCase()
    {
        // Needs TOLVANE_BUILD_DIR in the environment and the compiled translation below it. If
        // loading fails, Qt Test skips the remaining tests instead of comparing them with English
        // texts.
        QVERIFY(m_translator.load(qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                                  QStringLiteral("/share/tolvane/translations/tolvane_de.qm")));
        QCoreApplication::installTranslator(&m_translator);
        // The translator supplies the sentences, the default locale the way dates are written; a
        // text such as "Alle 2 Stunden ab 04.01.27 09:00" needs both.
        QLocale::setDefault(kGerman);
    }

    // Puts both process-wide settings back, the translator before its object is destroyed.
    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QLocale::setDefault(QLocale::system());
    }

    void init() { m_world = std::make_unique<SchedulesWorld>(); }
    void cleanup() { m_world.reset(); }

    // Whole German sentences, the counts in their plural forms, the names and dates as German
    // writes them.
    void describesInGerman_data()
    {
        QTest::addColumn<TSchedule>("schedule");
        QTest::addColumn<QString>("text");
        // With the full set of days and months neither is mentioned; "Jeden Tag" stands for both.
        QTest::newRow("daily") << Timed(stSpecificTimes, QStringLiteral("08:00:00;18:00:00"))
                               << "Jeden Tag um 08:00, 18:00";
        TSchedule weekdays = Timed(stSpecificTimes, QStringLiteral("07:30:00"));
        // Flags 2 to 6 are set, which is Monday to Friday when counting from Sunday. Neighbouring
        // days are joined to "Mo.-Fr.", and the first two month flags likewise to "Jan.-Feb.".
        weekdays.SetDays(QStringLiteral("0111110"));
        weekdays.SetMonths(QStringLiteral("110000000000"));
        QTest::newRow("weekdays") << weekdays << "Jeweils Mo.-Fr. in Jan.-Feb. um 07:30";
        TSchedule monthDays = Timed(stSpecificTimes, QStringLiteral("06:00:00"));
        monthDays.SetDayExtended(true);
        // In extended mode the string has 32 flags: 1 to 31 for the days of the month and the 32nd
        // for its last day. Set here are 1, 15 and 32, giving "Tag 1, 15, Letzter".
        monthDays.SetDays(QStringLiteral("10000000000000100000000000000001"));
        QTest::newRow("days of the month") << monthDays << "Tag 1, 15, Letzter des Monats um 06:00";
        QTest::newRow("two hours") << Every(2, iuHours) << "Alle 2 Stunden ab 04.01.27 09:00";
        // One unit has a wording of its own without a number, "Jede Woche", while 2 hours become
        // "Alle 2 Stunden".
        QTest::newRow("one week") << Every(1, iuWeeks) << "Jede Woche ab 04.01.27 09:00";
        TSchedule weekends = Every(5, iuMinutes);
        // Sunday and Saturday are the first and the last flag, not neighbours, so they are listed
        // singly instead of as a range.
        weekends.SetDays(QStringLiteral("1000001"));
        QTest::newRow("minutes on some days")
            << weekends << "Alle 5 Minuten ab 04.01.27 09:00, jeweils So., Sa.";
        QTest::newRow("once") << Timed(stOneTime) << "Einmal am 04.01.27 09:00";
        QTest::newRow("at login") << Timed(stAtStartup) << "Beim Start";
        TSchedule noMonth = Timed(stSpecificTimes, QStringLiteral("10:00:00"));
        // Without a month the schedule can never run, so this notice replaces the whole
        // description, the time 10:00 included.
        noMonth.SetMonths(QStringLiteral("000000000000"));
        QTest::newRow("no month") << noMonth << "Kein Monat gewählt";
    }

    void describesInGerman()
    {
        QFETCH(TSchedule, schedule);
        QFETCH(QString, text);
        QCOMPARE(TSchedTexts::Describe(schedule), text);
    }

    // The window's columns and summary speak German; the status keyword for programs does not.
    void windowShowsGermanDescriptionAndStatus()
    {
        TSchedule morningNews = Timed(stSpecificTimes, QStringLiteral("08:00:00;18:00:00"));
        // Makes the next run predictable. At 09:00 on that day the 08:00 moment has passed, so the
        // first run is at 18:00, the "04.01.99 18:00" expected in the list and in the tray menu.
        morningNews.SetStartTime(StampToDateTime(QStringLiteral("2099-01-04 09:00:00")));
        m_world->save(QStringLiteral("Morgennachrichten.ags"), morningNews,
                      m_world->env.writeScript(QStringLiteral("agents/none"), "true\n"));
        // A leading & in the file name marks a suspended schedule. The window shows the name
        // without it and the status "Angehalten".
        m_world->save(QStringLiteral("&Sicherung.ags"), Every(2, iuHours),
                      m_world->env.writeScript(QStringLiteral("agents/none"), "true\n"));
        TSchedMgrObject schedMgr;
        schedMgr.StartEngine();
        schedMgr.Show();
        TSchedMgrForm *form = schedMgr.Form();
        form->resize(900, 300);
        auto *view = form->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        QVERIFY(view);
        // The rows may be filled in after Show() returns, so the count is polled before anything
        // else in the view is read.
        QTRY_COMPARE(view->topLevelItemCount(), 2);
        QCOMPARE(view->headerItem()->text(1), QStringLiteral("Zeitplan"));
        // value(0) yields a null pointer when nothing matches, so the check below reports a
        // missing row instead of the test reading past an empty list.
        const QTreeWidgetItem *morning =
            view->findItems(QStringLiteral("Morgennachrichten"), Qt::MatchExactly).value(0);
        QVERIFY(morning);
        QCOMPARE(morning->text(1), QStringLiteral("Jeden Tag um 08:00, 18:00"));
        QCOMPARE(morning->text(2), QStringLiteral("04.01.99 18:00"));
        QCOMPARE(morning->text(5), QStringLiteral("Bereit"));
        const QTreeWidgetItem *backup =
            view->findItems(QStringLiteral("Sicherung"), Qt::MatchExactly).value(0);
        QVERIFY(backup);
        QCOMPARE(backup->text(5), QStringLiteral("Angehalten"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("SummaryLabel"))->text(),
                 QStringLiteral("2 Zeitpläne, 0 laufend, 1 angehalten"));
        testsupport::saveScreenshot(form, QStringLiteral("schedmgr-german"));

        QMenu *tray = schedMgr.Tray()->Menu();
        QStringList items;
        // Separators have no text to compare, so they are written as "-" to pin their places as
        // well.
        for (const QAction *action : tray->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items.mid(0, 5), QStringList({"Zeitplan-Manager &zeigen", "&Adresszentrale",
                                               "Ausführungs&verlauf", "A&bbrechen", "-"}));
        // The suspended schedule has no next run, which leaves Morgennachrichten as the one named
        // here.
        QCOMPARE(items.mid(5),
                 QStringList(
                     {"Nächste Ausführung: 04.01.99 18:00 (Morgennachrichten)", "-", "B&eenden"}));
        // popup() returns at once, unlike exec(), so the test can go on to wait for the menu, save
        // its picture and close it.
        tray->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(tray));
        testsupport::saveScreenshot(tray, QStringLiteral("schedmgr-german-tray"));
        tray->close();

        // Asked of the same object whose window has just shown "Bereit" and "Angehalten": the
        // listing for programs keeps the English keywords even with the translator installed.
        const TSchedListings rows = schedMgr.ListSchedules();
        QStringList statuses;
        for (const TSchedListing &row : rows)
            statuses << row.Status;
        // Sorted because the order of the rows is not part of what is checked.
        statuses.sort();
        QCOMPARE(statuses, QStringList({"Ready", "Suspended"}));
    }

    // The real program started in a German session: ListSchedules still says "Ready" for
    // tolvane-sched and scripts, while a refusal meant for the user comes in German.
    void germanProgramKeepsTheBusKeywords()
    {
        const QString path = m_world->save(
            QStringLiteral("Abends.ags"), Timed(stSpecificTimes, QStringLiteral("20:00:00")),
            m_world->env.writeScript(QStringLiteral("agents/none"), "true\n"));
        // A setting of the wrong type makes the Schedule Manager write a history line of its own.
        const auto add = testsupport::runProgram(
            testsupport::programPath(QStringLiteral("tolvane-reg")),
            {QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Brenlow\\Tolvane\\SchedMgr"),
             QStringLiteral("-v"), QStringLiteral("CatchUpMissed"), QStringLiteral("-t"),
             QStringLiteral("REG_DWORD"), QStringLiteral("-d"), QStringLiteral("0"),
             QStringLiteral("-f")});
        // The tool has to have stored the value before the Schedule Manager starts, or the history
        // line awaited below would not be written.
        QCOMPARE(add.exitCode, 0);
        SchedMgrRun run;
        // A process takes its environment when it starts, so this has to come before Start().
        run.Process().setProcessEnvironment(testsupport::germanDesktop());
        QVERIFY(run.Start());
        TSchedListings rows;
        // The new process needs time to answer and to read the folder. The condition stores each
        // answer in rows, so the checks below use the listing that ended the wait.
        QTRY_VERIFY((rows = run.Listings()).size() == 1);
        QCOMPARE(rows.first().Status, QStringLiteral("Ready"));
        // Its name in the history is a stored value, the same in every language.
        QStringList own;
        // Narrowed to lines naming the setting, as the history may hold others; own keeps the
        // match for the next check.
        QTRY_VERIFY(!(own = testsupport::Lines(TTVHistory::FileName())
                                .filter(QStringLiteral("CatchUpMissed")))
                         .isEmpty());
        QVERIFY2(own.first().contains(QStringLiteral("Schedule Manager")), qPrintable(own.first()));
        // Ten characters of date, a blank and eight of time make 19; the German form, such as
        // 04.01.27 20:00, has 14.
        QCOMPARE(rows.first().NextRun.size(), qsizetype(19)); // yyyy-mm-dd hh:nn:ss, as before

        // The schedule is listed as ready and has no run to stop, so the call is refused. The
        // reply is an error message whose text is meant for people, which is why it is translated.
        const QDBusMessage refused = run.SchedMgr()->call(QStringLiteral("StopSched"), path);
        QCOMPARE(refused.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(refused.errorMessage(), QStringLiteral("Läuft nicht"));
    }

    // --help of the window programs, answered before they have a window, in German too.
    void windowProgramsHelpInGerman_data()
    {
        // The usage column holds just the beginning of the help text, enough to show the language
        // without tying the test to the rest.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("usage");
        QTest::newRow("SchedMgr") << "SchedMgr"
                                  << "Aufruf: SchedMgr [-hide]\nDer Tolvane-Zeitplan";
        QTest::newRow("ConnMgr") << "ConnMgr"
                                 << "Aufruf: ConnMgr\nDer Tolvane-Verbindungs";
        QTest::newRow("tolvane-dbview") << "tolvane-dbview"
                                        << "Aufruf: tolvane-dbview\nDie Tolvane-Datenbankanzeige";
        QTest::newRow("tolvane") << "tolvane"
                                 << "Aufruf: tolvane [-SETUP | DATEI]\n";
    }

    void windowProgramsHelpInGerman()
    {
        QFETCH(QString, program);
        QFETCH(QString, usage);
        // The translator installed in this process does not reach a child process; the German
        // environment passed here is what selects the language.
        const testsupport::TProgramRun run =
            testsupport::runProgram(testsupport::programPath(program), {QStringLiteral("--help")},
                                    {}, 30000, testsupport::germanDesktop());
        // Help that was asked for is a success, not a usage error.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.outText().startsWith(usage), qPrintable(run.outText()));
    }
};

TOLVANE_TEST(GermanSchedMgrTest)
#include "GermanSchedMgrTest.moc"
