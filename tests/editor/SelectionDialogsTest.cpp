// The selection dialogs on their own: the time list's order and duplicates, the day dialog's two
// modes, the months, and moving missions and agents between the lists by buttons and drags.

#include "EditorFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "editor/AgentSelectForm.h"
#include "editor/DaySelectForm.h"
#include "editor/MomentSelectForm.h"
#include "editor/MonthSelectForm.h"
#include "editor/StartEditForm.h"
#include "editor/TimeEdit.h"
#include "schedules/MomentList.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace editortest;

namespace {

// Copies the values in the list's own order without sorting them, so a comparison with the result
// checks the order as well as the content.
QList<TDateTime> values(const TMomentList &moments)
{
    QList<TDateTime> list;
    for (int i = 0; i < moments.Count(); ++i)
        list.append(moments.Item(i)->Value);
    return list;
}

// Enters a time as a user would, through the edit and the button, so the dialog's own handling of
// order and duplicates is what runs. The list is not touched directly.
void addTime(TMomentSelectForm &dialog, int h, int n, int s)
{
    child<TTimeEdit>(&dialog, QStringLiteral("TimeEdit1"))->SetValue(EncodeTime(h, n, s));
    click(&dialog, QStringLiteral("AddBtn"));
}

// A locale for the test's duration.
class LocaleScope final
{
public:
    explicit LocaleScope(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    // The default constructor of QLocale copies the default locale in force. Members are built
    // before the constructor's body runs, so this holds the locale from before setDefault, and the
    // destructor puts it back even when a failed check leaves the test early.
    QLocale m_old;
};

} // namespace

// The class has no members and each test builds its own dialog, so nothing is carried from one
// test to the next.
class SelectionDialogsTest final : public QObject
{
    Q_OBJECT

private slots:
    void timesStayInOrderOfTheirValues_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shown");
        // In English the texts sort otherwise than the times ("6:00:00 PM" before "8:00:00 AM").
        QTest::newRow("English") << "en_US"
                                 << QStringList{"8:00:00 AM", "12:30:00 PM", "6:00:00 PM"};
        // With a leading zero and a 24-hour clock the texts sort just as the times do, so this row
        // checks the format, while the English row is the one that can tell the two orders apart.
        QTest::newRow("German") << "de_DE" << QStringList{"08:00:00", "12:30:00", "18:00:00"};
    }
    void timesStayInOrderOfTheirValues()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        // Set before the dialog is built, so that texts made during construction are already in
        // the row's locale.
        LocaleScope scope(locale);
        testsupport::ScriptedPrompts prompts;
        TMomentSelectForm dialog;
        dialog.SetMoments(TMomentList());
        dialog.show();
        // Added as 18:00, 8:00, 12:30, so neither the order of adding nor its reverse gives the
        // expected list.
        addTime(dialog, 18, 0, 0);
        addTime(dialog, 8, 0, 0);
        addTime(dialog, 12, 30, 0);
        auto *view = child<TListView>(&dialog, QStringLiteral("SelectionView"));
        QCOMPARE(captions(view), shown);

