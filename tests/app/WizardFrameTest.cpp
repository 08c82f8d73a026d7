// The Automation Wizard and the Run History window as the frame's menus reach them: one of each,
// brought forward when asked for again.

#include "FrameWorld.h"
#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "WizardDriver.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "contracts/ISchedEditor.h"
#include "extras/HistoryForm.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"
#include "wizard/AutoWizForm.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Each comparison adds 0 or 1, so MDI windows that hold something else, for which the cast gives
// null, do not count. A closed wizard counts until its subwindow has left the area's list.
int Wizards(const TMainForm &form)
{
    int n = 0;
    for (QMdiSubWindow *window : form.MdiArea()->subWindowList())
        n += qobject_cast<TAutoWizForm *>(window->widget()) != nullptr;
    return n;
}

} // namespace

// Each test builds its own FrameWorld and frame, and waits for StartupDone before it touches an
// action. The terminated state is static to TApplication, so it is reset before the frame is made
// and again once the frame is gone.
class WizardFrameTest final : public QObject
{
    Q_OBJECT

private slots:
    void oneWizardAndOneHistoryWindow()
    {
        FrameWorld world;
        world.store.SetDesktopWindowPos(QStringLiteral("20;20;900;640;0"));
        QDir().mkpath(world.store.Agents());
        TApplication::ResetTerminated();
        auto form = std::make_unique<TMainForm>(world.link, QStringList{QStringLiteral("tolvane")});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->StartupDone());

        auto *automation = form->findChild<QAction *>(QStringLiteral("Automation1"));
        QVERIFY(automation);
        automation->trigger();
        // The second request must bring the first wizard forward: the count stays at 1.
        automation->trigger();
        QCOMPARE(Wizards(*form), 1);
        QMdiSubWindow *wizard = form->MdiArea()->activeSubWindow();
        QVERIFY(qobject_cast<TAutoWizForm *>(wizard->widget()));
        testsupport::saveScreenshot(form.get(), QStringLiteral("frame-automation-wizard"));
        // Nothing made yet: closing asks nothing, and the next request makes a new wizard.
        QVERIFY(wizard->close());
        // Retried, as the closed subwindow may leave the list only when the event loop runs again.
        QTRY_COMPARE(Wizards(*form), 0);
        automation->trigger();
        QCOMPARE(Wizards(*form), 1);

        auto *history = form->findChild<QAction *>(QStringLiteral("RunHistory1"));
        QVERIFY(history);
        history->trigger();
        history->trigger();
        // Searched among all descendants of the frame and not in the MDI area's list, so the count
        // holds wherever the window is parented below the frame.
        const auto windows = form->findChildren<THistoryForm *>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->isVisible());
        QCOMPARE(windows[0]->windowTitle(), QStringLiteral("Run History"));

        QVERIFY(form->close());
        form.reset();
        TApplication::ResetTerminated();
    }

    // The schedule goes to the program's Schedule Editor; the wizard finishes once it is closed.
    void scheduleGoesToTheEditor()
    {
        FrameWorld world;
        QVERIFY(world.makeFolders());
        world.env.writeScript(
            QStringLiteral("base/Agents/Maker.exe"),
            "m=\"${1#/AUTOWIZ:}\"\nprintf '[MissionInfo]\\nAgent=%s\\n' \"$0\" > \"$m\"\n");
        TApplication::ResetTerminated();
        auto form = std::make_unique<TMainForm>(world.link, QStringList{QStringLiteral("tolvane")});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->StartupDone());
        TAutoWizForm *wizard = RunWizardToSchedule(*form, QStringLiteral("Morning"));
        QVERIFY(wizard);
        QCOMPARE(wizard->Page(), TAutoWizForm::PrepareToCreateSchedule);
        auto *next = wizard->findChild<QPushButton *>(QStringLiteral("NextBtn"));

        const QString schedule = world.store.Schedules() + QStringLiteral("Morning.ags");
        bool editorShown = false;
        QTimer poll;
        // The click on Next below is to return only after the editor is closed, so the editor has
        // to be found and closed from a timer that ticks meanwhile. That is why the poll starts
        // before the click.
        connect(&poll, &QTimer::timeout, form.get(), [&] {
            for (QMdiSubWindow *window : form->MdiArea()->subWindowList()) {
                // A cross-cast from the widget to the interface: windows that do not implement it
                // give null and are passed over, as is an editor open on another file.
                auto *editor = dynamic_cast<ISchedEditor *>(window->widget());
                if (!editor || editor->FileName() != schedule)
                    continue;
                // Stopped first, so that no later tick handles the same window again while it is
                // being closed.
                poll.stop();
                // The page is noted while the editor is still open; after the close the wizard
                // moves on to Finished.
                editorShown = wizard->Page() == TAutoWizForm::CreatingSchedule;
                testsupport::saveScreenshot(form.get(), QStringLiteral("frame-wizard-editor"));
                window->close();
            }
        });
        poll.start(10);
        next->click();
        QVERIFY(editorShown);
        QCOMPARE(wizard->Page(), TAutoWizForm::Finished);
        QVERIFY(QFileInfo::exists(schedule));
        // On the Finished page Next closes the wizard.
        next->click();
        QTRY_COMPARE(Wizards(*form), 0);

        QVERIFY(form->close());
        form.reset();
        TApplication::ResetTerminated();
    }
};
TOLVANE_TEST(WizardFrameTest)
#include "WizardFrameTest.moc"
