// The small input controls of the editor and its dialogs: the number field, the time field in 12-
// and 24-hour clocks, the date picker and the shortening path label.

#include "TestMain.h"

#include "editor/DateEdit.h"
#include "editor/FileLabel.h"
#include "editor/NumInp.h"
#include "editor/TimeEdit.h"
#include "editor/UpDown.h"

#include <QComboBox>
#include <QSignalSpy>

// Tests each control by itself, without the frame or the fixture. Values go in through the
// setters, simulated keys or single steps, and what comes back is compared as text and as value.
// Where a change should be reported, a signal spy is attached after the starting value is set, so
// it counts the tested change alone. The time field and the path label are tested from tables of
// rows, each with its input and the expected result.
class InputControlsTest final : public QObject
{
    Q_OBJECT

private slots:
    void numberFieldKeepsItsRange()
    {
        TNumInp field;
        field.SetMax(9999);
        field.SetMin(1);
        // 0 lies below the range and becomes 1, the minimum.
        field.SetValue(0);
        QCOMPARE(field.text(), QStringLiteral("1"));
        // The permitted length follows from the maximum: 9999 has four digits.
        QCOMPARE(field.maxLength(), 4);
        field.show();
        field.setFocus();
        // Selected, so that the typed digits replace the 1.
        field.selectAll();
        QTest::keyClicks(&field, QStringLiteral("12x345"));
        // The letter is dropped and the fifth digit does not fit.
        QCOMPARE(field.text(), QStringLiteral("1234"));
        QCOMPARE(field.Value(), 1234);
        // Escape drops the typed text and brings back the 1 that was set before it.
        QTest::keyClick(&field, Qt::Key_Escape);
        QCOMPARE(field.text(), QStringLiteral("1"));
        field.SetValue(20000);
        QCOMPARE(field.Value(), 9999);

        TUpDown upDown;
        // The buttons work on the field's own value: a step up from 9999 stays there, and a step
        // down gives 9998.
        upDown.SetAssociate(&field);
        upDown.Step(1);
        QCOMPARE(field.Value(), 9999);
        upDown.Step(-1);
        QCOMPARE(upDown.Position(), 9998);
    }

    void typedTextIsClampedWhenTheFieldIsLeft()
    {
        QWidget window;
        auto *field = new TNumInp(&window);
        // Its one purpose is to take the focus away from the first field.
        auto *other = new TNumInp(&window);
        field->SetMin(10);
        field->SetMax(500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("3"));
        // Value() keeps to the range while the 3 is being typed; the text is compared after the
        // field has been left.
        QCOMPARE(field->Value(), 10);
        QSignalSpy exited(field, &TNumInp::Exited);
        other->setFocus();
        QCOMPARE(exited.count(), 1);
        QCOMPARE(field->text(), QStringLiteral("10"));
    }

    void timeFieldStepsRoundItsClock_data()
    {
        QTest::addColumn<QString>("locale");
        // Passed as a plain number and cast back to the section in the test.
        QTest::addColumn<int>("section"); // QDateTimeEdit::Section
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QTime>("to");
        const int hour = QDateTimeEdit::HourSection;
        const int minute = QDateTimeEdit::MinuteSection;
        const int ampm = QDateTimeEdit::AmPmSection;
        QTest::newRow("24h hour wraps")
            << "de_DE" << hour << QTime(23, 10, 0) << 1 << QTime(0, 10, 0);
        // The minutes go from 59 to 0 and the hour stays at 9, with no carry.
        QTest::newRow("24h minute wraps alone")
            << "de_DE" << minute << QTime(9, 59, 0) << 1 << QTime(9, 0, 0);
        QTest::newRow("12h hour passes noon")
            << "en_US" << hour << QTime(11, 0, 0) << 1 << QTime(12, 0, 0);
        // 0:30 is 12:30 AM on this clock; one hour back gives 11:30 PM, so the AM/PM half changes
        // with it.
        QTest::newRow("12h hour back past midnight")
            << "en_US" << hour << QTime(0, 30, 0) << -1 << QTime(23, 30, 0);
        QTest::newRow("AM/PM field switches")
            << "en_US" << ampm << QTime(9, 0, 0) << 1 << QTime(21, 0, 0);
    }
    void timeFieldStepsRoundItsClock()
    {
        QFETCH(QString, locale);
        QFETCH(int, section);
        QFETCH(QTime, from);
        QFETCH(int, steps);
        QFETCH(QTime, to);
        TTimeEdit edit;
        edit.SetClockOf(QLocale(locale));
        QCOMPARE(edit.HasAmPm(), locale == "en_US");
        // A new field starts at noon, before any time is set.
        QCOMPARE(edit.time(), QTime(12, 0, 0));
        edit.setTime(from);
        edit.setCurrentSection(QDateTimeEdit::Section(section));
        QSignalSpy changed(&edit, &TTimeEdit::OnChange);
        edit.stepBy(steps);
        QCOMPARE(edit.time(), to);
        // One step is reported once, even when it changes both the hour and the half of the day.
        QCOMPARE(changed.count(), 1);
    }

