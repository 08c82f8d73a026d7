// Files dropped from a file manager on the frame's empty work space: each is opened in turn,
// and what is not a local file is left alone.

#include "CommandsFixture.h"
#include "FrontendOnBus.h"
#include "TestMain.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>

using commandsfixture::Lines;
using frontendonbus::FrontendOnBus;
using frontendonbus::OpenSchedEditor;

namespace {

// Enter, move and drop over the middle of the frame's work space, as a file manager delivers
// them; answers whether the drop was taken.
bool DropOnFrame(TMainForm &form, QMimeData &mime)
{
    QWidget *target = form.MdiArea()->viewport();
    const QPoint pos(8, target->height() - 8);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(pos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

class FrameDropTest final : public QObject
{
    Q_OBJECT

private slots:
    void onlyLocalFilesAreTaken_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("files");
        const QUrl mission = QUrl::fromLocalFile("/base/Missions/a.agm");
        const QUrl schedule = QUrl::fromLocalFile("/base/Schedules/b c.ags");
        QTest::newRow("files, in order")
            << QList<QUrl>{schedule, mission} << QString()
            << QStringList{"/base/Schedules/b c.ags", "/base/Missions/a.agm"};
        QTest::newRow("a web address among them")
            << QList<QUrl>{QUrl("https://example.org/a.agm"), mission} << QString()
            << QStringList{"/base/Missions/a.agm"};
        QTest::newRow("text only") << QList<QUrl>{} << "/base/Missions/a.agm" << QStringList{};
        QTest::newRow("nothing") << QList<QUrl>{} << QString() << QStringList{};
    }

    void onlyLocalFilesAreTaken()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QStringList, files);
        QMimeData mime;
        if (!urls.isEmpty())
            mime.setUrls(urls);
        if (!text.isEmpty())
            mime.setText(text);
        QCOMPARE(TMainForm::DroppedFiles(&mime), files);
    }

    // A schedule and a mission dropped together: the schedule's editor comes forward first, then
    // the mission's agent is asked for its settings (its launch lets pending events run first,
    // and by then the editor must already be in front).
    void aScheduleAndAMissionOpenInTheirOrder()
    {
        FrontendOnBus front;
        const QString schedule = front.Env().writeFile("base/Schedules/Daily.ags", "[Schedule]\n");
        QMdiSubWindow *editor = front.Form().MdiArea()->addSubWindow(new OpenSchedEditor(schedule));
        editor->show();
        front.Form().MdiArea()->setActiveSubWindow(front.Form().Headquarters());
        bool editorFirst = false;
        commandsfixture::Post(
            [&] { editorFirst = front.Form().MdiArea()->activeSubWindow() == editor; });
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(schedule), QUrl("https://example.org/x.agm"),
                      QUrl::fromLocalFile(front.Mission())});

        QVERIFY(DropOnFrame(front.Form(), mime));
        QTRY_COMPARE_WITH_TIMEOUT(Lines(front.AgentLog()),
                                  QStringList{"1|/SAGESET:" + front.Mission()}, 10000);
        QVERIFY(editorFirst);
        QCOMPARE(front.Form().MdiArea()->activeSubWindow(), editor);
    }

    void webAddressesAloneAreRefused()
    {
        FrontendOnBus front;
        QMimeData mime;
        mime.setUrls({QUrl("https://example.org/news.agm")});
        QVERIFY(!DropOnFrame(front.Form(), mime));
    }
};
TOLVANE_TEST(FrameDropTest)
#include "FrameDropTest.moc"
