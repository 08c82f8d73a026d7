/*
 * Checks both directions of the window placement text, five fields for left, top, width, height
 * and a maximise flag parted by semicolons. One table of cases feeds PlacementFromText and
 * compares the geometry and window state it leaves behind. A second table feeds PlacementToText
 * with shown windows, and the last test passes the text of one window to another.
 */
#include "TestMain.h"

#include "ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

class PlacementTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The cases below are laid out against the offscreen platform's 800 x 800 screen.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
    }

    void applies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("before");
        QTest::addColumn<QRect>("after");
        QTest::addColumn<bool>("maximised");

        // Rows that expect a part of this rectangle back show which fields left the window's own
        // value alone.
        const QRect start(100, 100, 400, 300);
        QTest::newRow("empty text changes nothing") << "" << start << start << false;
        QTest::newRow("all fields")
            << "20;30;500;400;0" << start << QRect(20, 30, 500, 400) << false;
        QTest::newRow("negative left keeps the default left")
            << "-5;10;700;500;0" << start << QRect(100, 10, 700, 500) << false;
        QTest::newRow("four zeros then 1 only maximises") << "0;0;0;0;1" << start << start << true;
        QTest::newRow("position kept size, maximised")
            << "10;20;0;0;1" << start << QRect(10, 20, 400, 300) << true;
        // The right edge would be 700 + 300 = 1000, 200 past the 800 wide screen, so left becomes
        // 500; the bottom would be 900, so top becomes 600.
        QTest::newRow("beyond right and bottom moved back by the excess")
            << "700;700;300;200;0" << start << QRect(500, 600, 300, 200) << false;
        QTest::newRow("abc sets nothing but still moves onto the screen")
            << "abc" << QRect(600, 650, 400, 300) << QRect(400, 500, 400, 300) << false;
        QTest::newRow("abc alone does not maximise") << "abc" << start << start << false;
        // Top and height read as 0 here, and so keep the starting 100 and 300.
        QTest::newRow("a field that does not parse counts as 0")
            << "30;4x;250;z;0" << start << QRect(30, 100, 250, 300) << false;
        QTest::newRow("a lone number is the maximise flag") << "1" << start << start << true;
        QTest::newRow("fields past the fourth are ignored")
            << "10;20;300;200;7;0" << start << QRect(10, 20, 300, 200) << false;
    }

    void applies()
    {
        QFETCH(QString, text);
        QFETCH(QRect, before);
        QFETCH(QRect, after);
        QFETCH(bool, maximised);
        QWidget window;
        window.setGeometry(before);
        PlacementFromText(&window, text);
        QCOMPARE(window.geometry(), after);
        QCOMPARE(window.isMaximized(), maximised);
    }

    void writes_data()
    {
        QTest::addColumn<bool>("sizeable");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("text");
        QTest::newRow("sizeable") << true << false << "15;25;320;240;0";
        QTest::newRow("sizeable, maximised: the normal rectangle and 1")
            << true << true << "15;25;320;240;1";
        QTest::newRow("fixed size writes 0 for width and height")
            << false << false << "15;25;0;0;0";
    }

    void writes()
    {
        QFETCH(bool, sizeable);
        QFETCH(bool, maximised);
        QFETCH(QString, text);
        QWidget window;
        window.setGeometry(15, 25, 320, 240);
        // A fixed size makes the minimum and maximum size equal.
        if (!sizeable)
            window.setFixedSize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (maximised) {
            window.showMaximized();
            // The window system may apply the maximised state later, so the check is retried while
            // events run.
            QTRY_VERIFY(window.isMaximized());
        }
        QCOMPARE(PlacementToText(&window), text);
    }

    void roundTrip()
    {
        QWidget first;
        first.setGeometry(40, 50, 360, 280);
        QWidget second;
        // A different start shows that the text carried the values; 40 + 360 and 50 + 280 stay
        // within the screen, so nothing is moved.
        second.setGeometry(0, 0, 100, 100);
        PlacementFromText(&second, PlacementToText(&first));
        QCOMPARE(second.geometry(), first.geometry());
    }
};

TOLVANE_TEST(PlacementTest)
#include "PlacementTest.moc"
