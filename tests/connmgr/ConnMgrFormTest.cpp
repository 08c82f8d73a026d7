// The Connection Manager's window through its widgets, against the real Schedule Manager on the
// private bus dialling with up and down scripts, reached by the link the program uses.

#include "FakeSchedMgrLink.h"
#include "SchedMgrRun.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "bus/SchedMgrLink.h"
#include "connmgr/ConnMgrForm.h"
#include "settings/TVRegistry.h"
#include "ui/HelpContext.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QDBusObjectPath>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

using testsupport::SchedMgrRun;

namespace {

// The log without its time stamps.
QStringList Logged(const TConnMgrForm &form)
{
    // Everything up to the first double space is dropped: a stamp, two spaces and "Dialing
    // Slow..." leave "Dialing Slow...". Double spaces further on are kept, and a line without one
    // becomes empty.
    QStringList lines = form.LogLines();
    for (QString &line : lines)
        line = line.section(QStringLiteral("  "), 1);
    return lines;
}

// The texts of one column from top to bottom. A negative subItem means the caption, 0 the first
// column after it, so sub item 0 is the view's column 1.
QStringList Column(TListView *view, int subItem)
{
    QStringList texts;
    for (int i = 0; i < view->count(); ++i)
        texts << (subItem < 0 ? view->item(i)->caption() : view->item(i)->subItem(subItem));
    return texts;
}

} // namespace

