#include "SchedMgrRun.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "bus/SchedMgrLink.h"
#include "discovery/ApplicationSearchForm.h"
#include "discovery/Discovery.h"
#include "platform/Autostart.h"
#include "platform/Registry.h"
#include "settings/TVRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kStartupQuestion = QStringLiteral(
    "Would you like to automatically start Tolvane Schedule Manager when you log in?\r\n\r\n"
    "Your scheduled events will occur only if the Schedule Manager is loaded.\r\n");
const QString kAdmissionQuestion =
    QStringLiteral("You must save your user name and password to \r\ninclude a connection in "
                   "your SmartConnect list.\r\n\r\nEnter these values now?");

// Only the first entry gets a program file in the tree, so a search finds one application, not
// two. UserName and POPServer name a section and a key split by the backslash: "Account: 1\name"
// leads to name= under [Account: 1] in accountrc, which yields "Fixture User".
const QByteArray kAppList = "[Application #1]\nTitle=Fixture Mail\nFileName=tolvane-fixture-mail\n"
                            "Priority=0\nConfigType=INIFILE\nIniFile=~/.fixture-mail/accountrc\n"
                            "UserName=Account: 1\\name\nPOPServer=Account: 1\\receive_server\n\n"
                            "[Application #2]\nTitle=Fixture Web\nFileName=tolvane-fixture-web\n";

// Finds a child at any depth by object name and type. A widget of another type under the same name
// counts as missing too. The form keeps ownership of the result.
template<class T> T *part(QWidget *form, const char *name)
{
    T *found = form->findChild<T *>(QString::fromLatin1(name));
    // Ends the whole test program, since a dialog that nobody can press would otherwise keep its
    // modal loop running.
    if (!found)
        qFatal("no component %s", name);
    return found;
}

// Acts on each discovery dialog as it comes up, by its class; counts what it saw.
class DialogDriver final
{
public:
    using Action = std::function<void(QWidget *)>;

    DialogDriver()
    {
        m_poll.setInterval(20);
        // The lambda holds this, which is sound because the timer is a member: the connection ends
        // when the driver is destroyed.
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
    }
    // The key must equal the class name in the dialog's meta-object, and a second action for the
    // same class replaces the first. The action runs on every poll while the dialog is the active
    // modal one, so it must tolerate being called repeatedly.
    void On(const char *className, Action action) { m_actions[QLatin1String(className)] = action; }
    // Gives 0 for a class that never came up.
    int Seen(const char *className) const { return m_seen.value(QLatin1String(className)); }
    QStringList Order() const { return m_order; }

    // The defaults: search and take what was found, take every suggestion, Finish.
    static void Search(QWidget *dialog)
    {
        // The pointer goes unused, but the lookup itself ends the run if the dialog has no
        // StopBtn.
        auto *stop = part<QPushButton>(dialog, "StopBtn");
        auto *ok = part<QPushButton>(dialog, "OkBtn");
        // Relies on repeated polls: one call clicks and starts the search, calls made while the
        // button is disabled do nothing, and a later call clicks again to accept the results.
        if (ok->isEnabled())
            ok->click(); // starts the search, then (after it) takes the results
        Q_UNUSED(stop);
    }

private:
    void Poll()
    {
        // Null between dialogs and before the first one, in which case this tick does nothing.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = QString::fromLatin1(modal->metaObject()->className());
        // Counts a dialog once although it is polled every 20 ms. A dialog that returns after a
        // different one is counted again, which is how the Back test sees TInfoDetectForm twice.
        if (modal != m_last) {
            m_last = modal;
            m_seen[name] += 1;
            m_order.append(name);
            // Has to come before the action, which may close the dialog.
            testsupport::saveScreenshot(modal, QStringLiteral("discovery-sequence-") + name);
        }
        if (m_actions.contains(name))
            m_actions[name](modal);
    }

    QTimer m_poll;
    QHash<QString, Action> m_actions;
    QHash<QString, int> m_seen;
    QStringList m_order;
    // A QPointer turns null when its dialog is deleted, so a new dialog allocated at the same
    // address is still recognised as new.
    QPointer<QWidget> m_last;
};

