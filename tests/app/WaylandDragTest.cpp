// Drag and drop inside the program as a Wayland compositor carries it: the pointer of the
// compositor's seat presses on an agent in Headquarters, the drag goes through the compositor's
// data device, and the drop on a folder moves the agent there. The "wayland" test runs this on a
// Weston with a seat (its X11 back end inside Xvfb, whose pointer xdotool moves); elsewhere it is
// skipped, as the headless back end has no seat.

#include "FakeSchedMgrLink.h"
#include "FrameWorld.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDrag>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// The seat's pointer, moved and pressed on the X server the compositor reads it from.
bool Pointer(const QStringList &args)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("TOLVANE_SEAT_DISPLAY"));
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), args);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

bool PointerTo(QPoint at, const QStringList &then = {})
{
    return Pointer(
        QStringList{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())} +
        then);
}

// What the compositor delivered to the window: the last pointer position, in the window's
// coordinates, and whether the left button went down.
class TPointerWatch final : public QObject
{
public:
    QPointF last{-1, -1};
    bool pressed = false;
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The pointer entering the window tells its place as well as a move does.
        if (event->type() == QEvent::Enter) {
            last = static_cast<QEnterEvent *>(event)->scenePosition();
            ++moves;
        } else if (event->type() == QEvent::MouseMove ||
                   event->type() == QEvent::MouseButtonPress) {
            last = static_cast<QMouseEvent *>(event)->scenePosition();
            ++moves;
            pressed = pressed || event->type() == QEvent::MouseButtonPress;
        }
        return false;
    }
};

// Counts the drag moves a view's viewport is given.
class TDragWatch final : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DragMove || event->type() == QEvent::DragEnter)
            ++moves;
        return false;
    }
};

} // namespace

class WaylandDragTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FrameWorld> m_world;
    std::unique_ptr<TMainForm> m_form;

private slots:
    void init()
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland") ||
            qEnvironmentVariableIsEmpty("TOLVANE_SEAT_DISPLAY"))
            QSKIP("needs a Wayland compositor with a seat (the \"wayland\" test gives one)");
        m_world = std::make_unique<FrameWorld>();
        QVERIFY(m_world->makeFolders());
        const QString agents = m_world->store.Agents();
        QVERIFY(QDir().mkpath(agents + QStringLiteral("Box")));
        QFile agent(agents + QStringLiteral("Mover.agp"));
        QVERIFY(agent.open(QIODevice::WriteOnly));
        agent.close();
        m_world->link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
        TApplication::ResetTerminated();
        m_form = ShowFrame(m_world->link);
        QVERIFY(m_form->Headquarters());
    }

    void cleanup()
    {
        if (m_form)
            m_form->close();
        m_form.reset();
        TApplication::ResetTerminated();
        m_world.reset();
    }

    void agentDraggedOntoAFolderMovesThere()
    {
        auto *view = m_form->Headquarters()->findChild<TListView *>(QStringLiteral("AgentView"));
        QVERIFY(view);
        m_form->Headquarters()->showMaximized();
        const auto named = [view](const QString &caption) -> TListItem * {
            for (int i = 0; i < view->count(); ++i) {
                if (view->item(i)->caption() == caption)
                    return view->item(i);
            }
            return nullptr;
        };
        QTRY_VERIFY(named(QStringLiteral("Mover")) && named(QStringLiteral("Box")));
        QWidget *viewport = view->currentView()->viewport();
        QTRY_VERIFY(viewport->isVisible() && !viewport->visibleRegion().isEmpty());
        const auto centre = [&](const QString &caption) {
            const QRect rect =
                view->currentView()->visualRect(view->model()->index(named(caption)->index(), 0));
            return viewport->mapTo(m_form.get(), rect.center());
        };

        // Where the window sits on the seat's screen: the compositor places it, so the pointer
        // finds out, and every point after is the window's plus that offset.
        TPointerWatch pointer;
        m_form->windowHandle()->installEventFilter(&pointer);
        // The X server starts its pointer at the middle of its screen: away from there first, so
        // that the move to the probe is one.
        const QPoint probe(m_form->width() / 3, m_form->height() / 3);
        QVERIFY(PointerTo(probe + QPoint(40, 40)));
        QTRY_VERIFY(pointer.moves > 0);
        const int movesBefore = pointer.moves;
        QVERIFY(PointerTo(probe));
        QTRY_VERIFY(pointer.moves > movesBefore);
        const QPoint offset = probe - pointer.last.toPoint();
        const QPoint from = centre(QStringLiteral("Mover")) + offset;
        const QPoint to = centre(QStringLiteral("Box")) + offset;

        QVERIFY(PointerTo(from, {QStringLiteral("mousedown"), QStringLiteral("1")}));
        QTRY_VERIFY(pointer.pressed);

        // The drag runs its own loop from the move that starts it; the rest of the gesture is
        // played from a timer inside that loop, each step once the one before has arrived.
        TDragWatch over;
        viewport->installEventFilter(&over);
        enum { Starting, Moving, Dropping, Done } step = Starting;
        int overBefore = 0;
        QTimer gesture;
        gesture.setInterval(20);
        connect(&gesture, &QTimer::timeout, this, [&] {
            if (step == Starting && view->findChild<QDrag *>()) {
                overBefore = over.moves;
                step = PointerTo(to) ? Moving : Done;
            } else if (step == Moving && over.moves > overBefore) {
                step = Pointer({QStringLiteral("mouseup"), QStringLiteral("1")}) ? Dropping : Done;
            }
        });
        gesture.start();
        // Past the drag threshold, in two moves, as a hand would.
        QVERIFY(PointerTo(from + QPoint(6, 6)));
        QVERIFY(PointerTo(from + QPoint(14, 14)));
        const QString moved = m_world->store.Agents() + QStringLiteral("Box/Mover.agp");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(moved), 15000);
        gesture.stop();
        QVERIFY(!QFile::exists(m_world->store.Agents() + QStringLiteral("Mover.agp")));
        QCOMPARE(int(step), int(Dropping));
    }
};

TOLVANE_TEST(WaylandDragTest)
#include "WaylandDragTest.moc"
