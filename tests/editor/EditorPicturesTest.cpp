// Pictures of the editor on every frequency page and of each of its dialogs, in English and in
// German, as the user sees them (TOLVANE_SCREENSHOTS=1 writes them to <build>/screenshots).

#include "EditorFixture.h"
#include "Screenshot.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "editor/SchedEditForm.h"
#include "editor/TimeEdit.h"
#include "schedules/Schedule.h"
#include "ui/ListView.h"

#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTabWidget>

using namespace editortest;

namespace {

// Builds one schedule on disk for each locale, opens it in an editor and saves a picture at every
// stage. The five frequency pages are taken from the whole frame, one per radio button, and then
// each dialog is taken by itself. picture() only prepares for the next modal dialog, so it has to
// stand before the click that opens that dialog. kPages pairs a radio button's object name with
// the word used in the picture's name. The fixture and the default locale last for one row and are
// undone in cleanup().
const char *const kPages[][2] = {{"FrequencyOneTime", "onetime"},
                                 {"FrequencySpecific", "specific"},
                                 {"FrequencyRepeated", "repeated"},
                                 {"FrequencyStartup", "startup"},
                                 {"FrequencyConnection", "connection"}};

} // namespace

class EditorPicturesTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorFixture> m_fx;
    // Copies the default locale when the test object is built, before any row has replaced it.
    QLocale m_oldLocale;

    // Grabs the next dialog under name, then leaves it with Cancel.
    void picture(const QString &name, const std::function<void(QWidget *)> &prepare = {})
    {
        // The handler runs after picture() has returned, so name and prepare are captured by
        // value.
        onModal(
            [name, prepare](QWidget *dialog) {
                // Calling an empty std::function would throw, and most callers pass none.
                if (prepare)
                    prepare(dialog);
                // A null result fails the test only when TOLVANE_SCREENSHOTS is set and not empty.
                QVERIFY(!testsupport::saveScreenshot(dialog, name).isNull() ||
                        qEnvironmentVariableIsEmpty("TOLVANE_SCREENSHOTS"));
            },
            QStringLiteral("CancelBtn"));
    }

private slots:
    void cleanup()
    {
        // The fixture goes first, so the frame is taken down under the locale it was built with.
        m_fx.reset();
        QLocale::setDefault(m_oldLocale);
    }

    void editorAndDialogs_data()
    {
        QTest::addColumn<QString>("locale");
        // The row's tag ends up in the picture names, as in "editor-times-de".
        QTest::newRow("en") << "en_US";
        QTest::newRow("de") << "de_DE";
    }
    void editorAndDialogs()
    {
        QFETCH(QString, locale);
        // Set before the fixture exists, so that the frame and everything in it is built under
        // this locale.
        QLocale::setDefault(QLocale(locale));
        m_fx = std::make_unique<EditorFixture>();
        const QString tag = QLatin1String(QTest::currentDataTag());
        m_fx->writeMission(QStringLiteral("Morning news"));
        m_fx->writeMission(QStringLiteral("Stock quotes"));
        m_fx->writeAgent(QStringLiteral("Mail/Reader"));
        TSchedule schedule;
        schedule.AddAgent(m_fx->items().missions() + QStringLiteral("Morning news.agm"));
        schedule.AddAgent(m_fx->items().missions() + QStringLiteral("Stock quotes.agm"));
        schedule.SetScheduleType(stSpecificTimes);
        // The start comes from the current clock, so the date and time pictured differ from run to
        // run.
        schedule.SetStartTime(NextWholeMinute(Now()));
        schedule.AddMoment(EncodeTime(8, 0, 0));
        schedule.AddMoment(EncodeTime(18, 30, 0));
        for (int day = 2; day <= 6; ++day)
            schedule.SetDay(day, true);
        // Every month but August, so the pictures show a mixed choice.
        for (int month = 1; month <= 12; ++month)
            schedule.SetMonth(month, month != 8);
        schedule.SetTaskDescription(QStringLiteral("Morning news and the stock quotes"));
        schedule.SetMaxDuration(1800);
        // SaveToFile() takes no path, so the name has to be set before it.
        schedule.SetFileName(m_fx->items().schedules() + QStringLiteral("Weekdays.ags"));
        schedule.SaveToFile();
        TSchedEditForm *editor = m_fx->openEditor(schedule.FileName());
        QVERIFY(editor);
        EditorFixture::windowOf(editor)->showMaximized();

        for (const auto &page : kPages) {
            // The frame is grabbed rather than the editor, so its menus and lent bars are in the
            // picture too.
            child<QRadioButton>(editor, QString::fromLatin1(page[0]))->click();
            testsupport::saveScreenshot(&m_fx->frame(),
                                        QStringLiteral("editor-%1-%2").arg(page[1], tag));
        }
        // The loop ended on the connection page; the dialogs below are opened with the specific
        // times chosen again.
        child<QRadioButton>(editor, QStringLiteral("FrequencySpecific"))->click();

        picture(QStringLiteral("editor-times-%1").arg(tag));
        click(editor, QStringLiteral("MomentBtn"));
        picture(QStringLiteral("editor-missions-%1").arg(tag));
        click(editor, QStringLiteral("Button2"));
        // The same button as for the missions; the second tab is brought up before the picture is
        // taken.
        picture(QStringLiteral("editor-agents-%1").arg(tag), [](QWidget *dialog) {
            dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        });
        click(editor, QStringLiteral("Button2"));
        picture(QStringLiteral("editor-start-%1").arg(tag));
        click(editor, QStringLiteral("ChangeStartBtn"));
        picture(QStringLiteral("editor-daynames-%1").arg(tag));
        click(editor, QStringLiteral("DayBtn"));
        picture(QStringLiteral("editor-daynumbers-%1").arg(tag), [](QWidget *dialog) {
            child<QRadioButton>(dialog, QStringLiteral("ByNumberRB"))->setChecked(true);
        });
        click(editor, QStringLiteral("DayBtn"));
        picture(QStringLiteral("editor-months-%1").arg(tag));
        click(editor, QStringLiteral("MonthBtn"));
        m_fx->link().Answers.insert(QStringLiteral("EntryCount"), 1);
        m_fx->link().Answers.insert(QStringLiteral("Entries"), QStringLiteral("/entry"));
        m_fx->link().Answers.insert(QStringLiteral("EntryName"), QStringLiteral("Home ISP"));
        picture(QStringLiteral("editor-advanced-%1").arg(tag));
        click(editor, QStringLiteral("AdvancedBtn"));
        picture(QStringLiteral("editor-details-%1").arg(tag));
        // The details come from the frame and not from a button of the editor, but the dialog is
        // caught in the same way.
        m_fx->frame().StartSched(schedule.FileName());
    }
};
TOLVANE_TEST(EditorPicturesTest)
#include "EditorPicturesTest.moc"
