// The help as a browser shows it: the built page (beside bin/, where the programs look for it)
// opens at a context's section, with its pictures.

#include "Screenshot.h"
#include "TestMain.h"

#include "ui/HelpContext.h"

#include <QScrollBar>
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
};
TOLVANE_TEST(HelpPageTest)
#include "HelpPageTest.moc"
