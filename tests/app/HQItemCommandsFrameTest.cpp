// Headquarters' item commands inside the real frame: what the user does on an item reaches the
// frame's commands and from there the agent programs, made by the test, that record how they
// were started.

#include "CommandsFixture.h"
#include "FakeSchedMgrLink.h"
#include "FrameWorld.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/MainForm.h"
#include "hq/HQForm.h"
#include "settings/TVRegistry.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QTabWidget>

using namespace commandsfixture;

class HQItemCommandsFrameTest final : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() for each test function, so the folders, settings store and agent log of
    // one test never reach the next.
    std::unique_ptr<FrameWorld> m_world;

    // Selects and focuses the item with this caption after clearing the old selection. The final
    // check wants exactly one selected item, so a missing caption (0) and a duplicated one (2)
    // both fail here, before a command can act on the wrong items.
    static void SelectOnly(TListView *view, const QString &caption)
    {
        view->beginUpdate();
        view->clearSelection();
        for (int i = 0; i < view->count(); ++i) {
            if (view->item(i)->caption() == caption) {
                view->item(i)->setSelected(true);
                view->setFocusedItem(view->item(i));
            }
        }
        view->endUpdate();
        QVERIFY2(view->selectedCount() == 1, qPrintable(caption));
    }

private slots:
    void init()
    {
        m_world = std::make_unique<FrameWorld>();
        m_world->store.SetDirectConnection(true);
        QVERIFY(m_world->makeFolders());
        QVERIFY(QDir().mkpath(m_world->store.Output()));
    }
    // The form is a local of the test function and is already destroyed here, so the link it
    // refers to outlives it.
    void cleanup() { m_world.reset(); }

    void itemsOpenedInHeadquartersStartTheirAgents()
    {
        const QString log = m_world->env.path() + QStringLiteral("/news.log");
        const QString agent = WriteAgent(m_world->env, QStringLiteral("base/Agents/News.exe"), log);
        const QString mission =
            WriteMission(m_world->env, QStringLiteral("base/Missions/Morning.agm"), agent);
        testsupport::ScriptedPrompts prompts;
        TMainForm form(m_world->link, {QStringLiteral("tolvane")});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Being exposed is not enough: start-up ends later, so the test waits for it before
        // touching Headquarters.
        QTRY_VERIFY(form.StartupDone());
        auto *hq = qobject_cast<THQForm *>(form.Headquarters()->widget());
        QVERIFY(hq);

        // Enter on the agent starts it without a mission.
        TListView *agents = hq->View(THQForm::AgentTab);
        SelectOnly(agents, QStringLiteral("News"));
        agents->currentView()->setFocus();
        QTest::keyClick(agents->currentView(), Qt::Key_Return);
        // A log line holds the number of arguments, then the arguments after "|". A start without
        // a mission therefore logs just "0".
        QTRY_COMPARE_WITH_TIMEOUT(Lines(log), QStringList{"0"}, 10000);

        // "Run as Scheduled" on the mission runs its agent with it.
        hq->findChild<QTabWidget *>(QStringLiteral("PageControl"))
            ->setCurrentIndex(int(THQForm::MissionTab));
        SelectOnly(hq->View(THQForm::MissionTab), QStringLiteral("Morning"));
        hq->findChild<QAction *>(QStringLiteral("AssignMission1"))->trigger();
        // The log keeps growing, so the "0" of the first start is still expected ahead of the
        // mission's line. An extra start would add a line and fail the comparison.
        QTRY_COMPARE_WITH_TIMEOUT(Lines(log), (QStringList{"0", "1|/SAGERUN:" + mission}), 10000);
        QVERIFY(prompts.AllAnswered());
    }
};

TOLVANE_TEST(HQItemCommandsFrameTest)
#include "HQItemCommandsFrameTest.moc"
