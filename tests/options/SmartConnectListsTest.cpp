// The SmartConnect lists of the Connection page over a real Schedule Manager and its phonebook:
// what each list holds, the arrow buttons, the admission check of each entry moved in, dragging
// between and within the lists, and what OK stores (and the Schedule Manager rereads).

#include "FakeSchedMgrLink.h"
#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "hq/SmartConnectAdmission.h"
#include "ui/ListView.h"
#include "ui/ListViewParts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>

using optionstest::captions;
using optionstest::click;
using optionstest::OptionsFixture;
using optionstest::part;
using optionstest::selectLines;
using testsupport::ScriptedPrompts;

namespace {

// Expected when an entry lacks its user name or password. The rows answer it with No, Cancel or
// Yes, and just Yes leads on to the password dialog.
const QString NotReady =
    QStringLiteral("You must save your user name and password to \r\ninclude a connection in your "
                   "SmartConnect list.\r\n\r\nEnter these values now?");

// Builds the notice for an entry with a login after dialing. It has an OK button alone and does
// not keep the entry out of the list.
QString TerminalText(const QString &name)
{
    return QStringLiteral("'") + name +
           QStringLiteral("' requires you to manually enter your user name\r\nand password after "
                          "dialing.\r\n\r\nSince this connection will be in your SmartConnect "
                          "list,\r\nwe strongly recommend that you configure a Dial-Up "
                          "Networking\r\nscript that will automate your login procedure.");
}

// The list of entries in the SmartConnect group, whose order is what OK stores.
TListView *Selected(TOptionsForm &form)
{
    return part<TListView>(form, "SelectedLB");
}

// The list of phonebook entries outside the group.
TListView *Available(TOptionsForm &form)
{
    return part<TListView>(form, "AvailableLB");
}

// One drag of the source's selected lines over target, dropped on a line (-1: below the last),
// as real drag events on the target's viewport. Returns whether the drop was accepted.
bool Drag(TListView *source, TListView *target, int row)
{
    // The events hold a pointer to this object and do not own it, so it must outlive all three of
    // them.
    listview_detail::ItemsMime mime(source, false);
    QAbstractItemView *view = target->currentView();
    // For -1 the point is 10 pixels in from the left edge and 5 up from the bottom of the
    // viewport, which is empty space as long as the list is short.
    const QPoint pos = row >= 0 ? view->visualRect(target->model()->index(row, 0)).center()
                                : view->viewport()->rect().bottomLeft() + QPoint(10, -5);
    // Enter, move and drop follow the order of a real drag. sendEvent delivers at once, so the
    // lists have already changed when this function returns.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

// A phonebook of our own for the answers the Schedule Manager's password dialog would give.
class ScriptedPhonebook final : public FakeSchedMgrLink
{
public:
    struct Entry
    {
        QString name;
        bool ready = false;
        bool terminal = false;
    };
    // Counted from 0 here, while the link's methods count entries from 1.
    QList<Entry> entries;
    int editResult = 0;         // what EditUserPassword answers
    bool readyAfterEdit = true; // whether the entry has both values after a 0
    // Names in the order their password dialog was asked for, so a test can see that it was not
    // opened.
    QStringList edited;

    int EntryCount() override { return int(entries.size()); }
    // An index out of range gives a default Entry and so an empty name.
    QString EntryNames(int index) override { return entries.value(index - 1).name; }
    QString Entries(int index) override
    {
        // The number in the path is the index from 1; the second entry is /Phonebook/Entries/2.
        // At() reads it back.
        return QStringLiteral("/Phonebook/Entries/%1").arg(index);
    }
    QString EntryText(const QString &entry, TEntryText field) override
    {
        const Entry &e = At(entry);
        // Fields other than UserName are answered as the password, with asterisks in place of a
        // real one. Both values are present or missing together.
        if (field == TEntryText::UserName)
            return e.ready ? QStringLiteral("ann") : QString();
        return e.ready ? QStringLiteral("********") : QString();
    }
    bool EntryTerminalAfterDial(const QString &entry) override { return At(entry).terminal; }
    int EntryEditUserPassword(const QString &entry, int) override
    {
        Entry &e = At(entry);
        edited << e.name;
        // A 0 alone does not make the entry ready, so a dialog that was confirmed with a value
        // still missing can be played.
        if (editResult == 0 && readyAfterEdit)
            e.ready = true;
        return editResult;
    }

private:
    // Takes the number after the last slash and subtracts 1: /Phonebook/Entries/2 is entries[1].
    // The path must come from Entries() with an index from 1 to EntryCount(). A reference is
    // returned so that an edit changes the stored entry.
    Entry &At(const QString &entry) { return entries[entry.section(u'/', -1).toInt() - 1]; }
};

} // namespace

// Most tests here get their form from shown(), with a fixture that holds the store and the
// Schedule Manager link. The last one calls the admission check directly with a scripted
// phonebook.
class SmartConnectListsTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<OptionsFixture> m_fx;

