// Pictures of the Options dialog's five pages and of every sub-dialog, with sample settings and
// a phonebook, written when TOLVANE_SCREENSHOTS is set, to be looked at.

#include "ModalDriver.h"
#include "OptionsFixture.h"
#include "Screenshot.h"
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

#include <QTabWidget>

using optionstest::OptionsFixture;
using optionstest::part;

// Fills a store with sample settings, brings up each page or sub-dialog on it and hands the widget
// to saveScreenshot. The few checks only make sure that a picture shows a loaded page or an
// exposed window; how it looks is left to the person who opens it.
class OptionsPicturesTest final : public QObject
{
    Q_OBJECT

    static void fill(TTVRegistry &store)
    {
        // Comes first because the name, address and server calls after it fill in the account that
        // is current.
        store.SetCurrentAccount(1);
        store.SetAccountName(QStringLiteral("Ann Lee"));
        store.SetAccountOrganisation(QStringLiteral("Brenlow"));
        store.SetAccountEmail(QStringLiteral("ann@example.org"));
        store.SetInAccount(QStringLiteral("ann"));
        store.SetInServer(QStringLiteral("pop.example.org"));
        store.SetOutServer(QStringLiteral("smtp.example.org"));
        store.SetInPassword(QStringLiteral("secret"));
        store.AddConnection(QStringLiteral("Home ISP"));
        store.AddAuth({QStringLiteral("http://intranet.example.org"), "ann", "pw"});
        store.SetHttpProxy(QStringLiteral("proxy.example.org"));
        store.SetHttpProxyPort(8080);
    }

private slots:
    // The store is filled and Dial-Up Networking started before the dialog opens, because its
    // first page reads both as soon as it is shown.
    void pagesOfTheOptionsDialog()
    {
        OptionsFixture fx;
        fill(fx.store());
        QVERIFY(fx.startWithDialUp());
        TOptionsForm &form = fx.open(TOptionsForm::Connection);
        auto *pages = part<QTabWidget>(form, "PageControl");
        // Indexed by the tab number, so the names must follow the order of the tabs, and a new
        // page needs a name here.
        const char *names[] = {"options-connection", "options-mail", "options-networking",
                               "options-schedmgr", "options-miscellaneous"};
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // A 0 means the page has been loaded and not altered, so the picture shows the stored
            // samples.
            QCOMPARE(form.PageState(static_cast<TOptionsForm::TPage>(page)), 0);
            testsupport::saveScreenshot(&form, QString::fromLatin1(names[page]));
        }
    }

    // Opens the sub-dialogs on their own, without the Options dialog. Those that do not read the
    // store for themselves are handed their sample values through a setter first.
    void subDialogs()
    {
        OptionsFixture fx;
        fill(fx.store());
        // A second account, so that the accounts list has more than one line to show.
        fx.store().AddAccount();
        fx.store().SetAccountEmail(QStringLiteral("work@example.org"));
        fx.store().SetAccountName(QStringLiteral("Ann Lee"));
        fx.store().SetInAccount(QStringLiteral("alee"));
        // Back to the first account; ReadCurrentAccount() below then returns Ann Lee's first
        // address and not the work one.
        fx.store().SetCurrentAccount(1);
        // Uses show() and not exec(), which would block until someone closed the dialog. If the
        // window is not exposed in time, QVERIFY leaves only this lambda: that picture is missing
        // and the failure is recorded, but the remaining dialogs still get their turn.
        auto shoot = [](QDialog &dialog, const char *name) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            testsupport::saveScreenshot(&dialog, QString::fromLatin1(name));
        };
        TRedialForm redial;
        shoot(redial, "options-redial");
        TAdvDialUpForm advDialUp;
        shoot(advDialUp, "options-advanced-dialup");
        TProxiesForm proxies;
        shoot(proxies, "options-proxies");
        TProxyAuthenticatForm proxyAuth;
        proxyAuth.SetCredentials(QStringLiteral("ann"), QStringLiteral("secret"));
        shoot(proxyAuth, "options-proxy-authentication");
        TServersForm servers;
        servers.SetServers(QStringLiteral("pop.example.org"), QStringLiteral("smtp.example.org"));
        shoot(servers, "options-mail-servers");
        TAccountMgrForm accounts;
        shoot(accounts, "options-mail-accounts");
        TAccountEditForm account;
        account.SetAccount(ReadCurrentAccount());
        shoot(account, "options-mail-account");
        TAuthenticatesMgrForm auths;
        shoot(auths, "options-web-authentications");
        TAuthenticateForm auth;
        auth.SetAuthentication({QStringLiteral("http://intranet.example.org"), "ann", "pw"});
        shoot(auth, "options-web-site-authentication");
        TFoldersForm folders;
        shoot(folders, "options-folders");
    }
};

TOLVANE_TEST(OptionsPicturesTest)
#include "OptionsPicturesTest.moc"