        // The answer has to be arranged before the duplicate is added, because the prompt comes up
        // inside the click on AddBtn.
        prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                       QStringLiteral("This value is already in the selection list."),
                       TMsgAnswer::Ok);
        addTime(dialog, 8, 0, 0);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(captions(view), shown);

        // The captions depend on the locale; reading the values back checks that the same three
        // times come out in both rows and that the refused duplicate left no trace.
        TMomentList result;
        dialog.GetMoments(result);
        QCOMPARE(values(result), (QList<TDateTime>{EncodeTime(8, 0, 0), EncodeTime(12, 30, 0),
                                                   EncodeTime(18, 0, 0)}));
    }

    void removeTakesTheSelectedTimesOnly()
    {
        TMomentSelectForm dialog;
        TMomentList given;
        // The hours are given as 9, 7, 21 but listed as 7, 9, 21. Removing rows 0 and 2 therefore
        // leaves 9:00; had the given order been kept, 7:00 would be left and the last check would
        // fail.
        for (int h : {9, 7, 21})
            given.AddMoment(EncodeTime(h, 0, 0));
        dialog.SetMoments(given);
        dialog.show();
        auto *remove = child<QPushButton>(&dialog, QStringLiteral("RemoveBtn"));
        auto *view = child<TListView>(&dialog, QStringLiteral("SelectionView"));
        QVERIFY(!remove->isEnabled());
        view->item(0)->setSelected(true);
        view->item(2)->setSelected(true);
        QVERIFY(remove->isEnabled());
        remove->click();
        // The row that is left was not selected, so the button has to go back to disabled along
        // with the removed rows.
        QVERIFY(!remove->isEnabled());
        TMomentList result;
        dialog.GetMoments(result);
        QCOMPARE(values(result), QList<TDateTime>{EncodeTime(9, 0, 0)});
    }

    void dayModesKeepTheirOwnBoxes_data()
    {
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<int>("count");
        // The count is the number of flags Days() returns in each mode: 7 by name and 32 by
        // number.
        QTest::newRow("by name") << false << 7;
        QTest::newRow("by number") << true << 32;
    }
    void dayModesKeepTheirOwnBoxes()
    {
        QFETCH(bool, byNumber);
        QFETCH(int, count);
        TDaySelectForm dialog;
        // Both rows hand over 32 flags. In the mode by name Days() still returns 7, so the surplus
        // flags must not show up in the result.
        dialog.SetDays(byNumber, QList<bool>(32, true));
        dialog.show();
        QCOMPARE(dialog.Days(), QList<bool>(count, true));
        // The other page starts unchecked until the user sets its boxes.
        child<QRadioButton>(&dialog,
                            byNumber ? QStringLiteral("ByNameRB") : QStringLiteral("ByNumberRB"))
            ->setChecked(true);
        // From here on the dialog is in the opposite mode to the row's, which is why the sizes
        // below read the other way round: the row "by number" now expects 7 flags, the row "by
        // name" 32.
        QCOMPARE(dialog.ByNumber(), !byNumber);
        QCOMPARE(dialog.Days(), QList<bool>(byNumber ? 7 : 32, false));
        click(&dialog, QStringLiteral("ToggleAllBtn"));
        QCOMPARE(dialog.Days(), QList<bool>(byNumber ? 7 : 32, true));
        click(&dialog, QStringLiteral("UncheckAllBtn"));
        child<QCheckBox>(&dialog,
                         byNumber ? QStringLiteral("DayNameCB1") : QStringLiteral("DayNumCB32"))
            ->setChecked(true);
        QList<bool> expected(byNumber ? 7 : 32, false);
        // Box names count from 1 and flags from 0, so DayNameCB1 is index 0 and DayNumCB32 is
        // index 31. Between them the two rows cover the first name and the last number.
        expected[byNumber ? 0 : 31] = true;
        QCOMPARE(dialog.Days(), expected);
        QVERIFY(!child<QWidget>(&dialog, QStringLiteral("AutoIntervalEdit"))->isEnabled());
    }

    void monthBoxesFollowTheButtons()
    {
        TMonthSelectForm dialog;
        QList<bool> given(12, false);
        // The first and last months are set, so a shift by one place at either end would show.
        given[0] = given[11] = true;
        dialog.SetMonths(given);
        dialog.show();
        QCOMPARE(dialog.Months(), given);
        click(&dialog, QStringLiteral("ToggleAllBtn"));
        QList<bool> toggled(12, true);
        toggled[0] = toggled[11] = false;
        QCOMPARE(dialog.Months(), toggled);
        // Pressed while ten boxes are checked and two are not, which tells checking from
        // inverting: a second inversion would bring back the given months instead of twelve
        // checked ones.
        click(&dialog, QStringLiteral("CheckAllBtn"));
        QCOMPARE(dialog.Months(), QList<bool>(12, true));
    }

    void startDialogAnimatesAndGivesItsValuesBack()
    {
        TStartEditForm dialog;
        // The date carries 0.9 of a day, that is 21:36. Date() must drop this part without
        // rounding up to the 15th, and Time() must come from the second argument, 7:45:30, not
        // from the fraction.
        dialog.SetStart(EncodeDate(2027, 3, 14) + 0.9, EncodeTime(7, 45, 30));
        dialog.show();
        QCOMPARE(dialog.Frame(), 0);
        // Two steps of half a second, then the picture stays on its last frame.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Frame(), 2, 3000);
        QCOMPARE(dialog.Date(), EncodeDate(2027, 3, 14));
        QCOMPARE(dialog.Time(), EncodeTime(7, 45, 30));
    }

    void missionsAndAgentsMoveBetweenTheLists()
    {
        hqtest::HQFixture items;
        for (const char *name : {"Weather", "News", "Stocks"})
            hqtest::HQFixture::writeFile(items.missions() + name + QStringLiteral(".agm"), 4);
        // Lies among the missions without their extension; the list checked below must not contain
        // it.
        hqtest::HQFixture::writeFile(items.missions() + QStringLiteral("readme.txt"), 4);
        QDir().mkpath(items.agents() + QStringLiteral("Mail"));
        QDir().mkpath(items.agents() + QStringLiteral(".hidden"));
        hqtest::HQFixture::writeFile(items.agents() + QStringLiteral("Mail/Reader.agp"), 4);
        hqtest::HQFixture::writeFile(items.agents() + QStringLiteral(".hidden/Secret.agp"), 4);
        hqtest::HQFixture::writeFile(items.agents() + QStringLiteral("Fetch.agp"), 4);
        // A link back up to the Agents folder is not followed round and round.
        QVERIFY(QFile::link(items.agents(), items.agents() + QStringLiteral("Mail/Back")));

        TAgentSelectForm dialog;
        // The file on disk is Stocks.agm, and the caption checked below follows the spelling on
        // disk, not the one given here.
        dialog.SetSelected({items.missions() + QStringLiteral("stocks.AGM"),
                            items.missions() + QStringLiteral("Gone.agm")});
        dialog.show();
        auto *selection = child<TListView>(&dialog, QStringLiteral("ListView1"));
        auto *missions = child<TListView>(&dialog, QStringLiteral("MissionView"));
        auto *agents = child<TListView>(&dialog, QStringLiteral("AgentView"));
        auto *add = child<QPushButton>(&dialog, QStringLiteral("AddBtn"));
        auto *remove = child<QPushButton>(&dialog, QStringLiteral("RemoveBtn"));
        // The schedule's mission, found whatever its case; the missing one does not come back.
        QCOMPARE(captions(selection), QStringList{"Stocks"});
        // Created as Weather, News, Stocks but listed by name, and without Stocks, since a
        // selected mission leaves its source list.
        QCOMPARE(captions(missions), (QStringList{"News", "Weather"}));
        QVERIFY(!add->isEnabled() && !remove->isEnabled());

        missions->item(1)->setSelected(true);
        QVERIFY(add->isEnabled());
        add->click();
        QCOMPARE(captions(selection), (QStringList{"Stocks", "Weather"}));
        click(&dialog, QStringLiteral("AddAllBtn"));
        // The selection keeps the order of adding, unlike the sorted source list: Weather was
        // added by itself, then News as the remaining one.
        QCOMPARE(captions(selection), (QStringList{"Stocks", "Weather", "News"}));
        QCOMPARE(missions->count(), 0);
        selection->item(0)->setSelected(true);
        remove->click();
        QCOMPARE(captions(missions), QStringList{"Stocks"});
        // Dragging works between the lists only, and both ways.
        selection->item(0)->setSelected(true);
        // Row 0 is Weather by now. The refused drag must leave it selected and in place, because
        // the next drag moves the same row.
        QVERIFY(!dragSelected(selection, selection));
        QVERIFY(dragSelected(selection, missions));
        QCOMPARE(captions(missions), (QStringList{"Stocks", "Weather"}));
        missions->item(0)->setSelected(true);
        QVERIFY(dragSelected(missions, selection));
        // Row 0 of the missions was Stocks, and it is appended behind News.
        QCOMPARE(captions(selection), (QStringList{"News", "Stocks"}));
        click(&dialog, QStringLiteral("RemoveAllBtn"));
        QCOMPARE(selection->count(), 0);

        // Another tab empties the selection; agents come from every subfolder but hidden ones.
        missions->selectAll();
        // Fills the selection first, so that the change of tab has something to empty.
        add->click();
        child<QTabWidget>(&dialog, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QCOMPARE(selection->count(), 0);
        // A caption is the path below the Agents folder without its extension, so Mail/Reader.agp
        // shows as Mail/Reader. Following the link Mail/Back would add further entries for the
        // same files.
        QCOMPARE(captions(agents), (QStringList{"Fetch", "Mail/Reader"}));
        agents->item(1)->setSelected(true);
        add->click();
        const QList<TAgentEntry> chosen = dialog.Selection();
        QCOMPARE(chosen.size(), 1);
        // Unlike the caption, the entry's path is the full one with its extension.
        QCOMPARE(chosen.first().Path, items.agents() + QStringLiteral("Mail/Reader.agp"));
        QVERIFY(chosen.first().ImageIndex >= 0);
    }

    void aScheduleOfAgentsOpensTheAgentsTab()
    {
        hqtest::HQFixture items;
        hqtest::HQFixture::writeFile(items.agents() + QStringLiteral("Fetch.agp"), 4);
        // A mission exists as well, so the tab has to be chosen by the selected file and not by
        // which folder has something in it.
        hqtest::HQFixture::writeFile(items.missions() + QStringLiteral("News.agm"), 4);
        TAgentSelectForm dialog;
        dialog.SetSelected({items.agents() + QStringLiteral("Fetch.agp")});
        dialog.show();
        QCOMPARE(child<QTabWidget>(&dialog, QStringLiteral("PageControl1"))->currentIndex(), 1);
        QCOMPARE(captions(child<TListView>(&dialog, QStringLiteral("ListView1"))),
                 QStringList{"Fetch"});
    }
};
TOLVANE_TEST(SelectionDialogsTest)
#include "SelectionDialogsTest.moc"
