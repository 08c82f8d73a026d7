// The Schedule Editor inside the real frame: untitled numbering, validation, saving, the close
// question, the details preview through a temporary copy, dropped files, and the advanced and
// details dialogs.

#include "EditorFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "editor/DateEdit.h"
#include "editor/NumInp.h"
#include "editor/SchedEditForm.h"
#include "editor/TimeEdit.h"
#include "hq/DropListView.h"
#include "platform/Exceptions.h"
#include "schedules/Schedule.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSignalSpy>

#include <cmath>

using namespace editortest;

namespace {

// The warnings the editor must show, word for word, as they are handed to the scripted prompts.
const QString kNoMission = QStringLiteral("You must select at least one Mission/Agent.");
const QString kPastStart =
    QStringLiteral("The 'Start time' value must be greater than the current time.");
const QString kNoTimes =
    QStringLiteral("You must specify at least one value in the 'Times' field.");

// Indexed by the schedule type, so the order must follow the type numbers: entry 3 is
// "FrequencyStartup", and a schedule saved with it contains TYPE=3.
const char *const kFrequencies[] = {"FrequencyOneTime", "FrequencySpecific", "FrequencyRepeated",
                                    "FrequencyStartup", "FrequencyConnection"};

void chooseFrequency(TSchedEditForm *editor, int type)
{
    // click() acts as the user does and emits clicked, which setChecked() would not.
    child<QRadioButton>(editor, QString::fromLatin1(kFrequencies[type]))->click();
}

TListView *agentsView(TSchedEditForm *editor)
{
    return child<TListView>(editor, QStringLiteral("AgentsView"));
}

// True needs both the enabled Save button and the editor's own changed state, so a test that
// expects true catches the two drifting apart.
bool saveEnabled(TSchedEditForm *editor)
{
    return button(editor, QStringLiteral("SaveBtn"))->isEnabled() && editor->Changed();
}

QByteArray fileText(const QString &path)
{
    // A file that cannot be opened reads as empty, so a later contains() check simply fails.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole minute from now, so a one-time start stays in the future during the test.
TDateTime soon(int minutes)
{
    // The divisor is a double on purpose: with integers, 5 / 1440 would be 0 and the offset would
    // vanish. As it is, soon(5) lies five minutes after the next whole minute.
    return NextWholeMinute(Now()) + minutes / 1440.0;
}

// A schedule run at startup, without agents yet.
QString writeStartup(const QString &path)
{
    // No agent is added, so a test that wants to save this schedule from the editor has to drop a
    // mission on it first. Returning the path lets the call stand directly inside openEditor().
    TSchedule schedule;
    schedule.SetScheduleType(stAtStartup);
    schedule.SetFileName(path);
    schedule.SaveToFile();
    return path;
}

// Saves the schedule to a file of its own, so what follows starts unchanged.
void saveToOwnFile(TSchedEditForm *editor)
{
    testsupport::ScriptedPrompts prompts;
    // A schedule without a mission is refused on saving, so one is dropped first. News.agm must
    // already exist in the missions folder; the caller writes it.
    hqtest::dropFiles(editor->findChild<TListView *>(QStringLiteral("AgentsView")),
                      {QDir::cleanPath(TVRegistry().Missions() + QStringLiteral("News.agm"))});
    prompts.ExpectFile(TFilePrompt::Save, TVRegistry().Schedules() + QStringLiteral("Own.ags"));
    QVERIFY(editor->SaveSchedule(false));
    QVERIFY(!editor->Changed());
}

void setStart(TSchedEditForm *editor, TDateTime start)
{
    // The date field takes the whole days and the time field the value with its fraction. These
    // are the fields a one-time schedule starts by.
    child<TDateEdit>(editor, QStringLiteral("DateEdit1"))->SetValue(std::floor(start));
    child<TTimeEdit>(editor, QStringLiteral("TimeEdit1"))->SetValue(start);
}

} // namespace

// Each test opens editors in the fixture's real main frame and works their controls by object
// name. Questions and file dialogs are answered by ScriptedPrompts, whose answers are queued
// before the action that triggers them; modal dialogs are filled by onModal handlers, registered
// before the click that opens them. Results are then read from the editor's state and from the
// files on disk, often by loading them into a second TSchedule.
class SchedEditFormTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorFixture> m_fx;

private slots:
    // Qt Test calls init and cleanup around each data row, so every row starts with a new frame
    // and no open editors. That is why a first new editor can be expected to be called Schedule1.
    void init() { m_fx = std::make_unique<EditorFixture>(); }
    void cleanup() { m_fx.reset(); }

