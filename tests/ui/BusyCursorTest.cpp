/*
 * Checks when TBusyCursor sets the application's override cursor: over a widget whose window is on
 * the screen, or with no argument, but not over a hidden window or a null widget. Qt keeps
 * override cursors on a stack, so nested guards must each take off only what they put on.
 */
#include "TestMain.h"

#include "ui/BusyCursor.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace {

bool Hourglass()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class BusyCursorTest final : public QObject
{
    Q_OBJECT

private slots:
    void theHourglassShowsOverAWindowOnTheScreenOnly()
    {
        QWidget window;
        auto *child = new QWidget(&window);
        {
            TBusyCursor busy(child); // not shown yet
            QVERIFY(!Hourglass());
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        {
            TBusyCursor busy(child);
            QVERIFY(Hourglass());
            {
                TBusyCursor nested;
                TBusyCursor nestedOver(child);
                QVERIFY(Hourglass());
            }
            QVERIFY(Hourglass()); // the inner guards took off only their own
        }
        // Asks for no override cursor at all, so one of another shape left behind fails too.
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            TBusyCursor busy(nullptr);
            QVERIFY(!Hourglass());
        }
        {
            TBusyCursor busy; // for the whole program
            QVERIFY(Hourglass());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

TOLVANE_TEST(BusyCursorTest)
#include "BusyCursorTest.moc"
