/*
 * Shows the program's small windows, waits until each is exposed, checks a few sizes and
 * positions, and saves a picture under a fixed name. No line here compares the pictures with
 * earlier ones. The second test builds the error dialog under a German translator, whose longer
 * text strains the layout.
 */
#include "Screenshot.h"
#include "TestMain.h"

#include "app/AboutBox.h"
#include "app/ExceptionForm.h"
#include "app/SplashForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTranslator>

// The program's small windows as a user sees them: the splash, the About box and the error
// dialog with its details open.
class FramePicturesTest final : public QObject
{
    Q_OBJECT

private slots:
    void splashAboutAndErrorDialog()
    {
        auto *splash = new TSplashForm(60000);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QVERIFY(!splash->grab().isNull());
        testsupport::saveScreenshot(splash, QStringLiteral("splash"));
        delete splash;
        // Deleting the splash must also clear what the static Instance() returns, or later callers
        // would reach a dead window.
        QVERIFY(!TSplashForm::Instance());

        TAboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        testsupport::saveScreenshot(&about, QStringLiteral("about-box"));

        auto *error = new TExceptionForm;
        error->SetDetails(QStringLiteral("Unable to write to /home/me/Tolvane/Missions/News.agm."));
        error->show();
        QVERIFY(QTest::qWaitForWindowExposed(error));
        // Read after exposure and before the click; click() runs directly connected slots before
        // it returns, so the growth can be checked at once.
        const int closedHeight = error->height();
        error->findChild<QPushButton *>(QStringLiteral("DetailsBtn"))->click();
        QVERIFY(error->height() > closedHeight);
        testsupport::saveScreenshot(error, QStringLiteral("error-dialog-details"));
        delete error;
    }

    // The German advice is longer than the English the form was laid out for: it is shown
    // whole, and the details still open below it.
    void errorDialogFitsTheGermanText()
    {
        QTranslator german;
        QVERIFY(german.load(qEnvironmentVariable("TOLVANE_BUILD_DIR") +
                            QStringLiteral("/share/tolvane/translations/tolvane_de.qm")));
        QCoreApplication::installTranslator(&german);
        // Only the constructor runs under the translator; the German words checked below must
        // survive its removal.
        auto *error = new TExceptionForm;
        QCoreApplication::removeTranslator(&german);
        error->show();
        QVERIFY(QTest::qWaitForWindowExposed(error));
        const auto *advice = error->findChild<QLabel *>(QStringLiteral("Label3"));
        QVERIFY(advice->text().startsWith(QStringLiteral("Schließen Sie")));
        // heightForWidth is the height the wrapped text needs at the label's real width; a lower
        // label would cut lines off.
        QVERIFY(advice->height() >= advice->heightForWidth(advice->width()));
        const auto *panel = error->findChild<QWidget *>(QStringLiteral("Panel1"));
        QVERIFY(panel->rect().contains(advice->geometry()));
        // bottom() is the last row inside: a panel at 0 with height 100 ends at 99 and just fits a
        // dialog 100 high.
        QVERIFY(panel->geometry().bottom() < error->height());
        error->findChild<QPushButton *>(QStringLiteral("DetailsBtn"))->click();
        const auto *details = error->findChild<QWidget *>(QStringLiteral("DetailsMemo"));
        QVERIFY(details->y() > panel->geometry().bottom());
        QVERIFY(details->geometry().bottom() < error->height());
        testsupport::saveScreenshot(error, QStringLiteral("error-dialog-german"));
        delete error;
    }
};

TOLVANE_TEST(FramePicturesTest)
#include "FramePicturesTest.moc"