// A base folder with the fixture list, a home with a mail program's settings, a tree with its
// program, and the real Schedule Manager with the phonebook given.
class World final
{
public:
    explicit World(const QByteArray &phonebook)
    {
        m_store.SetRoot(m_env.baseFolder());
        m_store.SetSplashDelay(0);
        // Tests begin as a later start; the first-start test switches this back on itself.
        m_store.SetFirstUse(false);
        m_env.writeFile(QStringLiteral("base/AppList.ini"), kAppList);
        m_env.writeFile(QStringLiteral("base/rasphone.pbk"), phonebook);
        m_env.writeFile(QStringLiteral("home/.fixture-mail/accountrc"),
                        "[Account: 1]\nname=Fixture User\nreceive_server=pop.fixture.org\n");
        m_env.writeScript(QStringLiteral("tree/bin/tolvane-fixture-mail"), "exit 0\n");
        QDir().mkpath(m_env.path() + QStringLiteral("/home/Desktop"));
        // The roots are static and outlive this object, so the destructor clears them to keep one
        // test's folder out of the next.
        TApplicationSearchForm::SetDefaultSearchRoots({m_env.path() + QStringLiteral("/tree/")});
    }
    ~World() { TApplicationSearchForm::SetDefaultSearchRoots({}); }

    // Call once the files are in place. The manager has to be running before the link attaches,
    // and on failure the link stays unattached, so callers verify the result before going on.
    bool Start()
    {
        if (!m_run.Start())
            return false;
        m_link.Attach();
        m_link.LoadRasApi32();
        return true;
    }

    TTVRegistry &store() { return m_store; }
    testsupport::TestEnv &env() { return m_env; }
    ISchedMgrLink &link() { return m_link; }
    QString desktopShortcut() const
    {
        return m_env.path() + QStringLiteral("/home/Desktop/Tolvane.desktop");
    }
    // True once both working sections of a discovery run have been removed from the store.
    bool keysGone()
    {
        return !m_store.SectionExists(QStringLiteral("Detected Applications")) &&
               !m_store.SectionExists(QStringLiteral("Detected Information"));
    }

private:
    // Declared first so that it is destroyed last: the link, the manager and the store all go
    // before the environment they were set up in.
    testsupport::TestEnv m_env;
    TTVRegistry m_store;
    testsupport::SchedMgrRun m_run;
    TSchedMgrLink m_link;
};

// Has the signature of DialogDriver::Action, so its address can be registered directly.
void clickNext(QWidget *dialog)
{
    part<QPushButton>(dialog, "NextBtn")->click();
}