// Each test gets a fresh folder, phonebook and Schedule Manager from init, but opens the window
// itself with Open, so that it can bring the phonebook into some state first. The tests then act
// through Select and Click and wait for the log or a column to change, since the dialling goes on
// in another process and its outcome arrives through the event loop.
class ConnMgrFormTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;
    // The Schedule Manager under test; resetting it in the middle of a test takes the service away
    // from an open window.
    std::unique_ptr<SchedMgrRun> m_run;
    std::unique_ptr<TSchedMgrLink> m_link;
    // Built on a reference to *m_link, so it has to be destroyed before the link.
    std::unique_ptr<TConnMgrForm> m_form;
    // The file the down script touches; its existence proves that DownCommand ran.
    QString m_downMarker;

    // A missing widget ends the whole run, as the callers use the result without a check and
    // QVERIFY cannot be used in a function that returns a value.
    template<class T> T *part(const char *name)
    {
        T *widget = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    TListView *entries() { return part<TListView>("EntryView"); }
    QPushButton *button(const char *name) { return part<QPushButton>(name); }

    // Four entries: one that connects and hangs up, one whose dialer fails, one without a
    // command, one whose dialer never ends; the SmartConnect group tries the failing one first.
    void WritePhonebook()
    {
        const QString up = m_env->writeScript(QStringLiteral("scripts/up"), "exit 0\n");
        const QString fail = m_env->writeScript(QStringLiteral("scripts/fail"), "exit 3\n");
        // exec puts sleep in the shell's place, so there is a single process to stop when the
        // dialling is broken off. Its 60 seconds are longer than any wait in these tests.
        const QString slow = m_env->writeScript(QStringLiteral("scripts/slow"), "exec sleep 60\n");
        // The quotes keep a marker path with spaces in one piece.
        const QString down =
            m_env->writeScript(QStringLiteral("scripts/down"),
                               QStringLiteral("touch '%1'\n").arg(m_downMarker).toUtf8());
        // The four paths go in through one arg call, which replaces all markers in a single pass,
        // so a percent sign inside a path is not taken for a marker.
        m_env->writeFile(QStringLiteral("base/rasphone.pbk"),
                         QStringLiteral("[My ISP]\nAreaCode=030\nLocalPhoneNumber=123456\n"
                                        "DeviceName=modem0\nUpCommand=%1\nDownCommand=%2\n\n"
                                        "[Backup]\nLocalPhoneNumber=999\nUpCommand=%3\n\n"
                                        "[Office]\nDeviceName=isdn\n\n[Slow]\nUpCommand=%4\n")
                             .arg(up, down, fail, slow)
                             .toUtf8());
        // The order of these two calls is the order SmartConnect dials in, and differs from the
        // phonebook's, where My ISP comes first.
        m_registry->AddConnection(QStringLiteral("Backup"));
        m_registry->AddConnection(QStringLiteral("My ISP"));
    }

    // Needs the Schedule Manager that init started. The link is attached before the form is built
    // on it, and Start comes before show.
    void Open()
    {
        m_link = std::make_unique<TSchedMgrLink>();
        m_link->Attach();
        m_form = std::make_unique<TConnMgrForm>(*m_link);
        m_form->Start();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Selects an entry with a real mouse click in the middle of its first cell. visualRect gives
    // viewport coordinates, so the click goes to the viewport and not to the view. A name that is
    // not listed fails the test.
    void Select(const QString &name)
    {
        TListView *view = entries();
        for (int i = 0; i < view->count(); ++i) {
            if (view->item(i)->caption() != name)
                continue;
            const QPoint at = view->currentView()->visualRect(view->model()->index(i, 0)).center();
            QTest::mouseClick(view->currentView()->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(view->selectedItem()->caption(), name);
            return;
        }
        QFAIL(qPrintable(name + QStringLiteral(" not listed")));
    }

    // A disabled button would ignore the click and the test would fail only later, at some wait;
    // the check names the button at once.
    void Click(const char *name)
    {
        QPushButton *target = button(name);
        QVERIFY2(target->isEnabled(), name);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Asks the Schedule Manager directly over the bus, past the window and its link. The result is
    // the first value of the reply, or an invalid QVariant when the reply carries none.
    QVariant Phonebook(const QString &member)
    {
        return m_run->Phonebook()->call(member).arguments().value(0);
    }

private slots:
    // The order matters: the environment provides the folder, the registry is pointed at it, and
    // the phonebook and settings are written before the Schedule Manager starts, so that it finds
    // them in place.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        m_registry->SetRoot(m_env->baseFolder());
        // The expected logs hold one attempt for each entry, so redialling is switched off.
        m_registry->SetRedial(false);
        m_downMarker = m_env->path() + QStringLiteral("/down-ran");
        WritePhonebook();
        m_run = std::make_unique<SchedMgrRun>();
        QVERIFY(m_run->Start());
    }

    // Taken down in the reverse order of building: the form refers to the link, the link talks to
    // the Schedule Manager, and that works in the environment's folder. A test that never called
    // Open has null pointers here, which reset accepts.
    void cleanup()
    {
        m_form.reset();
        m_link.reset();
        m_run.reset();
        m_registry.reset();
        m_env.reset();
    }

    // F1 in the window opens the help at the Connection Manager's section.
    void f1OpensItsHelpSection()
    {
        Open();
        int shown = 0;
        // A viewer that just notes the context takes the place of the help window for this one key
        // press.
        SetHelpViewer([&shown](int context) { shown = context; });
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        // Taken out before the check, because the viewer refers to a local variable and a failing
        // QCOMPARE leaves the function at once.
        SetHelpViewer({});
        QCOMPARE(shown, 220);
    }

    void showsEntriesAndSmartConnectOrder()
    {
        Open();
        QCOMPARE(Column(entries(), -1), QStringList({"My ISP", "Backup", "Office", "Slow"}));
        // The area code goes in brackets before the local number: 030 and 123456 give (030)123456.
        // Without an area code the number stands alone, as 999 does, and entries with no number
        // stay empty.
        QCOMPARE(Column(entries(), 0), QStringList({"(030)123456", "999", "", ""}));
        QCOMPARE(Column(entries(), 1), QStringList({"modem0", "", "isdn", ""}));
        QCOMPARE(Column(entries(), 2), QStringList({"", "", "", ""}));
        auto *group = part<TListView>("SmartConnectView");
        // In the group's view the caption is the place in the dialling order and the entry's name
        // is the first sub item.
        QCOMPARE(Column(group, -1), QStringList({"1", "2"}));
        QCOMPARE(Column(group, 0), QStringList({"Backup", "My ISP"}));
        QCOMPARE(part<QLabel>("StateLabel")->text(), QStringLiteral("Not connected"));
        // Nothing selected: only the group can be dialled.
        QVERIFY(!button("ConnectBtn")->isEnabled());
        QVERIFY(!button("HangUpBtn")->isEnabled());
        QVERIFY(!button("PropertiesBtn")->isEnabled());
        QVERIFY(button("SmartConnectBtn")->isEnabled());
        Select(QStringLiteral("Office"));
        QVERIFY(button("ConnectBtn")->isEnabled());
        QVERIFY(button("PropertiesBtn")->isEnabled());
        // Opening the window with no connection up, and selecting an entry, log nothing.
        QVERIFY(Logged(*m_form).isEmpty());
    }

    void connectsAndHangsUp()
    {
        Open();
        Select(QStringLiteral("My ISP"));
        Click("ConnectBtn");
        // The whole log is compared, so an extra or repeated line fails as well as a missing one.
        QTRY_COMPARE_WITH_TIMEOUT(Logged(*m_form),
                                  QStringList({"Dialing My ISP...", "Connected to My ISP"}), 10000);
        QCOMPARE(Column(entries(), 2), QStringList({"Connected", "", "", ""}));
        QCOMPARE(part<QLabel>("StateLabel")->text(), QStringLiteral("Connected to My ISP"));
        // The last digit is left open, so any time from 0 to 9 seconds passes on a slow machine.
        QVERIFY(
            part<QLabel>("TimeLabel")->text().startsWith(QStringLiteral("Connected for 0:00:0")));
        QVERIFY(!button("ConnectBtn")->isEnabled());
        QVERIFY(!button("SmartConnectBtn")->isEnabled());
        testsupport::saveScreenshot(m_form.get(), QStringLiteral("connmgr-connected"));

        // The clock runs on while the connection is up.
        QTRY_COMPARE_WITH_TIMEOUT(part<QLabel>("TimeLabel")->text(),
                                  QStringLiteral("Connected for 0:00:01"), 3000);

        Click("HangUpBtn");
        // value(2) gives an empty string while the third line is not there yet, so the retries can
        // go on without an index out of range.
        QTRY_COMPARE_WITH_TIMEOUT(Logged(*m_form).value(2),
                                  QStringLiteral("Disconnected from My ISP"), 10000);
        QVERIFY(QFile::exists(m_downMarker));
        QCOMPARE(Column(entries(), 2), QStringList({"", "", "", ""}));
        QCOMPARE(part<QLabel>("StateLabel")->text(), QStringLiteral("Not connected"));
        QCOMPARE(part<QLabel>("TimeLabel")->text(), QString());
        QVERIFY(!button("HangUpBtn")->isEnabled());
        QVERIFY(button("ConnectBtn")->isEnabled());
    }

    // The dialer of Slow does not end within the waits, so the log can get its second line only
    // through the hang-up.
    void hangUpWhileDialingStopsIt()
    {
        Open();
        Select(QStringLiteral("Slow"));
        Click("ConnectBtn");
        // Row 3 is Slow, the fourth entry of the phonebook; the state has to be shown before the
        // hang-up, or there would be no dialling to stop.
        QTRY_COMPARE_WITH_TIMEOUT(Column(entries(), 2).value(3), QStringLiteral("Dialing..."),
                                  10000);
        QCOMPARE(part<QLabel>("StateLabel")->text(), QStringLiteral("Connecting to Slow..."));
        // The clock belongs to a connection that is up, so it stays empty while dialling.
        QCOMPARE(part<QLabel>("TimeLabel")->text(), QString());
        Click("HangUpBtn");
        QTRY_COMPARE_WITH_TIMEOUT(Logged(*m_form),
                                  QStringList({"Dialing Slow...", "Stopped dialing Slow"}), 10000);
        QCOMPARE(part<QLabel>("StateLabel")->text(), QStringLiteral("Not connected"));
    }

    void logsFailuresAndSmartConnect_data()
    {
        QTest::addColumn<QString>("entry"); // empty: the SmartConnect button
        QTest::addColumn<QStringList>("log");
        QTest::newRow("dialer fails")
            << QStringLiteral("Backup")
            << QStringList({"Dialing Backup...", "Could not connect to Backup"});
        // An entry without an UpCommand is still announced as dialling and then fails like one
        // whose dialer returned an error.
        QTest::newRow("no up command")
            << QStringLiteral("Office")
            << QStringList({"Dialing Office...", "Could not connect to Office"});
        // Backup fails first, but within the group its failure gets no line of its own; the log
        // goes straight on to My ISP.
        QTest::newRow("SmartConnect goes on to the next")
            << QString()
            << QStringList({"Dialing Backup...", "Dialing My ISP...", "Connected to My ISP"});
    }

    void logsFailuresAndSmartConnect()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, log);
        Open();
        if (entry.isEmpty()) {
            Click("SmartConnectBtn");
        } else {
            Select(entry);
            Click("ConnectBtn");
        }
        QTRY_COMPARE_WITH_TIMEOUT(Logged(*m_form), log, 10000);
        // The expected state follows from the row's last log line. "Could not connect to Backup"
        // gives false, so HangUpBtn must be disabled; "Connected to My ISP" gives true. The label
        // can name My ISP outright, as no other entry connects in these rows.
        const bool connected = log.last().startsWith(QStringLiteral("Connected"));
        QCOMPARE(button("HangUpBtn")->isEnabled(), connected);
        QCOMPARE(part<QLabel>("StateLabel")->text(), connected
                                                         ? QStringLiteral("Connected to My ISP")
                                                         : QStringLiteral("Not connected"));
    }

    // The connection is made over the bus before there is a window, so the window has to learn its
    // state and age from the Schedule Manager.
    void openedOnARunningConnectionShowsItsTime()
    {
        auto book = m_run->Phonebook();
        QVERIFY(book->setProperty("EntryName", QStringLiteral("My ISP")));
        QCOMPARE(book->call(QStringLiteral("Connect")).arguments().value(0).toInt(), 0);
        // Two seconds of age tell the two ways of counting apart: a clock begun at the opening
        // would still show about 0:00:00.
        QTRY_VERIFY_WITH_TIMEOUT(Phonebook(QStringLiteral("ConnectedTime")).toLongLong() >= 2,
                                 10000);
        Open();
        // No "Dialing" line, as this window did not see the dialling.
        QCOMPARE(Logged(*m_form), QStringList{"Connected to My ISP"});
        // Counted from when the connection came up, not from when the window opened.
        const QString time = part<QLabel>("TimeLabel")->text();
        // Compared as text, which gives the order of the times while the hours have one digit:
        // 0:00:03 and 0:00:10 both sort after 0:00:02.
        QVERIFY2(time >= QStringLiteral("Connected for 0:00:02"), qPrintable(time));
        QVERIFY(button("HangUpBtn")->isEnabled());
    }

    void goneScheduleManagerIsShownAndLogged()
    {
        Open();
        Select(QStringLiteral("My ISP"));
        // The service goes away after the window has read its entries, so ConnectBtn is still
        // enabled and the failure shows up only at the click.
        m_run.reset();
        testsupport::ScriptedPrompts prompts;
        // The answer is laid down before the click, as the message box comes up during it.
        prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                       QStringLiteral("The Schedule Manager could not be reached: it is not "
                                      "running."),
                       TMsgAnswer::Ok);
        Click("ConnectBtn");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(Logged(*m_form).value(0),
                 QStringLiteral("The Schedule Manager could not be reached: it is not running."));
    }
};
TOLVANE_TEST(ConnMgrFormTest)