    // Stores two group names, starts the Schedule Manager and opens the Connection page. The form
    // belongs to the fixture, so the reference ends with the next call or with cleanup().
    TOptionsForm &shown()
    {
        // One private world at a time: the old one puts the environment back as it goes.
        m_fx.reset();
        m_fx = std::make_unique<OptionsFixture>();
        m_fx->store().AddConnection(QStringLiteral("Home ISP"));
        m_fx->store().AddConnection(QStringLiteral("Gone"));
        // QVERIFY returns without a value and cannot be used in a function that returns a
        // reference, so a failed start aborts the run.
        if (!m_fx->startWithDialUp())
            qFatal("SchedMgr did not start");
        return m_fx->open(TOptionsForm::Connection);
    }

private slots:
    // QtTest calls this after each test function and each data row, so no fixture lives on into
    // the next one.
    void cleanup() { m_fx.reset(); }

    void listsShowTheGroupAndTheOtherEntries()
    {
        TOptionsForm &form = shown();
        // A stored name stays even though the phonebook lost it.
        QCOMPARE(captions(Selected(form)), (QStringList{"Home ISP", "Gone"}));
        QCOMPARE(captions(Available(form)), (QStringList{"Work", "No Password", "Terminal"}));
        // Filling the lists does not count as a change; a later reordering gives 1.
        QCOMPARE(form.PageState(TOptionsForm::Connection), 0);
    }

