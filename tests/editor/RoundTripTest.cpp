// Schedules made through the editor's own dialogs for every frequency, saved, then read back:
// the document writes the same bytes again, tolvane-sched shows what was chosen, and its preview
// lists the same hits as the details dialog.

#include "EditorFixture.h"
#include "RunProgram.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "editor/DateEdit.h"
#include "editor/NumInp.h"
#include "editor/SchedEditForm.h"
#include "editor/TimeEdit.h"
#include "schedules/Schedule.h"
#include "schedules/SelectionTexts.h"
#include "settings/Helpers.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

using namespace editortest;

namespace {

// The position in this table is the number of the schedule type: kFrequencies[2] is
// "FrequencyRepeated", the radio button for type 2, the repetition interval. Reordering the table
// or renumbering the types would make the test click the wrong button.
const char *const kFrequencies[] = {"FrequencyOneTime", "FrequencySpecific", "FrequencyRepeated",
                                    "FrequencyStartup", "FrequencyConnection"};

testsupport::TProgramRun runTool(const QStringList &args)
{
    return testsupport::runProgram(testsupport::programPath(QStringLiteral("tolvane-sched")), args);
}

// Ticks exactly the numbered boxes (by their object names' numbers) of a day or month dialog.
void tick(QWidget *dialog, const QString &prefix, int count, const QList<int> &ticked)
{
    // Boxes outside the list are unticked as well, so the result does not depend on what the
    // dialog showed at first. Numbering starts at 1: a count of 7 covers the boxes 1 to 7.
    for (int i = 1; i <= count; ++i)
        child<QCheckBox>(dialog, prefix + QString::number(i))->setChecked(ticked.contains(i));
}

} // namespace

