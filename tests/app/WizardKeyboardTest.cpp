// The Automation Wizard with the keyboard alone: File > New > Automation by the menus' mnemonics,
// then its pages by Tab, typing, the arrows and Space, real key events to whatever has the focus.

#include "FocusName.h"
#include "FrameWorld.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "settings/TVRegistry.h"
#include "wizard/AutoWizForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

using testsupport::focusedName;

namespace {

// A key as the user presses it: to the open menu, else to the widget that has the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Tab until the named control has the focus, as a user does, at most round the window once.
void tabTo(const QString &name)
{
    for (int i = 0; i < 20 && focusedName() != name; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focusedName(), name);
}

} // namespace

class WizardKeyboardTest final : public QObject
{
    Q_OBJECT

private slots:
    void setsUpAnAutomationWithKeysAlone()
    {
        FrameWorld world;
        world.store.SetDesktopWindowPos(QStringLiteral("20;20;900;640;0"));
        QDir().mkpath(world.store.Agents());
        QFile agent(world.store.Agents() + QStringLiteral("Watcher.agp"));
        QVERIFY(agent.open(QIODevice::WriteOnly));
        agent.write("[Agent]\r\n");
        agent.close();
        TApplication::ResetTerminated();
        TMainForm form(world.link, QStringList{QStringLiteral("tolvane")});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.StartupDone());
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // File > New > Automation by the menus' mnemonics.
        press(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        press(Qt::Key_N);
        press(Qt::Key_U);
        QTRY_VERIFY(form.MdiArea()->activeSubWindow() &&
                    qobject_cast<TAutoWizForm *>(form.MdiArea()->activeSubWindow()->widget()));
        auto *wizard = qobject_cast<TAutoWizForm *>(form.MdiArea()->activeSubWindow()->widget());
        // The desktop gives the frame back its activation when the menu closes (the headless
        // platform leaves that to the test): the new wizard has the focus.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY(wizard->isAncestorOf(QApplication::focusWidget()));

        tabTo(QStringLiteral("NextBtn"));
        press(Qt::Key_Space);
        QTRY_COMPARE(wizard->Page(), TAutoWizForm::TPage(1));
        tabTo(QStringLiteral("AutomationNameEdit"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("By Keys"));
        tabTo(QStringLiteral("NextBtn"));
        press(Qt::Key_Space);
        QTRY_COMPARE(wizard->Page(), TAutoWizForm::TPage(2));
        // The agents: into the list, the first one with the arrow, on to Next.
        for (int i = 0; i < 10 && !focusedName().contains(QLatin1String("View")); ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        tabTo(QStringLiteral("NextBtn"));
        QVERIFY(QApplication::focusWidget()->isEnabled());
        press(Qt::Key_Space);
        QTRY_COMPARE(wizard->Page(), TAutoWizForm::PrepareToAssignMissions);
        form.close();
        TApplication::ResetTerminated();
    }
};
TOLVANE_TEST(WizardKeyboardTest)
#include "WizardKeyboardTest.moc"
