/*
 * Checks that the Headquarters window shows and steers dial-up connections in step with the
 * phonebook of a running SchedMgr. A test writes the phonebook and the stored settings first, then
 * starts SchedMgr and the window, and compares status line, buttons and lists with what the
 * phonebook answers when asked directly. The up script decides how a dial ends: exit 0 connects,
 * exit 1 fails, and a long sleep keeps it dialing. Reports reach the window asynchronously, so
 * states that depend on them are polled with a 10 second limit.
 */
#include "ConnectionsFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "hq/HQPage.h"
#include "settings/SafeRegIniFile.h"
#include "settings/Scrambler.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace conntest;
using hqtest::captions;

namespace {

const QString kHome = QStringLiteral("Home ISP");
const QString kWork = QStringLiteral("Work");
// The status line of a window that opens with no dial-up state to tell. It does not come back
// after a hang-up or a failed dial; the line is empty then.
const QString kVisit = QStringLiteral("Visit www.brenlow.com for new Agents, updates and tips.");

// The phonebook of most tests: Home ISP is in the SmartConnect group, Work is not. Both dial
// with the same up command.
void writeBook(ConnectionsFixture &fx, const QByteArray &upBody = "exit 0\n")
{
    const QString up = fx.script(QStringLiteral("up"), upBody);
    const QString down = fx.script(QStringLiteral("down"), "exit 0\n");
    // The two-argument arg() fills all places in one pass, so both entries get the same two paths
    // and a percent sign inside a path is not taken for a place marker.
    fx.writePhonebook(QStringLiteral("[Home ISP]\nAreaCode=030\nLocalPhoneNumber=555 1234\n"
                                     "DeviceName=Modem\nUpCommand=%1\nDownCommand=%2\n\n"
                                     "[Work]\nLocalPhoneNumber=12\nDeviceName=ISDN\n"
                                     "UpCommand=%1\nDownCommand=%2\n")
                          .arg(up, down));
    // Membership of the group comes from the stored connection list, not from the phonebook text.
    fx.store().AddConnection(kHome);
}

QString statusText(THQForm &form)
{
    return part<QStatusBar>(form, "StatusBar")->currentMessage();
}

// Asking for the base class finds push buttons and tool buttons alike, so callers need not know
// which kind a name belongs to.
QAbstractButton *button(THQForm &form, const char *name)
{
    return part<QAbstractButton>(form, name);
}

QAction *action(THQForm &form, const char *name)
{
    return part<QAction>(form, name);
}

TListView *dialUpView(THQForm &form)
{
    return form.View(THQForm::DialUpTab);
}

} // namespace

class HQConnectionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectionsFixture> m_fx;

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so each row
    // gets its own fixture. cleanup also runs after a failed check, which closes the window and
    // SchedMgr in the fixture's order.
    void init() { m_fx = std::make_unique<ConnectionsFixture>(); }
    void cleanup() { m_fx.reset(); }

    void fillListsThePhonebookWithGroupPictures()
    {
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        TListView *view = dialUpView(form);
        QCOMPARE(captions(view), QStringList({kHome, kWork}));
        // Picture 1 marks an entry of the SmartConnect group, picture 0 one outside it.
        QCOMPARE(view->item(0)->imageIndex(), 1);
        QCOMPARE(view->item(1)->imageIndex(), 0);
        // The number column joins AreaCode=030 and "555 1234" into "(030)555 1234", with no space
        // after the parenthesis.
        QCOMPARE(view->item(0)->subItems(), QStringList({"(030)555 1234", "Modem"}));
        // Without an area code the parentheses stay.
        QCOMPARE(view->item(1)->subItems(), QStringList({"()12", "ISDN"}));
        // The view takes its pictures from a different list in the large icon style, so the check
        // picks the list now in use.
        TImageList *images =
            view->viewStyle() == TListView::LargeIcons ? view->largeImages() : view->smallImages();
        QCOMPARE(images->Count(), 2);

        // A refresh reads the phonebook again.
        m_fx->writePhonebook(QStringLiteral("[Work]\n\n[Backup]\nAreaCode=01\n"));
        action(form, "Refresh1")->trigger();
        // The file names Work before Backup, yet the list shows Backup first, so the order is not
        // that of the file. Home ISP is still in the stored group, but an entry missing from the
        // phonebook is not listed.
        QCOMPARE(captions(view), QStringList({"Backup", kWork}));
        // With an area code and no local number just the code in parentheses is left.
        QCOMPARE(view->item(0)->subItem(0), QStringLiteral("(01)"));
    }

    // waitFor doubles as the name of the phonebook method that is polled, "Dialing" or
    // "Connected". An empty one means that nothing is dialled before the window opens.
    void showingTellsTheConnectionState_data()
    {
        QTest::addColumn<bool>("bookIsFolder");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QByteArray>("upBody");
        QTest::addColumn<QString>("waitFor"); // the phonebook state reached before the show
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("smartConnect");
        QTest::addColumn<bool>("dialUp");

        QTest::newRow("idle") << false << false << QByteArray("exit 0\n") << QString() << kVisit
                              << true << true;
        // The 30 second sleep outlasts the waits of the test, so the entry is still dialing when
        // the window asks. exec puts sleep in the place of the shell, leaving one process to end.
        QTest::newRow("dialing") << false << false << QByteArray("exec sleep 30\n")
                                 << QStringLiteral("Dialing")
                                 << QStringLiteral("Connecting to Work...") << false << true;
        QTest::newRow("connected")
            << false << false << QByteArray("exit 0\n") << QStringLiteral("Connected")
            << QStringLiteral("Connected to Work") << false << true;
        // Work really is connected in this row, but the direct connection setting takes
        // precedence: the idle line is shown and SmartConnect is off.
        QTest::newRow("direct connection")
            << false << true << QByteArray("exit 0\n") << QStringLiteral("Connected") << kVisit
            << false << true;
        QTest::newRow("no dial-up networking")
            << true << false << QByteArray() << QString() << kVisit << false << false;
    }

    void showingTellsTheConnectionState()
    {
        QFETCH(bool, bookIsFolder);
        QFETCH(bool, direct);
        QFETCH(QByteArray, upBody);
        QFETCH(QString, waitFor);
        QFETCH(QString, status);
        QFETCH(bool, smartConnect);
        QFETCH(bool, dialUp);
        if (bookIsFolder) {
            // A phonebook that cannot be read means there is no dial-up networking.
            QDir().mkpath(m_fx->base() + QStringLiteral("rasphone.pbk"));
            // The group is filled here too, so a disabled SmartConnect button comes from the
            // unreadable phonebook and not from an empty list.
            m_fx->store().AddConnection(kHome);
        } else {
            writeBook(*m_fx, upBody);
        }
        m_fx->store().SetDirectConnection(direct);
        QVERIFY(m_fx->startSchedMgr());
        // The state is reached before the window exists, so the window has to learn it by asking
        // and cannot rely on a report sent at the change.
        if (!waitFor.isEmpty()) {
            m_fx->connectEntry(kWork);
            QTRY_VERIFY_WITH_TIMEOUT(m_fx->call(waitFor).toBool(), 10000);
        }
        QVERIFY(m_fx->showForm());
        THQForm &form = m_fx->form();
        QCOMPARE(statusText(form), status);
        QCOMPARE(button(form, "SmartConnectBtn")->isEnabled(), smartConnect);
        QCOMPARE(part<QTabWidget>(form, "PageControl")->isTabVisible(int(THQForm::DialUpTab)),
                 dialUp);
        QCOMPARE(button(form, "ConnMgrBtn")->isEnabled(), dialUp);
    }

    // The window asks for the state without waiting; a connection that comes up before that
    // answer has been shown is what it shows in the end, not the idle line it was asked about.
    void aConnectionMadeAsTheWindowOpensIsShown()
    {
        writeBook(*m_fx);
        QVERIFY(m_fx->startSchedMgr());
        // The dial starts after show() and before showForm waits for the state. The first state
        // shown may still be an older one, which is why the final line is polled below.
        QVERIFY(m_fx->showForm([this] { m_fx->connectEntry(kWork); }));
        THQForm &form = m_fx->form();
        QTRY_COMPARE_WITH_TIMEOUT(statusText(form), QStringLiteral("Connected to Work"), 10000);
        QVERIFY(!button(form, "SmartConnectBtn")->isEnabled());
    }

    // An empty connectedTo dials nothing and an empty selected clears the selection. Work can be
    // changed freely because it is outside the group.
    void availabilityFollowsSelectionAndConnection_data()
    {
        QTest::addColumn<QString>("connectedTo");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("modify");    // also the user name and password command
        QTest::addColumn<bool>("deletable"); // Delete and Rename

        QTest::newRow("nothing selected")
            << QString() << QString() << "&Connect" << false << false << false;
        QTest::newRow("entry outside the group")
            << QString() << kWork << "&Connect" << true << true << true;
        // A member of the group can be dialled and modified, but Delete and Rename are off for it.
        QTest::newRow("entry of the group")
            << QString() << kHome << "&Connect" << true << true << false;
        // The entry in use is locked against changes, while the start command turns into
        // Disconnect.
        QTest::newRow("the entry in use")
            << kWork << kWork << "Dis&connect" << true << false << false;
        // The start command follows the connection and not the selection: with Home ISP connected
        // and Work selected it still reads Disconnect, while Work can be modified and deleted.
        QTest::newRow("another entry while connected")
            << kHome << kWork << "Dis&connect" << true << true << true;
    }

    void availabilityFollowsSelectionAndConnection()
    {
        QFETCH(QString, connectedTo);
        QFETCH(QString, selected);
        QFETCH(QString, startText);
        QFETCH(bool, start);
        QFETCH(bool, modify);
        QFETCH(bool, deletable);
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        if (!connectedTo.isEmpty()) {
            m_fx->connectEntry(connectedTo);
            // The buttons are compared without polling further down, so the window must have taken
            // in the connection before the selection is made.
            QTRY_COMPARE_WITH_TIMEOUT(statusText(form),
                                      QStringLiteral("Connected to ") + connectedTo, 10000);
        }
        selectItems(dialUpView(form), selected.isEmpty() ? QStringList() : QStringList{selected});
        QCOMPARE(button(form, "StartBtn")->text(), startText);
        // The button and the menu action carry the same text, so a change to one without the other
        // fails here.
        QCOMPARE(action(form, "Start1")->text(), startText);
        QCOMPARE(button(form, "StartBtn")->isEnabled(), start);
        QCOMPARE(button(form, "ModifyBtn")->isEnabled(), modify);
        // On this tab AssignMission1 serves as the user name and password command, so it follows
        // the Modify button.
        QCOMPARE(action(form, "AssignMission1")->isEnabled(), modify);
        QCOMPARE(action(form, "AssignMission1")->text(), QStringLiteral("User &Name and Password"));
        QCOMPARE(action(form, "Delete1")->isEnabled(), deletable);
        QCOMPARE(action(form, "Rename1")->isEnabled(), deletable);
        QCOMPARE(button(form, "DeleteBtn")->isEnabled(), deletable);
    }

    void openConnectsAndHangsUp()
    {
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        part<QToolButton>(form, "DetailsBtn")->click();
        TListView *view = dialUpView(form);
        selectItems(view, {kHome});
        // The command layer dials the entry it is given.
        m_fx->commands().during = [this] {
            // The callback looks at the last recorded call, so it relies on the call being
            // recorded before the callback runs. Other commands dial nothing.
            if (m_fx->commands().calls.last() == QStringLiteral("StartConnect(Home ISP)"))
                m_fx->connectEntry(kHome);
        };
        QAbstractButton *start = button(form, "StartBtn");
        start->click();
        QCOMPARE(m_fx->commands().calls, QStringList{"StartConnect(Home ISP)"});
        // While the dial is under way the button offers neither Connect nor Disconnect; it is
        // enabled again once the connection is shown.
        QVERIFY(!start->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(statusText(form), QStringLiteral("Connected to Home ISP"), 10000);
        QCOMPARE(start->text(), QStringLiteral("Dis&connect"));
        QVERIFY(start->isEnabled());
        QVERIFY(!button(form, "SmartConnectBtn")->isEnabled());
        // Without a frame to lend it to, the window shows its status line itself.
        part<QStatusBar>(form, "StatusBar")->show();
        form.resize(680, 300);
        testsupport::saveScreenshot(&form, QStringLiteral("hq-dialup-connected"));

        // The same button now hangs up. The phonebook is polled first and the window after it,
        // since the window hears of the change by a report.
        start->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_fx->call(QStringLiteral("Connected")).toBool(), false, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(statusText(form), QString(), 10000);
        QCOMPARE(start->text(), QStringLiteral("&Connect"));
        QVERIFY(button(form, "SmartConnectBtn")->isEnabled());
        QCOMPARE(m_fx->commands().calls.size(), 1); // the hang-up is the phonebook's own
    }

    void aFailedDialLeavesTheLineIdle()
    {
        // The one second sleep leaves time to see the "Connecting" line before the script fails.
        // The fixture has switched redialing off, so this single failure ends the dial.
        writeBook(*m_fx, "sleep 1\nexit 1\n");
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        m_fx->connectEntry(kWork);
        QTRY_COMPARE_WITH_TIMEOUT(statusText(form), QStringLiteral("Connecting to Work..."), 10000);
        QVERIFY(!button(form, "SmartConnectBtn")->isEnabled());
        // Report 9 is the last one: nothing is dialled any more.
        QTRY_COMPARE_WITH_TIMEOUT(statusText(form), QString(), 10000);
        QVERIFY(button(form, "SmartConnectBtn")->isEnabled());
    }

    // left is what must remain in the list. No and Cancel both keep the entry, so just the Yes row
    // shortens it from two captions to one.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<TMsgAnswer>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Yes") << TMsgAnswer::Yes << QStringList{kHome};
        QTest::newRow("No") << TMsgAnswer::No << QStringList{kHome, kWork};
        QTest::newRow("Cancel") << TMsgAnswer::Cancel << QStringList{kHome, kWork};
    }

    void deleteAsksFirst()
    {
        QFETCH(TMsgAnswer, answer);
        QFETCH(QStringList, left);
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        TListView *view = dialUpView(form);
        selectItems(view, {kWork});
        testsupport::ScriptedPrompts prompts;
        // The answer has to be in place before the key is pressed, because the question comes up
        // while the key is being handled.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       QStringLiteral("Are you sure you want to remove 'Work'?"), answer);
        // The key goes to the inner item view that is showing, not to the TListView around it.
        view->currentView()->setFocus();
        QTest::keyClick(view->currentView(), Qt::Key_Delete);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(captions(view), left);
        // The list alone could be right while the phonebook still held the entry, so SchedMgr is
        // asked for its count and the list is read again after a refresh.
        QCOMPARE(m_fx->call(QStringLiteral("EntryCount")).toInt(), left.size());
        action(form, "Refresh1")->trigger();
        QCOMPARE(captions(view), left);
    }

    // Empty text and a name already in the phonebook are both turned down, and Work must then keep
    // its old caption.
    void renameGoesThroughThePhonebook_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("new name") << "Office" << QStringList{kHome, "Office"};
        QTest::newRow("empty text") << "" << QStringList{kHome, kWork};
        QTest::newRow("taken name") << kHome << QStringList{kHome, kWork};
    }

    void renameGoesThroughThePhonebook()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        TListView *view = dialUpView(form);
        selectItems(view, {kWork});
        renameSelected(form, view, typed);
        QCOMPARE(captions(view), shown);
        // The refresh reads the names back from the phonebook, so a caption changed in the view
        // alone would not pass.
        action(form, "Refresh1")->trigger();
        QCOMPARE(captions(view), shown);
    }

    void renamingAStoredConnectionKeepsItsPlaceAndPassword()
    {
        writeBook(*m_fx);
        TTVRegistry &store = m_fx->store();
        store.AddConnection(QStringLiteral("Spare"));
        store.AddConnection(QStringLiteral("Backup"));
        // Conn1 holds the first stored connection, which GetConnection counts as 0. The password
        // is written in scrambled form, and GetConnection must give it back as plain "pa55".
        TSafeRegIniFile(TTVRegistry::ProductKey())
            .WriteBinaryString(QStringLiteral("Dial-Up Networking\\Connections\\Conn1"),
                               QStringLiteral("Password"), Scramble("pa55"));
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        TListView *view = dialUpView(form);
        selectItems(view, {kHome});
        // The window offers no rename for a connection of the SmartConnect group; the handler
        // of a finished edit is what keeps the stored list right.
        QVERIFY(!action(form, "Rename1")->isEnabled());
        // Calling the edit handler directly gets past the disabled Rename command, and a true
        // result means that the new name was accepted.
        QVERIFY(form.Page(THQForm::DialUpTab)
                    .Edited(itemNamed(view, kHome), QStringLiteral("Cottage")));

        QStringList names;
        for (int i = 0; i < store.ConnectionCount(); ++i)
            names << store.GetConnection(i).Name;
        // Home ISP, Spare, Backup becomes Cottage, Spare, Backup. Removing the old name and adding
        // the new one would put Cottage last and could lose the password.
        QCOMPARE(names, QStringList({"Cottage", "Spare", "Backup"}));
        QCOMPARE(store.GetConnection(0).Password, QStringLiteral("pa55"));
        // Spare and Backup are stored as well but have no phonebook entry, so Cottage is the whole
        // answer.
        QCOMPARE(m_fx->call(QStringLiteral("GroupNames"), {1}).toString(),
                 QStringLiteral("Cottage"));
        action(form, "Refresh1")->trigger();
        // Picture 1 after a refresh shows that the stored name and the phonebook name still match;
        // a rename on one side only would drop the entry from the group.
        QCOMPARE(itemNamed(view, QStringLiteral("Cottage"))->imageIndex(), 1);
    }

    void userNameAndPasswordAndModifyNameTheEntry()
    {
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        showTab(form, THQForm::DialUpTab);
        selectItems(dialUpView(form), {kWork});
        // Modify changes nothing itself: it passes the selected caption to the command layer, and
        // exactly one call must be recorded.
        button(form, "ModifyBtn")->click();
        QCOMPARE(m_fx->commands().calls, QStringList{"EditDialUp(Work)"});
    }

    void reportsEndTheSmartConnectWait_data()
    {
        QTest::addColumn<QByteArray>("upBody");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("status");
        // Home ISP is the one group member in this phonebook, so SmartConnect has to end on it and
        // not on Work.
        QTest::newRow("report 5") << QByteArray("exit 0\n") << true
                                  << QStringLiteral("Connected to Home ISP");
        // Nothing is dialled after the time-out: the line shows idle again.
        QTest::newRow("report 10") << QByteArray("exec sleep 30\n") << false << QString();
    }

    void reportsEndTheSmartConnectWait()
    {
        QFETCH(QByteArray, upBody);
        QFETCH(bool, connected);
        QFETCH(QString, status);
        writeBook(*m_fx, upBody);
        // The short dial time-out is what ends the wait in the second row, where the script itself
        // would sleep on for 30 seconds.
        m_fx->store().SetDialTimeout(2);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        QVERIFY(button(form, "SmartConnectBtn")->isEnabled());
        // The window keeps working while it waits, with no second SmartConnect offered.
        bool servedWhileWaiting = false;
        // A zero timer fires when events are next processed. Nothing between here and
        // DoSmartConnect does that, so it can run in time only if DoSmartConnect serves events
        // while it waits. The flag stays false if the wait blocks the window or leaves the button
        // enabled.
        QTimer::singleShot(
            0, &form, [&] { servedWhileWaiting = !button(form, "SmartConnectBtn")->isEnabled(); });
        // DoSmartConnect returns once the outcome is known, so the phonebook, the status line and
        // the button are compared right after it without polling.
        QCOMPARE(form.DoSmartConnect(), connected);
        QVERIFY(servedWhileWaiting);
        QCOMPARE(m_fx->call(QStringLiteral("Connected")).toBool(), connected);
        QCOMPARE(statusText(form), status);
        // A connection keeps SmartConnect off; after the time-out it is offered again.
        QCOMPARE(button(form, "SmartConnectBtn")->isEnabled(), !connected);
    }

    // The SmartConnect wait lasts over a first entry that fails, until the second connects.
    void smartConnectWaitOutlastsAFailedEntry()
    {
        const QString bad = m_fx->script(QStringLiteral("bad"), "exit 1\n");
        const QString up = m_fx->script(QStringLiteral("up"), "exit 0\n");
        m_fx->writePhonebook(
            QStringLiteral("[Broken]\nUpCommand=%1\n\n[Home ISP]\nUpCommand=%2\n").arg(bad, up));
        // Broken is stored ahead of Home ISP, so the failing entry is tried first. Its exit 1 must
        // not end the wait with false.
        m_fx->store().AddConnection(QStringLiteral("Broken"));
        m_fx->store().AddConnection(kHome);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        QVERIFY(form.DoSmartConnect());
        QCOMPARE(statusText(form), QStringLiteral("Connected to Home ISP"));
    }

    void smartConnectButtonDials()
    {
        writeBook(*m_fx);
        QVERIFY(m_fx->start());
        THQForm &form = m_fx->form();
        // click() returns after its handler has finished, so the plain comparisons below also
        // prove that the handler waits for the connection.
        button(form, "SmartConnectBtn")->click();
        QCOMPARE(m_fx->call(QStringLiteral("Connected")).toBool(), true);
        QCOMPARE(statusText(form), QStringLiteral("Connected to Home ISP"));
    }

    // The stored choice is 0 to ask, 1 to connect without asking and 2 to stay offline without
    // asking. goOn tells whether the caller may proceed, which is not the same as being connected:
    // No gives goOn true and connected false.
    void confirmConnection_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("stored");     // a SmartConnect list
        QTest::addColumn<int>("autoConnect"); // stored choice
        QTest::addColumn<QString>("button");  // the answer to the question; empty: not asked
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("autoConnectAfter");

        QTest::newRow("direct connection")
            << true << true << 0 << "" << false << true << false << 0;
        QTest::newRow("no SmartConnect list")
            << false << false << 0 << "" << false << true << false << 0;
        QTest::newRow("always") << false << true << 1 << "" << false << true << true << 1;
        QTest::newRow("never") << false << true << 2 << "" << false << true << false << 2;
        QTest::newRow("asked: Yes") << false << true << 0 << "YesBtn" << false << true << true << 0;
        // With the box ticked Yes turns the stored 0 into 1, and No in the row for it turns 0 into
        // 2.
        QTest::newRow("asked: Yes for good")
            << false << true << 0 << "YesBtn" << true << true << true << 1;
        QTest::newRow("asked: No") << false << true << 0 << "NoBtn" << false << true << false << 0;
        QTest::newRow("asked: No for good")
            << false << true << 0 << "NoBtn" << true << true << false << 2;
        // The box is ticked here as well, yet Cancel must leave the stored choice at 0. It is the
        // one answer that stops the caller.
        QTest::newRow("asked: Cancel")
            << false << true << 0 << "CancelBtn" << true << false << false << 0;
    }

    void confirmConnection()
    {
        QFETCH(bool, direct);
        QFETCH(bool, stored);
        QFETCH(int, autoConnect);
        // This local hides the button() helper for the rest of the function.
        QFETCH(QString, button);
        QFETCH(bool, permanent);
        QFETCH(bool, goOn);
        QFETCH(bool, connected);
        QFETCH(int, autoConnectAfter);
        writeBook(*m_fx);
        TTVRegistry &store = m_fx->store();
        // writeBook has already stored Home ISP, so the rows without a SmartConnect list take it
        // out again.
        if (!stored)
            store.ClearConnections();
        store.SetDirectConnection(direct);
        store.SetAutoConnect(autoConnect);
        QVERIFY(m_fx->start());
        QStringList answers;
        if (!button.isEmpty())
            answers << button;
        int asked = 0;
        // ConfirmConnection blocks while its question is open, so the answer must be arranged
        // beforehand. With no answer nothing is arranged and asked must stay 0, as in the "always"
        // and "never" rows.
        answerSmartConnect(answers, permanent, &asked);
        QCOMPARE(m_fx->form().ConfirmConnection(), goOn);
        QCOMPARE(asked, answers.size());
        QCOMPARE(m_fx->call(QStringLiteral("Connected")).toBool(), connected);
        QCOMPARE(store.AutoConnect(), autoConnectAfter);

        // Once connected nothing more is asked.
        if (connected)
            QVERIFY(m_fx->form().ConfirmConnection());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
TOLVANE_TEST(HQConnectionsTest)
#include "HQConnectionsTest.moc"
