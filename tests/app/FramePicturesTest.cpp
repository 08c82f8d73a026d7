#include "Screenshot.h"
#include "TestMain.h"

#include "app/AboutBox.h"
#include "app/ExceptionForm.h"
#include "app/SplashForm.h"

#include <QPushButton>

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
        QVERIFY(!TSplashForm::Instance());

        TAboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        testsupport::saveScreenshot(&about, QStringLiteral("about-box"));

        auto *error = new TExceptionForm;
        error->SetDetails(QStringLiteral("Unable to write to /home/me/Tolvane/Missions/News.agm."));
        error->show();
        QVERIFY(QTest::qWaitForWindowExposed(error));
        const int closedHeight = error->height();
        error->findChild<QPushButton *>(QStringLiteral("DetailsBtn"))->click();
        QVERIFY(error->height() > closedHeight);
        testsupport::saveScreenshot(error, QStringLiteral("error-dialog-details"));
        delete error;
    }
};

TOLVANE_TEST(FramePicturesTest)
#include "FramePicturesTest.moc"
