// The Address Center's capture: which addresses a copied text holds, the clipboard while
// trapping is on and off, and the file that keeps them.

#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedmgr/AddrCenterForm.h"
#include "schedmgr/AddrCenterObject.h"
#include "schedmgr/AddressTrap.h"
#include "settings/TVRegistry.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>

class AddressTrapTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    std::unique_ptr<TTVRegistry> m_registry;

private slots:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        // The trap gets no folder from the tests, so this root is what places the AddressBook
        // folder inside the test environment.
        m_registry->SetRoot(m_env->baseFolder());
    }

    void cleanup()
    {
        // The registry goes before the environment whose folder it points to.
        m_registry.reset();
        m_env.reset();
    }

    void findAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        // Punctuation that ends a sentence or closes a bracket is not part of an address: the
        // comma after b=1 is cut, while the question mark inside the URL stays.
        QTest::newRow("web in a sentence")
            << QStringLiteral("See http://example.com/a?b=1, then stop.")
            << QStringList{"http://example.com/a?b=1"};
        QTest::newRow("www and https")
            << QStringLiteral("(www.example.org) and https://x.example.net/path.")
            << QStringList{"www.example.org", "https://x.example.net/path"};
        // The mailto: prefix is dropped, so such a link and a plain address end up in the same
        // form.
        QTest::newRow("e-mail and mailto")
            << QStringLiteral("Write to ann.lee+news@mail.example.com or mailto:bob@example.de!")
            << QStringList{"ann.lee+news@mail.example.com", "bob@example.de"};
        QTest::newRow("user inside a URL is no e-mail")
            << QStringLiteral("ftp://joe@ftp.example.com/pub")
            << QStringList{"ftp://joe@ftp.example.com/pub"};
        // Of two spellings that differ in letter case, the first one found is kept.
        QTest::newRow("each once, case ignored")
            << QStringLiteral("http://A.example.com http://a.example.com")
            << QStringList{"http://A.example.com"};
        QTest::newRow("nothing") << QStringLiteral("no address @ all, www. or http://")
                                 << QStringList{};
    }

    void findAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        QCOMPARE(TAddressTrap::FindAddresses(text), addresses);
    }

    void copiedAddressesAreCapturedWhileTrapping()
    {
        TAddrCenterObject center;
        TAddressTrap *trap = center.Trap();
        QVERIFY(trap->Trapping()); // EnableCapture defaults to on
        QClipboard *clipboard = QGuiApplication::clipboard();

        clipboard->setText(QStringLiteral("Look at http://example.com/news today"));
        // Clipboard changes are noticed through the event loop, so the comparison is repeated
        // until the capture has happened.
        QTRY_COMPARE(trap->Addresses(), QStringList{"http://example.com/news"});
        // One known and one new address: the list grows from one to two, which shows that
        // duplicates are also dropped across separate copies.
        clipboard->setText(QStringLiteral("again http://example.com/news and joe@example.com"));
        QTRY_COMPARE(trap->Addresses(),
                     QStringList({"http://example.com/news", "joe@example.com"}));

        center.ToggleAddressTrapping(false);
        clipboard->setText(QStringLiteral("http://ignored.example.com"));
        // This second text leaves no address on the clipboard, so the count below stays 2 even if
        // the current content is looked at when trapping is switched on again.
        clipboard->setText(QStringLiteral("plain text"));
        // Delivers clipboard notices that are still pending while trapping is off; otherwise they
        // could arrive after it is back on.
        QCoreApplication::processEvents();
        center.ToggleAddressTrapping(true);
        QCOMPARE(trap->Addresses().size(), 2);

        // Kept in the AddressBook folder, one per line, for the next start.
        QFile file(m_registry->AddressBook() + QStringLiteral("Addresses.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds the addresses in the order they were captured, and the last line ends
        // with a line break too.
        QCOMPARE(file.readAll(), QByteArray("http://example.com/news\njoe@example.com\n"));

        center.Show();
        auto *list = center.Form()->findChild<QListWidget *>(QStringLiteral("AddressList"));
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        testsupport::saveScreenshot(center.Form(), QStringLiteral("schedmgr-address-center"));
    }

    void noAddressBookFolderCapturesNothing()
    {
        // The folder then reads as the bare relative name, which is no place to write to.
        m_registry->WriteString(QStringLiteral("Folders"), QStringLiteral("Root"), QString());
        // Both the root and the folder's own value have to go, so that no absolute path can be
        // built from either.
        m_registry->DeleteValue(QStringLiteral("Folders\\AddressBook"));
        QVERIFY(!QDir::isAbsolutePath(m_registry->AddressBook()));
        TAddressTrap trap;
        // The text does hold an address, so the result 0 comes from the unusable folder and not
        // from the search.
        QCOMPARE(trap.AddFromText(QStringLiteral("http://example.com")), 0);
        QCOMPARE(trap.Addresses(), QStringList());
    }
};

TOLVANE_TEST(AddressTrapTest)
#include "AddressTrapTest.moc"
