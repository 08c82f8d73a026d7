// The Options dialog's pages through their widgets: what each control shows of the store and
// what it writes back, the page tags that keep unshown and unchanged pages from being written,
// the enabling rules, the automatic-connection question and the base-folder question.

#include "FakeSchedMgrLink.h"
#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "settings/Helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using optionstest::click;
using optionstest::OptionsFixture;
using optionstest::part;
using testsupport::ScriptedPrompts;

namespace {

// Hides the value type of one store setting behind QVariant, so a single test body can read and
// write flags, numbers and texts alike. The store is an argument and not kept inside, because each
// test has a store of its own while the table of these pairs lives as long as the program.
struct TSetting
{
    std::function<QVariant(TTVRegistry &)> get;
    std::function<void(TTVRegistry &, const QVariant &)> set;
};

// The one name is used three times: as text for the hash key, as the getter, and with Set in front
// as the setter. A setting can be listed only if the store has both methods under that pattern,
// otherwise the line does not compile.
#define BOOL_SETTING(Name)                                                                         \
    {                                                                                              \
        QStringLiteral(#Name),                                                                     \
        {                                                                                          \
            [](TTVRegistry &s) { return QVariant(s.Name()); },                                     \
                [](TTVRegistry &s, const QVariant &v) { s.Set##Name(v.toBool()); }                 \
        }                                                                                          \
    }
// Differs from the flag version only in toInt(), which turns a text that is no number into 0
// without complaint, so table rows must hold real numbers.
#define INT_SETTING(Name)                                                                          \
    {                                                                                              \
        QStringLiteral(#Name),                                                                     \
        {                                                                                          \
            [](TTVRegistry &s) { return QVariant(s.Name()); },                                     \
                [](TTVRegistry &s, const QVariant &v) { s.Set##Name(v.toInt()); }                  \
        }                                                                                          \
    }
// For texts; an empty string in a row is stored as an empty text.
#define TEXT_SETTING(Name)                                                                         \
    {                                                                                              \
        QStringLiteral(#Name),                                                                     \
        {                                                                                          \
            [](TTVRegistry &s) { return QVariant(s.Name()); },                                     \
                [](TTVRegistry &s, const QVariant &v) { s.Set##Name(v.toString()); }               \
        }                                                                                          \
    }

// Looks a setting up by the name written in the binding table. The names are plain strings there,
// so the compiler does not catch a misspelt one.
const QHash<QString, TSetting> &Settings()
{
    // Built on the first call and shared by all rows after that. A new row in bindingTable_data
    // needs its setting here first: looking up an absent key yields a TSetting with empty
    // functions, and calling one of those throws std::bad_function_call.
    static const QHash<QString, TSetting> settings = {
        BOOL_SETTING(DirectConnection),
        INT_SETTING(AutoConnect),
        BOOL_SETTING(Redial),
        TEXT_SETTING(AccountName),
        TEXT_SETTING(AccountOrganisation),
        TEXT_SETTING(AccountEmail),
        TEXT_SETTING(InAccount),
        TEXT_SETTING(InServer),
        TEXT_SETTING(OutServer),
        BOOL_SETTING(UseMultiAccount),
        BOOL_SETTING(ProxyEnabled),
        BOOL_SETTING(FtpPassive),
        BOOL_SETTING(FtpGetFileSize),
        BOOL_SETTING(FtpUseEmailAsAnonPwd),
        BOOL_SETTING(WebAuthEnabled),
        INT_SETTING(Disconnect),
        INT_SETTING(DisconnectDelay),
        BOOL_SETTING(UseCountdown),
        INT_SETTING(Countdown),
        BOOL_SETTING(LoadAtStartup),
        BOOL_SETTING(RecycleSchedules),
        BOOL_SETTING(CatchUpMissed),
        BOOL_SETTING(DesktopNotifications),
        BOOL_SETTING(EnableCapture),
        BOOL_SETTING(AskOnCapture),
    };
    return settings;
}

// Reads a control as the kind of value its row expects: the checked state of a button, the number
// in a spin box, or the text of an edit. The control must be one of these three kinds, since the
// last cast is used without a test.
QVariant ControlValue(QWidget &form, const char *name)
{
    QWidget *control = part<QWidget>(form, name);
    // QAbstractButton is the common base of check boxes and radio buttons, so one branch serves
    // both.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    return qobject_cast<QLineEdit *>(control)->text();
}

// As the user would: a click on a box or radio button that shows the other state, typing in
// an edit or a number box.
void SetControl(QWidget &form, const char *name, const QVariant &value)
{
    QWidget *control = part<QWidget>(form, name);
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // A click toggles a check box, so it is sent only when the state has to change. A checked
        // radio button in an exclusive group does not go off by a click on itself; to clear it,
        // set its neighbour to true.
        if (button->isChecked() != value.toBool())
            click(form, name);
        // QCOMPARE leaves only this helper when it fails. The failure is recorded, but the calling
        // test goes on with its next line.
        QCOMPARE(button->isChecked(), value.toBool());
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        // Without the selection the digits would be added to the old ones: a box showing 1 would
        // end with something like 17 or 71 and not 7.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value.toInt()));
        // Catches a number outside the box's range, which typing alone would not bring in.
        QCOMPARE(spin->value(), value.toInt());
    } else {
        auto *edit = qobject_cast<QLineEdit *>(control);
        // Typing replaces the selected text. An empty value types nothing, so this cannot be used
        // to clear a field.
        edit->selectAll();
        QTest::keyClicks(edit, value.toString());
    }
}

// Raw texts that a page's save would rewrite ("0x0" reads as false, a save writes "0"): one per
// page, so a test sees which pages were written.
const struct
{
    // The position in this array is the page number, so the entries must stay in the order of the
    // tabs. Each entry must belong to a setting that its own page writes back on saving.
    const char *section;
    const char *ident;
} Sentinels[] = {
    {"Dial-Up Networking", "DirectConnection"},
    {"Mail", "UseMultiAccount"},
    {"Networking", "FtpPassive"},
    {"Dial-Up Networking", "UseCountdown"},
    {"AddressBook", "EnableCapture"},
};

// Call this before the dialog is opened, so that the pages load the marked values. All five flags
// then read as off, which also sets the starting state of those boxes.
void WriteSentinels(TTVRegistry &store)
{
    for (const auto &s : Sentinels)
        store.WriteString(QLatin1String(s.section), QLatin1String(s.ident), QStringLiteral("0x0"));
}

// The pages whose sentinel was rewritten, in tab order.
QList<int> WrittenPages(TTVRegistry &store)
{
    QList<int> written;
    for (int page = 0; page < 5; ++page) {
        // Compares the raw text and not the flag: "0x0" and "0" both read as false, so a page
        // saved without changing the flag would otherwise go unnoticed. An entry that has vanished
        // comes back as an empty string and counts as written too.
        if (store.ReadString(QLatin1String(Sentinels[page].section),
                             QLatin1String(Sentinels[page].ident), QString()) != "0x0")
            written << page;
    }
    return written;
}

// The tags of the five pages in tab order, as the tests below use them: 2 for a page not shown
// yet, 1 for one that was edited, 0 for one that was loaded and not edited since. Only pages
// tagged 1 are expected to be written by OK.
QList<int> States(TOptionsForm &form)
{
    QList<int> states;
    for (int page = 0; page < 5; ++page)
        states << form.PageState(static_cast<TOptionsForm::TPage>(page));
    return states;
}

// Turns the page by a mouse click on its tab, so the dialog reacts as it does for a user. The page
// number doubles as the tab index, which ties the order of TPage to that of the tabs.
void ShowPage(TOptionsForm &form, int page)
{
    QTabBar *bar = part<QTabWidget>(form, "PageControl")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    // Proves that the click hit the tab; a later check on page tags would be hard to understand if
    // the page had not turned.
    QCOMPARE(part<QTabWidget>(form, "PageControl")->currentIndex(), page);
}

} // namespace

// Each test builds its own OptionsFixture and so starts from a fresh store. Where a question or a
// modal dialog is expected, its answer is set up before the click or focus change that raises it,
// because that call returns only after the dialog is closed.
class OptionsFormTest final : public QObject
{
    Q_OBJECT

private slots:
    // One row per binding: "load" stores the value and looks at the control, "save" starts from
    // another stored value, sets the control and presses OK.
    void bindingTable_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("before"); // stored before the control is set (save)
        // Has two uses: the load half puts it into the store, the save half expects to find it
        // there after OK.
        QTest::addColumn<QVariant>("stored");
        // Also used twice: what the control must show after loading, and what it is set to before
        // saving.
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("ways");
        using P = TOptionsForm;
        // A row runs both halves unless it says "load". That is for values which setting this one
        // control would not produce, or not without a question.
        auto row = [](const char *name, int page, const char *control, const char *setting,
                      QVariant before, QVariant stored, QVariant shown,
                      const char *ways = "load save") {
            QTest::newRow(name) << page << control << setting << before << stored << shown << ways;
        };
        row("permanent connection", P::Connection, "DirectConnBox", "DirectConnection", false, true,
            true);
        // The box is checked for 0 and clear for 2. The save half starts from 2, so ticking the
        // clear box must bring the store to 0.
        row("ask to SmartConnect", P::Connection, "AutoConnectBox", "AutoConnect", 2, 0, true);
        // Load only: clearing the box raises the question that autoConnectQuestion covers, and the
        // answer decides what is stored.
        row("automatic connection", P::Connection, "AutoConnectBox", "AutoConnect", 0, 2, false,
            "load");
        row("redial", P::Connection, "RedialBox", "Redial", true, false, false);
        row("name", P::Mail, "NameEdit", "AccountName", "", "Ann Lee", "Ann Lee");
        row("organisation", P::Mail, "OrganizationEdit", "AccountOrganisation", "", "Brenlow",
            "Brenlow");
        row("email", P::Mail, "EmailEdit", "AccountEmail", "", "ann@example.org",
            "ann@example.org");
        row("account", P::Mail, "AccountEdit", "InAccount", "", "ann", "ann");
        row("incoming server", P::Mail, "POPEdit", "InServer", "", "pop.example.org",
            "pop.example.org");
        row("outgoing server", P::Mail, "SMTPEdit", "OutServer", "", "smtp.example.org",
            "smtp.example.org");
        row("multiple accounts", P::Mail, "MultiCB", "UseMultiAccount", false, true, true);
        row("proxy", P::Networking, "ProxyCB", "ProxyEnabled", false, true, true);
        row("passive", P::Networking, "PassiveBox", "FtpPassive", true, false, false);
        row("file size", P::Networking, "FileSizeBox", "FtpGetFileSize", true, false, false);
        row("e-mail as anonymous password", P::Networking, "EmailAnonBox", "FtpUseEmailAsAnonPwd",
            false, true, true, "load");
        row("web authentications", P::Networking, "UseSecurityBox", "WebAuthEnabled", false, true,
            true);
        // Disconnect holds 0 for never, 1 for when idle and 2 for after every event. Three
        // controls share this number, so the rows up to "idle with the box" check each of them
        // against it.
        row("no hanging up", P::SchedMgr, "DisconnectBox", "Disconnect", 1, 0, false);
        // With 0 stored the every-event button is still the one selected, although the box above
        // it is clear. It cannot be a save row: starting from 1, a click on this button stores 2,
        // as the row for hanging up after every event shows.
        row("never hanging up: the every-event button", P::SchedMgr, "EveryEventBtn", "Disconnect",
            1, 0, true, "load");
        row("hanging up when idle", P::SchedMgr, "IdleBtn", "Disconnect", 2, 1, true);
        row("hanging up after every event", P::SchedMgr, "EveryEventBtn", "Disconnect", 1, 2, true);
        row("idle with the box", P::SchedMgr, "DisconnectBox", "Disconnect", 0, 1, true, "load");
        // The box counts minutes while the store holds seconds: 300 / 60 shows 5, and typing 5
        // stores 5 * 60 = 300. The save half starts from 60 seconds, shown as 1, so the edit is a
        // real change.
        row("five minutes", P::SchedMgr, "NumInp1", "DisconnectDelay", 60, 300, 5);
        row("seven minutes", P::SchedMgr, "NumInp1", "DisconnectDelay", 60, 420, 7);
        // 150 seconds are two and a half minutes and show as 2. Saving a typed 2 would give 120
        // and not 150, so the row only loads.
        row("odd seconds round down", P::SchedMgr, "NumInp1", "DisconnectDelay", 60, 150, 2,
            "load");
        row("countdown", P::SchedMgr, "CountdownBox", "UseCountdown", true, false, false);
        // Unlike the delay, this number is in seconds on both sides: 45 typed is 45 stored.
        row("countdown seconds", P::SchedMgr, "NumInp2", "Countdown", 10, 45, 45);
        row("load at startup", P::SchedMgr, "LoadBox", "LoadAtStartup", false, true, true);
        row("recycle schedules", P::SchedMgr, "BinBox", "RecycleSchedules", true, false, false);
        row("catch up missed hits", P::SchedMgr, "CatchUpBox", "CatchUpMissed", true, false, false);
        row("desktop notifications", P::SchedMgr, "NotifyBox", "DesktopNotifications", true, false,
            false);
        row("capture", P::Miscellaneous, "EnableCaptureBox", "EnableCapture", true, false, false);
        // The box says the opposite of the setting: AskOnCapture false shows a checked box, and
        // checking the box stores false. The next row runs the same pair the other way round.
        row("drop captured addresses (inverted)", P::Miscellaneous, "AskOnCaptureBox",
            "AskOnCapture", true, false, true);
        row("ask on capture (inverted)", P::Miscellaneous, "AskOnCaptureBox", "AskOnCapture", false,
            true, false);
    }
    void bindingTable()
    {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, setting);
        QFETCH(QVariant, before);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, shown);
        QFETCH(QString, ways);
        const QByteArray name = control.toLatin1();
        // The const lookup returns a copy, and binding it to a const reference keeps that copy
        // alive until the test ends.
        const TSetting &value = Settings()[setting];
        OptionsFixture fx;
        ScriptedPrompts prompts;
        // The connection boxes need Dial-Up Networking.
        if (page == TOptionsForm::Connection)
            QVERIFY(fx.startWithDialUp());
        if (ways.contains("load")) {
            // The value goes in before the dialog is made, since a page takes its values from the
            // store when it is shown.
            value.set(fx.store(), stored);
            TOptionsForm &form = fx.open(static_cast<TOptionsForm::TPage>(page));
            QCOMPARE(ControlValue(form, name), shown);
            fx.closeForm();
        }
        if (ways.contains("save")) {
            // Starts from a value whose control shows something other than the wanted state. If
            // both were the same, SetControl would click nothing, the page would stay at 0 and the
            // store check would prove nothing.
            value.set(fx.store(), before);
            TOptionsForm &form = fx.open(static_cast<TOptionsForm::TPage>(page));
            SetControl(form, name, shown);
            // The edit alone must tag the page as changed, before OK is pressed; without the tag
            // OK would skip the page.
            QCOMPARE(form.PageState(static_cast<TOptionsForm::TPage>(page)), 1);
            click(form, "OkBtn");
            // OK closes the dialog, but the fixture still owns it, so its result can be read here.
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(value.get(fx.store()), stored);
        }
        QVERIFY(prompts.AllAnswered());
    }

    void onlyShownAndChangedPagesAreWritten()
    {
        OptionsFixture fx;
        WriteSentinels(fx.store());
        TOptionsForm &form = fx.open(TOptionsForm::Networking);
        // Only the page the dialog was opened on has been loaded.
        QCOMPARE(States(form), (QList<int>{2, 2, 0, 2, 2}));
        ShowPage(form, TOptionsForm::Mail);
        // Turning to Mail loads it, while Networking keeps its 0: leaving a page does not count as
        // a change.
        QCOMPARE(States(form), (QList<int>{2, 0, 0, 2, 2}));
        // Nothing edited: OK writes nothing.
        click(form, "OkBtn");
        QCOMPARE(WrittenPages(fx.store()), QList<int>());

        // A new dialog begins with all pages unloaded again, so nothing from the first half
        // carries over but the store, whose marks are still in place.
        TOptionsForm &again = fx.open(TOptionsForm::Mail);
        SetControl(again, "NameEdit", QStringLiteral("Ann"));
        ShowPage(again, TOptionsForm::SchedMgr);
        // Mail keeps its 1 after the page is turned, so an edit is not forgotten when another page
        // comes to the front.
        QCOMPARE(States(again), (QList<int>{2, 1, 2, 0, 2}));
        click(again, "OkBtn");
        // SchedMgr was shown but not edited, and its mark survives; being shown is not enough to
        // be written.
        QCOMPARE(WrittenPages(fx.store()), QList<int>{TOptionsForm::Mail});
        QCOMPARE(fx.store().AccountName(), QStringLiteral("Ann"));
    }

    void cancelDropsEditsButKeepsWhatSubDialogsWrote()
    {
        OptionsFixture fx;
        QVERIFY(fx.startWithDialUp());
        WriteSentinels(fx.store());
        // A known starting number, different from the 7 typed below, so the change made by the
        // sub-dialog can be told apart.
        fx.store().SetMaxAttempts(3);
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        // Whatever state the box begins in, these two lines make at least one click, so the page
        // is tagged as changed. They end with the box checked, which RedialBtn needs to be
        // enabled.
        SetControl(form, "RedialBox", false);
        SetControl(form, "RedialBox", true);
        // Must be set up before the click on RedialBtn: that click does not return until the modal
        // dialog is closed, and this function is what closes it.
        testsupport::whenModal([](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Redial Behavior"));
            SetControl(*dialog, "MaxAttemptsNI", 7);
            click(*dialog, "OkBtn");
        });
        click(form, "RedialBtn");
        // The sub-dialog's own OK has already written to the store, while the Options dialog is
        // still open.
        QCOMPARE(fx.store().MaxAttempts(), 7);
        ShowPage(form, TOptionsForm::Mail);
        SetControl(form, "NameEdit", QStringLiteral("Not saved"));
        click(form, "CancelBtn");
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // Connection and Mail were both edited, yet neither mark was rewritten.
        QCOMPARE(WrittenPages(fx.store()), QList<int>());
        QCOMPARE(fx.store().AccountName(), QString());
        // Cancel does not take back the 7 that the sub-dialog stored.
        QCOMPARE(fx.store().MaxAttempts(), 7);
    }

    // Yes stores 1 and No stores 2, both leaving the box clear. Cancel leaves the store at 0 and
    // puts the tick back.
    void autoConnectQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("storedAtOnce");
        QTest::addColumn<bool>("boxAfter");
        QTest::newRow("yes") << int(TMsgAnswer::Yes) << 1 << false;
        QTest::newRow("no") << int(TMsgAnswer::No) << 2 << false;
        QTest::newRow("cancel") << int(TMsgAnswer::Cancel) << 0 << true;
    }
    void autoConnectQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, storedAtOnce);
        QFETCH(bool, boxAfter);
        OptionsFixture fx;
        QVERIFY(fx.startWithDialUp());
        ScriptedPrompts prompts;
        // Queued before the click, because the question comes up while the click is being handled.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       "Do you wish to be automatically connected when you start an Agent, a "
                       "Mission or an Application Shortcut?",
                       TMsgAnswer(answer));
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        click(form, "AutoConnectBox");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(part<QCheckBox>(form, "AutoConnectBox")->isChecked(), boxAfter);
        // Read before OK: the answer reaches the store at once and does not wait for the page to
        // be saved.
        QCOMPARE(fx.store().AutoConnect(), storedAtOnce);
        // Checked again, OK stores 0; left unchecked, OK keeps the answer.
        if (!boxAfter)
            click(form, "AutoConnectBox");
        // All three rows arrive here with the box checked, Yes and No through the second click and
        // Cancel because the tick came back. So each must end with 0, even where 1 or 2 was stored
        // a moment ago.
        click(form, "OkBtn");
        QCOMPARE(fx.store().AutoConnect(), 0);
    }

    // Each box, clicked both ways, turns its dependent controls on and off.
    void enablingRules_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("followers"); // enabled when the box is checked
        QTest::addColumn<QStringList>("opposite");  // enabled when it is not
        using P = TOptionsForm;
        QTest::newRow("redial") << int(P::Connection) << "RedialBox" << QStringList{"RedialBtn"}
                                << QStringList{};
        QTest::newRow("proxy") << int(P::Networking) << "ProxyCB" << QStringList{"ProxiesBtn"}
                               << QStringList{};
        QTest::newRow("web authentications") << int(P::Networking) << "UseSecurityBox"
                                             << QStringList{"SecurityBtn"} << QStringList{};
        QTest::newRow("capture") << int(P::Miscellaneous) << "EnableCaptureBox"
                                 << QStringList{"AskOnCaptureBox"} << QStringList{};
        // Here the rule works both ways: with several accounts in use the button for them is
        // enabled, and the fields, labels and button of the single account go grey.
        QTest::newRow("multiple accounts")
            << int(P::Mail) << "MultiCB" << QStringList{"MultiBtn"}
            << QStringList{"NameEdit",        "OrganizationEdit", "EmailEdit", "AccountEdit",
                           "POPEdit",         "SMTPEdit",         "AdvBtn",    "NameLbl",
                           "OrganizationLbl", "EmailLbl",         "SMTPLbl",   "POPLbl",
                           "AccountLbl"};
        // NumInp1 and NumInp2 also depend on IdleBtn and CountdownBox. This row holds only because
        // the test stores 1 for Disconnect and turns the countdown on before it opens the dialog.
        QTest::newRow("disconnect (idle)")
            << int(P::SchedMgr) << "DisconnectBox"
            << QStringList{"IdleBtn",    "EveryEventBtn", "MinutesLbl", "CountdownBox",
                           "SecondsLbl", "NumInp1",       "NumInp2"}
            << QStringList{};
    }
    void enablingRules()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QStringList, followers);
        QFETCH(QStringList, opposite);
        OptionsFixture fx;
        if (page == TOptionsForm::Connection)
            QVERIFY(fx.startWithDialUp());
        fx.store().SetDisconnect(1);
        fx.store().SetUseCountdown(true);
        TOptionsForm &form = fx.open(static_cast<TOptionsForm::TPage>(page));
        const QByteArray name = box.toLatin1();
        // Three steps cover both directions from any starting state. A box that begins checked
        // ignores the first step and is then clicked off and on; one that begins clear is clicked
        // on, off and on.
        for (bool checked : {true, false, true}) {
            SetControl(form, name, checked);
            for (const QString &follower : followers)
                QVERIFY2(part<QWidget>(form, follower.toLatin1())->isEnabled() == checked,
                         qPrintable(follower));
            for (const QString &other : opposite)
                QVERIFY2(part<QWidget>(form, other.toLatin1())->isEnabled() == !checked,
                         qPrintable(other));
        }
    }

    // Inside the disconnection group each number box has a switch of its own: the minutes go with
    // IdleBtn, the seconds with CountdownBox.
    void disconnectionNumbersFollowTheirButtons()
    {
        OptionsFixture fx;
        fx.store().SetDisconnect(1);
        fx.store().SetUseCountdown(true);
        TOptionsForm &form = fx.open(TOptionsForm::SchedMgr);
        QVERIFY(part<QWidget>(form, "NumInp1")->isEnabled());
        // The two radio buttons exclude each other, so choosing this one clears IdleBtn and greys
        // the minutes.
        SetControl(form, "EveryEventBtn", true);
        QVERIFY(!part<QWidget>(form, "NumInp1")->isEnabled());
        SetControl(form, "IdleBtn", true);
        QVERIFY(part<QWidget>(form, "NumInp1")->isEnabled());
        // The last two checks show that the countdown box greys only its own number and leaves the
        // minutes alone.
        SetControl(form, "CountdownBox", false);
        QVERIFY(!part<QWidget>(form, "NumInp2")->isEnabled());
        QVERIFY(part<QWidget>(form, "NumInp1")->isEnabled());
    }

    // The dialog opens without a Schedule Manager, so the controls that need a phonebook are off,
    // while the permanent connection can still be set.
    void withoutDialUpTheListsStayEmptyAndGrey()
    {
        OptionsFixture fx; // no Schedule Manager: no phonebook
        // A connection stored beforehand gives the save below something to lose.
        fx.store().AddConnection(QStringLiteral("Home ISP"));
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        for (const char *name : {"SelectedLB", "AvailableLB", "AutoConnectBox", "RedialBox",
                                 "AdvancedBtn", "AddSB", "AddAllSB", "RemoveSB", "RemoveAllSB"})
            QVERIFY2(!part<QWidget>(form, name)->isEnabled(), name);
        QVERIFY(part<QWidget>(form, "DirectConnBox")->isEnabled());
        // Saving the page keeps the list the dialog could not show.
        SetControl(form, "DirectConnBox", true);
        // The Connection page is changed, so OK does write it. Saving the empty list on screen
        // over the stored one would drop "Home ISP" and bring the count from 1 to 0.
        click(form, "OkBtn");
        QCOMPARE(fx.store().ConnectionCount(), 1);
        QVERIFY(fx.store().DirectConnection());
    }

    // The case between the other two: a link is there, but its RefreshData call fails. The dialog
    // must then behave as it does with no link at all, including keeping the stored connection
    // when the page is saved.
    void aScheduleManagerThatFailsOffersNoDialUp()
    {
        OptionsFixture fx;
        fx.store().AddConnection(QStringLiteral("Home ISP"));
        FakeSchedMgrLink link;
        link.Failing.insert(QStringLiteral("RefreshData"));
        // Made directly and not through the fixture's open(), so that it works on the fake link.
        // The link is declared first and therefore outlives the form that points to it.
        TOptionsForm form(&link, nullptr);
        form.show();
        // The failure does not stop the page from loading; it counts as shown and unchanged.
        QCOMPARE(form.PageState(TOptionsForm::Connection), 0);
        QVERIFY(!part<QWidget>(form, "SelectedLB")->isEnabled());
        QVERIFY(part<QWidget>(form, "DirectConnBox")->isEnabled());
        SetControl(form, "DirectConnBox", true);
        click(form, "OkBtn");
        QCOMPARE(fx.store().ConnectionCount(), 1);
    }

    void theInternetLibraryIsHeldOnlyForTheNetworkingPage()
    {
        OptionsFixture fx;
        // The checks compare with this count and not with zero, so they do not depend on other
        // users of the library.
        const int before = InternetLibraryUsers();
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        QCOMPARE(InternetLibraryUsers(), before);
        ShowPage(form, TOptionsForm::Networking);
        ShowPage(form, TOptionsForm::Mail);
        ShowPage(form, TOptionsForm::Networking);
        // The page is visited twice but adds one user only; a hold taken on each visit would give
        // before + 2.
        QCOMPARE(InternetLibraryUsers(), before + 1);
        fx.closeForm();
        // The hold lasts until the dialog is destroyed, not just until another page is shown.
        QCOMPARE(InternetLibraryUsers(), before);
    }

    // Yes and No both write the new folder; Yes also opens the folders dialog. Only Cancel keeps
    // the old path.
    void baseFolderQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes: written, folders shown") << int(TMsgAnswer::Yes) << true;
        QTest::newRow("no: written") << int(TMsgAnswer::No) << true;
        QTest::newRow("cancel: old path back") << int(TMsgAnswer::Cancel) << false;
    }
    void baseFolderQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        OptionsFixture fx;
        ScriptedPrompts prompts;
        const QString oldRoot = fx.store().Root();
        // The closing slash matters, as the store, the edit and the agents path are all compared
        // with this exact text.
        const QString newRoot = fx.env().path() + QStringLiteral("/NewBase/");
        QVERIFY(QDir().mkpath(newRoot));
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel,
                       "Changing the base folder may alter the whole directory tree.\r\nWe "
                       "strongly recommend that you take a look at the folders settings before "
                       "you confirm this base folder.\r\n\r\nDo you want to verify your folders "
                       "settings right now?",
                       TMsgAnswer(answer));
        TOptionsForm &form = fx.open(TOptionsForm::Miscellaneous);
        // The question is raised when the field loses the focus, and Qt sends focus changes only
        // within an active window. Without the wait the test could go on before the window is
        // active, and no question would come.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *edit = part<QLineEdit>(form, "MainEdit");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, newRoot);
        bool foldersShown = false;
        if (answer == int(TMsgAnswer::Yes)) {
            // Only the Yes answer opens a second dialog, so the handler is set up for that row
            // alone. It runs during the setFocus() call below, while the local variables it refers
            // to still exist.
            testsupport::whenModal([&](QWidget *dialog) {
                foldersShown = dialog->windowTitle() == QLatin1String("Folders Settings");
                // The agents folder moved along with the base folder.
                QCOMPARE(part<QLineEdit>(*dialog, "AgentsEdit")->text(),
                         newRoot + QStringLiteral("Agents/"));
                // Cancelling the folders dialog does not undo the base folder: the Yes row still
                // expects the new path in the store.
                click(*dialog, "CancelBtn");
            });
        }
        // Leaving the field asks, once.
        part<QWidget>(form, "EnableCaptureBox")->setFocus();
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(foldersShown, answer == int(TMsgAnswer::Yes));
        // Checked before OK is pressed, so the answer itself must have written the path, or left
        // the old one.
        QCOMPARE(fx.store().Root(), written ? newRoot : oldRoot);
        QCOMPARE(edit->text(), written ? newRoot : oldRoot);
        if (written)
            QCOMPARE(fx.store().Agents(), newRoot + QStringLiteral("Agents/"));
        // Typing changed the page, whatever the answer.
        QCOMPARE(form.PageState(TOptionsForm::Miscellaneous), 1);
        // OK must not ask a second time. Only one answer was queued, and the path has to be the
        // same afterwards as it was before.
        click(form, "OkBtn");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(fx.store().Root(), written ? newRoot : oldRoot);
    }

    // Choosing a folder with the browse button leads to the same question as typing one, with no
    // need to leave the field.
    void baseFolderBrowserFillsTheField()
    {
        OptionsFixture fx;
        ScriptedPrompts prompts;
        const QString chosen = fx.env().path() + QStringLiteral("/Chosen/");
        QVERIFY(QDir().mkpath(chosen));
        // The two answers are listed in the order they are needed: the folder prompt first, then
        // the warning about the folder it returned.
        prompts.ExpectFile(TFilePrompt::Folder, chosen);
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel,
                       "Changing the base folder may alter the whole directory tree.\r\nWe "
                       "strongly recommend that you take a look at the folders settings before "
                       "you confirm this base folder.\r\n\r\nDo you want to verify your folders "
                       "settings right now?",
                       TMsgAnswer::No);
        TOptionsForm &form = fx.open(TOptionsForm::Miscellaneous);
        click(form, "MainBrowseSB");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(part<QLineEdit>(form, "MainEdit")->text(), chosen);
        // Stored by the No answer alone, since OK is not pressed in this test.
        QCOMPARE(fx.store().Root(), chosen);
    }

    void everyControlCanBeReachedFromTheKeyboard()
    {
        OptionsFixture fx;
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        auto *pages = part<QTabWidget>(form, "PageControl");
        for (int page = 0; page < pages->count(); ++page) {
            // Each page is checked together with OK and Cancel because these are on screen at the
            // same time. Two different pages may use the same letter, as they are never visible
            // together.
            const QStringList faults =
                optionstest::mnemonicFaults({pages->widget(page), part<QWidget>(form, "OkBtn"),
                                             part<QWidget>(form, "CancelBtn")});
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        }
        // Ctrl+Tab turns the pages from anywhere, the buttons below them too.
        part<QWidget>(form, "CancelBtn")->setFocus();
        QTest::keyClick(&form, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), int(TOptionsForm::Mail));
        // A page reached by the keyboard is loaded just like one reached by its tab.
        QCOMPARE(form.PageState(TOptionsForm::Mail), 0);
        // Qt reports Shift+Tab as Key_Backtab, so going backwards needs that key and not Key_Tab
        // with Shift.
        QTest::keyClick(&form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages->currentIndex(), int(TOptionsForm::Connection));
    }

    void searchRunsDiscoveryAndReloadsEveryPage_data()
    {
        QTest::addColumn<bool>("detectInfo");
        QTest::newRow("applications only") << false;
        QTest::newRow("with information") << true;
    }
    void searchRunsDiscoveryAndReloadsEveryPage()
    {
        QFETCH(bool, detectInfo);
        OptionsFixture fx;
        TOptionsForm &form = fx.open(TOptionsForm::Miscellaneous);
        SetControl(form, "DetectInfoCB", detectInfo);
        // An unsaved edit, made so that the test can see whether the search saves the page before
        // it starts.
        SetControl(form, "EnableCaptureBox", false);
        // What discovery finds lands in the store while it runs.
        fx.commands().during = [&fx] { fx.store().SetAccountName(QStringLiteral("Found")); };
        // Everything below reads its result directly after this click, so the search has to be
        // finished when the click returns.
        click(form, "SearchBtn");
        QCOMPARE(fx.commands().calls, QStringList{QStringLiteral("LaunchDetection(%1)")
                                                      .arg(detectInfo ? QStringLiteral("true")
                                                                      : QStringLiteral("false"))});
        // Saved before the search, every page read again after it.
        QVERIFY(!fx.store().EnableCapture());
        // Before the search four pages were tagged 2 and Miscellaneous 1. Now all five are 0: the
        // reload reaches pages that were never shown and clears the edited one, so a later OK has
        // nothing old to write over the results.
        QCOMPARE(States(form), (QList<int>{0, 0, 0, 0, 0}));
        // The Mail page was never opened here, yet its field already holds the name that was
        // stored during the search.
        QCOMPARE(part<QLineEdit>(form, "NameEdit")->text(), QStringLiteral("Found"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included at the end of
// the same file, after the class is complete.
TOLVANE_TEST(OptionsFormTest)
#include "OptionsFormTest.moc"
