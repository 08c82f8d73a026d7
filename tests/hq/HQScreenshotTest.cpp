/*
 * Puts two folders and a handful of agent, mission and schedule files on disk through HQFixture,
 * opens the headquarters form on them and saves one picture per tab and view style. The files are
 * written before the form is made, so they are there when it first lists them. The checks are few:
 * the window must be exposed, and the style set for a tab must read back for that tab.
 */
#include "HQFixture.h"
#include "Screenshot.h"
#include "TestMain.h"

#include "hq/HQForm.h"
#include "ui/ListView.h"

#include <QTabWidget>

using hqtest::HQFixture;

// Headquarters with a few items of each kind, on every tab in Large Icons and in Details.
class HQScreenshotTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyTabInLargeIconsAndDetails()
    {
        HQFixture fx;
        // One fixed time for all items, so the pictures do not differ from run to run by the
        // items' dates.
        const QDateTime when(QDate(2024, 5, 14), QTime(9, 30));
        HQFixture::makeFolder(fx.agents() + QStringLiteral("News"), when);
        HQFixture::makeFolder(fx.agents() + QStringLiteral("Shopping"), when);
        for (const char *name : {"Headlines.agp", "Weather.agp", "Stock Quotes.agp",
                                 "Web Watch.agp", "Mail Fetch.agp", "Setup.agd"})
            HQFixture::writeFile(fx.agents() + QString::fromLatin1(name), 2300, when);
        for (const char *name :
             {"Morning news.agm", "Rain alert.agm", "Portfolio.agm", "Site changes.agm"})
            HQFixture::writeFile(fx.missions() + QString::fromLatin1(name), 640, when);
        for (const char *name : {"Daily.ags", "&Weekend.ags", "Hourly check.ags"})
            HQFixture::writeFile(fx.schedules() + QString::fromLatin1(name), 410, when);

        THQForm form;
        form.resize(720, 420);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl"));
        // Indexed by tab number, so the names must stand in tab order and there must be at least
        // TabCount of them.
        const char *const names[] = {"agents", "missions", "schedules", "dialup", "applications"};
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            pages->setCurrentIndex(tab);
            for (const THQForm::TViewStyle style : {THQForm::LargeIcons, THQForm::Details}) {
                form.SetViewStyle(style);
                QCOMPARE(form.ViewStyle(THQForm::TTab(tab)), style);
                // Pending layout and paint events run here, so the picture shows the style just
                // set. The first one is named hq-agents-large.
                QCoreApplication::processEvents();
                testsupport::saveScreenshot(&form, QStringLiteral("hq-%1-%2")
                                                       .arg(QString::fromLatin1(names[tab]),
                                                            style == THQForm::LargeIcons
                                                                ? QStringLiteral("large")
                                                                : QStringLiteral("details")));
            }
        }
    }
};

TOLVANE_TEST(HQScreenshotTest)
#include "HQScreenshotTest.moc"
