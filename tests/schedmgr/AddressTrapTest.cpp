// The Address Center's capture: which addresses a copied text holds, the clipboard while
// trapping is on and off, and the file that keeps them.

#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedmgr/AddrCenterForm.h"
#include "schedmgr/AddrCenterObject.h"
#include "schedmgr/AddressTrap.h"
#include "settings/TVRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

namespace {

// Takes the place of the desktop's programs. QDesktopServices invokes a handler by its slot name
// as a string, so this has to be a QObject with a slot called "open" that takes one QUrl.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    // In order of opening and with repeats kept, so a second opening of the same address shows up
    // as another entry.
    QStringList Urls;
public slots:
    void open(const QUrl &url) { Urls.append(url.toString()); }
};

} // namespace

// Covers the capture at three levels: the bare text search, a trap fed by the clipboard through
// the Address Center, and a trap shown in the form. The trap gets no settings object from the
// tests; both sides meet through the stored settings, which is how m_registry->AddressBook() leads
// to the file the trap wrote.
class AddressTrapTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TestEnv> m_env;
    // Declared after m_env so that it is also destroyed before it.
    std::unique_ptr<TTVRegistry> m_registry;

private slots:
    // Qt Test runs this before each test function and again for each data row, so captured
    // addresses and changed folder settings do not carry over. The environment comes first because
    // its base folder becomes the root.
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnv>();
        m_registry = std::make_unique<TTVRegistry>();
        m_registry->SetRoot(m_env->baseFolder());
    }

    void cleanup()
    {
        m_registry.reset();
        m_env.reset();
    }

    // Expected addresses stand in the order in which they occur in the text. The rows mostly
    // differ in where an address ends and what is stripped from it.
    void findAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("web in a sentence")
            << QStringLiteral("See http://example.com/a?b=1, then stop.")
            << QStringList{"http://example.com/a?b=1"};
        // The closing bracket and the full stop are not part of an address. The www address stays
        // without a scheme here; one is put in front only when it is opened.
        QTest::newRow("www and https")
            << QStringLiteral("(www.example.org) and https://x.example.net/path.")
            << QStringList{"www.example.org", "https://x.example.net/path"};
        QTest::newRow("e-mail and mailto")
            << QStringLiteral("Write to ann.lee+news@mail.example.com or mailto:bob@example.de!")
            << QStringList{"ann.lee+news@mail.example.com", "bob@example.de"};
        QTest::newRow("user inside a URL is no e-mail")
            << QStringLiteral("ftp://joe@ftp.example.com/pub")
            << QStringList{"ftp://joe@ftp.example.com/pub"};
        // The first spelling found is the one that is kept.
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
        // Polls with the event loop running, as the capture may come after setText() has returned.
        QTRY_COMPARE(trap->Addresses(), QStringList{"http://example.com/news"});
        // Repeats the address already held, so the list grows from one entry to two, not to three.
        clipboard->setText(QStringLiteral("again http://example.com/news and joe@example.com"));
        QTRY_COMPARE(trap->Addresses(),
                     QStringList({"http://example.com/news", "joe@example.com"}));

        center.ToggleAddressTrapping(false);
        clipboard->setText(QStringLiteral("http://ignored.example.com"));
        // Leaves the clipboard without an address, so switching the trap on again finds nothing to
        // take even if it looks at the current text.
        clipboard->setText(QStringLiteral("plain text"));
        // Delivers pending clipboard notices while the trap is still off; otherwise one could
        // arrive after it is on again and blur what is being tested.
        QCoreApplication::processEvents();
        center.ToggleAddressTrapping(true);
        QCOMPARE(trap->Addresses().size(), 2);

        // Kept in the AddressBook folder, one per line, for the next start.
        QFile file(m_registry->AddressBook() + QStringLiteral("Addresses.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("http://example.com/news\njoe@example.com\n"));

        center.Show();
        auto *list = center.Form()->findChild<QListWidget *>(QStringLiteral("AddressList"));
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        testsupport::saveScreenshot(center.Form(), QStringLiteral("schedmgr-address-center"));
    }

    // A captured address opens with the desktop's program for it (a web one with its scheme, an
    // e-mail one as mailto:); Delete and the context menu's Remove take it off the list and the
    // file.
    void theListOpensAndRemovesItsAddresses()
    {
        UrlCatcher opened;
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");
        // Declared after the catcher and so run before it is destroyed: no URL handler is left
        // pointing at a dead object, even when a failed check returns early.
        const auto unset = qScopeGuard([] {
            for (const char *scheme : {"http", "https", "mailto"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        });
        TAddressTrap trap;
        // Returns how many addresses were added. Three of the four are opened below; the fourth is
        // there for the removal through the menu.
        QCOMPARE(trap.AddFromText(QStringLiteral(
                     "https://a.example.org www.b.example.org joe@example.com www.c.example.org")),
                 4);
        TAddrCenterForm form(&trap);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *list = form.findChild<QListWidget *>(QStringLiteral("AddressList"));
        // ClearAndSelect leaves a single row selected, so the key that follows acts on that row
        // alone.
        const auto choose = [&](int row) {
            list->setFocus();
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        };
        const QStringList expected{"https://a.example.org", "http://www.b.example.org",
                                   "mailto:joe@example.com"};
        for (int row = 0; row < 3; ++row) {
            choose(row);
            QTest::keyClick(list, Qt::Key_Return);
        }
        // visualItemRect() answers in viewport coordinates, which is why the mouse events go to
        // the viewport and not to the list.
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        // Three openings by Return plus one by double click make four; a fifth entry would mean
        // that the single click opens too.
        QCOMPARE(opened.Urls, expected + QStringList{"http://www.b.example.org"});

        choose(1);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(trap.Addresses(),
                 QStringList({"https://a.example.org", "joe@example.com", "www.c.example.org"}));
        QCOMPARE(list->count(), 3);

        choose(2);
        // Has to be queued before the menu is asked for: the menu runs its own event loop inside
        // sendEvent(), so the next statement is reached only once it has closed.
        QTimer::singleShot(0, &form, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *remove = menu->findChild<QAction *>(QStringLiteral("RemoveAddress1"));
            if (!remove) {
                // findChild() sees only actions that the menu owns; an action owned by another
                // object is merely listed in actions().
                for (QAction *action : menu->actions()) {
                    if (action->objectName() == QLatin1String("RemoveAddress1"))
                        remove = action;
                }
            }
            QVERIFY(remove && remove->isEnabled());
            menu->setActiveAction(remove);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at = list->visualItemRect(list->item(2)).center();
        // Carries the point twice: in viewport coordinates to find the row, and in screen
        // coordinates for placing the menu.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menuEvent);
        QCOMPARE(trap.Addresses(), QStringList({"https://a.example.org", "joe@example.com"}));
        QFile file(m_registry->AddressBook() + QStringLiteral("Addresses.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("https://a.example.org\njoe@example.com\n"));
    }

    void noAddressBookFolderCapturesNothing()
    {
        // The folder then reads as the bare relative name, which is no place to write to.
        m_registry->WriteString(QStringLiteral("Folders"), QStringLiteral("Root"), QString());
        // An empty root alone would still leave a folder stored under its own value, so that value
        // goes too. The check below confirms the precondition before a trap is created.
        m_registry->DeleteValue(QStringLiteral("Folders\\AddressBook"));
        QVERIFY(!QDir::isAbsolutePath(m_registry->AddressBook()));
        TAddressTrap trap;
        // The text does hold an address, but one that cannot be kept in the file is not counted or
        // listed either.
        QCOMPARE(trap.AddFromText(QStringLiteral("http://example.com")), 0);
        QCOMPARE(trap.Addresses(), QStringList());
    }
};

TOLVANE_TEST(AddressTrapTest)
#include "AddressTrapTest.moc"