    void untitledEditorsAreNumberedOn_data()
    {
        QTest::addColumn<QStringList>("untitled"); // captions of the open untitled editors
        QTest::addColumn<bool>("titledToo");       // a titled "Schedule9" is open as well
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << false << "Schedule1";
        // The next number is one above the highest, not the first gap: with 1 and 4 open it is 5,
        // not 2.
        QTest::newRow("one and four")
            << QStringList{"Schedule1", "Schedule4"} << false << "Schedule5";
        // The open file Schedule9 would lead to Schedule10 if titled editors took part in the
        // numbering.
        QTest::newRow("titled ones do not count")
            << QStringList{"Schedule1", "Schedule4"} << true << "Schedule5";
        // A caption made only of digits yields no number, so counting starts at 1 rather than at
        // 2025.
        QTest::newRow("all digits count as none") << QStringList{"2024"} << false << "Schedule1";
    }
    void untitledEditorsAreNumberedOn()
    {
        QFETCH(QStringList, untitled);
        QFETCH(bool, titledToo);
        QFETCH(QString, expected);
        // Only the window's title is changed, which is enough to steer the numbering of the next
        // editor.
        for (const QString &caption : untitled)
            EditorFixture::windowOf(m_fx->newEditor())->setWindowTitle(caption);
        if (titledToo) {
            TSchedule schedule;
            schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("Schedule9.ags"));
            schedule.SaveToFile();
            QVERIFY(m_fx->openEditor(schedule.FileName()));
        }
        TSchedEditForm *editor = m_fx->newEditor();
        QCOMPARE(editor->windowTitle(), expected);
        // The editor and the window around it carry the title separately, so both are checked.
        QCOMPARE(EditorFixture::windowOf(editor)->windowTitle(), expected);
        QVERIFY(editor->FileName().isEmpty());
        QVERIFY(!saveEnabled(editor));
    }

    void closingAsksOnlyForAChangedSchedule_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer"); // TMsgAnswer of the question, -1 for no question
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unchanged") << false << -1 << true << false;
        QTest::newRow("changed, cancel") << true << int(TMsgAnswer::Cancel) << false << false;
        QTest::newRow("changed, no") << true << int(TMsgAnswer::No) << true << false;
        QTest::newRow("changed, yes") << true << int(TMsgAnswer::Yes) << true << true;
    }
    // The prompts are scripted for exactly what the row should cause: nothing for an unchanged
    // editor, one question for a changed one, and a file name as well when the answer is Yes.
    void closingAsksOnlyForAChangedSchedule()
    {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        testsupport::ScriptedPrompts prompts;
        TSchedEditForm *editor = m_fx->newEditor();
        // The pointer turns null when the window is deleted, which is how the test later tells a
        // closed window from one that stayed open.
        QPointer<QMdiSubWindow> window = EditorFixture::windowOf(editor);
        const QString target = m_fx->items().schedules() + QStringLiteral("Kept.ags");
        if (change) {
            // With a mission and an interval the schedule passes validation, so the Yes row
            // reaches the file prompt instead of a warning.
            QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
            chooseFrequency(editor, stInterval);
            prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel,
                           QStringLiteral("Save changes to 'Schedule1'?"), TMsgAnswer(answer));
            if (saved)
                prompts.ExpectFile(TFilePrompt::Save, target);
        }
        // The wizard learns of the editor's end from this signal.
        QSignalSpy ended(editor, &TSchedEditForm::Closed);
        window->close();
        QVERIFY(prompts.AllAnswered());
        // Deletion may wait for the event loop, so the check is repeated for a while. In the
        // cancel row the pointer is still set and the check passes at once.
        QTRY_COMPARE(window.isNull(), closed);
        // A cancelled close must not emit the signal, and a completed one must emit it exactly
        // once.
        QCOMPARE(ended.count(), closed ? 1 : 0);
        QCOMPARE(QFile::exists(target), saved);
    }

    void validationRefusesWhatCannotRun_data()
    {
        QTest::addColumn<bool>("mission");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("startMinutes"); // from the next whole minute
        QTest::addColumn<bool>("times");
        QTest::addColumn<bool>("noDays");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("no mission")
            << false << int(stInterval) << 0 << false << false << kNoMission;
        QTest::newRow("one time a minute ago")
            << true << int(stOneTime) << -2 << false << false << kPastStart;
        QTest::newRow("one time ahead")
            << true << int(stOneTime) << 5 << false << false << QString();
        // Missing moments are refused only for this frequency; the interval and startup rows list
        // none either and are saved.
        QTest::newRow("specific times, none listed")
            << true << int(stSpecificTimes) << 0 << false << false << kNoTimes;
        QTest::newRow("specific times, one listed")
            << true << int(stSpecificTimes) << 0 << true << false << QString();
        // Having no day ticked does not stop a save, and neither does a start time far in the
        // past: -600 minutes is ten hours.
        QTest::newRow("interval without any day")
            << true << int(stInterval) << -600 << false << true << QString();
        QTest::newRow("at startup")
            << true << int(stAtStartup) << -600 << false << false << QString();
    }
    // Each row ends in exactly one prompt. An empty message means the schedule is accepted and a
    // file name is asked for; otherwise the warning with that text appears and nothing is written.
    void validationRefusesWhatCannotRun()
    {
        QFETCH(bool, mission);
        QFETCH(int, type);
        QFETCH(int, startMinutes);
        QFETCH(bool, times);
        QFETCH(bool, noDays);
        QFETCH(QString, message);
        testsupport::ScriptedPrompts prompts;
        TSchedEditForm *editor = m_fx->newEditor();
        if (mission)
            QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
        chooseFrequency(editor, type);
        // One further minute is taken off here. At 10:14:20 the next whole minute is 10:15, so 5
        // gives 10:19, still ahead, and -2 gives 10:12, already past.
        setStart(editor, soon(startMinutes) - 1.0 / 1440);
        if (times) {
            // The button adds the time the dialog proposes; which one it is does not matter, as
            // validation asks only for at least one.
            onModal([](QWidget *dialog) { click(dialog, QStringLiteral("AddBtn")); });
            click(editor, QStringLiteral("MomentBtn"));
        }
        if (noDays) {
            // Clearing all the boxes must be confirmed by the dialog and show up as an empty day
            // field, or the row would test nothing.
            onModal([](QWidget *dialog) { click(dialog, QStringLiteral("UncheckAllBtn")); });
            click(editor, QStringLiteral("DayBtn2"));
            QCOMPARE(child<QLineEdit>(editor, QStringLiteral("DayEdit2"))->text(), QString());
        }
        const QString path = m_fx->items().schedules() + QStringLiteral("Checked.ags");
        if (message.isEmpty())
            prompts.ExpectFile(TFilePrompt::Save, path);
        else
            prompts.Expect(TMsgKind::Warning, TMsgButtons::Ok, message, TMsgAnswer::Ok);
        QCOMPARE(editor->SaveSchedule(false), message.isEmpty());
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(QFile::exists(path), message.isEmpty());
        // A refused save leaves the changes pending, so Save stays enabled for another try; a
        // successful one turns it off.
        QCOMPARE(saveEnabled(editor), !message.isEmpty());
    }

    void saveAsGivesTheScheduleExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // A foreign extension is replaced, not added to: the result is Weekly.ags and not
        // Weekly.txt.ags.
        QTest::newRow("other extension") << "Weekly.txt"
                                         << "Weekly.ags";
        QTest::newRow("no extension") << "Daily"
                                      << "Daily.ags";
        QTest::newRow("already right") << "Monthly.ags"
                                       << "Monthly.ags";
    }
    // The first save goes through Save As with the chosen name. The second uses the Save button
    // and must reach the same file, which shows that the editor remembers the corrected name and
    // not the one typed.
    void saveAsGivesTheScheduleExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        testsupport::ScriptedPrompts prompts;
        TSchedEditForm *editor = m_fx->newEditor();
        QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
        chooseFrequency(editor, stInterval);
        const QString folder = m_fx->items().schedules();
        // Only one file prompt is queued for the two saves in this test, so the second one has no
        // answer to use if it asks.
        prompts.ExpectFile(TFilePrompt::Save, folder + chosen);
        QVERIFY(editor->SaveSchedule(true));
        QVERIFY(QFile::exists(folder + written));
        // The editor must hold the name as written, with its extension, and the title shows it
        // without folder and extension.
        QCOMPARE(editor->FileName(), folder + written);
        QCOMPARE(editor->windowTitle(), QFileInfo(written).completeBaseName());
        QVERIFY(!saveEnabled(editor));
        // The next save writes the same file without asking.
        chooseFrequency(editor, stAtStartup);
        QVERIFY(saveEnabled(editor));
        click(editor, QStringLiteral("SaveBtn"));
        QVERIFY(prompts.AllAnswered());
        // TYPE=3 is the startup schedule chosen after the first save, so the second save really
        // rewrote the file.
        QVERIFY(fileText(folder + written).contains("TYPE=3"));
    }

    void aNameThatBecomesAnotherFileAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("replace") << int(TMsgAnswer::Yes);
        QTest::newRow("keep") << int(TMsgAnswer::No);
    }
    void aNameThatBecomesAnotherFileAsksFirst()
    {
        QFETCH(int, answer);
        const QString folder = m_fx->items().schedules();
        // The file the corrected name will collide with. The name picked below is Weekly.txt, so
        // the clash appears only once the extension has been changed, and the editor has to ask
        // about it itself.
        hqtest::HQFixture::writeFile(folder + QStringLiteral("Weekly.ags"), 3);
        testsupport::ScriptedPrompts prompts;
        TSchedEditForm *editor = m_fx->newEditor();
        QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
        chooseFrequency(editor, stAtStartup);
        prompts.ExpectFile(TFilePrompt::Save, folder + QStringLiteral("Weekly.txt"));
        // The prompts are queued in the order they appear: first the file name, then the question
        // about replacing.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo,
                       QStringLiteral("Weekly.ags already exists.\nDo you want to replace it?"),
                       TMsgAnswer(answer));
        QCOMPARE(editor->SaveSchedule(false), answer == int(TMsgAnswer::Yes));
        QVERIFY(prompts.AllAnswered());
        // The file put there at first is not a schedule of type 3, so finding TYPE=3 means it was
        // replaced, and its absence means it was kept.
        QCOMPARE(fileText(folder + QStringLiteral("Weekly.ags")).contains("TYPE=3"),
                 answer == int(TMsgAnswer::Yes));
        // After No the editor remains untitled; it must not take over the name of a file it did
        // not write.
        QCOMPARE(editor->FileName().isEmpty(), answer != int(TMsgAnswer::Yes));
    }

    // Save As on a schedule that has a file proposes it in its own folder.
    void saveAsProposesTheFilesFolder()
    {
        const QString folder = m_fx->items().schedules();
        // A leading & in the file name marks a suspended schedule. It belongs to the name and has
        // to survive in the proposal.
        const QString path = writeStartup(folder + QStringLiteral("&Weekly.ags"));
        TSchedEditForm *editor = m_fx->openEditor(path);
        QVERIFY(editor);
        QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
        testsupport::ScriptedPrompts prompts;
        prompts.ExpectFile(TFilePrompt::Save, QString()); // cancelled
        QVERIFY(!editor->SaveSchedule(true));
        QCOMPARE(prompts.FilePrompts().size(), 1);
        const TFilePrompt asked = prompts.FilePrompts().first();
        // The folder comes with its trailing separator and the name without the extension, so
        // joining them gives the path up to "&Weekly".
        QCOMPARE(asked.folder + asked.fileName, folder + QStringLiteral("&Weekly"));
    }

    // The file of an open editor suspended, resumed or deleted meanwhile: a save follows the
    // rename to the schedule that runs, and writes a deleted one again only when the user says so.
    void saveFollowsTheFile_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("now"); // the file's name afterwards; empty: deleted
        QTest::addColumn<int>("answer");  // to the question for a deleted file
        QTest::addColumn<QString>("saved");
        // In the two rename rows -1 stands for no question: the editor finds the file under its
        // other name and goes on with that one.
        QTest::newRow("suspended") << "Weekly.ags"
                                   << "&Weekly.ags" << -1 << "&Weekly.ags";
        QTest::newRow("resumed") << "&Weekly.ags"
                                 << "Weekly.ags" << -1 << "Weekly.ags";
        QTest::newRow("deleted, saved again")
            << "Weekly.ags" << QString() << int(TMsgAnswer::Yes) << "Weekly.ags";
        QTest::newRow("deleted, left")
            << "Weekly.ags" << QString() << int(TMsgAnswer::No) << QString();
    }

    // The file changes on disk while the editor is open and still holds the old name. Saving must
    // leave a single schedule, since a leftover Weekly.ags beside &Weekly.ags would be active
    // while its twin is suspended.
    void saveFollowsTheFile()
    {
        QFETCH(QString, opened);
        QFETCH(QString, now);
        QFETCH(int, answer);
        QFETCH(QString, saved);
        const QString folder = m_fx->items().schedules();
        TSchedEditForm *editor = m_fx->openEditor(writeStartup(folder + opened));
        QVERIFY(editor);
        // The schedule on disk has no agent, and a save without one would be refused before the
        // file's name matters.
        QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
        if (now.isEmpty())
            QVERIFY(QFile::remove(folder + opened));
        else
            QVERIFY(QFile::rename(folder + opened, folder + now));
        testsupport::ScriptedPrompts prompts;
        if (answer >= 0)
            prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNo,
                           opened + QStringLiteral(" no longer exists.\nDo you want to save it "
                                                   "again under this name?"),
                           TMsgAnswer(answer));
        QCOMPARE(editor->SaveSchedule(false), !saved.isEmpty());
        QVERIFY(prompts.AllAnswered());
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.ags")}, QDir::Files, QDir::Name);
        // Listing the whole folder catches a second copy under the old name, which a check for the
        // expected file alone would miss. After No the folder must be empty.
        QCOMPARE(files, saved.isEmpty() ? QStringList() : QStringList{saved});
        if (!saved.isEmpty()) {
            // The mission was dropped after loading, so its name in the file shows that the
            // editor's content was written, not just the old file renamed.
            QVERIFY(fileText(folder + saved).contains("News.agm"));
            QCOMPARE(editor->FileName(), folder + saved);
        }
    }

    void anUnreadableFileOpensNoEditor()
    {
        const QString path = m_fx->items().schedules() + QStringLiteral("Bad.ags");
        hqtest::HQFixture::writeFile(path, 0);
        QFile file(path);
        // Opening for writing alone empties the file, so the text below is all it contains.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 30 February has the form of a date but does not exist, so the conversion fails while the
        // file is being loaded.
        file.write("VERSION=0.80\r\nAGENTS=x\r\nTYPE=0\r\nSTARTTIME=2023-02-30 10:00:00\r\n");
        file.close();
        const QByteArray before = fileText(path);
        // The exception must reach the caller of EditSched and leave no half-built editor window
        // behind, and the file must keep its bytes.
        QVERIFY_THROWS_EXCEPTION(EConvertError, m_fx->frame().EditSched(path));
        QVERIFY(m_fx->editors().isEmpty());
        QCOMPARE(fileText(path), before);
    }

    void minimisingKeepsTheFields()
    {
        TSchedule schedule;
        schedule.AddAgent(m_fx->writeMission("News"));
        schedule.SetScheduleType(stInterval);
        schedule.SetInterval(5);
        schedule.SetIntervalUnit(iuMinutes);
        schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("Five.ags"));
        schedule.SaveToFile();
        TSchedEditForm *editor = m_fx->openEditor(schedule.FileName());
        auto *unit = child<QComboBox>(editor, QStringLiteral("IntervalUnitCombo"));
        QCOMPARE(unit->currentIndex(), int(iuMinutes));
        // Going down to an icon and back changes the window's size and state; neither may reset
        // the fields or count as a change by the user.
        EditorFixture::windowOf(editor)->showMinimized();
        EditorFixture::windowOf(editor)->showNormal();
        QCOMPARE(unit->currentIndex(), int(iuMinutes));
        QVERIFY(!saveEnabled(editor));
    }

    void userChangesEnableSave_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("changed");
        QTest::newRow("frequency clicked") << "frequency" << true;
        QTest::newRow("interval typed") << "interval" << true;
        QTest::newRow("unit chosen") << "unit" << true;
        QTest::newRow("time changed") << "time" << true;
        QTest::newRow("date changed") << "date" << true;
        QTest::newRow("days narrowed") << "days" << true;
        // Confirming the days without altering them counts as no change, while confirming the
        // advanced dialog counts as one even when nothing was edited.
        QTest::newRow("days confirmed as they were") << "same days" << false;
        QTest::newRow("months cancelled") << "months cancelled" << false;
        QTest::newRow("advanced confirmed") << "advanced" << true;
        QTest::newRow("advanced cancelled") << "advanced cancelled" << false;
        QTest::newRow("Space on the days opens them") << "space" << true;
    }
    // Each row performs one action on an unchanged editor and then looks at Save. An action name
    // that matches no branch would do nothing and pass only where no change is expected.
    void userChangesEnableSave()
    {
        QFETCH(QString, action);
        QFETCH(bool, changed);
        TSchedEditForm *editor = m_fx->newEditor();
        QVERIFY(!saveEnabled(editor));
        // Opens a dialog by its button, lets fill work on it and closes it with the named button.
        // Both names are passed in because a cancelled dialog must behave differently from a
        // confirmed one.
        const auto dialog = [editor](const QString &button, const QString &closing,
                                     std::function<void(QWidget *)> fill = {}) {
            onModal(
                [fill](QWidget *d) {
                    // Calling an empty std::function throws, so rows that only open and close the
                    // dialog are caught here.
                    if (fill)
                        fill(d);
                },
                closing);
            click(editor, button);
        };
        // Box 1 of the day names is Sunday; without it the remaining days read Mon-Sat.
        const auto uncheckSunday = [](QWidget *d) {
            child<QCheckBox>(d, QStringLiteral("DayNameCB1"))->setChecked(false);
        };
        if (action == "frequency") {
            chooseFrequency(editor, stSpecificTimes);
        } else if (action == "interval") {
            auto *field = child<TNumInp>(editor, QStringLiteral("IntervalEdit"));
            // Real key events go to the field, since a value set by code need not count as typed
            // by the user.
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("7"));
        } else if (action == "unit") {
            child<QComboBox>(editor, QStringLiteral("IntervalUnitCombo"))->setCurrentIndex(iuDays);
        } else if (action == "time") {
            child<TTimeEdit>(editor, QStringLiteral("TimeEdit1"))->stepBy(1);
        } else if (action == "date") {
            child<TDateEdit>(editor, QStringLiteral("DateEdit1"))->SetValue(Date() + 3);
        } else if (action == "days") {
            dialog(QStringLiteral("DayBtn"), QStringLiteral("OKBtn"), uncheckSunday);
        } else if (action == "same days") {
            dialog(QStringLiteral("DayBtn"), QStringLiteral("OKBtn"));
        } else if (action == "months cancelled") {
            // The boxes are cleared before cancelling, so the row shows that edits in a cancelled
            // dialog are dropped.
            dialog(QStringLiteral("MonthBtn"), QStringLiteral("CancelBtn"),
                   [](QWidget *d) { click(d, QStringLiteral("UncheckAllBtn")); });
        } else if (action == "advanced") {
            dialog(QStringLiteral("AdvancedBtn"), QStringLiteral("OKBtn"));
        } else if (action == "advanced cancelled") {
            dialog(QStringLiteral("AdvancedBtn"), QStringLiteral("CancelBtn"));
        } else if (action == "space") {
            // Choosing the frequency already marks the editor as changed. Saving to a file clears
            // that again, so the change seen at the end can only come from the Space key. The
            // mission is written first because saveToOwnFile drops it.
            chooseFrequency(editor, stInterval);
            m_fx->writeMission("News");
            saveToOwnFile(editor);
            onModal(uncheckSunday);
            auto *days = child<QLineEdit>(editor, QStringLiteral("DayEdit2"));
            days->setFocus();
            // Space in the day field opens the same dialog as the button beside it, and the
            // handler registered above unticks Sunday there.
            QTest::keyClick(days, Qt::Key_Space);
            QCOMPARE(days->text(), QStringLiteral("Mon-Sat"));
        }
        QCOMPARE(saveEnabled(editor), changed);
    }

    void viewDetailsLeavesNoCopyAndNoChange()
    {
        testsupport::ScriptedPrompts prompts;
        TSchedEditForm *editor = m_fx->newEditor();
        QVERIFY(hqtest::dropFiles(agentsView(editor), {m_fx->writeMission("News")}));
        chooseFrequency(editor, stInterval);
        QStringList hits;
        QString shownName;
        // Starts as true so that the check for a hidden box fails if the handler never runs.
        bool suspendShown = true;
        onModal(
            [&](QWidget *dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Schedule Details"));
                hits = captions(child<TListView>(dialog, QStringLiteral("FutureView")));
                shownName = child<QLabel>(dialog, QStringLiteral("FileNameLbl"))->text();
                suspendShown = child<QCheckBox>(dialog, QStringLiteral("DisabledCB"))->isVisible();
                // The unsaved schedule is shown through a temporary copy, which must exist while
                // the dialog is open and be gone once it has closed.
                QCOMPARE(m_fx->temporaryCopies().size(), 1);
            },
            QStringLiteral("CancelBtn"));
        click(editor, QStringLiteral("DetailsBtn"));
        QCOMPARE(hits.size(), 15);
        // The name of the temporary copy must not reach the user, and there is nothing to suspend
        // as long as the schedule has no file of its own.
        QCOMPARE(shownName, QStringLiteral("n/a"));
        QVERIFY(!suspendShown);
        QVERIFY(m_fx->temporaryCopies().isEmpty());
        QVERIFY(editor->FileName().isEmpty());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Schedule1"));
        // Looking at the details is not saving: the editor stays untitled and its changes stay
        // pending.
        QVERIFY(saveEnabled(editor));
        QVERIFY(prompts.AllAnswered());
    }

    void afterTheDetailsSaveWritesTheOwnFile()
    {
        const QString mission = m_fx->writeMission("News");
        TSchedule schedule;
        schedule.AddAgent(mission);
        schedule.SetScheduleType(stInterval);
        schedule.SetInterval(1);
        schedule.SetIntervalUnit(iuDays);
        schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("Own.ags"));
        schedule.SaveToFile();
        TSchedEditForm *editor = m_fx->openEditor(schedule.FileName());
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Own"));
        QVERIFY(!saveEnabled(editor));
        // This change is not saved before the details are opened, so they too are shown through a
        // temporary copy.
        chooseFrequency(editor, stAtStartup);
        onModal([](QWidget *) {}, QStringLiteral("OKBtn"));
        click(editor, QStringLiteral("DetailsBtn"));
        // The editor must have returned from the copy to its own file name, or the next save would
        // go to the temporary folder.
        QCOMPARE(editor->FileName(), schedule.FileName());
        QVERIFY(saveEnabled(editor));
        testsupport::ScriptedPrompts prompts; // no name is asked for
        click(editor, QStringLiteral("SaveBtn"));
        QVERIFY(fileText(schedule.FileName()).contains("TYPE=3"));
        QVERIFY(!saveEnabled(editor));
        QVERIFY(m_fx->temporaryCopies().isEmpty());
    }

    void aDeletedMissionDropsOutOfListAndFile()
    {
        const QString kept = m_fx->writeMission("Kept");
        TSchedule schedule;
        // Three kinds of entry: Gone.agm is never created, Kept exists, and notes.txt is created
        // below but is no mission or agent. Only Kept may remain.
        schedule.AddAgent(m_fx->items().missions() + QStringLiteral("Gone.agm"));
        schedule.AddAgent(kept);
        schedule.AddAgent(m_fx->items().missions() + QStringLiteral("notes.txt"));
        schedule.SetScheduleType(stAtStartup);
        schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("Old.ags"));
        schedule.SaveToFile();
        hqtest::HQFixture::writeFile(m_fx->items().missions() + QStringLiteral("notes.txt"), 4);
        TSchedEditForm *editor = m_fx->openEditor(schedule.FileName());
        QCOMPARE(captions(agentsView(editor)), QStringList{"Kept"});
        // Leaving out the entries while loading is not a change by the user, so merely opening the
        // schedule does not enable Save.
        QVERIFY(!saveEnabled(editor));
        // A change is needed before the button can save; the file then gets the shortened list
        // along with the new frequency.
        chooseFrequency(editor, stOnConnection);
        click(editor, QStringLiteral("SaveBtn"));
        TSchedule reread;
        reread.LoadFromFile(schedule.FileName());
        QCOMPARE(reread.Agents(), kept);
        QCOMPARE(reread.ScheduleType(), int(stOnConnection));
    }

    void droppedFilesJoinTheListWhenTheyArePrograms_data()
    {
        QTest::addColumn<QString>("relative"); // below the base folder
        QTest::addColumn<QString>("caption");  // "" for nothing added; "*" the full path
        QTest::newRow("text file") << "Missions/readme.txt"
                                   << "";
        QTest::newRow("mission") << "Missions/News.agm"
                                 << "*";
        // An agent is shown by its path below the agents folder without the extension, while a
        // mission dropped here shows its full path without it.
        QTest::newRow("agent") << "Agents/Mail/Reader.agp"
                               << "Mail/Reader";
    }
    void droppedFilesJoinTheListWhenTheyArePrograms()
    {
        QFETCH(QString, relative);
        QFETCH(QString, caption);
        // The relative names start at the base folder, one level above the missions. cleanPath
        // then removes the "..", so the result can be compared with the path stored in the list.
        const QString path = m_fx->items().missions() + QStringLiteral("../") + relative;
        const QString clean = QDir::cleanPath(path);
        // Subfolders such as Agents/Mail need not exist yet, and the file could not be created
        // without them.
        QDir().mkpath(QFileInfo(clean).absolutePath());
        hqtest::HQFixture::writeFile(clean, 8);
        TSchedEditForm *editor = m_fx->newEditor();
        hqtest::dropFiles(agentsView(editor), {clean});
        if (caption.isEmpty()) {
            QCOMPARE(agentsView(editor)->count(), 0);
            QVERIFY(!saveEnabled(editor));
            return;
        }
        // chopped(4) removes the extension with its dot, here ".agm".
        const QString expected = caption == "*" ? clean.chopped(4) : caption;
        QCOMPARE(captions(agentsView(editor)), QStringList{expected});
        // The caption is shortened for display, so the item carries the full path with it, and
        // that is what has to be right for saving.
        QCOMPARE(*agentsView(editor)->item(0)->dataAs<QString>(), clean);
        QVERIFY(saveEnabled(editor));
    }

    void advancedDialogTakesWholeMinutesAndConnections_data()
    {
        QTest::addColumn<bool>("dialUp");
        QTest::addColumn<QString>("connection"); // in the file
        QTest::addColumn<int>("duration");       // seconds in the file
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("writtenDuration");
        QTest::newRow("no dial-up networking") << false << "" << 0 << "<None>" << 0;
        // The dialog holds the duration in whole minutes and drops the rest: 90 seconds become one
        // minute, written back as 60. The empty connection is a value of its own, the default
        // connection, and differs from "<None>".
        QTest::newRow("90 seconds become 60") << true << "" << 90 << "" << 60;
        QTest::newRow("named entry kept") << true << "Home ISP" << 0 << "Home ISP" << 0;
        QTest::newRow("none kept") << true << "<None>" << 3600 << "<None>" << 3600;
    }
    // The advanced dialog is opened and confirmed without touching a field, so any difference in
    // the file comes from how the dialog loads its values and stores them again.
    void advancedDialogTakesWholeMinutesAndConnections()
    {
        QFETCH(bool, dialUp);
        QFETCH(QString, connection);
        QFETCH(int, duration);
        QFETCH(QString, written);
        QFETCH(int, writtenDuration);
        // The answers of the fake link have to be in place before the dialog opens, as they decide
        // whether a connection can be chosen at all.
        m_fx->link().Answers.insert(QStringLiteral("RASAPI32Loaded"), dialUp);
        m_fx->link().Answers.insert(QStringLiteral("EntryCount"), 2);
        m_fx->link().Answers.insert(QStringLiteral("Entries"), QStringLiteral("/entry"));
        m_fx->link().Answers.insert(QStringLiteral("EntryName"), QStringLiteral("Home ISP"));
        TSchedule schedule;
        schedule.AddAgent(m_fx->writeMission("News"));
        schedule.SetScheduleType(stAtStartup);
        schedule.SetConnection(connection);
        schedule.SetMaxDuration(duration);
        schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("Adv.ags"));
        schedule.SaveToFile();
        TSchedEditForm *editor = m_fx->openEditor(schedule.FileName());
        bool needsEnabled = false;
        bool needsChecked = false;
        onModal([&](QWidget *dialog) {
            auto *needs = child<QCheckBox>(dialog, QStringLiteral("NeedsConnectionCB"));
            needsEnabled = needs->isEnabled();
            needsChecked = needs->isChecked();
        });
        click(editor, QStringLiteral("AdvancedBtn"));
        QCOMPARE(needsEnabled, dialUp);
        // The box is ticked for the default connection and for a named one. Without dial-up
        // networking it is off and disabled, and confirming then writes "<None>".
        QCOMPARE(needsChecked, dialUp && connection != "<None>");
        QVERIFY(saveEnabled(editor));
        click(editor, QStringLiteral("SaveBtn"));
        TSchedule reread;
        reread.LoadFromFile(schedule.FileName());
        QCOMPARE(reread.Connection(), written);
        QCOMPARE(reread.MaxDuration(), writtenDuration);
    }

    void detailsOfASuspendedScheduleResumeIt()
    {
        TSchedule schedule;
        schedule.AddAgent(m_fx->writeMission("News"));
        schedule.SetScheduleType(stInterval);
        schedule.SetInterval(2);
        schedule.SetIntervalUnit(iuHours);
        // All the days and months are set, so neither mask thins out the hits to be listed.
        for (int day = 1; day <= 7; ++day)
            schedule.SetDay(day, true);
        for (int month = 1; month <= 12; ++month)
            schedule.SetMonth(month, true);
        schedule.SetTaskDescription(QStringLiteral("Fetch the news"));
        // 3600 + 120 seconds must read as "1 hour 2 min" in the dialog.
        schedule.SetMaxDuration(3600 + 120);
        schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("&Weekly.ags"));
        schedule.SaveToFile();
        QString name, task, duration, connection;
        bool suspended = false;
        int hits = 0;
        QStringList agents;
        // The labels are copied into local variables because the dialog is gone by the time they
        // are compared.
        onModal([&](QWidget *dialog) {
            name = child<QLabel>(dialog, QStringLiteral("FileNameLbl"))->text();
            task = child<QLabel>(dialog, QStringLiteral("TaskDescLbl"))->text();
            duration = child<QLabel>(dialog, QStringLiteral("MaxDurationLbl"))->text();
            connection = child<QLabel>(dialog, QStringLiteral("ConnectionLbl"))->text();
            agents = captions(child<TListView>(dialog, QStringLiteral("AgentsView")));
            // A new hit count lists anew once its field is left.
            auto *count = child<TNumInp>(dialog, QStringLiteral("HitCountEdit"));
            auto *future = child<TListView>(dialog, QStringLiteral("FutureView"));
            QCOMPARE(future->count(), 15);
            count->setFocus();
            // The field already holds 15. Selecting it lets the typed 4 replace the number instead
            // of being added to it.
            count->selectAll();
            QTest::keyClicks(count, QStringLiteral("4"));
            // Moving the focus away is what applies the new count; the list is read only after
            // that.
            child<QWidget>(dialog, QStringLiteral("CancelBtn"))->setFocus();
            hits = future->count();
            auto *box = child<QCheckBox>(dialog, QStringLiteral("DisabledCB"));
            // The state has to be read before the box is cleared on the next line. Clearing it and
            // confirming the dialog is what resumes the schedule.
            suspended = box->isChecked();
            box->setChecked(false);
        });
        m_fx->frame().StartSched(schedule.FileName());
        QCOMPARE(hits, 4);
        // The & of a suspended file is left out of the name shown; the ticked box carries that
        // information instead.
        QCOMPARE(name, QStringLiteral("Weekly"));
        QVERIFY(suspended);
        QCOMPARE(task, QStringLiteral("Fetch the news"));
        QCOMPARE(duration, QStringLiteral("1 hour 2 min"));
        QCOMPARE(connection, QStringLiteral("Default connection(s)"));
        QCOMPARE(agents, QStringList{"News"});
        // Resuming renames the file rather than copying it: the name with & must be gone and the
        // plain one present.
        QVERIFY(!QFile::exists(schedule.FileName()));
        QVERIFY(QFile::exists(m_fx->items().schedules() + QStringLiteral("Weekly.ags")));
    }
};
TOLVANE_TEST(SchedEditFormTest)
#include "SchedEditFormTest.moc"
