// Tabs that show pictures of an image list and follow its changes.

#include "TestEnv.h"
#include "TestMain.h"

#include "hq/IPageControl.h"
#include "ui/ImageList.h"

#include <memory>

namespace {

QIcon solid(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QColor tabColour(const TIPageControl &tabs, int tab)
{
    return tabs.tabIcon(tab).pixmap(16).toImage().pixelColor(8, 8);
}

} // namespace

class IPageControlTest final : public QObject
{
    Q_OBJECT
private slots:
    void tabsFollowTheImageList()
    {
        testsupport::TestEnv env;
        TIPageControl tabs;
        tabs.addTab(new QWidget, QStringLiteral("Agents"));
        tabs.addTab(new QWidget, QStringLiteral("Missions"));
        auto images = std::make_unique<TImageList>(16, 16);
        images->Add(solid(Qt::red));
        images->Add(solid(Qt::green));

        tabs.SetTabImage(0, 1);
        tabs.SetTabImage(1, 0);
        tabs.SetTabImage(5, 0);            // no such tab: nothing happens
        QVERIFY(tabs.tabIcon(0).isNull()); // no list yet
        tabs.SetImages(images.get());
        QCOMPARE(tabColour(tabs, 0), QColor(Qt::green));
        QCOMPARE(tabColour(tabs, 1), QColor(Qt::red));

        // A tab added later and a picture index the list does not have.
        tabs.addTab(new QWidget, QStringLiteral("Schedules"));
        QVERIFY(tabs.tabIcon(2).isNull());
        tabs.SetTabImage(2, 7);
        QCOMPARE(tabs.TabImage(2), 7);
        QVERIFY(tabs.tabIcon(2).isNull());
        while (images->Count() < 8)
            images->Add(solid(Qt::blue));
        QCOMPARE(tabColour(tabs, 2), QColor(Qt::blue));

        // A new size empties the list; the tabs show nothing until pictures come back.
        images->SetSize(20, 20);
        QVERIFY(tabs.tabIcon(0).isNull());
        QCOMPARE(tabs.iconSize(), QSize(20, 20));

        images->Add(solid(Qt::red));
        images.reset();
        QVERIFY(tabs.Images() == nullptr);
        QVERIFY(tabs.tabIcon(1).isNull());
    }
};

TOLVANE_TEST(IPageControlTest)
#include "IPageControlTest.moc"
