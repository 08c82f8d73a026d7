/*
 * Checks how the HQ form runs its Options dialog and what it takes over after OK or Cancel. A fake
 * dialog factory stands in for the real dialogs: ShowOptions gets a dialog from it, selects a page
 * and calls Run, and Run calls the test's whileOpen, which edits the settings store, the files or
 * the link's answers. The checks then compare the form's folders, pages, button and link calls
 * with those edits. Settings the form should start with must be in place before shownForm builds
 * it.
 */
#include "ConnectionsFixture.h"
#include "FakeSchedMgrLink.h"
#include "HQFixture.h"
#include "TestMain.h"

#include "contracts/IOptionsDialog.h"
#include "hq/HQForm.h"
#include "hq/WrapTabBar.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using conntest::part;
using hqtest::captions;
using hqtest::HQFixture;

namespace {

// An Options dialog that writes down how it was used; what "the user" does while it is open
// runs in whileOpen, and the dialog then closes with OK or Cancel as accept says.
class FakeOptionsDialogs final : public IOptionsDialogs
{
public:
    // Keeps its records in the owner, because the caller of CreateDialog owns the dialog and may
    // destroy it before the test looks at the results.
    class Dialog final : public IOptionsDialog
    {
    public:
        explicit Dialog(FakeOptionsDialogs &owner)
            : m_owner(owner)
        {
        }
        ~Dialog() override
        {
            // Run clears the pointer when it returns, so this matters only for a dialog destroyed
            // without that. Comparing with this keeps one dialog's end from clearing another's
            // entry.
            if (m_owner.open == this)
                m_owner.open = nullptr;
        }
        void SelectPage(TPage page) override { m_owner.pages.append(page); }
        void BringForward() override { ++m_owner.broughtForward; }
        bool Run() override
        {
            ++m_owner.runs;
            // Sampled before whileOpen, so a nested ShowOptions cannot influence the value.
            m_owner.busyWhileRunning = QGuiApplication::overrideCursor() != nullptr;
            // Set before whileOpen, so that a ShowOptions called from there finds this dialog
            // through OpenDialog.
            m_owner.open = this;
            if (m_owner.whileOpen)
                m_owner.whileOpen();
            // Cleared before returning, so the form's work after OK already sees no open dialog.
            m_owner.open = nullptr;
            return m_owner.accept;
        }

    private:
        FakeOptionsDialogs &m_owner;
    };

    IOptionsDialog *OpenDialog() override { return open; }
    // The dialog refers back to this factory, so the factory must outlive it. The cursor is read
    // here because the hourglass is expected only during creation.
    std::unique_ptr<IOptionsDialog> CreateDialog(QWidget *parent) override
    {
        ++created;
        parentSeen = parent;
        busyWhileCreating = QGuiApplication::overrideCursor() != nullptr;
        return std::make_unique<Dialog>(*this);
    }

    bool accept = true;
    // May be left empty, in which case Run goes straight to its result. A lambda that captures a
    // test's locals by reference is fine as long as it runs within that test's ShowOptions call.
    std::function<void()> whileOpen;
    IOptionsDialog *open = nullptr;
    QList<IOptionsDialog::TPage> pages;
    int created = 0;
    int runs = 0;
    int broughtForward = 0;
    QWidget *parentSeen = nullptr;
    bool busyWhileCreating = false;
    bool busyWhileRunning = false;
};

// Idle dial-up networking with a SmartConnect group.
void answerIdle(FakeSchedMgrLink &link, int groups = 1)
{
    // Inserting under an existing key replaces the value, so a test can call this again to change
    // what init set, for example to go from one group to none.
    link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
    link.Answers.insert(QStringLiteral("Dialing"), false);
    link.Answers.insert(QStringLiteral("Connected"), false);
    link.Answers.insert(QStringLiteral("GroupCount"), groups);
    link.Answers.insert(QStringLiteral("EntryCount"), 0);
}

// The enum value serves as the tab index, so TTab must follow the order of the tabs. A failed
// check returns from this helper only, and the calling test goes on.
void showTab(THQForm &form, THQForm::TTab tab)
{
    // Clicked where the wrapping tab row draws the tab.
    auto *bar = qobject_cast<TWrapTabBar *>(part<QTabWidget>(form, "PageControl")->tabBar());
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->WrappedTabRect(int(tab)).center());
    QCOMPARE(form.CurrentTab(), tab);
}

