// The Options dialog's sub-dialogs through their widgets: the mail accounts manager and its
// account dialog, the web authentications, redialing, the dial-up window options, the proxies
// with their credentials, the mail servers, and the folders with their check.

#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "ScriptedPrompts.h"
#include "SecretServiceRun.h"
#include "TestMain.h"

#include "options/AccountEditForm.h"
#include "options/AccountMgrForm.h"
#include "options/AdvDialUpForm.h"
#include "options/AuthenticateForm.h"
#include "options/AuthenticatesMgrForm.h"
#include "options/FoldersForm.h"
#include "options/ProxiesForm.h"
#include "options/ProxyAuthenticatForm.h"
#include "options/RedialForm.h"
#include "options/ServersForm.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

using optionstest::captions;
using optionstest::click;
using optionstest::OptionsFixture;
using optionstest::part;
using optionstest::selectLines;
using testsupport::ScriptedPrompts;

namespace {

// Replaces the edit's text with real key strokes, so whatever the dialog does on typing happens
// here too. Without selectAll() the keys would be added to the old text. The final comparison
// catches an edit that refuses or alters a character; when it fails, only this helper returns
// early, and the calling test runs on, already marked as failed.
void SetText(QWidget &dialog, const char *name, const QString &text)
{
    auto *edit = part<QLineEdit>(dialog, name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

QString Text(QWidget &dialog, const char *name)
{
    return part<QLineEdit>(dialog, name)->text();
}

// Accounts 1..n with e-mail addresses a1@example.org, a2@..., each with a password. A new store
// already has its first account.
void AddAccounts(TTVRegistry &store, int count)
{
    // The setters write to the current account, so AddAccount() is relied on to make the new one
    // current. After the loop account n is the current one, which tests that need another have to
    // change themselves.
    for (int n = 1; n <= count; ++n) {
        if (n > 1)
            store.AddAccount();
        else
            store.SetCurrentAccount(1);
        store.SetAccountEmail(QStringLiteral("a%1@example.org").arg(n));
        store.SetAccountName(QStringLiteral("Owner %1").arg(n));
        store.SetInAccount(QStringLiteral("acc%1").arg(n));
        store.SetInServer(QStringLiteral("pop%1.example.org").arg(n));
        // The number differs for each account, so a port read back tells which account it came
        // from: account 2 has 1102.
        store.SetInPort(1100 + n);
        store.SetInPassword(QStringLiteral("secret%1").arg(n));
    }
}

// Reads the addresses in store order. The getters see only the current account, so the loop moves
// it through 1 to AccountCount() and puts the old one back afterwards; otherwise a mere look at
// the store would change what the test checks next.
QStringList Emails(TTVRegistry &store)
{
    QStringList emails;
    const int current = store.CurrentAccount();
    for (int n = 1; n <= store.AccountCount(); ++n) {
        store.SetCurrentAccount(n);
        emails << store.AccountEmail();
    }
    store.SetCurrentAccount(current);
    return emails;
}

// The menu's items are enabled as they are when it opens.
QStringList EnabledMenuItems(QMenu *menu)
{
    // Emitting the signal by hand runs the handlers that set the items' state without opening the
    // menu, which would need a popup to be closed again.
    emit menu->aboutToShow();
    QStringList on;
    for (QAction *action : menu->actions()) {
        if (action->isEnabled())
            on << action->objectName();
    }
    return on;
}

// Creates the folders the store names, so that OK in the folders dialog finds them in place and
// asks nothing about them. A question that no test has scripted would otherwise come up. Folders
// that exist already are fine, since mkpath() succeeds for them.
void MakeFolders(TTVRegistry &store)
{
    for (const QString &folder :
         {store.Agents(), store.Missions(), store.Schedules(), store.Output(), store.Templates(),
          store.Attachments(), store.AddressBook()})
        QVERIFY(QDir().mkpath(folder));
}

} // namespace

// Each test makes its own OptionsFixture first. The dialogs take no store as an argument, so the
// fixture has to exist, with the settings the test needs, before a dialog is constructed; being
// declared later, the dialog is also destroyed before the fixture.
class SubDialogsTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyControlCanBeReachedFromTheKeyboard()
    {
        OptionsFixture fx;
        TRedialForm redial;
        TAdvDialUpForm advDialUp;
        TProxiesForm proxies;
        TProxyAuthenticatForm proxyAuth;
        TServersForm servers;
        TAccountMgrForm accounts;
        TAccountEditForm account;
        TAuthenticatesMgrForm auths;
        TAuthenticateForm auth;
        TFoldersForm folders;
        // The list type is spelled out because the elements are pointers to different classes,
        // from which no common type would be deduced. Each dialog is checked as a scope of its
        // own: the same mnemonic letter may appear in two dialogs, but not twice in one.
        for (QDialog *dialog :
             std::initializer_list<QDialog *>{&redial, &advDialUp, &proxies, &proxyAuth, &servers,
                                              &accounts, &account, &auths, &auth, &folders}) {
            const QStringList faults = optionstest::mnemonicFaults({dialog});
            QVERIFY2(faults.isEmpty(),
                     qPrintable(dialog->windowTitle() + ": " + faults.join("; ")));
        }
    }

    // The last account cannot be removed, so Remove depends on the number of accounts as well as
    // on the selection.
    void removeNeedsTwoAccounts_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<bool>("removable");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
    }
    void removeNeedsTwoAccounts()
    {
        QFETCH(int, accounts);
        QFETCH(bool, removable);
        OptionsFixture fx;
        AddAccounts(fx.store(), accounts);
        TAccountMgrForm dialog;
        dialog.show();
        TListView *view = part<TListView>(dialog, "AccountsView");
        QCOMPARE(view->count(), accounts);
        // Nothing selected: only Add.
        QCOMPARE(EnabledMenuItems(dialog.PopupMenu()), QStringList{"Add1"});
        QVERIFY(!part<QWidget>(dialog, "PropertiesBtn")->isEnabled());
        // With a line selected, Properties, Duplicate and Default come on even for a single
        // account; only Remove also looks at the count. The menu item has to follow the same rule
        // as the button.
        selectLines(view, {"a1@example.org"});
        QCOMPARE(part<QWidget>(dialog, "RemoveBtn")->isEnabled(), removable);
        QCOMPARE(EnabledMenuItems(dialog.PopupMenu()).contains("Remove1"), removable);
        QVERIFY(part<QWidget>(dialog, "PropertiesBtn")->isEnabled());
        QVERIFY(part<QWidget>(dialog, "DuplicateBtn")->isEnabled());
        QVERIFY(part<QWidget>(dialog, "DefaultBtn")->isEnabled());
    }