void finish(QWidget *dialog)
{
    part<QPushButton>(dialog, "FinishBtn")->click();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Every test builds its own World, so no stored values carry over.
class DiscoverySequenceTest final : public QObject
{
    Q_OBJECT
private slots:
    void theFirstStartSetsTolvaneUp_data()
    {
        QTest::addColumn<TMsgAnswer>("answer");
        QTest::addColumn<bool>("autostart");
        QTest::newRow("start with the desktop") << TMsgAnswer::Yes << true;
        QTest::newRow("do not") << TMsgAnswer::No << false;
    }
    void theFirstStartSetsTolvaneUp()
    {
        QFETCH(TMsgAnswer, answer);
        QFETCH(bool, autostart);
        // An empty phonebook offers no connection to pick, so the test ticks DirectConnBox in the
        // connection dialog instead.
        World world("");
        QVERIFY(world.Start());
        TTVRegistry &store = world.store();
        store.SetFirstUse(true);
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kStartupQuestion, answer);
        DialogDriver driver;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        driver.On("TInfoDetectForm", &clickNext);
        driver.On("TDefaultConnForm", [](QWidget *dialog) {
            part<QCheckBox>(dialog, "DirectConnBox")->setChecked(true);
            clickNext(dialog);
        });
        driver.On("TReadyForm", &finish);

        // Held by a smart pointer because the test must destroy the form midway, before its last
        // check.
        auto form =
            std::make_unique<TMainForm>(world.link(), QStringList{QStringLiteral("tolvane")});
        form->show();
        // Keeps processing events while it waits, which lets the driver's timer fire; gives up
        // after 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(form->StartupDone(), 30000);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(driver.Order(), QStringList({"TApplicationSearchForm", "TInfoDetectForm",
                                              "TDefaultConnForm", "TReadyForm"}));
        // The program found, its shortcut, the suggestions taken, the connection chosen.
        QCOMPARE(store.AppCount(), 1);
        // Applications are numbered from 1, whereas GetConnection counts from 0.
        QCOMPARE(store.GetApp(1).Name, QStringLiteral("Fixture Mail"));
        QCOMPARE(store.GetApp(1).Folder, world.env().path() + QStringLiteral("/tree/bin/"));
        QCOMPARE(store.AccountName(), QStringLiteral("Fixture User"));
        QCOMPARE(store.InServer(), QStringLiteral("pop.fixture.org"));
        QVERIFY(store.DirectConnection());
        QCOMPARE(store.LoadAtStartup(), autostart);
        // Compares "at least one autostart entry exists" with the answer: Yes expects a
        // tolvane-*.desktop file, No expects none.
        QCOMPARE(
            !QDir(TAutostart::Folder()).entryList({QStringLiteral("tolvane-*.desktop")}).isEmpty(),
            autostart);
        QVERIFY(world.keysGone());
        QVERIFY(QFile::exists(world.desktopShortcut()));
        form.reset(); // the first use ends with the frame
        QVERIFY(!store.FirstUse());
    }

    void oneEntryWithoutCredentialsRefusedStoresNothing()
    {
        // A single entry with a number but no user name or password, which raises the admission
        // question. Answering No leaves the list empty, and the connection dialog is skipped.
        World world("[Home ISP]\nLocalPhoneNumber=555\n");
        QVERIFY(world.Start());
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel, kAdmissionQuestion,
                       TMsgAnswer::No);
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kStartupQuestion,
                       TMsgAnswer::Cancel);
        DialogDriver driver;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        driver.On("TInfoDetectForm", &clickNext);
        driver.On("TReadyForm", &finish);
        RunDiscovery(true, world.link(), nullptr);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(world.store().ConnectionCount(), 0);
        QCOMPARE(driver.Seen("TDefaultConnForm"), 0);
        QVERIFY(world.keysGone());
    }

    void oneReadyEntryJoinsTheList()
    {
        // With both values present the entry is admitted without the admission question. No action
        // is registered for TDefaultConnForm because it is not expected here.
        World world("[Home ISP]\nUserName=me\nPassword=secret\n");
        QVERIFY(world.Start());
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kStartupQuestion,
                       TMsgAnswer::Cancel);
        DialogDriver driver;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        driver.On("TInfoDetectForm", &clickNext);
        driver.On("TReadyForm", &finish);
        RunDiscovery(true, world.link(), nullptr);
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(world.store().ConnectionCount(), 1);
        QCOMPARE(world.store().GetConnection(0).Name, QStringLiteral("Home ISP"));
    }

    void theSystemsDefaultConnectionIsPreselected()
    {
        World world("[First]\nLocalPhoneNumber=1\n\n[Second]\nLocalPhoneNumber=2\n");
        QVERIFY(world.Start());
        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\RemoteAccess"), true));
        // Lower case on purpose of the check: "second" must still select the entry named "Second".
        registry.WriteString(QStringLiteral("Default"), QStringLiteral("second"));
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kStartupQuestion,
                       TMsgAnswer::Cancel);
        DialogDriver driver;
        QString preselected;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        driver.On("TInfoDetectForm", &clickNext);
        driver.On("TDefaultConnForm", [&](QWidget *dialog) {
            auto *list = part<QListWidget>(dialog, "AvailableLB");
            // Read before Next closes the dialog. With nothing selected the string stays empty and
            // the later comparison fails instead of dereferencing null.
            preselected = list->currentItem() ? list->currentItem()->text() : QString();
            clickNext(dialog);
        });
        driver.On("TReadyForm", &finish);
        RunDiscovery(true, world.link(), nullptr);
        QCOMPARE(preselected, QStringLiteral("Second"));
        QCOMPARE(world.store().ConnectionCount(), 1);
        QCOMPARE(world.store().GetConnection(0).Name, QStringLiteral("Second"));
    }

    void backFromTheConnectionDialogDetectsAgain()
    {
        World world("");
        QVERIFY(world.Start());
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kStartupQuestion,
                       TMsgAnswer::Cancel);
        DialogDriver driver;
        int connections = 0;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        driver.On("TInfoDetectForm", &clickNext);
        driver.On("TDefaultConnForm", [&](QWidget *dialog) {
            // The first visit makes the counter 1 and presses Back; the second makes it 2 and
            // presses Next. The search dialog is not repeated in between.
            part<QPushButton>(dialog, ++connections == 1 ? "BackBtn" : "NextBtn")->click();
        });
        driver.On("TReadyForm", &finish);
        RunDiscovery(true, world.link(), nullptr);
        QCOMPARE(driver.Order(),
                 QStringList({"TApplicationSearchForm", "TInfoDetectForm", "TDefaultConnForm",
                              "TInfoDetectForm", "TDefaultConnForm", "TReadyForm"}));
        QVERIFY(!world.store().DirectConnection());
    }

    void theOptionsSearchWithoutDetectionEndsAfterTheSearch()
    {
        World world("");
        QVERIFY(world.Start());
        testsupport::ScriptedPrompts prompts; // no question at all
        DialogDriver driver;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        // False limits the run to the application search, so one dialog appears and its result is
        // still stored.
        RunDiscovery(false, world.link(), nullptr);
        QCOMPARE(driver.Order(), QStringList({"TApplicationSearchForm"}));
        QCOMPARE(world.store().AppCount(), 1);
        QVERIFY(world.keysGone());
    }

    void withoutTheDefinitionsNothingRuns()
    {
        World world("");
        // Removes the list that the World constructor has just written. Root() ends with a
        // separator, so the file name is appended directly.
        QFile::remove(world.store().Root() + QStringLiteral("AppList.ini"));
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                       QStringLiteral("The file needed to detect applications and information (") +
                           world.store().Root() +
                           QStringLiteral("AppList.ini) is missing. The detection  process won't "
                                          "occur."),
                       TMsgAnswer::Ok);
        // Plants a leftover from an earlier run, to check that the early exit clears the working
        // sections as well.
        world.store().WriteString(QStringLiteral("Detected Information\\In"),
                                  QStringLiteral("Server"), QStringLiteral("left over"));
        RunDiscovery(true, world.link(), nullptr);
        QVERIFY(prompts.AllAnswered());
        QVERIFY(world.keysGone());
    }

    void anExistingDesktopShortcutIsReplacedOnlyWhenTicked_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::newRow("left unticked") << false;
        QTest::newRow("ticked") << true;
    }
    void anExistingDesktopShortcutIsReplacedOnlyWhenTicked()
    {
        QFETCH(bool, tick);
        World world("");
        QVERIFY(world.Start());
        world.env().writeFile(QStringLiteral("home/Desktop/Tolvane.desktop"), "old");
        testsupport::ScriptedPrompts prompts;
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel, kStartupQuestion,
                       TMsgAnswer::Cancel);
        DialogDriver driver;
        // Starts as true so that the check below fails if the ready dialog never appears.
        bool offered = true;
        driver.On("TApplicationSearchForm", &DialogDriver::Search);
        driver.On("TInfoDetectForm", &clickNext);
        driver.On("TDefaultConnForm", &clickNext);
        driver.On("TReadyForm", [&](QWidget *dialog) {
            auto *box = part<QCheckBox>(dialog, "CreateShortcutBox");
            offered = box->isChecked();
            box->setChecked(tick);
            finish(dialog);
        });
        RunDiscovery(true, world.link(), nullptr);
        QVERIFY(!offered);
        QFile shortcut(world.desktopShortcut());
        QVERIFY(shortcut.open(QIODevice::ReadOnly));
        const QByteArray text = shortcut.readAll();
        // Unticked, the file still holds "old" and the prefix test gives false; ticked, it has
        // been rewritten as a desktop entry and gives true.
        QCOMPARE(text.startsWith("[Desktop Entry]"), tick);
        if (tick)
            QVERIFY(text.contains("\nExec=\""));
    }
};
// The .moc include that follows is required because a Q_OBJECT class declared in a .cpp file needs
// its generated meta-object code compiled in the same unit.
TOLVANE_TEST(DiscoverySequenceTest)
#include "DiscoverySequenceTest.moc"