// Opens a folder the way a keyboard user does: select the item, focus it, press Return. It looks
// in the Agents view, and a caption that isn't listed fails the test.
void openFolder(THQForm &form, const QString &caption)
{
    TListView *view = form.View(THQForm::AgentTab);
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->caption() == caption) {
            // Leaves the wanted folder as the sole selection, so Return cannot act on an item
            // selected earlier.
            view->clearSelection();
            view->item(i)->setSelected(true);
            view->setFocusedItem(view->item(i));
            view->currentView()->setFocus();
            QTest::keyClick(view->currentView(), Qt::Key_Return);
            // Leaves at once, since after Return the view may list another folder and the index no
            // longer fits.
            return;
        }
    }
    QFAIL(qPrintable(caption));
}

} // namespace

class HQOptionsTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<HQFixture> m_fx;
    std::unique_ptr<FakeSchedMgrLink> m_link;
    std::unique_ptr<FakeOptionsDialogs> m_dialogs;
    // Declared last so that it is destroyed first: the form works with raw pointers to the link
    // and the dialogs.
    std::unique_ptr<THQForm> m_form;

    // Builds the form from the current state of the link, the store and the dialogs. The reference
    // is valid until m_form is reset or replaced.
    THQForm &shownForm(bool withDialogs = true)
    {
        THQServices services;
        services.link = m_link.get();
        if (withDialogs)
            services.optionsDialogs = m_dialogs.get();
        m_form = std::make_unique<THQForm>(services);
        m_form->resize(640, 400);
        m_form->show();
        // A warning rather than QVERIFY, whose plain return does not compile in a function that
        // returns a reference.
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qWarning("form not exposed");
        return *m_form;
    }

    // Needs shownForm to have run, because it dereferences m_form.
    QAbstractButton *smartConnectBtn() { return part<QAbstractButton>(*m_form, "SmartConnectBtn"); }

    // Browsing one level down in the agents folder, with a mission that appears while the dialog
    // is open and the agents folder moved elsewhere by the user.
    QString prepareChangedFolders()
    {
        HQFixture::makeFolder(m_fx->agents() + QStringLiteral("Sub"));
        HQFixture::writeFile(m_fx->agents() + QStringLiteral("Sub/inner.agp"));
        HQFixture::writeFile(m_fx->missions() + QStringLiteral("old.agm"));
        const QString moved = m_fx->store().Root() + QStringLiteral("OtherAgents/");
        HQFixture::makeFolder(moved);
        HQFixture::writeFile(moved + QStringLiteral("moved.agp"));
        // The path is captured by value because the lambda runs after this function has returned.
        // It changes only the store and the disk and tells the form nothing, so the form has to
        // read the new state itself after Run.
        m_dialogs->whileOpen = [this, moved] {
            m_fx->store().SetAgents(moved);
            HQFixture::writeFile(m_fx->missions() + QStringLiteral("new.agm"));
        };
        return moved;
    }

