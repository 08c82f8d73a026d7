/*
 * Runs the headlines agent against a local HTTP server and checks what a run leaves behind: the
 * exit code, the last history line and the report. An end-to-end test routes a feed body to a
 * path, writes a mission that points there and only then runs it. Runs within one test share a
 * fixture, so what an earlier run has seen decides what a later one counts as new. The import test
 * drives the mission dialog through callbacks set up before the dialog opens, while the last two
 * tests hand bytes straight to ReadFeed.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "LocalServers.h"
#include "ModalDriver.h"
#include "Screenshot.h"

#include "agents/headlines/FeedReader.h"
#include "agents/headlines/Headlines.h"
#include "agents/headlines/Opml.h"
#include "exec/IniFile.h"
#include "platform/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextBrowser>

using testsupport::TAgentFixture;
using testsupport::THttpServer;

namespace {

const QString kAgent = QStringLiteral("News Headlines");

// Makes one item per number, in the order given, and puts the number in the title, link, guid and
// day of the month. Numbers must have one digit, because the date writes a fixed 0 before them: 5
// gives 05, but 12 would give 012.
QByteArray Rss(const QList<int> &items)
{
    QByteArray xml =
        "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Local news</title>"
        "<link>http://x/</link>";
    for (int i : items) {
        const QByteArray n = QByteArray::number(i);
        xml += "<item><title>Story " + n + " &amp; more</title><link>http://x/" + n +
               "</link><guid>id-" + n + "</guid><pubDate>Mon, 0" + n +
               " Jan 2024 10:00:00 "
               "GMT</pubDate><description><![CDATA[<b>x</b>]]></description></item>";
    }
    return xml + "</channel></rss>";
}

// The first entry lists its rel="self" link ahead of the real one, so a reader that takes the
// first link fails readsAtom. The second entry has neither id nor date.
const QByteArray kAtom =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
    "<title>Atom news</title><link href=\"http://a/\"/>"
    "<entry><title type=\"html\">First</title><link rel=\"self\" href=\"http://a/self\"/>"
    "<link href=\"http://a/1\"/><id>urn:1</id><updated>2024-01-01T10:00:00Z</updated></entry>"
    "<entry><title>Second</title><link href=\"http://a/2\"/></entry></feed>";

// The \xe9 bytes are Latin-1, so the text comes out right only if the encoding in the XML
// declaration is followed. The character after such an escape must not be a hex digit, or C++
// would read it as part of the escape. Both item links and the channel link are relative.
const QByteArray kRss091 =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
    "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n"
    "<rss version=\"0.91\"><channel><title>Old news</title><link>/site/</link>"
    "<item><title>Caf\xe9 opens</title><link>story/1.html</link>"
    "<description>A &lt;b&gt;new&lt;/b&gt; caf\xe9 &amp;amp; more</description></item>"
    "<item><title>Second</title><link>/2</link></item></channel></rss>";

// A feed's dates appear in the digest as the locale writes them.
const QString kShownRdfDate = QLocale().toString(
    QDateTime(QDate(2024, 1, 1), QTime(10, 0), Qt::UTC).toLocalTime(), QLocale::ShortFormat);

// In RSS 1.0 the items stand beside the channel, not inside it, so a reader that looks only within
// the channel finds none. The date and the text of the first item come from elements of other
// namespaces.
const QByteArray kRdf =
    "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">"
    "<channel rdf:about=\"http://r/\"><title>RDF news</title><link>http://r/</link>"
    "<items><rdf:Seq><rdf:li resource=\"http://r/1\"/></rdf:Seq></items></channel>"
    "<item rdf:about=\"http://r/1\"><title>First RDF</title><link>/r1</link>"
    "<dc:date>2024-01-01T10:00:00Z</dc:date>"
    "<content:encoded><![CDATA[<p>Encoded <i>body</i></p>]]></content:encoded></item>"
    "<item rdf:about=\"http://r/2\"><title>Second RDF</title><link>http://r/2</link></item>"
    "</rdf:RDF>";

// Two levels of xml:base: the second entry's /other/ is itself resolved against the feed's base,
// which keeps the host and replaces /blog/. The titles cover both html, which is escaped markup,
// and xhtml, which is real child elements.
const QByteArray kAtomRelative =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\" "
    "xml:base=\"http://news.example/blog/\"><title type=\"html\">Blog &amp;lt;3</title>"
    "<entry><title type=\"html\">&lt;b&gt;Bold&lt;/b&gt; news</title>"
    "<link href=\"entry1.html\"/><id>urn:e1</id>"
    "<summary type=\"html\">&lt;p&gt;Short &amp;amp; sweet&lt;/p&gt;</summary></entry>"
    "<entry xml:base=\"/other/\"><title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">"
    "<em>Xhtml</em> title</div></title><link href=\"entry2.html\"/><id>urn:e2</id>"
    "<content type=\"text\">Plain content</content></entry></feed>";

// Undated items stand first and last around a dated one, so sorting by date would show up as a
// changed order. The media:title has the same local name as the real title and must not replace
// it. The 300 letters are there to overrun the length of a summary.
const QByteArray kRssNamespaces =
    "<?xml version=\"1.0\"?><rss version=\"2.0\" "
    "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:media=\"http://search.yahoo.com/mrss/\">"
    "<channel><title>Mixed</title>"
    "<item><title>Undated first</title><link>javascript:alert(1)</link>"
    "<media:title>not the title</media:title></item>"
    "<item><title>Dated</title><link>http://m/2</link><dc:date>2024-02-02</dc:date>"
    "<content:encoded>&lt;p&gt;" +
    QByteArray(300, 'w') +
    "&lt;/p&gt;</content:encoded></item>"
    "<item><title>&lt;script&gt;alert(2)&lt;/script&gt;</title><link>JavaScript:alert(3)</link>"
    "<description>&lt;img src=x onerror=alert(4)&gt;</description></item>"
    "<item><title>Undated last</title><link>mailto:desk@m.example</link></item>"
    "</channel></rss>";

} // namespace

// Qt Test runs each private slot as a test, except that a slot whose name ends in _data fills the
// table for the slot of the same name without the ending, which then runs once per row.
class HeadlinesTest final : public QObject
{
    Q_OBJECT

private slots:
    // Four runs of one mission with MaxItems 2. The first takes 1 and 2; the second finds 5, 4 and
    // 3 new and takes 5 and 4; the third takes the 3 that was left over; the fourth finds nothing.
    void digestHoldsOnlyNewItems()
    {
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/feed"), {200, Rss({1, 2}), "application/rss+xml"});
        const QString mission =
            fx.WriteMission(QStringLiteral("Local"), QStringLiteral("Headlines"),
                            {{QStringLiteral("Feed"), http.Url("/feed")},
                             {QStringLiteral("MaxItems"), QStringLiteral("2")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        // Field 2 of a history line is the message. Field 5 is the path of the report and is empty
        // when the run wrote none.
        QCOMPARE(fx.History().last().value(2), QStringLiteral("2 new headlines"));
        QString digest = fx.LastReport();
        // The feed's &amp; is read as a plain ampersand and must be escaped once more in the
        // digest. Escaping the raw feed text instead would show &amp;amp; here.
        QVERIFY(digest.contains(QStringLiteral("<a href=\"http://x/1\">Story 1 &amp; more</a>")));
        QVERIFY(digest.contains(QStringLiteral("Local news")));

        // Three new items against a limit of two: the third waits for the next run.
        http.Route(QStringLiteral("/feed"), {200, Rss({5, 4, 3, 2, 1}), "application/rss+xml"});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("2 new headlines"));
        digest = fx.LastReport();
        QVERIFY(digest.contains(QStringLiteral("Story 5")) &&
                digest.contains(QStringLiteral("Story 4")));
        // Story 1 was reported by the first run and Story 3 is over the limit, so they are missing
        // for different reasons.
        QVERIFY(!digest.contains(QStringLiteral("Story 1")) &&
                !digest.contains(QStringLiteral("Story 3")));

        // The feed is the same as before, yet Story 3 is still new: an item dropped for the limit
        // must not be recorded as seen.
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("1 new headline"));
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("0 new headlines"));
        QCOMPARE(fx.History().last().value(5), QString());
    }

    void malformedFeedIsAnErrorLine_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // The head up to the first item takes 96 bytes, so 120 bytes end inside the &amp; of the
        // first title.
        QTest::newRow("cut short") << Rss({1}).left(120) << "not well-formed";
        // This body parses as XML without error; only its root element gives it away.
        QTest::newRow("not a feed") << QByteArray("<html><body>hi</body></html>") << "Not an RSS";
        QTest::newRow("empty") << QByteArray() << "well-formed";
    }
    void malformedFeedIsAnErrorLine()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/feed"), {200, body, "text/xml"});
        const QString mission = fx.WriteMission(QStringLiteral("Bad"), QStringLiteral("Headlines"),
                                                {{QStringLiteral("Feed"), http.Url("/feed")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 1);
        const QStringList last = fx.History().last();
        // For a failed run field 1 must read 2, and the message gives the reason. The reason is
        // compared without regard to case and as a part of the message, so the wording around it
        // may change.
        QCOMPARE(last.value(1), QStringLiteral("2"));
        QVERIFY2(last.value(2).contains(reason, Qt::CaseInsensitive), qPrintable(last.value(2)));
    }

    // Feeds in each format as a server sends them: the digest's links are absolute, html titles
    // are text, each headline has its summary, and only web and mail links are live.
    void readsEveryFeedFormat_data()
    {
        // SERVER in an expected text stands for the base address of the running server, which the
        // test fills in.
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QStringList>("expected"); // in this order in the digest
        QTest::addColumn<QStringList>("absent");
        // The feed is served from /feeds/, but its channel link is /site/. So story/1.html must
        // end up under /site/, which shows that links are resolved against the channel link and
        // not against the place the feed came from.
        QTest::newRow("rss 0.91")
            << kRss091
            << QStringList{"Old news", "<a href=\"SERVER/site/story/1.html\">Caf\u00e9 opens</a>",
                           "A new caf\u00e9 &amp; more", "<a href=\"SERVER/2\">Second</a>"}
            << QStringList{"&lt;b&gt;"};
        QTest::newRow("rss 1.0") << kRdf
                                 << QStringList{"RDF news", "<a href=\"http://r/r1\">First RDF</a>",
                                                kShownRdfDate, "Encoded body",
                                                "<a href=\"http://r/2\">Second RDF</a>"}
                                 << QStringList{"<i>"};
        // The feed title is unescaped twice and escaped once: &amp;lt;3 in the XML is &lt;3 as
        // html and <3 as text, which the digest writes as &lt;3.
        QTest::newRow("atom with xml:base")
            << kAtomRelative
            << QStringList{"Blog &lt;3",
                           "<a href=\"http://news.example/blog/entry1.html\">Bold news</a>",
                           "Short &amp; sweet",
                           "<a href=\"http://news.example/other/entry2.html\">Xhtml title</a>",
                           "Plain content"}
            << QStringList{"&lt;b&gt;", "<em>"};
        // The summary must show at least 199 of the 300 letters in a row and never 201, so a cut
        // at 199 or 200 passes. Links with a script scheme must be gone in either spelling, while
        // their headlines stay. The title made of a script element must appear as escaped text.
        QTest::newRow("rss 2.0 with namespaces")
            << kRssNamespaces
            << QStringList{"Undated first",
                           "Dated",
                           QLocale().toString(QDate(2024, 2, 2), QLocale::ShortFormat),
                           QString(200 - 1, u'w'),
                           "&lt;script&gt;alert(2)&lt;/script&gt;",
                           "<a href=\"mailto:desk@m.example\">Undated last"}
            << QStringList{"javascript:",      "JavaScript:", "not the title",
                           QString(201, u'w'), "<script>",    "<img"};
    }
    void readsEveryFeedFormat()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        TAgentFixture fx;
        THttpServer http;
        http.Route(QStringLiteral("/feeds/news.xml"), {200, feed, "application/xml"});
        const QString mission =
            fx.WriteMission(QStringLiteral("Formats"), QStringLiteral("Headlines"),
                            {{QStringLiteral("Feed"), http.Url("/feeds/news.xml")}});
        const auto run = fx.Run(kAgent, mission);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
        const QString digest = fx.LastReport();
        // Each search starts where the previous text was found, not behind it. That proves the
        // order, and it still lets two expected texts overlap.
        qsizetype at = 0;
        // Taken by value because the placeholder is replaced in the copy.
        for (QString text : expected) {
            text.replace(QStringLiteral("SERVER"), http.Url(QString()));
            const qsizetype found = digest.indexOf(text, at);
            QVERIFY2(found >= 0, qPrintable(text + QStringLiteral(" not after ") +
                                            QString::number(at) + QStringLiteral(" in ") + digest));
            at = found;
        }
        for (const QString &text : absent)
            QVERIFY2(!digest.contains(text), qPrintable(text));
        // One row is enough for the picture. The browser loads the report file itself, by the path
        // in the history line.
        if (QTest::currentDataTag() == QLatin1String("atom with xml:base")) {
            QTextBrowser browser;
            browser.resize(640, 300);
            browser.setSource(QUrl::fromLocalFile(fx.History().last().value(5)));
            browser.show();
            testsupport::saveScreenshot(&browser, QStringLiteral("agent-headlines-report"));
        }
    }

    // An unchanged feed is not downloaded again.
    void unchangedFeedIsNoChange()
    {
        TAgentFixture fx;
        THttpServer http;
        testsupport::THttpResponse feed{200, Rss({1}), "application/rss+xml"};
        // This is a raw header block, so every line needs its own line break, the last one
        // included.
        feed.headers = "ETag: \"f1\"\r\nLast-Modified: Mon, 01 Jan 2024 10:00:00 GMT\r\n";
        http.Route(QStringLiteral("/feed"), feed);
        const QString mission =
            fx.WriteMission(QStringLiteral("Cached"), QStringLiteral("Headlines"),
                            {{QStringLiteral("Feed"), http.Url("/feed")}});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("1 new headline"));
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        // The second run must send both values back word for word, the ETag as If-None-Match and
        // the date as If-Modified-Since. This must be read after the second run, as the first had
        // nothing to send.
        const QString request = http.Requests().last();
        QVERIFY(request.contains(QStringLiteral("If-None-Match: \"f1\"")));
        QVERIFY(
            request.contains(QStringLiteral("If-Modified-Since: Mon, 01 Jan 2024 10:00:00 GMT")));
        // This text differs from the "0 new headlines" of a feed that was read again and held
        // nothing new.
        QCOMPARE(fx.History().last().value(2), QStringLiteral("No change"));
    }

    // The Import button makes one mission per feed of an OPML file, beside the mission the dialog
    // is open on; a file that is not OPML is an error in the dialog.
    void importsFeedListsFromTheDialog_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("missions");
        QTest::addColumn<QString>("error");
        // An outline counts as a feed by its xmlUrl: Tech has none and only groups, while Local
        // has no type and still counts. The name comes from text or, without it, from title.
        // Characters unfit for a file name go, so "A/B: c?" becomes "A B c".
        QTest::newRow("opml 2.0, grouped")
            << QByteArray(
                   "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Mine</title></head>"
                   "<body><outline text=\"Tech\"><outline type=\"rss\" text=\"Tech News\" "
                   "xmlUrl=\"http://t/feed\"/><outline type=\"rss\" title=\"A/B: c?\" "
                   "xmlUrl=\"http://ab/rss\"/></outline><outline text=\"Local\" "
                   "xmlUrl=\"http://l/atom\"/></body></opml>")
            << QStringList{"Tech News=http://t/feed", "A B c=http://ab/rss", "Local=http://l/atom"}
            << "";
        QTest::newRow("opml 1.0") << QByteArray(
                                         "<opml version=\"1.0\"><body><outline title=\"One\" "
                                         "xmlUrl=\"http://one/\"/></body></opml>")
                                  << QStringList{"One=http://one/"} << "";
        QTest::newRow("not opml") << QByteArray("<rss><channel/></rss>") << QStringList{}
                                  << "Not an OPML file";
        // This is valid OPML whose one outline has no xmlUrl, so it must be told apart from a file
        // of another kind.
        QTest::newRow("no feeds") << QByteArray("<opml><body><outline text=\"x\"/></body></opml>")
                                  << QStringList{} << "The OPML file lists no feed";
        QTest::newRow("not xml") << QByteArray("<opml><body>") << QStringList{}
                                 << "not well-formed";
    }
    void importsFeedListsFromTheDialog()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, missions);
        QFETCH(QString, error);
        TAgentFixture fx;
        const QString list = fx.Root() + QStringLiteral("feeds.opml");
        {
            // The inner scope closes the file, and so flushes it, before the import reads it.
            QFile out(list);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        // This mission is never saved. Its path only tells the dialog which folder the imported
        // missions belong in.
        const QString mission = fx.Store().Missions() + QStringLiteral("New.agm");
        QString info;
        QString shown;
        // Both callbacks are set up before the call that opens their window, because that call
        // does not return until the window is closed: EditMission for the dialog, the click on
        // Import for the file picker.
        testsupport::whenModal([&](QWidget *dialog) {
            testsupport::whenModal([&](QWidget *picker) {
                auto *files = qobject_cast<QFileDialog *>(picker);
                // A failing QVERIFY leaves only the lambda it stands in; the test function itself
                // goes on.
                QVERIFY(files);
                files->selectFile(list);
                static_cast<QDialog *>(files)->accept(); // QFileDialog hides it
            });
            auto *import = dialog->findChild<QPushButton *>(QStringLiteral("ImportBtn"));
            QVERIFY(import);
            import->click();
            // The texts are copied out here because the labels can't be read once the dialog has
            // been closed.
            info = dialog->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text();
            auto *errorLabel = dialog->findChild<QLabel *>(QStringLiteral("ErrorLabel"));
            // An error counts only while its label is visible, so text in a hidden label is
            // ignored.
            shown = errorLabel->isVisible() ? errorLabel->text() : QString();
            if (QTest::currentDataTag() == QLatin1String("opml 2.0, grouped"))
                testsupport::saveScreenshot(dialog, QStringLiteral("agent-headlines-import"));
            dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        // Cancel makes EditMission return false and leaves New.agm uncreated. The missions made by
        // the import must stay all the same.
        QVERIFY(!EditMission(HeadlinesAgent(), mission));
        QVERIFY(!QFileInfo::exists(mission));
        QStringList made;
        const QDir folder(fx.Store().Missions());
        for (const QString &name :
             folder.entryList({QStringLiteral("*.agm")}, QDir::Files, QDir::Name)) {
            const TIniFile ini(folder.filePath(name));
            made.append(QFileInfo(name).completeBaseName() + QLatin1Char('=') +
                        ini.ReadString(QStringLiteral("Headlines"), QStringLiteral("Feed"), {}));
            // The import runs inside this test program, so the agent recorded in each mission is
            // the test's own executable.
            QCOMPARE(ini.ReadString(QStringLiteral("MissionInfo"), QStringLiteral("Agent"), {}),
                     QCoreApplication::applicationFilePath());
        }
        // The rows list missions in feed order, but the folder is read in name order. For the
        // failing rows both lists are empty, which proves that a bad file creates no mission.
        QStringList sorted = missions;
        sorted.sort();
        QCOMPARE(made, sorted);
        if (error.isEmpty()) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            // The prefix ends before any plural s, so it fits both "1 mission" and "3 missions".
            QVERIFY2(info.startsWith(QString::number(missions.size()) + QStringLiteral(" mission")),
                     qPrintable(info));
        } else {
            QVERIFY2(shown.contains(error), qPrintable(shown));
            // The error must also name the chosen file with its path.
            QVERIFY(shown.contains(list));
        }
    }

    void readsAtom()
    {
        const TFeed feed = ReadFeed(kAtom);
        QCOMPARE(feed.title, QStringLiteral("Atom news"));
        QCOMPARE(feed.items.size(), 2);
        QCOMPARE(feed.items[0].link, QStringLiteral("http://a/1"));
        QCOMPARE(feed.items[0].id, QStringLiteral("urn:1"));
        // ReadFeed hands the date on as written in the feed, not in the form of the locale.
        QCOMPARE(feed.items[0].date, QStringLiteral("2024-01-01T10:00:00Z"));
        // Without an id the link tells the item apart.
        QCOMPARE(feed.items[1].id, QStringLiteral("http://a/2"));
    }

    // Every cut of a feed and random damage to it: a feed or an error, never a crash or a hang.
    void damagedFeedsNeverCrash()
    {
        QList<QByteArray> sources{Rss({1, 2, 3}), kAtom};
        // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
        QRandomGenerator random(18);
        int errors = 0;
        for (const QByteArray &source : sources) {
            QList<QByteArray> cases;
            // The cuts begin with the empty input and go up in steps of three bytes, so they also
            // end inside tags, entities and quoted values.
            for (int cut = 0; cut < source.size(); cut += 3)
                cases.append(source.left(cut));
            for (int i = 0; i < 400; ++i) {
                QByteArray damaged = source;
                // One to five bytes are overwritten, in a cycle over i. The same place may be hit
                // twice.
                for (int k = 0; k < 1 + i % 5; ++k) {
                    const int at = int(random.bounded(damaged.size()));
                    // The list holds a zero byte in its middle, so its length comes from sizeof,
                    // less one for the closing zero. That gives 14 characters; strlen would stop
                    // after ten.
                    static const char junk[] = "<>&;/\"'![]\0\xff?=";
                    damaged[at] = junk[random.bounded(int(sizeof junk - 1))];
                }
                cases.append(damaged);
            }
            cases.append(QByteArray(5000, '<'));
            // Each x becomes an opening tag, which gives 20000 nested channels that are never
            // closed. This tries the reader on extreme depth, as the line above does on a run of
            // opening brackets.
            cases.append("<rss>" + QByteArray(20000, 'x').replace("x", "<channel>"));
            for (const QByteArray &xml : cases) {
                // Some damaged feeds still parse, so no result is expected of a single case. Only
                // Exception is caught; any other type thrown fails the test.
                try {
                    ReadFeed(xml);
                } catch (const Exception &) {
                    ++errors;
                }
            }
        }
        // With no error at all the damage would not have reached the parser, and the loop would
        // have proved nothing.
        QVERIFY(errors > 0);
    }
};
// The class has Q_OBJECT in a source file, so the moc output has to be included here, after the
// class.
TOLVANE_TEST(HeadlinesTest)
#include "HeadlinesTest.moc"
