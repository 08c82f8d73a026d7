// The help as a browser shows it: the built page (beside bin/, where the programs look for it)
// opens at a context's section, with its pictures.

#include "Screenshot.h"
#include "TestMain.h"

#include "ui/HelpContext.h"
#include "ui/HelpForm.h"

#include <QAccessible>
#include <QFileInfo>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

class HelpPageTest : public QObject
{
    Q_OBJECT

private slots:
    void opensAtTheSectionOfAContext()
    {
        const QString page = qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                             QStringLiteral("/share/tolvane/help/index.html");
        QUrl address = QUrl::fromLocalFile(page);
        address.setFragment(QStringLiteral("210"));
        QTextBrowser browser;
        browser.resize(760, 560);
        browser.setSource(address);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QCOMPARE(browser.documentTitle(), QStringLiteral("Tolvane Help"));
        // Scrolled down to the section, whose picture loaded.
        QTRY_VERIFY(browser.verticalScrollBar()->value() > 0);
        const QVariant picture = browser.document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("images/schedule-manager.png")));
        QVERIFY(picture.isValid());
        testsupport::saveScreenshot(&browser, QStringLiteral("help-schedule-manager"));
        // The address the programs open has the same form.
        QVERIFY(HelpAddress(210).endsWith(QStringLiteral("/share/tolvane/help/index.html#210")));
    }

    // The help opens in the user's language where it has a page for it, in English otherwise,
    // and a screen reader's descriptions come from the same page.
    // The help window, narrower than the Schedule Manager's picture, shows it whole without a
    // sideways scroll bar, at the topic; widened, it shows the picture at its own size again.
    void picturesFitTheWindow()
    {
        THelpForm::ShowTopic(210);
        THelpForm *form = THelpForm::Current();
        QVERIFY(form);
        QTextBrowser *browser = form->Browser();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QUrl name(QStringLiteral("images/schedule-manager.png"));
        // The width the page gives the picture's place.
        auto shownWidth = [&] {
            for (QTextBlock block = browser->document()->begin(); block.isValid();
                 block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (const QTextImageFormat picture = it.fragment().charFormat().toImageFormat();
                        picture.isValid() && picture.name() == name.toString())
                        return qRound(picture.width());
            return 0;
        };
        QTRY_VERIFY(shownWidth() > 0);
        QTRY_COMPARE(browser->horizontalScrollBar()->maximum(), 0);
        QVERIFY(shownWidth() < browser->viewport()->width());
        // Still at the topic's heading, though the pictures above it shrank.
        QCOMPARE(browser->cursorForPosition(QPoint(0, 0)).block().text(),
                 QStringLiteral("Schedule Manager"));
        testsupport::saveScreenshot(form, QStringLiteral("help-narrow"));
        const int narrow = shownWidth();
        form->resize(1600, form->height());
        QTRY_COMPARE(shownWidth(), 1000);
        QVERIFY(narrow < 1000);
        QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
        form->close();
    }

    void opensInTheUsersLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("summary");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "index.de.html"
                                << "Tolvane verwaltet und startet Ihre Internet-Agenten.";
        QTest::newRow("Austrian German")
            << QLocale(QLocale::German, QLocale::Austria) << "index.de.html"
            << "Tolvane verwaltet und startet Ihre Internet-Agenten.";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "index.html"
                                 << "Tolvane organises and runs your Internet agents.";
        QTest::newRow("a language without a page")
            << QLocale(QLocale::French, QLocale::France) << "index.html"
            << "Tolvane organises and runs your Internet agents.";
    }
    void opensInTheUsersLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, page);
        QFETCH(QString, summary);
        const QLocale before;
        QLocale::setDefault(locale);
        const QString file = HelpFile();
        const QString described = HelpSummary(10);
        QLocale::setDefault(before);
        QCOMPARE(QFileInfo(file).fileName(), page);
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(described, summary);
    }

    // A topic's first sentence as the page reads: a picture's paragraph is passed over, markup and
    // entities come out as text.
    void summarisesATopic_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("summary");
        QTest::newRow("plain") << 10 << "Tolvane organises and runs your Internet agents.";
        QTest::newRow("after a picture")
            << 30 << "Headquarters shows your items on five tabs, like a file manager.";
        QTest::newRow("markup") << 80
                                << "Agents are programs (.agp, .exe and .agd files) in the Agents "
                                   "folder.";
        QTest::newRow("no such topic") << 9999 << "";
    }
    void summarisesATopic()
    {
        QFETCH(int, context);
        QFETCH(QString, summary);
        QCOMPARE(HelpSummary(context), summary);
    }

    // A control with a topic is described by it to a screen reader, whether it was made before
    // the reader started listening or after; a description of its own stays.
    void describesControlsByTheirTopic()
    {
        QWidget before;
        SetHelpContext(&before, 10);
        QWidget own;
        own.setAccessibleDescription(QStringLiteral("Its own"));
        SetHelpContext(&own, 30);
        QVERIFY(!QAccessible::isActive());
        QCOMPARE(before.accessibleDescription(), QString()); // the help is not read for nobody
        QAccessible::setActive(true);
        QCOMPARE(before.accessibleDescription(), HelpSummary(10));
        QWidget after;
        SetHelpContext(&after, 80);
        QCOMPARE(after.accessibleDescription(), HelpSummary(80));
        QCOMPARE(own.accessibleDescription(), QStringLiteral("Its own"));
        QAccessible::setActive(false);
        QVERIFY(!HelpSummary(10).isEmpty());
    }
};
TOLVANE_TEST(HelpPageTest)
#include "HelpPageTest.moc"
