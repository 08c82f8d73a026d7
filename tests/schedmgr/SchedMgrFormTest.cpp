// The Schedule Manager window: the schedules of the Schedules folder, suspended ones marked.

#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "schedmgr/SchedMgrForm.h"
#include "schedmgr/SchedMgrObject.h"
#include "settings/TVRegistry.h"

#include <QLabel>
#include <QTreeWidget>

class SchedMgrFormTest : public QObject
{
    Q_OBJECT

private slots:
    void listsSchedulesAndMarksSuspendedOnes()
    {
        testsupport::TestEnv env;
        TTVRegistry registry;
        registry.SetRoot(env.baseFolder());
        env.writeFile(QStringLiteral("base/Schedules/Morning news.ags"), "AGENTS=\n");
        env.writeFile(QStringLiteral("base/Schedules/&Stock quotes.ags"), "AGENTS=\n");
        env.writeFile(QStringLiteral("base/Schedules/Weekly.AGS"), "AGENTS=\n");
        env.writeFile(QStringLiteral("base/Schedules/~AS123456.ags"), "AGENTS=\n");
        env.writeFile(QStringLiteral("base/Schedules/notes.txt"), "x");

        TSchedMgrObject schedMgr;
        schedMgr.Show();
        auto *view = schedMgr.Form()->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        QVERIFY(view);
        QStringList rows;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            rows << view->topLevelItem(i)->text(0) + QLatin1Char('|') +
                        view->topLevelItem(i)->text(1);
        QCOMPARE(rows,
                 QStringList({"Morning news|Active", "Stock quotes|Suspended", "Weekly|Active"}));
        auto *summary = schedMgr.Form()->findChild<QLabel *>(QStringLiteral("SummaryLabel"));
        QCOMPARE(summary->text(), QStringLiteral("3 schedule(s), 1 suspended"));
        testsupport::saveScreenshot(schedMgr.Form(), QStringLiteral("schedmgr-main"));

        // A schedule written later shows up by itself once the folder is watched.
        env.writeFile(QStringLiteral("base/Schedules/Later.ags"), "AGENTS=\n");
        QTRY_COMPARE_WITH_TIMEOUT(view->topLevelItemCount(), 4, 10000);
    }

    void missingSchedulesFolderShowsAnEmptyList()
    {
        testsupport::TestEnv env;
        TTVRegistry registry;
        registry.SetRoot(env.baseFolder());
        TSchedMgrObject schedMgr;
        schedMgr.Show();
        auto *view = schedMgr.Form()->findChild<QTreeWidget *>(QStringLiteral("SchedView"));
        QCOMPARE(view->topLevelItemCount(), 0);
    }
};

TOLVANE_TEST(SchedMgrFormTest)
#include "SchedMgrFormTest.moc"