// The entry dialog is the Schedule Manager's own window: the stand-in link shows what the
// Properties button asks of it and that the list is read again afterwards.
class ConnMgrPropertiesTest : public QObject
{
    Q_OBJECT
private slots:
    // Checks the order of the calls: ModifyEntry with the selected entry's name, then RefreshData.
    void propertiesOpensTheEntryDialogAndRereads()
    {
        testsupport::TestEnv env;
        FakeSchedMgrLink link;
        // Replies by member name: a phonebook of one entry, Dial A, and an empty SmartConnect
        // group.
        link.Answers = {{"RasApi32Loaded", true},
                        {"EntryCount", 1},
                        {"Entries", "/Phonebook/Entries/1"},
                        {"EntryName", "Dial A"},
                        {"GroupCount", 0}};
        TConnMgrForm form(link);
        form.Start();
        form.show();
        auto *view = form.findChild<TListView *>(QStringLiteral("EntryView"));
        auto *properties = form.findChild<QPushButton *>(QStringLiteral("PropertiesBtn"));
        QVERIFY(!properties->isEnabled());
        view->item(0)->setSelected(true);
        QVERIFY(properties->isEnabled());
        // Drops the calls made while the window opened, so that what is found below comes from the
        // click.
        link.Calls.clear();
        QTest::mouseClick(properties, Qt::LeftButton);
        QCOMPARE(link.LastArgs.value(QStringLiteral("ModifyEntry")), QVariantList{"Dial A"});
        const qsizetype asked = link.Calls.indexOf(QStringLiteral("ModifyEntry"));
        // The search starts at ModifyEntry, so an earlier refresh does not count; a missing one
        // gives -1 and fails the check.
        QVERIFY(link.Calls.indexOf(QStringLiteral("RefreshData"), asked) > asked);
        // The entry stays selected across the new reading.
        QCOMPARE(view->selectedItem()->caption(), QStringLiteral("Dial A"));
    }
};
TOLVANE_TEST(ConnMgrPropertiesTest)