private slots:
    // Fresh objects for each test bring the counters back to zero. The form is not made here,
    // since many tests change its starting state first.
    void init()
    {
        m_fx = std::make_unique<HQFixture>();
        m_link = std::make_unique<FakeSchedMgrLink>();
        answerIdle(*m_link);
        m_dialogs = std::make_unique<FakeOptionsDialogs>();
    }
    void cleanup()
    {
        // The form goes first, while the dialogs and the link it points to still exist.
        m_form.reset();
        m_dialogs.reset();
        m_link.reset();
        m_fx.reset();
    }

    void pageNumbersChooseThePage_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("page");
        QTest::newRow("0") << 0 << int(IOptionsDialog::Connection);
        QTest::newRow("1") << 1 << int(IOptionsDialog::Connection);
        QTest::newRow("2") << 2 << int(IOptionsDialog::Mail);
        QTest::newRow("3") << 3 << int(IOptionsDialog::Networking);
        QTest::newRow("4") << 4 << int(IOptionsDialog::SchedMgr);
        QTest::newRow("5") << 5 << int(IOptionsDialog::Miscellaneous);
        // Numbers outside 1 to 5 fall back to the Connection page, on both sides of the range: 6
        // and -1 give the same page as 0.
        QTest::newRow("6") << 6 << int(IOptionsDialog::Connection);
        QTest::newRow("-1") << -1 << int(IOptionsDialog::Connection);
    }

    void pageNumbersChooseThePage()
    {
        QFETCH(int, number);
        QFETCH(int, page);
        THQForm &form = shownForm();
        form.ShowOptions(number);
        QCOMPARE(m_dialogs->created, 1);
        QCOMPARE(m_dialogs->runs, 1);
        QCOMPARE(m_dialogs->parentSeen, &form);
        // Comparing the whole list also proves that a page was selected just once.
        QCOMPARE(m_dialogs->pages, QList<IOptionsDialog::TPage>{IOptionsDialog::TPage(page)});
        // The hourglass while the dialog is made, the ordinary cursor while it is used and after.
        QVERIFY(m_dialogs->busyWhileCreating);
        QVERIFY(!m_dialogs->busyWhileRunning);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void menuAndButtonOpenTheConnectionPage_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("Options menu item") << false;
        QTest::newRow("Options button") << true;
    }

    void menuAndButtonOpenTheConnectionPage()
    {
        QFETCH(bool, button);
        THQForm &form = shownForm();
        if (button)
            QTest::mouseClick(part<QAbstractButton>(form, "OptionsBtn"), Qt::LeftButton);
        else
            part<QAction>(form, "Options1")->trigger();
        QCOMPARE(m_dialogs->runs, 1);
        QCOMPARE(m_dialogs->pages, QList<IOptionsDialog::TPage>{IOptionsDialog::Connection});
    }

    void anOpenDialogComesForwardOnTheNewPage()
    {
        THQForm &form = shownForm();
        // Runs inside the outer call's Run. ShowOptions(2) creates the dialog on Mail; the nested
        // ShowOptions(4) must reuse it, so SchedMgr is added to the pages while created and runs
        // stay at 1.
        m_dialogs->whileOpen = [&form] { form.ShowOptions(4); };
        form.ShowOptions(2);
        QCOMPARE(m_dialogs->created, 1);
        QCOMPARE(m_dialogs->runs, 1);
        QCOMPARE(m_dialogs->broughtForward, 1);
        QCOMPARE(m_dialogs->pages,
                 (QList<IOptionsDialog::TPage>{IOptionsDialog::Mail, IOptionsDialog::SchedMgr}));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void okFollowsTheChangedFolders_data()
    {
        QTest::addColumn<THQForm::TTab>("showing");
        QTest::newRow("Agents showing") << THQForm::AgentTab;
        QTest::newRow("Missions showing") << THQForm::MissionTab;
    }

    void okFollowsTheChangedFolders()
    {
        QFETCH(THQForm::TTab, showing);
        const QString moved = prepareChangedFolders();
        THQForm &form = shownForm();
        openFolder(form, QStringLiteral("Sub"));
        QCOMPARE(form.FolderDepth(), 1);
        // Visits Missions before the dialog opens, so that page has been shown with old.agm alone
        // and must be refreshed to list new.agm.
        showTab(form, THQForm::MissionTab);
        showTab(form, showing);

        form.ShowOptions(0);
        // The agents folder is expected here even with Missions showing, and the depth drops from
        // 1 to 0 because the form leaves Sub for the top of the new folder.
        QCOMPARE(form.CurrentFolder(), moved);
        QCOMPARE(form.FolderDepth(), 0);
        // The page in view is refreshed at once and the others are only marked stale. With Agents
        // showing, its flag is false and the remaining flags are true.
        for (int tab = 0; tab < THQForm::TabCount; ++tab)
            QCOMPARE(form.PageStale(THQForm::TTab(tab)), tab != int(showing));
        if (showing == THQForm::AgentTab) {
            QCOMPARE(captions(form.View(THQForm::AgentTab)), QStringList{"moved"});
            QVERIFY(!part<QAbstractButton>(form, "UpOneLevelBtn")->isEnabled());
        } else {
            QCOMPARE(captions(form.View(THQForm::MissionTab)), QStringList({"new", "old"}));
            // The stale Agents page is rebuilt in the new folder when it comes back.
            showTab(form, THQForm::AgentTab);
            QCOMPARE(captions(form.View(THQForm::AgentTab)), QStringList{"moved"});
            QVERIFY(!part<QAbstractButton>(form, "UpOneLevelBtn")->isEnabled());
        }
    }

    void cancelChangesNothing()
    {
        prepareChangedFolders();
        // whileOpen still moves the agents folder and writes new.agm, so a form that refreshed
        // after Cancel would show it.
        m_dialogs->accept = false;
        THQForm &form = shownForm();
        openFolder(form, QStringLiteral("Sub"));
        showTab(form, THQForm::MissionTab);
        const QString folder = form.CurrentFolder();
        // The button stays as the connection reports left it.
        m_link->Report(5);
        // The link's answers still describe an idle connection with one group, which would enable
        // the button if the form asked again. Staying disabled after Cancel shows that it didn't.
        QVERIFY(!smartConnectBtn()->isEnabled());

        form.ShowOptions(0);
        QCOMPARE(form.CurrentFolder(), folder);
        QCOMPARE(form.FolderDepth(), 1);
        QCOMPARE(captions(form.View(THQForm::MissionTab)), QStringList{"old"});
        QVERIFY(!form.PageStale(THQForm::AgentTab));
        QVERIFY(!smartConnectBtn()->isEnabled());
        QVERIFY(!m_link->Calls.contains(QStringLiteral("ToggleAddressTrapping")));
    }

    void okSetsTheSmartConnectButton_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("ras");
        QTest::addColumn<bool>("dialing");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("enabled");
        // The one row that enables the button. Each row below changes a single value from it, so
        // every condition is tested alone.
        QTest::newRow("idle with a group") << false << true << false << false << 1 << true;
        QTest::newRow("permanent connection") << true << true << false << false << 1 << false;
        QTest::newRow("no dial-up networking") << false << false << false << false << 1 << false;
        QTest::newRow("dialing") << false << true << true << false << 1 << false;
        QTest::newRow("connected") << false << true << false << true << 1 << false;
        QTest::newRow("no group") << false << true << false << false << 0 << false;
    }

    void okSetsTheSmartConnectButton()
    {
        QFETCH(bool, direct);
        QFETCH(bool, ras);
        QFETCH(bool, dialing);
        QFETCH(bool, connected);
        QFETCH(int, groups);
        QFETCH(bool, enabled);
        // The button starts the other way, so that each outcome is the dialog's doing.
        answerIdle(*m_link, enabled ? 0 : 1);
        shownForm();
        // Confirms the opposite start. The "connected" row begins with one group and an enabled
        // button, and the dialog must disable it; the first row begins with no group and must end
        // enabled.
        QCOMPARE(smartConnectBtn()->isEnabled(), !enabled);
        m_dialogs->whileOpen = [&] {
            m_fx->store().SetDirectConnection(direct);
            m_link->Answers.insert(QStringLiteral("RasApi32Loaded"), ras);
            m_link->Answers.insert(QStringLiteral("Dialing"), dialing);
            m_link->Answers.insert(QStringLiteral("Connected"), connected);
            m_link->Answers.insert(QStringLiteral("GroupCount"), groups);
        };
        m_form->ShowOptions(1);
        QCOMPARE(smartConnectBtn()->isEnabled(), enabled);
    }

    void okSetsAddressCapture_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void okSetsAddressCapture()
    {
        QFETCH(bool, capture);
        // Stores the opposite value first, so the argument sent to the link is right only if the
        // form reads the setting after the dialog has run.
        m_fx->store().SetEnableCapture(!capture);
        m_dialogs->whileOpen = [this, capture] { m_fx->store().SetEnableCapture(capture); };
        shownForm().ShowOptions(5);
        QCOMPARE(m_link->LastArgs.value(QStringLiteral("ToggleAddressTrapping")),
                 QVariantList{capture});
    }

    void okWatchesTheNewAgentsFolder()
    {
        const QString moved = prepareChangedFolders();
        THQForm &form = shownForm();
        form.ChangeNotifier().SetNotifyDelay(200);
        // Set up on the old folders before the dialog opens, so that OK has to move the watch to
        // the new one.
        form.SetupChangeNotifier();
        form.ShowOptions(0);
        QCOMPARE(captions(form.View(THQForm::AgentTab)), QStringList{"moved"});
        // The watcher's thread sets up its watches of the new folders some time after OK.
        QVERIFY(QTest::qWaitFor([&form] { return form.ChangeNotifier().Watching(); }, 5000));
        TListView *view = form.View(THQForm::AgentTab);
        // Written only once the notifier reports that it is watching; an earlier file could slip
        // in before the watch and never be noticed.
        HQFixture::writeFile(moved + QStringLiteral("later1.agp"));
        // The list already holds "moved", so a count above 1 means the new file has arrived. The
        // wait gives up after five seconds.
        QVERIFY(QTest::qWaitFor([view] { return view->count() > 1; }, 5000));
        QVERIFY(captions(view).contains(QStringLiteral("later1")));
    }

    void withoutTheDialogNothingHappens()
    {
        prepareChangedFolders();
        THQForm &form = shownForm(false);
        openFolder(form, QStringLiteral("Sub"));
        form.ShowOptions(2);
        part<QAction>(form, "Options1")->trigger();
        QCOMPARE(m_dialogs->created, 0);
        // Still inside Sub: an accepted dialog would have brought the depth back to 0.
        QCOMPARE(form.FolderDepth(), 1);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void theWindowMayGoWhileTheDialogIsOpen()
    {
        THQForm &form = shownForm();
        // Destroys the form while its own ShowOptions is on the stack. Run then still returns
        // true, so nothing after it may touch the form, and the hourglass must not be left behind.
        m_dialogs->whileOpen = [this] { m_form.reset(); };
        form.ShowOptions(0);
        QVERIFY(!m_form);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The same through the real Schedule Manager: its phonebook answers for the button and the
    // address center takes the capture setting over the bus.
    void okOverTheScheduleManagersLink()
    {
        m_fx.reset(); // the connections fixture brings its own folders and settings
        conntest::ConnectionsFixture fx;
        fx.writePhonebook(QStringLiteral("[Home ISP]\nLocalPhoneNumber=1\n"));
        fx.store().AddConnection(QStringLiteral("Home ISP"));
        // A direct connection keeps the button disabled at the start, although the phonebook entry
        // and the stored connection are both there. Turning it off in the dialog is what enables
        // the button.
        fx.store().SetDirectConnection(true);
        QVERIFY(fx.start());
        THQForm &form = fx.form();
        // The fixture makes the form itself, so the fake dialogs are handed over afterwards. They
        // outlive fx, which ends with this function, before cleanup.
        form.SetOptionsDialogs(m_dialogs.get());
        QAbstractButton *button = part<QAbstractButton>(form, "SmartConnectBtn");
        QVERIFY(!button->isEnabled());
        m_dialogs->whileOpen = [&fx] {
            fx.store().SetDirectConnection(false);
            fx.store().SetEnableCapture(false);
        };
        form.ShowOptions(1);
        QVERIFY(button->isEnabled());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// the class.
TOLVANE_TEST(HQOptionsTest)
#include "HQOptionsTest.moc"