    void admissionOfAnEntryMovedIn_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("answer"); // to the user name and password question; -1: not asked
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("ready") << "Work" << -1 << false << true;
        QTest::newRow("no password, no") << "No Password" << int(TMsgAnswer::No) << false << false;
        QTest::newRow("no password, cancel")
            << "No Password" << int(TMsgAnswer::Cancel) << false << false;
        // The notice about the manual login is shown, yet the entry is admitted.
        QTest::newRow("login after dialing") << "Terminal" << -1 << true << true;
    }
    void admissionOfAnEntryMovedIn()
    {
        QFETCH(QString, entry);
        QFETCH(int, answer);
        QFETCH(bool, terminal);
        QFETCH(bool, admitted);
        // The same check must guard all three ways in. Each starts from a fresh form, because an
        // entry admitted in one round would no longer be available in the next.
        for (const char *way : {"AddSB", "double-click", "drop"}) {
            TOptionsForm &form = shown();
            ScriptedPrompts prompts;
            // With -1 no question is scripted.
            if (answer >= 0)
                prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel, NotReady,
                               TMsgAnswer(answer));
            if (terminal)
                prompts.Expect(TMsgKind::Information, TMsgButtons::Ok, TerminalText(entry),
                               TMsgAnswer::Ok);
            selectLines(Available(form), {entry});
            if (QByteArray(way) == "AddSB") {
                click(form, "AddSB");
            } else if (QByteArray(way) == "drop") {
                // A refused entry still counts as an accepted drop; the lists below tell whether
                // it moved.
                QVERIFY(Drag(Available(form), Selected(form), -1));
            } else {
                optionstest::doubleClickLine(Available(form),
                                             captions(Available(form)).indexOf(entry));
            }
            QVERIFY2(prompts.AllAnswered(), way);
            QVERIFY2(captions(Selected(form)).contains(entry) == admitted, way);
            // Together with the line before, this holds the entry to one of the two lists, neither
            // lost nor doubled.
            QVERIFY2(captions(Available(form)).contains(entry) == !admitted, way);
            // A refused entry is no longer selected, so "<" ends.
            if (!admitted && QByteArray(way) == "AddSB")
                QCOMPARE(Available(form)->selectedCount(), 0);
        }
    }

    void addAllMovesTheAdmittedAndKeepsTheRefused()
    {
        TOptionsForm &form = shown();
        ScriptedPrompts prompts;
        // The prompts are scripted in the order of the available list: Work needs none, No
        // Password brings the question, Terminal the notice. A refusal does not stop the entries
        // after it.
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel, NotReady, TMsgAnswer::No);
        prompts.Expect(TMsgKind::Information, TMsgButtons::Ok, TerminalText("Terminal"),
                       TMsgAnswer::Ok);
        click(form, "AddAllSB");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(captions(Selected(form)), (QStringList{"Home ISP", "Gone", "Work", "Terminal"}));
        QCOMPARE(captions(Available(form)), QStringList{"No Password"});
    }

    void movingOutNeedsNoCheck()
    {
        TOptionsForm &form = shown();
        selectLines(Selected(form), {"Home ISP"});
        click(form, "RemoveSB");
        QCOMPARE(captions(Selected(form)), QStringList{"Gone"});
        QCOMPARE(captions(Available(form)).last(), QStringLiteral("Home ISP"));
        selectLines(Selected(form), {"Gone"});
        // Dropped on the first line, but it ends up last: this list does not use the drop
        // position.
        QVERIFY(Drag(Selected(form), Available(form), 0));
        QCOMPARE(captions(Selected(form)), QStringList());
        QCOMPARE(captions(Available(form)).last(), QStringLiteral("Gone"));
    }

    void arrowButtons()
    {
        TOptionsForm &form = shown();
        // Collects the enabled arrows in a fixed order, so the result can be compared as one list.
        auto enabled = [&form] {
            QStringList on;
            for (const char *name : {"AddSB", "AddAllSB", "RemoveSB", "RemoveAllSB"}) {
                if (part<QWidget>(form, name)->isEnabled())
                    on << QString::fromLatin1(name);
            }
            return on;
        };
        // Nothing is selected yet, so just the arrows that move whole lists are usable.
        QCOMPARE(enabled(), (QStringList{"AddAllSB", "RemoveAllSB"}));
        selectLines(Available(form), {"Work"});
        selectLines(Selected(form), {"Gone"});
        QCOMPARE(enabled(), (QStringList{"AddSB", "AddAllSB", "RemoveSB", "RemoveAllSB"}));
        // A permanent connection needs no dialing: everything greys.
        click(form, "DirectConnBox");
        QCOMPARE(enabled(), QStringList());
        for (const char *name : {"SelectedLB", "AvailableLB", "AutoConnectBox", "RedialBox"})
            QVERIFY2(!part<QWidget>(form, name)->isEnabled(), name);
        // The second click undoes the first. The single arrows come back as well, which shows that
        // both selections were kept.
        click(form, "DirectConnBox");
        QCOMPARE(enabled(), (QStringList{"AddSB", "AddAllSB", "RemoveSB", "RemoveAllSB"}));
        QVERIFY(Selected(form)->isEnabled());
    }

    void droppedLinesGoWhereTheyAreDropped()
    {
        TOptionsForm &form = shown();
        ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Information, TMsgButtons::Ok, TerminalText("Terminal"),
                       TMsgAnswer::Ok);
        selectLines(Available(form), {"Work", "Terminal"});
        QVERIFY(Drag(Available(form), Selected(form), 1));
        QVERIFY(prompts.AllAnswered());
        // Each lands on the same line, so two dropped together end up reversed.
        QCOMPARE(captions(Selected(form)), (QStringList{"Home ISP", "Terminal", "Work", "Gone"}));
    }

    void draggingWithinTheListReorders()
    {
        TOptionsForm &form = shown();
        selectLines(Selected(form), {"Home ISP"});
        QVERIFY(!Drag(Selected(form), Selected(form), 0)); // not over itself
        QCOMPARE(captions(Selected(form)), (QStringList{"Home ISP", "Gone"}));
        // Dropped on the line of Gone, the entry takes that line and stays selected.
        QVERIFY(Drag(Selected(form), Selected(form), 1));
        QCOMPARE(captions(Selected(form)), (QStringList{"Gone", "Home ISP"}));
        QCOMPARE(Selected(form)->selectedItem()->caption(), QStringLiteral("Home ISP"));
        QCOMPARE(form.PageState(TOptionsForm::Connection), 1);
    }

    void okStoresTheOrderAndTheScheduleManagerRereadsIt()
    {
        TOptionsForm &form = shown();
        selectLines(Available(form), {"Work"});
        // A drop on the first line puts Work in front, an order that adding at the end could not
        // give.
        QVERIFY(Drag(Available(form), Selected(form), 0));
        click(form, "OkBtn");
        TTVRegistry &store = m_fx->store();
        QStringList stored;
        for (int i = 0; i < store.ConnectionCount(); ++i)
            stored << store.GetConnection(i).Name;
        QCOMPARE(stored, (QStringList{"Work", "Home ISP", "Gone"}));
        // The link counts from 1 and the store from 0, so GroupNames(1) is the store's connection
        // 0. Three names are stored but the group has two: the phonebook has no entry for Gone.
        ISchedMgrLink &link = *m_fx->link();
        QCOMPARE(link.GroupCount(), 2);
        QCOMPARE(link.GroupNames(1), QStringLiteral("Work"));
    }

    // The password dialog belongs to the Schedule Manager; its answers come from a stand-in.
    void admissionAfterEnteringThePassword_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("editResult");
        QTest::addColumn<bool>("readyAfterEdit");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("saved") << "Dial" << 0 << true << true;
        QTest::newRow("cancelled") << "Dial" << 1 << true << false;
        // The dialog's 0 is not enough; the entry must really have both values afterwards.
        QTest::newRow("saved without both values") << "Dial" << 0 << false << false;
        QTest::newRow("unknown entry") << "Nowhere" << 0 << true << false;
    }
    void admissionAfterEnteringThePassword()
    {
        QFETCH(QString, name);
        QFETCH(int, editResult);
        QFETCH(bool, readyAfterEdit);
        QFETCH(bool, admitted);
        ScriptedPhonebook book;
        // Dial is the second entry, so a lookup that just took the first one would edit Other and
        // fail.
        book.entries = {{QStringLiteral("Other"), true}, {QStringLiteral("Dial"), false}};
        book.editResult = editResult;
        book.readyAfterEdit = readyAfterEdit;
        ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel, NotReady, TMsgAnswer::Yes);
        QCOMPARE(SmartConnectAdmits(book, name), admitted);
        QVERIFY(prompts.AllAnswered());
        // An unknown name still brings the question, but after Yes there is no entry to edit, so
        // the list stays empty.
        QCOMPARE(book.edited, name == "Dial" ? QStringList{name} : QStringList());
    }
};

TOLVANE_TEST(SmartConnectListsTest)
#include "SmartConnectListsTest.moc"