// The window in German: every button and column in the translation the program loads, each
// button with a mnemonic of its own.
class ConnMgrGermanTest : public QObject
{
    Q_OBJECT
private slots:
    void everyButtonAndColumnIsGerman()
    {
        QTranslator german;
        QVERIFY(german.load(qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                            QStringLiteral("/share/tolvane/translations/tolvane_de.qm")));
        // Installed before the form is built, so that its texts are looked up in German as they
        // are set.
        QCoreApplication::installTranslator(&german);
        // Runs on every way out, a failing check included. Locals go in reverse order, so the form
        // is destroyed first, then the translator is removed, and only then is it destroyed.
        const auto remove = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
        testsupport::TestEnv env;
        FakeSchedMgrLink link;
        link.Answers = {{"RasApi32Loaded", true}, {"EntryCount", 0}, {"GroupCount", 0}};
        TConnMgrForm form(link);
        form.Start();
        form.show();
        QStringList buttons;
        for (const char *name : {"ConnectBtn", "HangUpBtn", "PropertiesBtn", "SmartConnectBtn"})
            buttons << form.findChild<QPushButton *>(QString::fromLatin1(name))->text();
        // The letters after the ampersands are V, A, E and S; a changed translation has to keep
        // them distinct, or one Alt key would stand for two buttons.
        QCOMPARE(buttons,
                 QStringList({"&Verbinden", "&Auflegen", "&Eigenschaften...", "&SmartConnect"}));
        auto *view = form.findChild<TListView *>(QStringLiteral("EntryView"));
        // Column 0 holds the entry's name, so column 1 is the number that the other tests read as
        // sub item 0.
        QCOMPARE(view->columnCaption(1), QStringLiteral("Rufnummer"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Verbindungs-Manager"));
        testsupport::saveScreenshot(&form, QStringLiteral("connmgr-german"));
    }
};
TOLVANE_TEST(ConnMgrGermanTest)
#include "ConnMgrFormTest.moc"
