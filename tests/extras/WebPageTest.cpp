/*
 * Tests the two routes of OpenWebPage: DDE requests to a registered Netscape, or handing the
 * address to the desktop opener. Both ends are replaced. FakeDdeClient and its conversations
 * record into one shared FakeBrowser, which also scripts their answers, and UrlCatcher collects
 * what the opener would get. A test registers a browser, scripts the replies, calls OpenWebPage
 * and then compares the records; init and cleanup set up and take down the fakes around each test.
 */
#include "TestEnv.h"
#include "TestMain.h"

#include "extras/WebPage.h"
#include "platform/Dde.h"
#include "platform/Registry.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include <map>

namespace {

// Plays a browser's DDE service: every conversation and request is recorded, and each topic
// answers with its scripted reply (none: the request gives no data).
struct FakeBrowser
{
    // When false, Connect still records the attempt but returns no conversation.
    bool accepts = true;
    // Keyed by topic alone. A topic that is missing and one that holds nullopt act alike: the
    // request gives no data.
    std::map<QString, std::optional<QString>> replies;
    QStringList connects; // "service|topic"
    QStringList requests; // "topic|item"
    QStringList activated;
    // ActivateWindow succeeds just for titles listed here.
    QStringList windows; // titles of the existing top-level windows
};

// Holds a reference to the FakeBrowser, which therefore has to outlive each conversation. The item
// and the timeout argument do not influence the answer.
class FakeConversation final : public TDdeConversation
{
public:
    FakeConversation(FakeBrowser &browser, QString topic)
        : m_browser(browser)
        , m_topic(std::move(topic))
    {
    }
    std::optional<QString> Request(const QString &item, int) override
    {
        m_browser.requests << m_topic + u'|' + item;
        // Looked up with find, because operator[] would add an entry for a topic that was never
        // scripted.
        const auto reply = m_browser.replies.find(m_topic);
        return reply == m_browser.replies.end() ? std::nullopt : reply->second;
    }

private:
    FakeBrowser &m_browser;
    QString m_topic;
};

class FakeDdeClient final : public TDdeClient
{
public:
    explicit FakeDdeClient(FakeBrowser &browser)
        : m_browser(browser)
    {
    }
    std::unique_ptr<TDdeConversation> Connect(const QString &service, const QString &topic) override
    {
        // Recorded before the accepts check, so a test can see refused attempts as well.
        m_browser.connects << service + u'|' + topic;
        if (!m_browser.accepts)
            return nullptr;
        return std::make_unique<FakeConversation>(m_browser, topic);
    }
    bool ActivateWindow(const QString &title) override
    {
        // The whole title has to match, and a failed call leaves no record; an empty activated
        // list thus means that no window was raised.
        if (!m_browser.windows.contains(title))
            return false;
        m_browser.activated << title;
        return true;
    }

private:
    FakeBrowser &m_browser;
};

// Takes the addresses the desktop opener would get, so no browser starts during the tests.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        // Qt calls the handler by its slot name, so "take" must stay a slot of that name with one
        // QUrl argument.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "take");
    }
    ~UrlCatcher() override
    {
        // The handlers are process-wide; unsetting them gives the three schemes back to the
        // desktop.
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public slots:
    void take(const QUrl &url) { urls << url; }
};

// Writes the DDE service name where OpenWebPage looks for the default browser. The key is created
// if needed, and the empty value name addresses the key's default value. A failed QVERIFY leaves
// just this helper, not the calling test.
void registerBrowser(const QString &service)
{
    TRegistry reg;
    reg.SetRootKey(HKEY::ClassesRoot);
    QVERIFY(reg.OpenKey(QStringLiteral("http\\shell\\open\\ddeexec\\Application"), true));
    reg.WriteString(QString(), service);
}

const QString kPage = QStringLiteral("http://www.brenlow.com/tolvane/");
// The exact WWW_OpenURL item for kPage: the address in quotes, then a fixed tail of parameters
// that is the same for the other addresses tested below.
const QString kOpenItem = QStringLiteral("\"http://www.brenlow.com/tolvane/\",,0xFFFFFFFF,0x0,,,");

} // namespace

class WebPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestEnv> m_env;
    // The fake client keeps a reference to this member, so init resets it by assignment and the
    // object itself stays in place.
    FakeBrowser m_browser;
    std::unique_ptr<UrlCatcher> m_urls;

    // Scripts a Navigator that accepts both commands; the window info is left to the caller, since
    // the title in it decides whether a window can be raised.
    void navigatorAnswers(const QString &windowInfo)
    {
        m_browser.replies[QStringLiteral("WWW_Activate")] = QStringLiteral("1");
        m_browser.replies[QStringLiteral("WWW_OpenURL")] = QStringLiteral("1");
        m_browser.replies[QStringLiteral("WWW_GetWindowInfo")] = windowInfo;
    }

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_browser = FakeBrowser();
        SetDdeClient(std::make_unique<FakeDdeClient>(m_browser));
        m_urls = std::make_unique<UrlCatcher>();
    }
    void cleanup()
    {
        // Undoes init in reverse order. Passing nullptr to SetDdeClient puts the system client
        // back, so the reference to m_browser does not stay in use.
        m_urls.reset();
        SetDdeClient(nullptr);
        m_env.reset();
    }

    void otherBrowsersGetTheAddressFromTheShell_data()
    {
        QTest::addColumn<QString>("service");
        // The null service makes the test skip registerBrowser, so the key does not exist at all.
        QTest::newRow("no ddeexec key") << QString();
        QTest::newRow("another browser") << QStringLiteral("IExplore");
    }
    void otherBrowsersGetTheAddressFromTheShell()
    {
        QFETCH(QString, service);
        if (!service.isEmpty())
            registerBrowser(service);
        QVERIFY(OpenWebPage(kPage));
        QCOMPARE(m_urls->urls, QList<QUrl>{QUrl(kPage)});
        // For these browsers DDE must not even be tried.
        QVERIFY(m_browser.connects.isEmpty());
    }

    void navigatorThatCannotBeReachedFallsBackToTheShell()
    {
        registerBrowser(QStringLiteral("NETSCAPE"));
        m_browser.accepts = false;
        QVERIFY(OpenWebPage(kPage));
        // The first refused conversation ends the DDE route: WWW_OpenURL is not tried before the
        // address goes to the shell.
        QCOMPARE(m_browser.connects, QStringList{QStringLiteral("NETSCAPE|WWW_Activate")});
        QCOMPARE(m_urls->urls, QList<QUrl>{QUrl(kPage)});
    }

    void systemClientOpensNoConversation()
    {
        registerBrowser(QStringLiteral("Netscape"));
        SetDdeClient(nullptr);
        // The system client returns no conversation, so a registered Navigator ends up on the same
        // fallback as one that refuses to connect.
        QVERIFY(!DdeClient().Connect(QStringLiteral("Netscape"), QStringLiteral("WWW_Activate")));
        QVERIFY(OpenWebPage(kPage));
        QCOMPARE(m_urls->urls, QList<QUrl>{QUrl(kPage)});
    }

    void navigatorOpensThePageAndComesToTheFront()
    {
        registerBrowser(QStringLiteral("NETSCAPE"));
        navigatorAnswers(QStringLiteral("\"http://www.brenlow.com/tolvane/\",\"Page Title\""));
        m_browser.windows << QStringLiteral("Page Title");
        QVERIFY(OpenWebPage(kPage));
        // Each step opens a conversation of its own, in this order: activate, open the address,
        // then ask for the window info that holds the title to raise.
        QCOMPARE(m_browser.connects, (QStringList{QStringLiteral("NETSCAPE|WWW_Activate"),
                                                  QStringLiteral("NETSCAPE|WWW_OpenURL"),
                                                  QStringLiteral("NETSCAPE|WWW_GetWindowInfo")}));
        QCOMPARE(m_browser.requests, (QStringList{QStringLiteral("WWW_Activate|0xFFFFFFFF"),
                                                  QStringLiteral("WWW_OpenURL|") + kOpenItem,
                                                  QStringLiteral("WWW_GetWindowInfo|0xFFFFFFFF")}));
        QCOMPARE(m_browser.activated, QStringList{QStringLiteral("Page Title")});
        // The page must not be opened a second time through the shell.
        QVERIFY(m_urls->urls.isEmpty());
    }

    void localFilesBecomeFileAddresses()
    {
        registerBrowser(QStringLiteral("NETSCAPE"));
        navigatorAnswers(QStringLiteral("\"x\",\"T\""));
        const QString page = m_env->writeFile(QStringLiteral("Docs/a.htm"), "<html></html>");
        // The result is ignored because no window titled T exists in this test; what matters is
        // the request that was sent.
        OpenWebPage(page);
        // Request 0 is the activation, so request 1 is the one with the address.
        QCOMPARE(m_browser.requests.value(1), QStringLiteral("WWW_OpenURL|\"file://") + page +
                                                  QStringLiteral("\",,0xFFFFFFFF,0x0,,,"));
        QVERIFY(m_browser.requests.value(1).startsWith(QStringLiteral("WWW_OpenURL|\"file:///")));

        // Emptied so that index 1 is again the open request of the next call.
        m_browser.requests.clear();
        const QString missing = m_env->path() + QStringLiteral("/Docs/missing.htm");
        OpenWebPage(missing);
        QCOMPARE(m_browser.requests.value(1), QStringLiteral("WWW_OpenURL|\"") + missing +
                                                  QStringLiteral("\",,0xFFFFFFFF,0x0,,,"));

        m_browser.requests.clear();
        OpenWebPage(QStringLiteral("ftp://files.brenlow.com/"));
        QCOMPARE(m_browser.requests.value(1),
                 QStringLiteral("WWW_OpenURL|\"ftp://files.brenlow.com/\",,0xFFFFFFFF,0x0,,,"));
    }

    // The title is the text between the last two quotes, and it counts only if its opening quote
    // is not the first character. So "Page Title" alone, opening at index 0, is not found, while
    // x"Title" opens at index 1 and is.
    void windowInfoTitle_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("title");
        QTest::newRow("address and title")
            << "\"http://a/\",\"Page Title\"" << true << "Page Title";
        QTest::newRow("text after the title") << "\"a\",\"Page Title\",x" << true << "Page Title";
        QTest::newRow("title at the first character") << "\"Page Title\"" << false << "";
        QTest::newRow("one quote") << "Page Title\"" << false << "";
        QTest::newRow("no quotes") << "Page Title" << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("second character") << "x\"Title\"" << true << "Title";
    }
    void windowInfoTitle()
    {
        QFETCH(QString, reply);
        QFETCH(bool, found);
        QFETCH(QString, title);
        // Starts as the opposite of the expected flag, so the test fails if WindowInfoTitle leaves
        // it untouched.
        bool wasFound = !found;
        QCOMPARE(WindowInfoTitle(reply, &wasFound), title);
        QCOMPARE(wasFound, found);
    }

    // The request count tells where the sequence stopped: 1 after the activation, 2 after the
    // address, 3 when the window info was asked for but led to no window.
    void navigatorFailuresReturnFalseWithoutTheShell_data()
    {
        QTest::addColumn<QString>("silentTopic"); // the topic whose request gives no data
        QTest::addColumn<QString>("windowInfo");
        QTest::addColumn<int>("requests");
        QTest::newRow("activate refused") << "WWW_Activate"
                                          << "\"a\",\"T\"" << 1;
        QTest::newRow("open refused") << "WWW_OpenURL"
                                      << "\"a\",\"T\"" << 2;
        QTest::newRow("no window info") << "WWW_GetWindowInfo"
                                        << "" << 3;
        // A window titled T does exist, so this row fails because of the title's position and not
        // for lack of a window.
        QTest::newRow("title at the first character") << ""
                                                      << "\"T\"" << 3;
        QTest::newRow("no such window") << ""
                                        << "\"a\",\"Other\"" << 3;
    }
    void navigatorFailuresReturnFalseWithoutTheShell()
    {
        QFETCH(QString, silentTopic);
        QFETCH(QString, windowInfo);
        QFETCH(int, requests);
        registerBrowser(QStringLiteral("NETSCAPE"));
        navigatorAnswers(windowInfo);
        if (!silentTopic.isEmpty())
            m_browser.replies[silentTopic] = std::nullopt;
        m_browser.windows << QStringLiteral("T");
        // Once a conversation has been opened, a failure is returned as false; the shell is the
        // fallback just for a Navigator that cannot be connected.
        QVERIFY(!OpenWebPage(kPage));
        QCOMPARE(m_browser.requests.size(), requests);
        QVERIFY(m_urls->urls.isEmpty());
        QVERIFY(m_browser.activated.isEmpty());
    }

    void systemClientRaisesOurOwnWindowByTitle()
    {
        SetDdeClient(nullptr);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Tolvane Help"));
        window.show();
        // The window has to be on screen before the client is asked to raise it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(DdeClient().ActivateWindow(QStringLiteral("Tolvane Help")));
        // The start of a title is not enough; it has to match in full.
        QVERIFY(!DdeClient().ActivateWindow(QStringLiteral("Tolvane")));
    }
};

TOLVANE_TEST(WebPageTest)
#include "WebPageTest.moc"