// One test body runs once for each data row. It fills the editor through its dialogs, saves, and
// then compares three readings of the saved file: TSchedule's own, the output of the command line
// tool, and the list in the details dialog. A fault shared by the editor and the document class
// can still show up in the tool's output.
class RoundTripTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<EditorFixture>(); }
    void cleanup() { m_fx.reset(); }

    void everyFrequencyReadsBackAndPreviewsAlike_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("shown"); // lines tolvane-sched show must print
        QTest::newRow("one time") << int(stOneTime) << QStringList{"Type: 0 (One time)"};
        // The moments are entered as 18:30 and then 08:00, so this line also checks that they come
        // out sorted. In the day mask the first character is box 1, so ticking 2 to 6 gives
        // 0111110. The months dialog is not opened here, which leaves all twelve set.
        QTest::newRow("specific times")
            << int(stSpecificTimes)
            << QStringList{"Type: 1 (Specific times)", "Moments: 08:00:00;18:30:00",
                           "Day extended: N", "Days: 0111110", "Months: 111111111111"};
        // Ticking 1 to 5 and 32 of the 32 day boxes gives five ones, 26 zeros and a final one.
        // Months 1, 2, 3 and 12 give 111000000001 in the same way.
        QTest::newRow("repetition interval")
            << int(stInterval)
            << QStringList{"Type: 2 (Repetition interval)", "Interval: 90 minute(s)",
                           "Day extended: Y", "Days: 11111000000000000000000000000001",
                           "Months: 111000000001"};
        QTest::newRow("at startup") << int(stAtStartup) << QStringList{"Type: 3 (At startup time)"};
        QTest::newRow("on connection")
            << int(stOnConnection) << QStringList{"Type: 4 (According to connection)"};
    }
    void everyFrequencyReadsBackAndPreviewsAlike()
    {
        QFETCH(int, type);
        QFETCH(QStringList, shown);
        testsupport::ScriptedPrompts prompts;
        const QString mission = m_fx->writeMission(QStringLiteral("Morning news"));
        TSchedEditForm *editor = m_fx->newEditor();

        // The mission by the selection dialog, as the user picks it.
        onModal([](QWidget *dialog) {
            auto *missions = child<TListView>(dialog, QStringLiteral("MissionView"));
            missions->item(0)->setSelected(true);
            click(dialog, QStringLiteral("AddBtn"));
        });
        // The click returns only after the dialog has closed, so the handler for the dialog has to
        // be registered before it. The same order holds for each dialog below.
        click(editor, QStringLiteral("Button2"));
        child<QRadioButton>(editor, QString::fromLatin1(kFrequencies[type]))->click();

        // A TDateTime counts days, so 10.0 / 1440 is ten minutes. That keeps the start ahead of
        // the clock while the dialogs are filled in, as a one-time start in the past is refused.
        const TDateTime start = NextWholeMinute(Now()) + 10.0 / 1440;
        if (type == stOneTime) {
            // "One time" has its date and time on its own page; the start group is off.
            QVERIFY(!button(editor, QStringLiteral("ChangeStartBtn"))->isEnabled());
            child<TDateEdit>(editor, QStringLiteral("DateEdit1"))->SetValue(std::floor(start));
            child<TTimeEdit>(editor, QStringLiteral("TimeEdit1"))->SetValue(start);
        } else {
            // The start dialog names its fields DateEdit1 and TimeEdit1, just as the editor does,
            // so they must be looked up below the dialog. The whole part of the value is the date,
            // the fraction the time of day.
            onModal([start](QWidget *dialog) {
                child<TDateEdit>(dialog, QStringLiteral("DateEdit1"))->SetValue(std::floor(start));
                child<TTimeEdit>(dialog, QStringLiteral("TimeEdit1"))->SetValue(start);
            });
            click(editor, QStringLiteral("ChangeStartBtn"));
        }
        if (type == stSpecificTimes) {
            onModal([](QWidget *dialog) {
                auto *time = child<TTimeEdit>(dialog, QStringLiteral("TimeEdit1"));
                time->SetValue(EncodeTime(18, 30, 0));
                click(dialog, QStringLiteral("AddBtn"));
                time->SetValue(EncodeTime(8, 0, 0));
                click(dialog, QStringLiteral("AddBtn"));
            });
            click(editor, QStringLiteral("MomentBtn"));
            onModal([](QWidget *dialog) { tick(dialog, "DayNameCB", 7, {2, 3, 4, 5, 6}); });
            click(editor, QStringLiteral("DayBtn"));
        }
        if (type == stInterval) {
            child<TNumInp>(editor, QStringLiteral("IntervalEdit"))->SetValue(90);
            child<QComboBox>(editor, QStringLiteral("IntervalUnitCombo"))
                ->setCurrentIndex(iuMinutes);
            onModal([](QWidget *dialog) {
                child<QRadioButton>(dialog, QStringLiteral("ByNumberRB"))->setChecked(true);
                tick(dialog, "DayNumCB", 32, {1, 2, 3, 4, 5, 32});
            });
            click(editor, QStringLiteral("DayBtn2"));
            onModal([](QWidget *dialog) { tick(dialog, "MonthCB", 12, {1, 2, 3, 12}); });
            click(editor, QStringLiteral("MonthBtn2"));
        }
        onModal([](QWidget *dialog) {
            child<QPlainTextEdit>(dialog, QStringLiteral("TaskDescEdit"))
                ->setPlainText(QStringLiteral("Two lines\nof news"));
            auto *delay = child<QSpinBox>(dialog, QStringLiteral("RetryDelayEdit"));
            QVERIFY(!delay->isEnabled()); // no retries, no delay to give
            // The retry count comes first because the delay field is enabled only by a count above
            // zero.
            child<QSpinBox>(dialog, QStringLiteral("RetriesEdit"))->setValue(2);
            QVERIFY(delay->isEnabled());
            delay->setValue(90);
            child<QSpinBox>(dialog, QStringLiteral("RandomDelayEdit"))->setValue(30);
        });
        click(editor, QStringLiteral("AdvancedBtn"));

        const QString path = m_fx->items().schedules() + QStringLiteral("Trip.ags");
        // The new editor has no file yet, so SaveSchedule asks for a name even with false. The
        // answer must be queued before the call.
        prompts.ExpectFile(TFilePrompt::Save, path);
        QVERIFY(editor->SaveSchedule(false));
        QVERIFY(prompts.AllAnswered());

        // Read back and written again, the file is the same to the byte.
        TSchedule reread;
        reread.LoadFromFile(path);
        // The new name is set before writing, so the second file lands beside the fixture's data
        // and the original stays intact for the comparison.
        reread.SetFileName(m_fx->tempFolder() + QStringLiteral("/again.ags"));
        reread.SaveToFile();
        QCOMPARE(testsupport::fileBytes(reread.FileName()), testsupport::fileBytes(path));

        const testsupport::TProgramRun show = runTool({QStringLiteral("show"), path});
        QCOMPARE(show.exitCode, 0);
        const QStringList lines = show.outText().split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("Agents: ") + mission), qPrintable(show.outText()));
        QVERIFY(lines.contains(QStringLiteral("Start time: ") + StampText(start)));
        QVERIFY(lines.contains(QStringLiteral("Task description: Two lines")));
        // The tool puts each further line of the description on a line of its own, indented by two
        // spaces.
        QVERIFY(lines.contains(QStringLiteral("  of news")));
        QVERIFY(lines.contains(QStringLiteral("Retries: 2, the first after 90 s")));
        QVERIFY(lines.contains(QStringLiteral("Random delay: up to 30 s")));
        for (const QString &line : shown)
            QVERIFY2(lines.contains(line), qPrintable(line + "\n" + show.outText()));

        // The details dialog lists from now what the tool lists after the same moment.
        const TDateTime from = Now();
        QStringList listed;
        onModal(
            [&listed](QWidget *dialog) {
                listed = captions(child<TListView>(dialog, QStringLiteral("FutureView")));
            },
            QStringLiteral("CancelBtn"));
        m_fx->frame().StartSched(path);
        // Fifteen is also the number of hits the details dialog lists by default, so the two lists
        // can be compared whole.
        const testsupport::TProgramRun next =
            runTool({QStringLiteral("next"), path, QStringLiteral("--after"), StampText(from),
                     QStringLiteral("--count"), QStringLiteral("15")});
        QCOMPARE(next.exitCode, 0);
        QStringList expected;
        // The output ends in a newline; without SkipEmptyParts an empty last piece would reach the
        // stamp conversion.
        for (const QString &stamp : next.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            expected.append(ShortDateTimeText(StampToDateTime(stamp)));
        QCOMPARE(listed, expected);
        // Two empty lists would compare equal, so this line demands hits wherever times can be
        // computed. Startup and connection depend on events and must list none.
        QCOMPARE(listed.isEmpty(), type == stAtStartup || type == stOnConnection);
    }
};
TOLVANE_TEST(RoundTripTest)
#include "RoundTripTest.moc"