    // The default is stored as an account number, not as a reference to the account, so removing
    // an account can call for a new number. All rows start from three accounts.
    void removingAnAccount_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("defaultBefore");
        QTest::addColumn<int>("defaultAfter");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the default: the first becomes it")
            << 2 << 2 << 1 << QStringList{"a1@example.org", "a3@example.org"};
        // Removing a1 moves a3 from place 3 to place 2. The number has to drop from 3 to 2, or it
        // would point past the end of the two accounts that are left.
        QTest::newRow("one before the default: the default stays with its account")
            << 1 << 3 << 2 << QStringList{"a2@example.org", "a3@example.org"};
        // The accounts before the removed one keep their places, so default 1 stays 1.
        QTest::newRow("one after the default")
            << 3 << 1 << 1 << QStringList{"a1@example.org", "a2@example.org"};
    }
    void removingAnAccount()
    {
        QFETCH(int, removed);
        QFETCH(int, defaultBefore);
        QFETCH(int, defaultAfter);
        QFETCH(QStringList, left);
        OptionsFixture fx;
        ScriptedPrompts prompts;
        AddAccounts(fx.store(), 3);
        fx.store().SetDefaultAccount(defaultBefore);
        TAccountMgrForm dialog;
        dialog.show();
        TListView *view = part<TListView>(dialog, "AccountsView");
        selectLines(view, {QStringLiteral("a%1@example.org").arg(removed)});
        // The question is asked twice: the button is answered with No and must change nothing,
        // then the menu item is answered with Yes. The second pass relies on the selection having
        // survived the first, because the line is not selected again.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       "Remove the selected mail account?", TMsgAnswer::No);
        click(dialog, "RemoveBtn");
        QCOMPARE(view->count(), 3);
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       "Remove the selected mail account?", TMsgAnswer::Yes);
        dialog.PopupMenu()->findChild<QAction *>("Remove1")->trigger();
        QVERIFY(prompts.AllAnswered());
        // Store and view are held against the same list, so a line taken from only one of them is
        // noticed.
        QCOMPARE(Emails(fx.store()), left);
        QCOMPARE(captions(view), left);
        QCOMPARE(fx.store().DefaultAccount(), defaultAfter);
        // Accounts count from 1 and lines from 0, hence the subtraction.
        QCOMPARE(view->item(defaultAfter - 1)->imageIndex(), 1); // the default mark
    }

    void duplicateCopiesAllButThePassword()
    {
        OptionsFixture fx;
        AddAccounts(fx.store(), 2);
        TAccountMgrForm dialog;
        dialog.show();
        TListView *view = part<TListView>(dialog, "AccountsView");
        selectLines(view, {"a2@example.org"});
        // The copy is added at the end and becomes the selected line, which the checks below rely
        // on. The words "Copy of" go into the e-mail address itself, so they are in the store as
        // well as in the view.
        click(dialog, "DuplicateBtn");
        TTVRegistry &store = fx.store();
        QCOMPARE(store.AccountCount(), 3);
        QCOMPARE(view->selectedItem()->caption(), QStringLiteral("Copy of a2@example.org"));
        QCOMPARE(view->selectedItem()->subItems(), (QStringList{"acc2", "Owner 2"}));
        // The getters read the current account, so the copy, number 3, has to be made current
        // before its values can be compared. Its port 1102 and server pop2 show that account 2 was
        // the source.
        store.SetCurrentAccount(3);
        QCOMPARE(store.AccountEmail(), QStringLiteral("Copy of a2@example.org"));
        QCOMPARE(store.InServer(), QStringLiteral("pop2.example.org"));
        QCOMPARE(store.InPort(), 1102);
        QCOMPARE(store.InPassword(), QString());
        // Closing makes the default the current account again.
        click(dialog, "CloseBtn");
        QCOMPARE(store.CurrentAccount(), store.DefaultAccount());
    }

    void propertiesAndAddGoThroughTheAccountDialog()
    {
        OptionsFixture fx;
        AddAccounts(fx.store(), 1);
        TAccountMgrForm dialog;
        dialog.show();
        TListView *view = part<TListView>(dialog, "AccountsView");
        // The lambda is registered before the double click, because that click opens the dialog
        // modally and comes back only when it has closed. Every opening needs its own whenModal,
        // so a second one follows before AddBtn.
        testsupport::whenModal([](QWidget *account) {
            QCOMPARE(account->windowTitle(), QStringLiteral("Mail Account"));
            QCOMPARE(Text(*account, "EmailEdit"), QStringLiteral("a1@example.org"));
            QCOMPARE(part<QSpinBox>(*account, "POPPortNI")->value(), 1101);
            // The stored secret is in the field, never shown.
            auto *password = part<QLineEdit>(*account, "PasswordEdit");
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            QVERIFY(!password->displayText().contains("secret"));
            // Only the name is edited. The password field is left alone, and the check for secret1
            // further down shows that OK with an untouched field keeps the stored password.
            SetText(*account, "NameEdit", QStringLiteral("Ann"));
            click(*account, "OkBtn");
        });
        optionstest::doubleClickLine(view, 0);
        QCOMPARE(view->item(0)->subItem(1), QStringLiteral("Ann"));
        testsupport::whenModal([](QWidget *account) {
            // A new account begins with the usual ports 110 and 25, not with the 1101 of the
            // account edited just before.
            QCOMPARE(part<QSpinBox>(*account, "POPPortNI")->value(), 110);
            QCOMPARE(part<QSpinBox>(*account, "SMTPPortNI")->value(), 25);
            SetText(*account, "EmailEdit", QStringLiteral("new@example.org"));
            click(*account, "OkBtn");
        });
        click(dialog, "AddBtn");
        QCOMPARE(captions(view), (QStringList{"a1@example.org", "new@example.org"}));
        // Moving the current account is the only way these getters reach the second account; it is
        // set back to 1 below for the same reason.
        fx.store().SetCurrentAccount(2);
        QCOMPARE(fx.store().InPort(), 110);
        QCOMPARE(fx.store().OutPort(), 25);
        fx.store().SetCurrentAccount(1);
        QCOMPARE(fx.store().AccountName(), QStringLiteral("Ann"));
        QCOMPARE(fx.store().InPassword(), QStringLiteral("secret1"));
        selectLines(view, {"new@example.org"});
        click(dialog, "DefaultBtn");
        QCOMPARE(fx.store().DefaultAccount(), 2);
        QCOMPARE(view->item(1)->imageIndex(), 1);
        QCOMPARE(view->item(0)->imageIndex(), 0);
    }

    // Both account dialogs carry the server type and the plain-text permission, off by default;
    // a port left at the old type's usual number follows the type, a typed one stays.
    void accountDialogsKeepTheServerType()
    {
        OptionsFixture fx;
        AddAccounts(fx.store(), 1);
        // AddAccounts() left 1101 here, which would count as a typed port and stay. The port has
        // to start at 110, the usual number of the type the dialog opens with, so that the first
        // change of type can carry it along.
        fx.store().SetInPort(110);
        TServersForm servers;
        auto *type = part<QComboBox>(servers, "ServerTypeCB");
        auto *plain = part<QCheckBox>(servers, "AllowPlainCB");
        auto *port = part<QSpinBox>(servers, "POPPortNI");
        QCOMPARE(type->currentText(), QStringLiteral("POP3 (STARTTLS)"));
        QVERIFY(!plain->isChecked());
        QVERIFY(part<QLabel>(servers, "PlainWarningLbl")->text().contains("plain text"));
        // The entry is looked up by its data, the value that goes into the store, and not by its
        // caption, which is worded differently, as "POP3 (STARTTLS)" shows.
        type->setCurrentIndex(type->findData(QStringLiteral("IMAPS")));
        QCOMPARE(port->value(), 993);
        // 1993 is not the usual number of IMAPS, 993, so the port now counts as typed and the
        // change to IMAP must leave it alone.
        port->setValue(1993);
        type->setCurrentIndex(type->findData(QStringLiteral("IMAP")));
        QCOMPARE(port->value(), 1993);
        plain->setChecked(true);
        click(servers, "OkBtn");
        QCOMPARE(fx.store().InType(), QStringLiteral("IMAP"));
        QVERIFY(fx.store().InAllowPlain());
        QCOMPARE(fx.store().InPort(), 1993);

        TAccountEditForm account;
        // This dialog does not read or write the store in the test: the caller hands in the
        // current account with SetAccount() and writes Account() back. The servers dialog above
        // did both itself, on construction and on OK. The values it saved must show up here.
        account.SetAccount(ReadCurrentAccount());
        QCOMPARE(part<QComboBox>(account, "ServerTypeCB")->currentData().toString(),
                 QStringLiteral("IMAP"));
        QVERIFY(part<QCheckBox>(account, "AllowPlainCB")->isChecked());
        // Relies on the order of the entries: index 1 is POP3S, as the stored type shows.
        part<QComboBox>(account, "ServerTypeCB")->setCurrentIndex(1);
        part<QCheckBox>(account, "AllowPlainCB")->setChecked(false);
        WriteCurrentAccount(account.Account());
        QCOMPARE(fx.store().InType(), QStringLiteral("POP3S"));
        QVERIFY(!fx.store().InAllowPlain());
    }

    // A password typed into the dialog lands in the Secret Service; the store keeps a marker.
    void typedPasswordGoesToTheSecretService()
    {
        OptionsFixture fx;
        // The service has to be running before the password is saved. Where it cannot be started
        // the test is skipped with the reason, since the rest has nothing to check then.
        testsupport::TSecretServiceRun service;
        if (!service.Running())
            QSKIP(qPrintable(service.Why()));
        TServersForm servers;
        SetText(servers, "PasswordEdit", QStringLiteral("typed secret"));
        click(servers, "OkBtn");
        // ReadString() gives the raw value, while InPassword() follows the marker to the secret.
        // Both are needed: the first shows that the password itself is not in the settings, the
        // second that it can still be found again.
        const QString stored = fx.store().ReadString(QStringLiteral("Mail\\Account1\\In"),
                                                     QStringLiteral("Password"), {});
        QVERIFY2(stored.startsWith(QLatin1String("*secret-service:")), qPrintable(stored));
        QVERIFY(service.Secrets().contains(QStringLiteral("secret = typed secret")));
        QCOMPARE(fx.store().InPassword(), QStringLiteral("typed secret"));
    }

    void mailPageFollowsTheAccountDialogs()
    {
        OptionsFixture fx;
        AddAccounts(fx.store(), 2);
        // AddAccounts() leaves account 2 current. Starting the page on account 1 makes the later
        // a2 address proof that the page followed the new default.
        fx.store().SetCurrentAccount(1);
        TOptionsForm &form = fx.open(TOptionsForm::Mail);
        // The manager: the page shows the default account again after it closed.
        testsupport::whenModal([](QWidget *manager) {
            QCOMPARE(manager->windowTitle(), QStringLiteral("Mail Accounts Manager"));
            // Choosing a default writes it to the store at once, and closing the manager makes
            // that account current, so the page has account 2 to show when the manager is gone.
            selectLines(part<TListView>(*manager, "AccountsView"), {"a2@example.org"});
            click(*manager, "DefaultBtn");
            click(*manager, "CloseBtn");
        });
        // Ticks the box only in the page; nothing applies the page before the button is clicked.
        // UseMultiAccount() being true afterwards therefore comes from opening the manager.
        click(form, "MultiCB");
        click(form, "MultiBtn");
        QCOMPARE(Text(form, "EmailEdit"), QStringLiteral("a2@example.org"));
        QCOMPARE(form.PageState(TOptionsForm::Mail), 0);
        QVERIFY(fx.store().UseMultiAccount()); // saved before the manager opened
        // The servers: the page's edits go in, the six values come out.
        click(form, "MultiCB");
        // Typed into the page but not saved by the test. The servers dialog has to show it all the
        // same, so the page must pass its edits on before the dialog opens.
        SetText(form, "POPEdit", QStringLiteral("typed.example.org"));
        testsupport::whenModal([](QWidget *servers) {
            QCOMPARE(servers->windowTitle(), QStringLiteral("Advanced Options"));
            QCOMPARE(Text(*servers, "POPEdit"), QStringLiteral("typed.example.org"));
            // 1102 is the port of account 2: the dialog works on the account that the manager made
            // the default.
            QCOMPARE(part<QSpinBox>(*servers, "POPPortNI")->value(), 1102);
            QCOMPARE(part<QLineEdit>(*servers, "PasswordEdit")->echoMode(), QLineEdit::Password);
            SetText(*servers, "SMTPEdit", QStringLiteral("out.example.org"));
            SetText(*servers, "ReplyToEdit", QStringLiteral("reply@example.org"));
            click(*servers, "OkBtn");
        });
        click(form, "AdvBtn");
        TTVRegistry &store = fx.store();
        QCOMPARE(store.InServer(), QStringLiteral("typed.example.org"));
        QCOMPARE(store.OutServer(), QStringLiteral("out.example.org"));
        QCOMPARE(store.OutReplyTo(), QStringLiteral("reply@example.org"));
        // The dialog's password field was not touched, so OK must leave account 2's password as it
        // was.
        QCOMPARE(store.InPassword(), QStringLiteral("secret2"));
        // The server was changed in the dialog; the page has to take it over, or its old text
        // could be saved over the new value later.
        QCOMPARE(Text(form, "SMTPEdit"), QStringLiteral("out.example.org"));
        QCOMPARE(form.PageState(TOptionsForm::Mail), 0);
    }

    void webAuthenticationsDropSecondEntriesForASite()
    {
        OptionsFixture fx;
        TTVRegistry &store = fx.store();
        // The first and third addresses differ only in case and count as the same site. The
        // earlier entry wins, so the user name left for it is "first", and the entry in between
        // moves to place 2 without being changed.
        store.AddAuth({QStringLiteral("http://a.example.org"), "first", "p1"});
        store.AddAuth({QStringLiteral("http://b.example.org"), "b", "p2"});
        store.AddAuth({QStringLiteral("HTTP://A.Example.ORG"), "second", "p3"});
        TAuthenticatesMgrForm dialog;
        dialog.show();
        TListView *view = part<TListView>(dialog, "AuthenticationsView");
        QCOMPARE(captions(view), (QStringList{"http://a.example.org", "http://b.example.org"}));
        // Gone from the store at once, even when the dialog is cancelled.
        QCOMPARE(store.AuthCount(), 2);
        click(dialog, "CancelBtn");
        QCOMPARE(store.AuthCount(), 2);
        QCOMPARE(store.GetAuthField(1, TTVRegistry::AuthUserName), QStringLiteral("first"));
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthURL),
                 QStringLiteral("http://b.example.org"));
    }

    void webAuthenticationsAreWrittenOnOkOnly()
    {
        OptionsFixture fx;
        TTVRegistry &store = fx.store();
        store.AddAuth({QStringLiteral("http://a.example.org"), "ann", "p1"});
        store.AddAuth({QStringLiteral("http://b.example.org"), "bob", "p2"});
        TAuthenticatesMgrForm dialog;
        dialog.show();
        TListView *view = part<TListView>(dialog, "AuthenticationsView");
        // Both buttons need a selected line, and nothing is selected when the dialog opens.
        QVERIFY(!part<QWidget>(dialog, "ModifyBtn")->isEnabled());
        QVERIFY(!part<QWidget>(dialog, "RemoveBtn")->isEnabled());
        selectLines(view, {"http://a.example.org"});
        testsupport::whenModal([](QWidget *site) {
            QCOMPARE(Text(*site, "UsernameEdit"), QStringLiteral("ann"));
            QVERIFY(!part<QLineEdit>(*site, "PasswordEdit")->displayText().contains("p1"));
            // Only the user name changes here, so p1 has to come through the edit unharmed; it is
            // compared after OK.
            SetText(*site, "UsernameEdit", QStringLiteral("anna"));
            click(*site, "OkBtn");
        });
        click(dialog, "ModifyBtn");
        selectLines(view, {"http://b.example.org"});
        // The key goes to currentView(), the item view inside the list, since that is where the
        // keyboard input arrives when a user works in it.
        QTest::keyClick(view->currentView(), Qt::Key_Delete);
        testsupport::whenModal([](QWidget *site) {
            SetText(*site, "URLEdit", QStringLiteral("c.example.org"));
            SetText(*site, "UsernameEdit", QStringLiteral("cy"));
            SetText(*site, "PasswordEdit", QStringLiteral("p3"));
            click(*site, "OkBtn");
        });
        QTest::keyClick(view->currentView(), Qt::Key_Insert);
        QCOMPARE(captions(view), (QStringList{"http://a.example.org", "http://c.example.org"}));
        // The count is 2 before and after the edits, one entry having been removed and one added,
        // so it proves little alone. The second address tells: it is still b, although the view
        // already lists c.
        QCOMPARE(store.AuthCount(), 2);
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthURL),
                 QStringLiteral("http://b.example.org"));
        // Only now do all three edits reach the store together: anna in place of ann, b gone, and
        // c in place 2.
        click(dialog, "OkBtn");
        QCOMPARE(store.AuthCount(), 2);
        QCOMPARE(store.GetAuthField(1, TTVRegistry::AuthUserName), QStringLiteral("anna"));
        QCOMPARE(store.GetAuthField(1, TTVRegistry::AuthPassword), QStringLiteral("p1"));
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthURL),
                 QStringLiteral("http://c.example.org"));
        QCOMPARE(store.GetAuthField(2, TTVRegistry::AuthPassword), QStringLiteral("p3"));
    }

    // A row with a warning is refused and names the edit that gets the focus; a row without one is
    // accepted and names the address as it is kept. Each refused row lacks exactly one of the
    // three texts.
    void siteDialogNeedsAllThreeAndAnHttpAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("warning"); // empty: accepted
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no URL") << ""
                                << "ann"
                                << "pw"
                                << "You must supply a URL that requires authentication."
                                << "URLEdit"
                                << "";
        QTest::newRow("no user name") << "http://a.org"
                                      << ""
                                      << "pw"
                                      << "You must supply a valid user name for this URL."
                                      << "UsernameEdit"
                                      << "";
        QTest::newRow("no password") << "http://a.org"
                                     << "ann"
                                     << ""
                                     << "You must supply a valid password for this URL."
                                     << "PasswordEdit"
                                     << "";
        QTest::newRow("without http://") << "www.a.org"
                                         << "ann"
                                         << "pw"
                                         << ""
                                         << ""
                                         << "http://www.a.org";
        QTest::newRow("upper case") << "HTTP://www.a.org"
                                    << "ann"
                                    << "pw"
                                    << ""
                                    << ""
                                    << "HTTP://www.a.org";
        QTest::newRow("https") << "https://www.a.org"
                               << "ann"
                               << "pw"
                               << ""
                               << ""
                               << "https://www.a.org";
        QTest::newRow("another scheme") << "ftp://files.a.org"
                                        << "ann"
                                        << "pw"
                                        << ""
                                        << ""
                                        << "ftp://files.a.org";
        QTest::newRow("further in") << "proxy:http://www.a.org"
                                    << "ann"
                                    << "pw"
                                    << ""
                                    << ""
                                    << "proxy:http://www.a.org";
    }
    void siteDialogNeedsAllThreeAndAnHttpAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, warning);
        QFETCH(QString, focused);
        QFETCH(QString, stored);
        OptionsFixture fx;
        ScriptedPrompts prompts;
        if (!warning.isEmpty())
            prompts.Expect(TMsgKind::Warning, TMsgButtons::Ok, warning, TMsgAnswer::Ok);
        TAuthenticateForm dialog;
        dialog.SetAuthentication({url, user, password});
        dialog.show();
        // The focus is compared below, so the dialog has to be the active window before OK moves
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        click(dialog, "OkBtn");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(dialog.isVisible(), !warning.isEmpty());
        if (!warning.isEmpty()) {
            QCOMPARE(dialog.focusWidget()->objectName(), focused);
            // A refused dialog is still open and has neither a result nor an address to compare.
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Authentication().URL, stored);
    }

    void redialDelayOfNoneIsStoredAndReadAsOne()
    {
        OptionsFixture fx;
        // The Connection page needs both the phonebook and SchedMgr for Dial-Up Networking, and
        // they have to be there before the page is opened.
        QVERIFY(fx.startWithDialUp());
        fx.store().SetRedial(true);
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        testsupport::whenModal([](QWidget *redial) {
            QCOMPARE(redial->windowTitle(), QStringLiteral("Redial Behavior"));
            for (const char *name : {"MaxAttemptsNI", "DelayInp", "TimeoutInp"}) {
                auto *spin = part<QSpinBox>(*redial, name);
                spin->selectAll();
                // Comparing two char pointers with == would compare addresses, so one side is made
                // a QByteArray to compare the characters. The delay gets 0 and the other two get
                // 12.
                QTest::keyClicks(spin, name == QByteArray("DelayInp") ? "0" : "12");
            }
            click(*redial, "OkBtn");
        });
        click(form, "RedialBtn");
        TTVRegistry &store = fx.store();
        // The raw value is "0" while RedialDelay() gives 1: the lower limit is applied when the
        // value is read, not when it is written. The empty default makes a missing entry differ
        // from a stored 0.
        QCOMPARE(store.ReadString("Dial-Up Networking", "RedialDelay", QString()), "0");
        QCOMPARE(store.RedialDelay(), 1);
        QCOMPARE(store.MaxAttempts(), 12);
        QCOMPARE(store.DialTimeout(), 12);
        QCOMPARE(form.PageState(TOptionsForm::Connection), 1);
    }

    void dialUpWindowOptions()
    {
        OptionsFixture fx;
        // The box shows the opposite of this setting: true leaves it unchecked, and checking it
        // stores false.
        fx.store().SetSystemConnectWindow(true);
        fx.store().SetMinimizeOnTray(false);
        TAdvDialUpForm dialog;
        dialog.show();
        // The system's own window: our box is unchecked and the tray has nothing to do.
        QVERIFY(!part<QCheckBox>(dialog, "SysConnWndBox")->isChecked());
        QVERIFY(!part<QWidget>(dialog, "TrayBox")->isEnabled());
        // Has to come before the click on TrayBox, which is disabled until then and would ignore
        // it.
        click(dialog, "SysConnWndBox");
        QVERIFY(part<QWidget>(dialog, "TrayBox")->isEnabled());
        click(dialog, "TrayBox");
        // A click toggles, and the test does not set this option beforehand, so the final check
        // also relies on it being off in a new store.
        click(dialog, "DialStayOnTopBox");
        click(dialog, "OkBtn");
        QVERIFY(!fx.store().SystemConnectWindow());
        QVERIFY(fx.store().MinimizeOnTray());
        QVERIFY(fx.store().DialWindowStayOnTop());
    }

    void proxiesKeepTheirCredentialsUntilOk()
    {
        OptionsFixture fx;
        TTVRegistry &store = fx.store();
        store.SetHttpProxy(QStringLiteral("proxy.example.org"));
        store.SetHttpProxyPort(8080);
        store.SetHttpProxyUserName(QStringLiteral("ann"));
        store.SetHttpProxyPassword(QStringLiteral("hidden"));
        TProxiesForm dialog;
        dialog.show();
        QCOMPARE(Text(dialog, "HTTPEdit"), QStringLiteral("proxy.example.org"));
        QCOMPARE(part<QSpinBox>(dialog, "HTTPNI")->value(), 8080);
        // isVisible() is false for every child of a window that is not shown, so this check means
        // something only because dialog.show() came first.
        QVERIFY(!part<QWidget>(dialog, "FtpPwdBtn")->isVisible());
        testsupport::whenModal([](QWidget *auth) {
            QCOMPARE(auth->windowTitle(), QStringLiteral("Proxy Authentication"));
            QCOMPARE(Text(*auth, "UsernameEdit"), QStringLiteral("ann"));
            auto *password = part<QLineEdit>(*auth, "PasswordEdit");
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            // The text shown must not contain the stored password, even though the dialog was
            // opened with credentials already in the store.
            QVERIFY(!password->displayText().contains("hidden"));
            SetText(*auth, "UsernameEdit", QStringLiteral("bob"));
            SetText(*auth, "PasswordEdit", QStringLiteral("new"));
            click(*auth, "OkBtn");
        });
        click(dialog, "HttpPwdBtn");
        // The credentials dialog has been accepted by now, but its values stay with the proxies
        // dialog. The store takes them together with the hosts and ports when that dialog's own OK
        // is clicked.
        QCOMPARE(store.HttpProxyUserName(), QStringLiteral("ann")); // held until OK
        SetText(dialog, "FTPEdit", QStringLiteral("ftp.example.org"));
        auto *port = part<QSpinBox>(dialog, "FTPNI");
        port->selectAll();
        QTest::keyClicks(port, "2121");
        click(dialog, "OkBtn");
        QCOMPARE(store.HttpProxyUserName(), QStringLiteral("bob"));
        QCOMPARE(store.HttpProxyPassword(), QStringLiteral("new"));
        QCOMPARE(store.FtpProxyHost(), QStringLiteral("ftp.example.org"));
        QCOMPARE(store.FtpProxyPort(), 2121);
    }

    void attachmentsBrowseFillsItsEdit()
    {
        OptionsFixture fx;
        ScriptedPrompts prompts;
        MakeFolders(fx.store());
        const QString chosen = fx.env().path() + QStringLiteral("/Files/");
        // The chosen folder has to exist, or OK would ask whether to create it and no answer is
        // scripted for that.
        QVERIFY(QDir().mkpath(chosen));
        prompts.ExpectFile(TFilePrompt::Folder, chosen);
        TFoldersForm dialog;
        dialog.show();
        click(dialog, "AttachmentsBtn");
        QCOMPARE(Text(dialog, "AttachmentsEdit"), chosen);
        // Browsing for one folder must leave the other edits alone.
        QCOMPARE(Text(dialog, "AgentsEdit"), fx.store().Agents());
        click(dialog, "OkBtn");
        QVERIFY(prompts.AllAnswered());
        QCOMPARE(fx.store().Attachments(), chosen);
    }

    // Only the Missions folder is made to be missing. Yes creates and saves it, No saves the path
    // without creating it, and Cancel or a failed creation keeps the old path.
    void folderCheck_data()
    {
        QTest::addColumn<int>("answer");   // to "does not exist"
        QTest::addColumn<bool>("blocked"); // a file stands where the folder's parent should be
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("created");
        QTest::newRow("create it") << int(TMsgAnswer::Yes) << false << true << true;
        QTest::newRow("leave it missing") << int(TMsgAnswer::No) << false << true << false;
        QTest::newRow("cancel") << int(TMsgAnswer::Cancel) << false << false << false;
        QTest::newRow("cannot be created") << int(TMsgAnswer::Yes) << true << false << false;
    }
    void folderCheck()
    {
        QFETCH(int, answer);
        QFETCH(bool, blocked);
        QFETCH(bool, saved);
        QFETCH(bool, created);
        OptionsFixture fx;
        ScriptedPrompts prompts;
        MakeFolders(fx.store());
        const QString old = fx.store().Missions();
        const QString parent = fx.env().path() + QStringLiteral("/Parent");
        // Opening for writing leaves an empty file named Parent, closed again when the temporary
        // QFile goes at the end of the statement. A folder below it cannot be made, because a path
        // cannot lead through a file.
        if (blocked)
            QVERIFY(QFile(parent).open(QIODevice::WriteOnly));
        // When blocked, the missing folder is Parent/Missions, below the file. Otherwise it is
        // Parent itself, which nothing has created yet.
        const QString missing = parent + (blocked ? "/Missions" : "");
        // The prompts are registered in the order in which they appear: this question first, then
        // the notice after No or the error after a failed Yes. Cancel brings up nothing more.
        prompts.Expect(TMsgKind::Confirmation, TMsgButtons::YesNoCancel,
                       QStringLiteral("The selected Missions folder (%1) does not exists.\r\nDo "
                                      "you wish to create it?")
                           .arg(missing),
                       TMsgAnswer(answer));
        if (answer == int(TMsgAnswer::No))
            prompts.Expect(TMsgKind::Information, TMsgButtons::Ok,
                           "Since the folder was not created, you may face some problems when "
                           "saving Missions.",
                           TMsgAnswer::Ok);
        // The end of the message is the system's own reason for the failure, which is "Not a
        // directory" because Parent is a file.
        if (blocked)
            prompts.Expect(TMsgKind::Error, TMsgButtons::Ok,
                           QStringLiteral("The Missions folder (%1) could not be created: Not a "
                                          "directory.")
                               .arg(missing),
                           TMsgAnswer::Ok);
        TFoldersForm dialog;
        dialog.show();
        // Typed without a slash at the end. The store adds one, so a saved .../Parent is compared
        // as .../Parent/ below.
        SetText(dialog, "MissionsEdit", missing);
        click(dialog, "OkBtn");
        QVERIFY(prompts.AllAnswered());
        // Saved and created are checked apart because the No row saves a path that still does not
        // exist.
        QCOMPARE(QFileInfo(missing).isDir(), created);
        QCOMPARE(fx.store().Missions(), saved ? missing + "/" : old);
    }
};

TOLVANE_TEST(SubDialogsTest)
#include "SubDialogsTest.moc"
