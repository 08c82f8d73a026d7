/*
 * Runs the Web Watcher agent against pages of a local HTTP server. A test changes what a route
 * serves between runs, and the agent compares each page with the copy it kept from the run before.
 * The outcome is read from the exit code, the history line and the report that the line names.
 * Proxy and login settings go through the fixture's store, since the agent is a program of its own
 * and shares no memory with the test.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "LocalServers.h"
#include "Screenshot.h"

#include "settings/StoredRecords.h"

#include <QFileInfo>
#include <QTextBrowser>

using testsupport::TAgentFixture;
using testsupport::THttpResponse;
using testsupport::THttpServer;

namespace {

const QString kAgent = QStringLiteral("Web Watcher");

// Wraps the given lines in a page whose title, style and heading stay the same, so differences
// between two versions come from the lines alone.
QByteArray Page(const QByteArray &lines)
{
    return "<html><head><title>T</title><style>p{}</style></head><body><h1>Shop</h1>" + lines +
           "</body></html>";
}

} // namespace

class WebWatcherTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each run compares with the copy of the run before; the report names the page and the
    // lines that came and went.
    void reportsChangesAgainstTheLastRun()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/shop"), {200, Page("<p>Apples &amp; pears</p><p>Plums</p>")});
        const QString mission = fx.WriteMission(QStringLiteral("Shop"), QStringLiteral("WebWatch"),
                                                {{QStringLiteral("URL"), http.Url("/shop")}});

        // There is no earlier copy on the first run, so the whole page counts as new and is
        // reported.
        auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(fx.History().last().value(2), QStringLiteral("Page changed"));
        QVERIFY(fx.LastReport().contains(QStringLiteral("Apples &amp; pears")));

        // The page is the same as before. The run still writes a history line, but makes no
        // report, so the sixth field is empty.
        run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("No change"));
        QCOMPARE(fx.History().last().value(5), QString());

        // Plums go and Cherries come, while the Apples line stays and so must not be listed.
        http.Route(QStringLiteral("/shop"),
                   {200, Page("<p>Apples &amp; pears</p><p>Cherries</p>")});
        run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 0);
        const QStringList last = fx.History().last();
        QCOMPARE(last.value(0), kAgent);
        QCOMPARE(last.value(1), QStringLiteral("0"));
        QCOMPARE(last.value(2), QStringLiteral("Page changed"));
        QVERIFY(QFileInfo(last.value(5)).isFile());
        // The report goes to the Output folder under the mission's name, followed by a space and a
        // further part.
        QVERIFY(last.value(5).startsWith(fx.Store().Output() + QStringLiteral("Shop ")));
        const QString report = fx.LastReport();
        QVERIFY(report.contains(http.Url("/shop")));
        // Lines that came and lines that went are both list items, with their text escaped for
        // HTML.
        QVERIFY(report.contains(QStringLiteral("<li>Cherries</li>")));
        QVERIFY(report.contains(QStringLiteral("<li>Plums</li>")));
        QVERIFY(!report.contains(QStringLiteral("<li>Apples")));
        // One line for each of the three runs, the one without a change included.
        QCOMPARE(fx.History().size(), 3);

        // The report as a browser shows it.
        QTextBrowser browser;
        browser.resize(640, 360);
        // Loads the file that the agent wrote, not the string read above, so the picture shows
        // what the user would open.
        browser.setSource(QUrl::fromLocalFile(last.value(5)));
        browser.show();
        testsupport::saveScreenshot(&browser, QStringLiteral("agent-webwatcher-report"));
    }

    // With a keyword, a change counts when a new line contains it. The first run finds "plain
    // line" new but without "sale", the second likewise "another line", and the third finds "Big
    // SALE today", which matches although the case differs.
    void keywordReportsOnlyNewTextWithIt()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/"), {200, "plain line\n", "text/plain"});
        const QString mission =
            fx.WriteMission(QStringLiteral("Sale"), QStringLiteral("WebWatch"),
                            {{QStringLiteral("URL"), http.Url("/")},
                             {QStringLiteral("Keyword"), QStringLiteral("sale")}});
        // Without a keyword a first run reports the page, as the test above shows; here the
        // keyword holds that back too.
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("No change"));
        http.Route(QStringLiteral("/"), {200, "plain line\nanother line\n", "text/plain"});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("No change"));
        http.Route(QStringLiteral("/"), {200, "plain line\nBig SALE today\n", "text/plain"});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("Page changed"));
        QVERIFY(fx.LastReport().contains(QStringLiteral("Big SALE today")));
    }

    void failuresAreErrorLines_data()
    {
        // Holds a path on the local server, or one of the words "refused" and "ftp", which the
        // test replaces with a whole address.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "/missing"
                             << "404";
        QTest::newRow("refused") << "refused"
                                 << "refused";
        // The route redirects to itself, so the agent has to give up after some number of steps
        // and not follow it for ever.
        QTest::newRow("redirect loop") << "/loop"
                                       << "redirect";
        // The server wants a login for this page and the store has none for it, so the 401 answer
        // becomes the error.
        QTest::newRow("password not stored") << "/private"
                                             << "401";
        QTest::newRow("not a web address") << "ftp"
                                           << "Not a web address";
    }
    void failuresAreErrorLines()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/loop"), {302, {}, "text/html", "/loop"});
        // The last value is the login that the route asks for; without it the page is not served.
        http.Route(QStringLiteral("/private"), {200, "secret", "text/plain", {}, "ann:pw"});
        QString url = http.Url(path);
        // The words from the table are not paths, so the address made from them above is replaced
        // here.
        if (path == QLatin1String("refused"))
            url = QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::ClosedPort());
        else if (path == QLatin1String("ftp"))
            url = QStringLiteral("ftp://127.0.0.1/");
        const QString mission = fx.WriteMission(
            QStringLiteral("Broken"), QStringLiteral("WebWatch"), {{QStringLiteral("URL"), url}});
        const auto run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 1);
        const QStringList last = fx.History().last();
        QCOMPARE(last.value(1), QStringLiteral("2"));
        QVERIFY2(last.value(2).contains(reason, Qt::CaseInsensitive), qPrintable(last.value(2)));
        // A failed run leaves exactly one line, with no second one for the same error.
        QCOMPARE(fx.History().size(), 1);
    }

    // The page is asked of the stored proxy, with the whole address, and the stored site's
    // password is given to the site that asks for one.
    void usesTheStoredProxyAndAuthentication()
    {
        TAgentFixture fx;
        THttpServer proxy;
        // The server plays the proxy. Its route is the path alone, although the request line
        // carries the whole address.
        proxy.Route(QStringLiteral("/news"),
                    {200, "through the proxy", "text/plain", {}, "ann:pw"});
        fx.Store().SetProxyEnabled(true);
        fx.Store().SetHttpProxy(QStringLiteral("127.0.0.1"));
        fx.Store().SetHttpProxyPort(proxy.Port());
        fx.Store().SetWebAuthEnabled(true);
        // The login is stored for the site's address, and the mission's page lies below it, so it
        // applies to "/news" as well.
        fx.Store().AddAuth({QStringLiteral("http://watched.invalid/"), QStringLiteral("ann"),
                            QStringLiteral("pw")});
        // The host name cannot be resolved, so the page can be reached through the proxy and in no
        // other way.
        const QString mission = fx.WriteMission(
            QStringLiteral("Proxied"), QStringLiteral("WebWatch"),
            {{QStringLiteral("URL"), QStringLiteral("http://watched.invalid/news")}});
        const auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        // A proxy is sent the full address in the request line; a direct request would say "GET
        // /news".
        QVERIFY(
            proxy.Received().contains(QStringLiteral("GET http://watched.invalid/news HTTP/1.1")));
        // The route gives out this text for the right login, so finding it in the report shows
        // that both the proxy and the password were used.
        QVERIFY(fx.LastReport().contains(QStringLiteral("through the proxy")));
    }
};
TOLVANE_TEST(WebWatcherTest)
#include "WebWatcherTest.moc"
