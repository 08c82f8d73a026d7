/*
 * Roots a settings store at the test's base folder and shows a frame, waiting out its start-up.
 */
#include "FrameWorld.h"

#include <QDir>
#include <QTest>

FrameWorld::FrameWorld()
{
    store.SetRoot(env.baseFolder());
    store.SetFirstUse(false);
}

bool FrameWorld::makeFolders()
{
    for (const QString &folder : {store.Agents(), store.Missions(), store.Schedules()}) {
        if (!QDir().mkpath(folder))
            return false;
    }
    return true;
}

std::unique_ptr<TMainForm> ShowFrame(ISchedMgrLink &link)
{
    auto form = std::make_unique<TMainForm>(link, QStringList{QStringLiteral("tolvane")});
    form->show();
    // The check macros return without a value, which only the lambda can do; after a failure the
    // form is still returned.
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->StartupDone());
    }();
    return form;
}