    void timeFieldKeepsOnlyTheTimeOfDay()
    {
        TTimeEdit edit;
        // The date is dropped, and the 600 milliseconds are cut off rather than rounded up to
        // second 10.
        edit.SetValue(EncodeDate(2026, 5, 4) + EncodeTime(7, 8, 9, 600));
        QCOMPARE(edit.Value(), EncodeTime(7, 8, 9));
    }

    void dateFieldMovesToDayOneWhenTheDayIsGone()
    {
        TDateEdit edit;
        // The added 0.75 is 18:00 as a part of a day; the date field drops it.
        edit.SetValue(EncodeDate(2024, 1, 31) + 0.75);
        QCOMPARE(edit.Value(), EncodeDate(2024, 1, 31));
        QSignalSpy changed(&edit, &TDateEdit::OnChange);
        // Index 1 is February. It has no 31st, so the day becomes 1 and not the month's last day,
        // and the two changes are reported as one.
        edit.findChild<QComboBox *>(QStringLiteral("MonthCombo"))->setCurrentIndex(1);
        QCOMPARE(edit.Value(), EncodeDate(2024, 2, 1));
        QCOMPARE(changed.count(), 1);
        edit.SetValue(EncodeDate(2024, 2, 29));
        // 2025 is not a leap year, so the 29th is gone and the day becomes 1 here too.
        edit.findChild<TNumInp *>(QStringLiteral("YearEdit"))->SetValue(2025);
        QCOMPARE(edit.Value(), EncodeDate(2025, 2, 1));
    }

    void pathLabelShortensFromTheMiddle_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fits"); // the widest text that must fit
        QTest::addColumn<QString>("shown");
        const QString path = QStringLiteral("C:/Work/Projects/Daily/Report.ags");
        QTest::newRow("fits") << int(TFileLabel::drFromLeft) << path << path << path;
        // The folders after the drive go first: "Work" and "Projects" give way to the dots, while
        // "Daily" stays.
        QTest::newRow("from left keeps the drive")
            << int(TFileLabel::drFromLeft) << path << "C:/.../Daily/Report.ags"
            << "C:/.../Daily/Report.ags";
        // The other direction keeps "Work" and drops the folders next to the name.
        QTest::newRow("from right keeps the first folders")
            << int(TFileLabel::drFromRight) << path << "C:/Work/.../Report.ags"
            << "C:/Work/.../Report.ags";
        QTest::newRow("only the name is left")
            << int(TFileLabel::drFromLeft) << path << "Report.ags"
            << "Report.ags";
    }
    void pathLabelShortensFromTheMiddle()
    {
        QFETCH(int, direction);
        QFETCH(QString, path);
        QFETCH(QString, fits);
        QFETCH(QString, shown);
        TFileLabel label;
        label.SetDirection(TFileLabel::TDirection(direction));
        // The width is measured in the label's own font, so the rows hold whatever font is in use.
        const int width = label.fontMetrics().horizontalAdvance(fits);
        QCOMPARE(label.Shortened(path, width), shown);
        // The label is given its width first, since SetFileName() is expected to shorten the path
        // to it.
        label.resize(width, 20);
        label.SetFileName(path);
        QCOMPARE(label.text(), shown);
    }
};
TOLVANE_TEST(InputControlsTest)
#include "InputControlsTest.moc"
