/*
 * Tests the News Headlines agent as a program, and the feed reader by direct calls. The agent
 * tests serve a feed from a local HTTP server, write a mission that points to it, run the agent
 * and read the exit code, the last history line and the digest. Runs that share a fixture build on
 * one another, since items already reported must not come back. The reader tests hand bytes to
 * ReadFeed, which gives a feed or throws an Exception.
 */
#include "TestMain.h"

#include "AgentFixture.h"
#include "LocalServers.h"

#include "agents/headlines/FeedReader.h"
#include "platform/Exceptions.h"

#include <QRandomGenerator>

using testsupport::TAgentFixture;
using testsupport::THttpServer;

namespace {

const QString kAgent = QStringLiteral("News Headlines");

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

// The first entry lists its "self" link before the one to the article, so taking the first link
// would be wrong. The second has neither id nor date, which leaves its link as the id.
const QByteArray kAtom =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
    "<title>Atom news</title><link href=\"http://a/\"/>"
    "<entry><title type=\"html\">First</title><link rel=\"self\" href=\"http://a/self\"/>"
    "<link href=\"http://a/1\"/><id>urn:1</id><updated>2024-01-01T10:00:00Z</updated></entry>"
    "<entry><title>Second</title><link href=\"http://a/2\"/></entry></feed>";

} // namespace

class HeadlinesTest final : public QObject
{
    Q_OBJECT

private slots:
    // Four runs on one fixture. Items 1 and 2 are reported first; then 5, 4 and 3 are new but the
    // limit lets 5 and 4 through; the third run brings 3, and the fourth has nothing left. Each
    // run is a new process, so the record of seen items has to outlast the program.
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
        QCOMPARE(fx.History().last().value(2), QStringLiteral("2 new headlines"));
        QString digest = fx.LastReport();
        // The XML parser turns "&amp;" into "&", so the digest has to escape it again for HTML.
        QVERIFY(digest.contains(QStringLiteral("<a href=\"http://x/1\">Story 1 &amp; more</a>")));
        QVERIFY(digest.contains(QStringLiteral("Local news")));

        // Three new items against a limit of two: the third waits for the next run.
        http.Route(QStringLiteral("/feed"), {200, Rss({5, 4, 3, 2, 1}), "application/rss+xml"});
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("2 new headlines"));
        digest = fx.LastReport();
        QVERIFY(digest.contains(QStringLiteral("Story 5")) &&
                digest.contains(QStringLiteral("Story 4")));
        // Story 1 was in the first digest, and Story 3 is beyond the limit. An item held back must
        // not be marked as seen, or the next run would lose it.
        QVERIFY(!digest.contains(QStringLiteral("Story 1")) &&
                !digest.contains(QStringLiteral("Story 3")));

        // The feed has not changed since the last run; what is new is the item held back. A count
        // of one takes the singular.
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("1 new headline"));
        QCOMPARE(fx.Run(kAgent, mission).exitCode, 0);
        QCOMPARE(fx.History().last().value(2), QStringLiteral("0 new headlines"));
        // The sixth field names the report, and a run with nothing new leaves it empty.
        QCOMPARE(fx.History().last().value(5), QString());
    }

    void malformedFeedIsAnErrorLine_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // The first 120 bytes end inside the item's title, after the "&am" of "&amp;".
        QTest::newRow("cut short") << Rss({1}).left(120) << "not well-formed";
        // This body is well-formed markup, so it gets past the parser and is refused for its root
        // element.
        QTest::newRow("not a feed") << QByteArray("<html><body>hi</body></html>") << "Not an RSS";
        // The server answers 200 with no content, so the failure comes from the reader and not
        // from the download.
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
        // The second field is the result of the run: "2" for an error, where a good run writes
        // "0".
        QCOMPARE(last.value(1), QStringLiteral("2"));
        QVERIFY2(last.value(2).contains(reason, Qt::CaseInsensitive), qPrintable(last.value(2)));
    }

    void readsAtom()
    {
        const TFeed feed = ReadFeed(kAtom);
        QCOMPARE(feed.title, QStringLiteral("Atom news"));
        QCOMPARE(feed.items.size(), 2);
        QCOMPARE(feed.items[0].link, QStringLiteral("http://a/1"));
        QCOMPARE(feed.items[0].id, QStringLiteral("urn:1"));
        QCOMPARE(feed.items[0].date, QStringLiteral("2024-01-01T10:00:00Z"));
        // Without an id the link tells the item apart.
        QCOMPARE(feed.items[1].id, QStringLiteral("http://a/2"));
    }

    // Every cut of a feed and random damage to it: a feed or an error, never a crash or a hang.
    void damagedFeedsNeverCrash()
    {
        QList<QByteArray> sources{Rss({1, 2, 3}), kAtom};
        // A fixed seed gives the same damage on each run, so a failure can be repeated.
        QRandomGenerator random(18);
        int errors = 0;
        for (const QByteArray &source : sources) {
            QList<QByteArray> cases;
            // Cuts go up in steps of three bytes, starting with the empty input and stopping short
            // of the whole feed.
            for (int cut = 0; cut < source.size(); cut += 3)
                cases.append(source.left(cut));
            for (int i = 0; i < 400; ++i) {
                QByteArray damaged = source;
                // Between one and five bytes are overwritten: i = 7 gives 1 + 7 % 5 = 3.
                for (int k = 0; k < 1 + i % 5; ++k) {
                    const int at = int(random.bounded(damaged.size()));
                    static const char junk[] = "<>&;/\"'![]\0\xff?=";
                    // sizeof counts the null byte in the middle of the string, where strlen would
                    // stop at it; the 1 taken off is the closing null.
                    damaged[at] = junk[random.bounded(int(sizeof junk - 1))];
                }
                cases.append(damaged);
            }
            cases.append(QByteArray(5000, '<'));
            // Opens 20000 nested elements and closes none, to try the reader's handling of depth.
            cases.append("<rss>" + QByteArray(20000, 'x').replace("x", "<channel>"));
            for (const QByteArray &xml : cases) {
                try {
                    ReadFeed(xml);
                } catch (const Exception &) {
                    ++errors;
                }
            }
        }
        // Some damage still leaves a readable feed, so no exact number is expected, but a reader
        // that accepted all of it would be wrong.
        QVERIFY(errors > 0);
    }
};
TOLVANE_TEST(HeadlinesTest)
#include "HeadlinesTest.moc"
