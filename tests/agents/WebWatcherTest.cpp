/*
 * Checks an agent that watches a web page, from the fetch to the report. Most tests write a
 * mission into a fixture, serve a page from a local HTTP server, run the agent one or more times
 * and then read the last history line, the report and the requests the server saw. The order of
 * the runs matters, because the first one stores a copy and a later one compares with it. A few
 * tests skip the agent and call WatchedLines, THtmlPage or MayAuthenticate directly, where a rule
 * is easier to ask without a whole run.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "LocalServers.h"
#include "Screenshot.h"

#include "agents/kit/HtmlPage.h"
#include "agents/kit/WebFetch.h"
#include "agents/webwatcher/WebWatcher.h"
#include "platform/Exceptions.h"
#include "settings/StoredRecords.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTcpSocket>
#include <QTextBrowser>

using testsupport::TAgentFixture;
using testsupport::THttpResponse;
using testsupport::THttpServer;

namespace {

const QString kAgent = QStringLiteral("Web Watcher");
const QString kSection = QStringLiteral("WebWatch");

// The heading is the first line of the watched text, while title and style give none. The line
// numbers expected in the diff of the first test rest on this.
QByteArray Page(const QByteArray &lines)
{
    return "<html><head><title>T</title><style>p{}</style></head><body><h1>Shop</h1>" + lines +
           "</body></html>";
}

// Field 2 of a history line is the message; the tests also read field 0 as the agent, field 1 as
// the result and field 5 as the path of the report. At least one run must have come before, since
// last() may not be called on an empty list.
QString LastMessage(const TAgentFixture &fx)
{
    return fx.History().last().value(2);
}

// Settings typed as "Key=value;Key=value".
QMap<QString, QString> Settings(const QString &url, const QString &text)
{
    QMap<QString, QString> values{{QStringLiteral("URL"), url}};
    for (const QString &pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The split is at the first "=", so a value may hold more of them: "Select=p[lang=en]"
        // gives the key Select and the value p[lang=en]. A ";" cannot be part of a value. Without
        // any "=" the index is -1, and the whole text becomes both key and value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        values.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return values;
}

} // namespace

// Tests that run the agent create their fixture and server as local objects, so each starts with
// an empty history. Several count history lines or requests and depend on that.
class WebWatcherTest final : public QObject
{
    Q_OBJECT

private slots:
    // The first run stores the copy; each later run compares with the copy of the run before and
    // reports the change as a diff with two lines of context.
    void reportsChangesAsADiffWithContext()
    {
        TAgentFixture fx;
        THttpServer http;
        const QByteArray before =
            Page("<p>Apples &amp; pears</p><p>Plums</p><p>Figs</p><p>Kiwis</p><p>Limes</p>"
                 "<p>Dates</p><p>Grapes</p><p>Melons</p><p>Nuts</p>");
        http.Route(QStringLiteral("/shop"), {200, before});
        const QString mission = fx.WriteMission(QStringLiteral("Shop"), kSection,
                                                {{QStringLiteral("URL"), http.Url("/shop")}});

        auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        QCOMPARE(LastMessage(fx), QStringLiteral("Watching started"));
        // The first run has nothing to compare with, so it writes no report and the field for its
        // path stays empty.
        QCOMPARE(fx.History().last().value(5), QString());

        run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("No change"));

        // Limes turns into Lemons and Olives is added at the end; the other lines stay.
        http.Route(QStringLiteral("/shop"),
                   {200, Page("<p>Apples &amp; pears</p><p>Plums</p><p>Figs</p><p>Kiwis</p>"
                              "<p>Lemons</p><p>Dates</p><p>Grapes</p><p>Melons</p><p>Nuts</p>"
                              "<p>Olives</p>")});
        run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 0);
        const QStringList last = fx.History().last();
        QCOMPARE(last.value(0), kAgent);
        QCOMPARE(last.value(1), QStringLiteral("0"));
        // A replaced line counts once, not as one removed and one added: Limes to Lemons is one,
        // Olives the other.
        QCOMPARE(last.value(2), QStringLiteral("2 lines changed on ") + http.Url("/shop"));
        QVERIFY(QFileInfo(last.value(5)).isFile());
        // The report lies in the Output folder, and its name begins with the name of the mission
        // and a space.
        QVERIFY(last.value(5).startsWith(fx.Store().Output() + QStringLiteral("Shop ")));
        const QString report = fx.LastReport();
        QVERIFY(report.contains(http.Url("/shop")));
        QVERIFY(report.contains(QStringLiteral("@@ -4,7 +4,8 @@")));
        QVERIFY(report.contains(QStringLiteral("<tr class=\"removed\">")));
        QVERIFY(report.contains(QStringLiteral("Limes</td>")));
        QVERIFY(report.contains(QStringLiteral("Lemons</td>")));
        // Two lines of context, not more: Figs and Kiwis before, Dates and Grapes after.
        QVERIFY(report.contains(QStringLiteral("Kiwis</td>")));
        QVERIFY(report.contains(QStringLiteral("Grapes</td>")));
        QVERIFY(!report.contains(QStringLiteral("Plums</td>")));
        QVERIFY(report.contains(QStringLiteral("Olives</td>")));
        QVERIFY(!report.contains(QStringLiteral("Apples")));
        // A run without a change writes a history line as well, so three runs make three lines.
        QCOMPARE(fx.History().size(), 3);

        // The report as a browser shows it.
        QTextBrowser browser;
        // From here on nothing more is checked; the saved file is drawn and kept as a picture for
        // someone to look at.
        browser.resize(640, 420);
        browser.setSource(QUrl::fromLocalFile(last.value(5)));
        browser.show();
        testsupport::saveScreenshot(&browser, QStringLiteral("agent-webwatcher-report"));
    }

    // With a keyword set, a change counts only if the new text holds the word, and upper or lower
    // case makes no difference. The second run adds a line without the word and must report
    // nothing; the third brings "Big SALE today", which matches "sale".
    void keywordReportsOnlyNewTextWithIt()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/"), {200, "plain line\n", "text/plain"});
        const QString mission =
            fx.WriteMission(QStringLiteral("Sale"), kSection,
                            {{QStringLiteral("URL"), http.Url("/")},
                             {QStringLiteral("Keyword"), QStringLiteral("sale")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("Watching started"));
        http.Route(QStringLiteral("/"), {200, "plain line\nanother line\n", "text/plain"});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("No change"));
        // Measured against either earlier page this is one new line with the keyword, so the count
        // of 1 does not depend on which copy the agent kept.
        http.Route(QStringLiteral("/"), {200, "plain line\nBig SALE today\n", "text/plain"});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QVERIFY(LastMessage(fx).startsWith(QStringLiteral("1 line changed")));
        QVERIFY(fx.LastReport().contains(QStringLiteral("Big SALE today")));
    }

    // Pages as servers send them: each row is served, watched, served again (page2, when given)
    // and watched again; the message of the last run and a text the report (if any) must hold.
    void watchesWhatMatters_data()
    {
        // An empty page2 leaves the first page in place for the second run. The message is
        // compared as a beginning, so rows can leave out the address that follows it. An empty
        // reported means that a run which did not fail must have written no report.
        QTest::addColumn<QByteArray>("page1");
        QTest::addColumn<QByteArray>("page2");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reported");

        const QByteArray utf8 = "text/html; charset=utf-8";
        QTest::newRow("utf-8") << Page("<p>Caf\xc3\xa9 au lait 1 &euro;</p>")
                               << Page("<p>Caf\xc3\xa9 au lait 2 &euro;</p>") << utf8
                               << QByteArray() << ""
                               << "1 line changed" << QString::fromUtf8("Café au lait 2 €");
        // The single byte E9 is é in ISO-8859-1 but not valid UTF-8 before a space. The expected
        // "Café 2" therefore appears only if the charset of the header is used.
        QTest::newRow("iso-8859-1 in the header")
            << QByteArray("<html><body><p>Caf\xe9 1</p></body></html>")
            << QByteArray("<html><body><p>Caf\xe9 2</p></body></html>")
            << QByteArray("text/html; charset=ISO-8859-1") << QByteArray() << ""
            << "1 line changed" << QString::fromUtf8("Café 2");
        // The header names no charset here. The pages declare it in two different ways, as a
        // charset attribute and as an http-equiv line, and both have to be understood; the changed
        // declaration itself must not count as a change.
        QTest::newRow("iso-8859-1 in meta")
            << QByteArray("<html><head><meta charset=\"iso-8859-1\"></head><body><p>Caf\xe9 1</p>")
            << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=iso-8859-1\"></head><body><p>Caf\xe9 2</p>")
            << QByteArray("text/html") << QByteArray() << ""
            << "1 line changed" << QString::fromUtf8("Café 2");
        // The word deflate in the headers also makes the test's serve function compress the body,
        // so header and body agree.
        QTest::newRow("deflated") << Page("<p>one</p>") << Page("<p>two</p>") << utf8
                                  << QByteArray("Content-Encoding: deflate\r\n") << ""
                                  << "1 line changed"
                                  << "two";
        // Both differences fall under the pattern: "Visitors: 1041" and "Visitors: 1042" under the
        // first alternative, "Updated 10:41" and "Updated 10:42" under the second. What is left of
        // the two pages is equal.
        QTest::newRow("counter ignored")
            << Page("<p>News</p><p>Visitors: 1041 since 2020</p><p>Updated 10:41</p>")
            << Page("<p>News</p><p>Visitors: 1042 since 2020</p><p>Updated 10:42</p>") << utf8
            << QByteArray() << "Ignore=Visitors: \\d+|Updated \\S+"
            << "No change"
            << "";
        // The counterpart to the row above: the same counter without the setting is a change, so
        // it was the pattern that silenced it.
        QTest::newRow("counter not ignored")
            << Page("<p>News</p><p>Visitors: 1041</p>") << Page("<p>News</p><p>Visitors: 1042</p>")
            << utf8 << QByteArray() << ""
            << "1 line changed"
            << "Visitors: 1042";
        QTest::newRow("selector: change outside")
            << Page("<div id=\"main\"><p>Price 10</p></div><p>Ad 1</p>")
            << Page("<div id=\"main\"><p>Price 10</p></div><p>Ad 2</p>") << utf8 << QByteArray()
            << "Select=#main"
            << "No change"
            << "";
        // The second span changes too, from x to y, but it is no child of div.price, so one line
        // is counted and not two. The element has two classes, and naming one of them is enough.
        QTest::newRow("selector: change inside")
            << Page("<div class=\"price big\"><span>10 EUR</span></div><span>x</span>")
            << Page("<div class=\"price big\"><span>12 EUR</span></div><span>y</span>") << utf8
            << QByteArray() << "Select=div.price > span"
            << "1 line changed"
            << "12 EUR";
        QTest::newRow("xpath") << Page("<ul><li>a</li><li>b 1</li></ul><p>c 1</p>")
                               << Page("<ul><li>a</li><li>b 2</li></ul><p>c 2</p>") << utf8
                               << QByteArray() << "Select=//li[2]"
                               << "1 line changed"
                               << "b 2";
        // This row and the next two fail in the first run already, so the test makes no second run
        // and looks at the message of that failure.
        QTest::newRow("selector matches nothing")
            << Page("<div id=\"main\">x</div>") << QByteArray() << utf8 << QByteArray()
            << "Select=#gone"
            << "The part to watch was not found: #gone"
            << "";
        QTest::newRow("not a selector")
            << Page("<p>x</p>") << QByteArray() << utf8 << QByteArray() << "Select=div >"
            << "Not a CSS selector"
            << "";
        QTest::newRow("not a regular expression")
            << Page("<p>x</p>") << QByteArray() << utf8 << QByteArray() << "Ignore=(unclosed"
            << "Not a valid regular expression"
            << "";
        // The second page even gains a style element, which must count as little as the changed
        // script and comment.
        QTest::newRow("script, style and comments left out")
            << Page("<p>Text</p><script>var a = 1;</script><!-- one -->")
            << Page("<p>Text</p><script>var a = 2;</script><!-- two --><style>p{color:red}</style>")
            << utf8 << QByteArray() << ""
            << "No change"
            << "";
        // The entities are decoded to "<script>" when the page is read and must be escaped again
        // when the report is written. Otherwise text of a watched page would become markup in the
        // report.
        QTest::newRow("markup in the text stays text")
            << Page("<p>x</p>") << Page("<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>") << utf8
            << QByteArray() << ""
            << "1 line changed"
            << "&lt;script&gt;alert(1)&lt;/script&gt;";
        QTest::newRow("plain text")
            << QByteArray("line 1\nline 2\n") << QByteArray("line 1\nline 3\n")
            << QByteArray("text/plain") << QByteArray() << ""
            << "1 line changed"
            << "line 3";
        // Pages that took minutes with the old text step; now a parse in page order.
        QTest::newRow("1 MB of unclosed script")
            << Page("<p>top</p>" + QByteArray(1024 * 1024 / 8, 'x').replace("x", "<script>"))
            << QByteArray() << utf8 << QByteArray() << ""
            << "No change"
            << "";
        // The same number of copies, but 9 bytes each, gives 1179648 bytes. That is still far
        // below the default size limit of 10 MB, so the page is read and not refused.
        QTest::newRow("1 MB of unclosed comments")
            << Page("<p>top</p>" + QByteArray(1024 * 1024 / 8, 'x').replace("x", "<!--<scr>"))
            << QByteArray() << utf8 << QByteArray() << ""
            << "No change"
            << "";
    }
    // Two runs of the agent with one mission: the first stores page1, the second compares page2
    // with it. A row that fails in the first run stops there, so that the last history line is the
    // failure itself.
    void watchesWhatMatters()
    {
        QFETCH(QByteArray, page1);
        QFETCH(QByteArray, page2);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, headers);
        QFETCH(QString, settings);
        QFETCH(QString, message);
        QFETCH(QString, reported);
        // Builds the answer for a page with the type and headers of the row. The body is
        // compressed only if the headers announce deflate.
        auto serve = [&](const QByteArray &page) {
            const bool deflate = headers.contains("deflate");
            // A deflate body is a zlib stream: qCompress without its length prefix.
            THttpResponse response{200, deflate ? qCompress(page).mid(4) : page, type};
            response.headers = headers;
            return response;
        };
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/p"), serve(page1));
        const QString mission =
            fx.WriteMission(QStringLiteral("Page"), kSection, Settings(http.Url("/p"), settings));
        auto run = fx.Run(kAgent, mission);
        if (run.exitCode == 0) {
            QCOMPARE(LastMessage(fx), QStringLiteral("Watching started"));
            if (!page2.isEmpty())
                http.Route(QStringLiteral("/p"), serve(page2));
            run = fx.Run(kAgent, mission);
        }
        QVERIFY2(LastMessage(fx).startsWith(message), qPrintable(LastMessage(fx)));
        // Result "2" in field 1 marks a failure in the history. The exit code has to agree with
        // it: 1 for a failure, otherwise 0, with or without a change.
        const bool failed = fx.History().last().value(1) == QLatin1String("2");
        QCOMPARE(run.exitCode, failed ? 1 : 0);
        if (!reported.isEmpty())
            QVERIFY2(fx.LastReport().contains(reported), qPrintable(fx.LastReport()));
        else if (!failed)
            QCOMPARE(fx.History().last().value(5), QString());
    }

    // The part to watch as a CSS selector or an XPath expression, on one page.
    void selectsThePartToWatch_data()
    {
        // An empty list of lines stands for an expected error, not for an empty result.
        QTest::addColumn<QString>("select");
        QTest::addColumn<QStringList>("lines");
        // The span is inline and stays on the line of its div, so the div gives "Price 10 EUR" as
        // one line.
        QTest::newRow("id") << "#main" << QStringList{"Main", "Price 10 EUR"};
        QTest::newRow("class and child") << "div.price > span" << QStringList{"10 EUR"};
        // The page has the class "price", which merely begins with "pri"; a comparison by prefix
        // would match it.
        QTest::newRow("class is a whole word") << ".pri" << QStringList{};
        QTest::newRow("descendant") << "#main span" << QStringList{"10 EUR"};
        QTest::newRow("first child") << "ul li:first-child" << QStringList{"one"};
        QTest::newRow("last child") << "li:last-child" << QStringList{"three"};
        QTest::newRow("nth child") << "li:nth-child(2)" << QStringList{"two"};
        QTest::newRow("attribute") << "p[lang=en]" << QStringList{"Hello"};
        QTest::newRow("attribute quoted") << "p[lang=\"de\"]" << QStringList{"Hallo"};
        QTest::newRow("attribute prefix") << "a[href^=https]" << QStringList{"safe"};
        QTest::newRow("attribute suffix") << "a[href$='.pdf']" << QStringList{"paper"};
        // This operator takes the value itself or the value followed by a dash, so "en" and
        // "en-US" match and "de" does not.
        QTest::newRow("attribute dash") << "p[lang|=en]" << QStringList{"Hello", "Howdy"};
        // Here the paragraph must follow the heading directly, so just the first one matches; the
        // next row takes all three later siblings.
        QTest::newRow("next sibling") << "h2 + p" << QStringList{"Hello"};
        QTest::newRow("later siblings") << "h2 ~ p" << QStringList{"Hello", "Hallo", "Howdy"};
        QTest::newRow("group, in page order")
            << "li:last-child, h2" << QStringList{"three", "Title"};
        QTest::newRow("xpath") << "//li[position() > 1]" << QStringList{"two", "three"};
        QTest::newRow("xpath in brackets") << "(//li)[last()]" << QStringList{"three"};
        // The expression yields a number and no element; its text, 3 for the three li elements, is
        // the line to watch.
        QTest::newRow("xpath number") << "(count(//li))" << QStringList{"3"};
        // An attribute can be watched too, and its value is then the line.
        QTest::newRow("xpath attribute") << "//a[2]/@href" << QStringList{"/paper.pdf"};
        QTest::newRow("nothing") << "#gone" << QStringList{};
    }
    // Calls WatchedLines without an ignore pattern and accepts one of two outcomes: the expected
    // lines, or, for a row with an empty list, an exception that names the selector.
    void selectsThePartToWatch()
    {
        QFETCH(QString, select);
        QFETCH(QStringList, lines);
        const QByteArray page =
            "<html><body><div id=\"main\"><h3>Main</h3><div class=\"price big\">Price "
            "<span>10 EUR</span></div></div><ul><li>one</li><li>two</li><li>three</li></ul>"
            "<h2>Title</h2><p lang=\"en\">Hello</p><p lang=\"de\">Hallo</p><p lang=\"en-US\">"
            "Howdy</p><a href=\"https://x/\">safe</a><a "
            "href=\"/paper.pdf\">paper</a></body></html>";
        try {
            QCOMPARE(WatchedLines(page, QStringLiteral("text/html"), select, {}), lines);
            // A selector without a match has to throw. If the call came back with an empty list
            // instead, the comparison above would pass and this line fails the row.
            QVERIFY(!lines.isEmpty());
        } catch (const Exception &e) {
            QVERIFY2(lines.isEmpty(), qPrintable(e.Message()));
            QCOMPARE(e.Message(), QStringLiteral("The part to watch was not found: ") + select);
        }
    }

    void refusesSelectorsItCannotUse_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dangling combinator") << "div >"
                                             << "Not a CSS selector";
        // In CSS this is a correct selector, but it names generated content and no element of the
        // page, so it is refused like a wrong one.
        QTest::newRow("pseudo element") << "p::before"
                                        << "Not a CSS selector";
        QTest::newRow("unclosed attribute") << "p[lang"
                                            << "Not a CSS selector";
        QTest::newRow("broken xpath") << "//p["
                                      << "Not a valid XPath expression";
    }
    void refusesSelectorsItCannotUse()
    {
        QFETCH(QString, select);
        QFETCH(QString, reason);
        try {
            WatchedLines("<html><body><p>x</p></body></html>", QStringLiteral("text/html"), select,
                         {});
            // Reached when the call returns without an exception. QFAIL records the failure and
            // leaves the function, so the catch block does not see it.
            QFAIL("no error");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(reason), qPrintable(e.Message()));
        }
    }

    // The text of a page as a browser shows it: blocks on lines of their own, entities decoded,
    // the byte order mark before the header's charset.
    void readsPagesAsABrowserDoes_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("lines");
        // The b element stays within its line, while p and div start lines of their own and br
        // splits one.
        QTest::newRow("blocks and inline")
            << QByteArray("<p>a <b>bold</b> word</p><div>next<br>line</div>") << "text/html"
            << QStringList{"a bold word", "next", "line"};
        QTest::newRow("entities") << QByteArray("<p>&lt;tag&gt; &amp; &#233;&#x20AC;&nbsp;x</p>")
                                  << "text/html" << QStringList{QString::fromUtf8("<tag> & é€ x")};
        // The bytes EF BB BF mark UTF-8. Read by the header's charset, the two bytes C3 A9 would
        // come out as two characters instead of é.
        QTest::newRow("bom over header")
            << QByteArray("\xEF\xBB\xBF<html><body>Caf\xc3\xa9</body></html>")
            << "text/html; charset=iso-8859-1" << QStringList{QString::fromUtf8("Café")};
        // The byte E9 is é only in the header's charset; taken as UTF-8, as the meta element
        // claims, it could not be read.
        QTest::newRow("header over meta")
            << QByteArray("<html><head><meta charset=utf-8></head><body>Caf\xe9</body></html>")
            << "text/html; charset=iso-8859-1" << QStringList{QString::fromUtf8("Café")};
        // A charset name that nobody knows must not make the page fail; its plain text still has
        // to come through.
        QTest::newRow("unknown charset") << QByteArray("<html><body>plain</body></html>")
                                         << "text/html; charset=no-such" << QStringList{"plain"};
        // None of the 5000 div elements is closed, so each one lies inside the one before. Code
        // that calls itself once per level could run out of stack here.
        QTest::newRow("deep nesting")
            << QByteArray("<html><body>") + QByteArray(5000, 'x').replace("x", "<div>") + "deep"
            << "text/html" << QStringList{"deep"};
    }
    void readsPagesAsABrowserDoes()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, type);
        QFETCH(QStringList, lines);
        QCOMPARE(THtmlPage(page, type).Lines(), lines);
    }

    // An unchanged page is not downloaded again: the validators of the last answer go with the
    // next request, and the 304 is "No change". The request names Tolvane and takes gzip.
    void asksOnlyForAChangedPage()
    {
        TAgentFixture fx;
        THttpServer http;
        THttpResponse page{200, Page("<p>v1</p>")};
        // The quotes are part of the tag and have to come back unchanged in If-None-Match.
        page.headers = "ETag: \"v1\"\r\n";
        http.Route(QStringLiteral("/p"), page);
        const QString mission = fx.WriteMission(QStringLiteral("Etag"), kSection,
                                                {{QStringLiteral("URL"), http.Url("/p")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        const QString first = http.Requests().last();
        QVERIFY2(first.contains(QStringLiteral("User-Agent: Tolvane/")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("gzip")));
        // Before the first answer there is no validator to send.
        QVERIFY(!first.contains(QStringLiteral("If-None-Match")));

        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QVERIFY(http.Requests().last().contains(QStringLiteral("If-None-Match: \"v1\"")));
        QCOMPARE(LastMessage(fx), QStringLiteral("No change"));

        // Assigning a new response also clears the headers of the old one, so the tag has to be
        // set again.
        page = {200, Page("<p>v2</p>")};
        page.headers = "ETag: \"v2\"\r\n";
        http.Route(QStringLiteral("/p"), page);
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QVERIFY(LastMessage(fx).startsWith(QStringLiteral("1 line changed")));
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        // The stored tag must move on with the stored copy. If "v1" were still sent, the server's
        // page would never match and would be downloaded on each run.
        QVERIFY(http.Requests().last().contains(QStringLiteral("If-None-Match: \"v2\"")));
        QCOMPARE(LastMessage(fx), QStringLiteral("No change"));
    }

    // A server that asks for a pause is left alone until the time it named.
    void honoursRetryAfter_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::newRow("429, seconds") << 429 << QByteArray("3600");
        // The header may also hold a point in time instead of a number of seconds. It is worked
        // out when the table is built, shortly before the row runs.
        QTest::newRow("503, a date")
            << 503
            << QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::RFC2822Date).toLatin1();
    }
    void honoursRetryAfter()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, retryAfter);
        TAgentFixture fx;
        THttpServer http;
        THttpResponse busy{status, "slow down", "text/plain"};
        busy.headers = "Retry-After: " + retryAfter + "\r\n";
        http.Route(QStringLiteral("/busy"), busy);
        const QString mission = fx.WriteMission(QStringLiteral("Busy"), kSection,
                                                {{QStringLiteral("URL"), http.Url("/busy")}});
        // The time that ends a message, local time as the locale writes it (here to the second).
        auto namedTime = [&](const QString &lead) {
            const QString message = LastMessage(fx);
            const qsizetype at = message.indexOf(lead);
            // If the lead is not in the message the result is an invalid time, and the comparisons
            // below then fail.
            return at < 0
                       ? QDateTime()
                       : QLocale().toDateTime(message.mid(at + lead.size()), QLocale::ShortFormat);
        };
        // The message names whole seconds and the date of the second row is a little older than
        // the run, so two seconds are allowed on either side. A run from 12:00:00 to 12:00:01 may
        // name any time from 12:59:58 to 13:00:03.
        const QDateTime before = QDateTime::currentDateTime().addSecs(3600 - 2);
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 1);
        const QDateTime after = QDateTime::currentDateTime().addSecs(3600 + 2);
        QVERIFY2(LastMessage(fx).contains(QString::number(status)), qPrintable(LastMessage(fx)));
        const QDateTime until = namedTime(QStringLiteral("The next try waits until "));
        QVERIFY2(until >= before && until <= after, qPrintable(LastMessage(fx)));
        QCOMPARE(http.Requests().size(), 1);

        // The second run must fail without asking: the count of requests stays at 1. It also names
        // the same time as the first run, so trying again does not lengthen the wait.
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 1);
        QCOMPARE(namedTime(QStringLiteral("Not fetched: 127.0.0.1 asked to wait until ")), until);
        QCOMPARE(http.Requests().size(), 1);
    }

    // A mission renamed keeps what it remembers; a copy of it starts afresh.
    void copiedMissionStartsItsOwnState()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/p"), {200, Page("<p>0</p>")});
        const QString mission = fx.WriteMission(QStringLiteral("First"), kSection,
                                                {{QStringLiteral("URL"), http.Url("/p")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        const QString renamed = fx.Store().Missions() + QStringLiteral("Renamed.agm");
        QVERIFY(QFile::rename(mission, renamed));
        // "No change" instead of "Watching started" shows that the copy of the page was found
        // again under the new mission name.
        QCOMPARE(fx.Run(kAgent, renamed).exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("No change"));

        const QString copy = fx.Store().Missions() + QStringLiteral("Copy.agm");
        // At this moment both files are equal byte for byte. Neither the content nor a new path
        // alone can tell a copy from a rename, since the renamed mission had both as well.
        QVERIFY(QFile::copy(renamed, copy));
        http.Route(QStringLiteral("/p"), {200, Page("<p>1</p>")});
        QCOMPARE(fx.Run(kAgent, copy).exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("Watching started"));
        // The run of the copy must not have touched the state of the mission it came from: that
        // one still remembers "0" and therefore sees "1" as a change.
        QCOMPARE(fx.Run(kAgent, renamed).exitCode, 0);
        QVERIFY(LastMessage(fx).startsWith(QStringLiteral("1 line changed")));
    }

    // Some entries are words for the test and no real values: the paths "refused" and "ftp" are
    // replaced by addresses the server cannot give, and the setting "proxy" switches on a proxy
    // that does not listen.
    void failuresAreErrorLines_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "/missing"
                             << ""
                             << "404";
        QTest::newRow("refused") << "refused"
                                 << ""
                                 << "refused";
        // The route redirects to itself, so only the limit on redirects ends the fetch.
        QTest::newRow("redirect loop") << "/loop"
                                       << ""
                                       << "Too many redirects (more than 5)";
        QTest::newRow("password not stored") << "/private"
                                             << ""
                                             << "401";
        QTest::newRow("not a web address") << "ftp"
                                           << ""
                                           << "Not a web address";
        // Without a setting the limit is 10 MB; the next row shows that SizeLimit counts in MB.
        QTest::newRow("endless answer") << "/endless"
                                        << ""
                                        << "is larger than 10 MB";
        QTest::newRow("answer over the size set") << "/endless"
                                                  << "SizeLimit=1"
                                                  << "is larger than 1 MB";
        // Bytes keep arriving once a second, so a limit on silence would not end this fetch within
        // two seconds. The time limit has to cover the whole answer.
        QTest::newRow("trickle past the deadline") << "/trickle"
                                                   << "TimeLimit=2"
                                                   << "No complete answer from";
        QTest::newRow("proxy not listening") << "/missing"
                                             << "proxy"
                                             << "(proxy 127.0.0.1:";
    }
    void failuresAreErrorLines()
    {
        QFETCH(QString, path);
        QFETCH(QString, settings);
        QFETCH(QString, reason);
        TAgentFixture fx;
        THttpServer http;
        // The fourth field of a response is the target of a redirect and the fifth the login the
        // route demands.
        http.Route(QStringLiteral("/loop"), {302, {}, "text/html", "/loop"});
        http.Route(QStringLiteral("/private"), {200, "secret", "text/plain", {}, "ann:pw"});
        THttpResponse endless{200, {}, "text/html"};
        endless.stream = [](QTcpSocket &socket) {
            const QByteArray chunk(64 * 1024, 'x');
            // 4000 chunks of 64 KB are 250 MB, far more than either size limit. The bound ends the
            // loop even if the agent kept on reading; normally the closed connection or a failed
            // write ends it much sooner.
            for (int i = 0; i < 4000 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
                if (socket.write(chunk) < 0 || !socket.waitForBytesWritten(10000))
                    return;
            }
        };
        http.Route(QStringLiteral("/endless"), endless);
        THttpResponse trickle{200, {}, "text/html"};
        trickle.stream = [](QTcpSocket &socket) {
            // One byte a second, until the client gives up.
            for (int i = 0; i < 60; ++i) {
                socket.write("x");
                socket.waitForBytesWritten(1000);
                // This wait is both the pause between two bytes and the way to notice that the
                // client has gone.
                if (socket.waitForDisconnected(1000))
                    return;
            }
        };
        http.Route(QStringLiteral("/trickle"), trickle);
        QString url = http.Url(path);
        if (path == QLatin1String("refused"))
            url = QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::ClosedPort());
        else if (path == QLatin1String("ftp"))
            url = QStringLiteral("ftp://127.0.0.1/");
        // The word is cleared after use, because Settings would otherwise write it into the
        // mission as a setting named proxy.
        if (settings == QLatin1String("proxy")) {
            fx.Store().SetProxyEnabled(true);
            fx.Store().SetHttpProxy(QStringLiteral("127.0.0.1"));
            fx.Store().SetHttpProxyPort(testsupport::ClosedPort());
            settings.clear();
        }
        const QString mission =
            fx.WriteMission(QStringLiteral("Broken"), kSection, Settings(url, settings));
        const auto run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, 1);
        const QStringList last = fx.History().last();
        QCOMPARE(last.value(1), QStringLiteral("2"));
        // Part of the reason can come from the system's own error text, so its case is left open.
        QVERIFY2(last.value(2).contains(reason, Qt::CaseInsensitive), qPrintable(last.value(2)));
        // When the proxy is what failed, the message must name the proxy and not blame the address
        // of the page.
        if (reason.startsWith(QLatin1String("(proxy")))
            QVERIFY2(!last.value(2).contains(url), qPrintable(last.value(2)));
        // One failed run leaves exactly one line, not one for each thing that went wrong.
        QCOMPARE(fx.History().size(), 1);
    }

    // Which stored password goes to which address: only to the scheme, host and port it was
    // stored for, below its path at a "/", and never to another host after a redirect. The
    // test's server is the proxy, so any host name reaches it.
    void givesPasswordsOnlyToTheirSite_data()
    {
        // The values "longer" and "redirect" in asked are words that the test turns into whole
        // addresses; the others are paths on watched.invalid. The column given says whether the
        // password may be sent.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("given");
        QTest::newRow("same site") << "http://watched.invalid/"
                                   << "/private/x" << true;
        QTest::newRow("typed without scheme") << "watched.invalid"
                                              << "/private/x" << true;
        // The stored path "/private" covers "/private/x" because the next character is a "/". For
        // "/priv" further down the next character is "a", so that path does not match although the
        // text begins the same.
        QTest::newRow("path above") << "http://watched.invalid/private"
                                    << "/private/x" << true;
        QTest::newRow("path with slash") << "http://watched.invalid/private/"
                                         << "/private/x" << true;
        QTest::newRow("path not at a slash") << "http://watched.invalid/priv"
                                             << "/private/x" << false;
        QTest::newRow("other path") << "http://watched.invalid/public/"
                                    << "/private/x" << false;
        // An http address without a port means port 80, so 8080 is another site.
        QTest::newRow("same host, other port") << "http://watched.invalid:8080/"
                                               << "/private/x" << false;
        // The address asked is on watched.invalid.example, which begins with the stored host. A
        // comparison of the bare text would hand over the password here.
        QTest::newRow("longer host") << "http://watched.invalid/"
                                     << "longer" << false;
        QTest::newRow("shorter host") << "http://sub.watched.invalid/"
                                      << "/private/x" << false;
        QTest::newRow("other scheme") << "https://watched.invalid/"
                                      << "/private/x" << false;
        // The password is stored for exactly the host that finally asks for it. It is still
        // withheld, because a redirect from another host led there.
        QTest::newRow("redirect to another host") << "http://other.invalid/"
                                                  << "redirect" << false;
        QTest::newRow("redirect on the same host") << "http://watched.invalid/"
                                                   << "/go" << true;
    }
    void givesPasswordsOnlyToTheirSite()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, given);
        TAgentFixture fx;
        THttpServer proxy;
        proxy.Route(QStringLiteral("/private/x"), {200, "secret", "text/plain", {}, "ann:pw"});
        proxy.Route(QStringLiteral("/go"), {302, {}, "text/html", "/private/x"});
        proxy.Route(QStringLiteral("/away"),
                    {302, {}, "text/html", "http://other.invalid/private/x"});
        fx.Store().SetProxyEnabled(true);
        fx.Store().SetHttpProxy(QStringLiteral("127.0.0.1"));
        fx.Store().SetHttpProxyPort(proxy.Port());
        fx.Store().SetWebAuthEnabled(true);
        fx.Store().AddAuth({stored, QStringLiteral("ann"), QStringLiteral("pw")});
        QString url = QStringLiteral("http://watched.invalid") + asked;
        if (asked == QLatin1String("longer"))
            url = QStringLiteral("http://watched.invalid.example/private/x");
        else if (asked == QLatin1String("redirect"))
            url = QStringLiteral("http://watched.invalid/away");
        const QString mission =
            fx.WriteMission(QStringLiteral("Auth"), kSection, {{QStringLiteral("URL"), url}});
        const auto run = fx.Run(kAgent, mission);
        QCOMPARE(run.exitCode, given ? 0 : 1);
        // Joining all requests shows a password sent at any step of a redirect, not just at the
        // last. No login for the proxy is stored in this test, so the word cannot come from
        // Proxy-Authorization.
        const QString sent = proxy.Requests().join(QString());
        QCOMPARE(sent.contains(QStringLiteral("Authorization:")), given);
        // The 401 shows that the site asked and got no password, and that the run did not fail for
        // some other reason.
        if (!given)
            QVERIFY2(LastMessage(fx).contains(QStringLiteral("401")), qPrintable(LastMessage(fx)));
    }

    // After redirects a stored password goes only to the first host, and never over http once
    // an address was https (a test server of ours speaks no TLS, so the rule is asked directly).
    void redirectsKeepPasswordsOnTheFirstHost_data()
    {
        // The hops are the addresses in the order they are visited, and the question is whether
        // the last one may get the password.
        QTest::addColumn<QStringList>("hops");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("no redirect") << QStringList{"http://a/x"} << true;
        QTest::newRow("same host") << QStringList{"http://a/x", "http://a/y"} << true;
        QTest::newRow("same host, other case") << QStringList{"http://a/x", "http://A/y"} << true;
        QTest::newRow("http to https") << QStringList{"http://a/x", "https://a/y"} << true;
        QTest::newRow("https to http") << QStringList{"https://a/x", "http://a/y"} << false;
        // The last address counts: it is https again, so the password is allowed although the hop
        // before was plain http.
        QTest::newRow("https, http, https")
            << QStringList{"https://a/x", "http://a/y", "https://a/z"} << true;
        // One https address on the way is enough to forbid http afterwards, even though the first
        // address was http.
        QTest::newRow("https once, then http")
            << QStringList{"http://a/x", "https://a/y", "http://a/z"} << false;
        QTest::newRow("other host") << QStringList{"http://a/x", "http://b/x"} << false;
        // The last host is compared with the first, so a detour over b does no harm once the way
        // leads back to a.
        QTest::newRow("back to the first host")
            << QStringList{"http://a/x", "http://b/x", "http://a/z"} << true;
        QTest::newRow("longer host") << QStringList{"http://a/x", "http://a.b/x"} << false;
    }
    void redirectsKeepPasswordsOnTheFirstHost()
    {
        QFETCH(QStringList, hops);
        QFETCH(bool, allowed);
        QList<QUrl> urls;
        for (const QString &hop : hops)
            urls.append(QUrl(hop));
        QCOMPARE(MayAuthenticate(urls), allowed);
    }

    // The proxy's password goes to the proxy alone: never as a site's authorization, and not at
    // all when the proxy is switched off.
    void givesTheProxyPasswordOnlyToTheProxy()
    {
        TAgentFixture fx;
        THttpServer proxy;
        proxy.RequireProxyLogin("pat:ppw");
        // One server plays both parts here: it demands pat:ppw as the proxy and ann:pw as the
        // site, and the run can succeed only if each password goes into its own header.
        proxy.Route(QStringLiteral("/news"), {200, "news", "text/plain", {}, "ann:pw"});
        fx.Store().SetProxyEnabled(true);
        fx.Store().SetHttpProxy(QStringLiteral("127.0.0.1"));
        fx.Store().SetHttpProxyPort(proxy.Port());
        fx.Store().SetHttpProxyUserName(QStringLiteral("pat"));
        fx.Store().SetHttpProxyPassword(QStringLiteral("ppw"));
        fx.Store().SetWebAuthEnabled(true);
        fx.Store().AddAuth({QStringLiteral("http://watched.invalid/"), QStringLiteral("ann"),
                            QStringLiteral("pw")});
        const QString mission = fx.WriteMission(
            QStringLiteral("Proxied"), kSection,
            {{QStringLiteral("URL"), QStringLiteral("http://watched.invalid/news")}});
        const auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        // Basic authentication sends the name, a colon and the password in base64, so this is the
        // form to look for in the requests.
        const QString proxyPassword = QString::fromLatin1(QByteArray("pat:ppw").toBase64());
        const QString sitePassword = QString::fromLatin1(QByteArray("ann:pw").toBase64());
        const QString last = proxy.Requests().last();
        QVERIFY2(last.contains(QStringLiteral("Proxy-Authorization: Basic ") + proxyPassword),
                 qPrintable(last));
        // The line break in front keeps the search from matching the end of "Proxy-Authorization".
        QVERIFY(last.contains(QStringLiteral("\r\nAuthorization: Basic ") + sitePassword));
        // Earlier requests are searched as well, since a password sent to the wrong side and then
        // refused would not show in the last one.
        for (const QString &request : proxy.Requests())
            QVERIFY(!request.contains(QStringLiteral("\r\nAuthorization: Basic ") + proxyPassword));

        fx.Store().SetProxyEnabled(false);
        THttpServer site;
        // The proxy is off but its login is still stored, and this site demands precisely that
        // login. An agent that gave it away would succeed, so exit code 1 is the expected result.
        site.Route(QStringLiteral("/news"), {200, "news", "text/plain", {}, "pat:ppw"});
        const QString direct = fx.WriteMission(QStringLiteral("Direct"), kSection,
                                               {{QStringLiteral("URL"), site.Url("/news")}});
        QCOMPARE(fx.Run(kAgent, direct).exitCode, 1);
        for (const QString &request : site.Requests())
            QVERIFY2(!request.contains(proxyPassword), qPrintable(request));
    }

    // The page is asked of the stored proxy, with the whole address, and the stored site's
    // password is given to the site that asks for one.
    void usesTheStoredProxyAndAuthentication()
    {
        TAgentFixture fx;
        THttpServer proxy;
        proxy.Route(QStringLiteral("/news"),
                    {200, "through the proxy", "text/plain", {}, "ann:pw"});
        fx.Store().SetProxyEnabled(true);
        fx.Store().SetHttpProxy(QStringLiteral("127.0.0.1"));
        fx.Store().SetHttpProxyPort(proxy.Port());
        fx.Store().SetWebAuthEnabled(true);
        fx.Store().AddAuth({QStringLiteral("http://watched.invalid/"), QStringLiteral("ann"),
                            QStringLiteral("pw")});
        // Names under .invalid are reserved and never resolve, so a successful run proves that the
        // request went through the proxy.
        const QString mission = fx.WriteMission(
            QStringLiteral("Proxied"), kSection,
            {{QStringLiteral("URL"), QStringLiteral("http://watched.invalid/news")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        // The text has to differ from the first run, or there would be no report to look into.
        proxy.Route(QStringLiteral("/news"),
                    {200, "through the proxy again", "text/plain", {}, "ann:pw"});
        const auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        // A proxy gets the whole address in the request line, where a site asked directly would
        // get just the path.
        QVERIFY(
            proxy.Received().contains(QStringLiteral("GET http://watched.invalid/news HTTP/1.1")));
        QVERIFY(fx.LastReport().contains(QStringLiteral("through the proxy again")));
    }

    // The copy lives outside the Output folder: moving it forgets nothing, and old reports beyond
    // the number kept are removed.
    void stateOutlivesTheOutputFolder()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/p"), {200, Page("<p>0</p>")});
        const QString mission =
            fx.WriteMission(QStringLiteral("Kept"), kSection,
                            {{QStringLiteral("URL"), http.Url("/p")},
                             {QStringLiteral("KeepReports"), QStringLiteral("2")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        const QString moved = fx.Root() + QStringLiteral("Elsewhere/");
        QVERIFY(QDir().mkpath(moved));
        // The setting now points to a new, empty folder. "No change" in the next run shows that
        // the stored copy did not depend on the old one.
        fx.Store().SetOutput(moved);
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(LastMessage(fx), QStringLiteral("No change"));

        QStringList reports;
        // The page goes from 0 to 1, 2 and 3, so each round is a change and writes a report. With
        // KeepReports at 2 the third round has to remove the first report and leave the other two.
        for (int i = 1; i <= 3; ++i) {
            http.Route(QStringLiteral("/p"), {200, Page("<p>" + QByteArray::number(i) + "</p>")});
            QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
            reports.append(fx.History().last().value(5));
            QVERIFY(reports.last().startsWith(moved));
        }
        QVERIFY(!QFileInfo::exists(reports[0]));
        QVERIFY(QFileInfo::exists(reports[1]) && QFileInfo::exists(reports[2]));
        // The agent must not put a folder of its own for its state into Output.
        QVERIFY(!QFileInfo::exists(fx.Store().Output() + QStringLiteral("Web Watcher")));
    }
};
TOLVANE_TEST(WebWatcherTest)
#include "WebWatcherTest.moc"
