// The frame as a desktop session shows it: the children it opens, their arrangement, and the
// dialogs over it. The "wayland" test runs this class again under a Wayland compositor, where
// windows are placed by the compositor and a dialog finds its place through its parent window.

#include "FakeSchedMgrLink.h"
#include "FrameWorld.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "settings/TVRegistry.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <memory>

class DesktopSessionTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FrameWorld> m_world;
    std::unique_ptr<TMainForm> m_form;

private slots:
    void init()
    {
        m_world = std::make_unique<FrameWorld>();
        m_world->store.SetDesktopWindowPos(QStringLiteral("20;20;900;640;0"));
        QVERIFY(m_world->makeFolders());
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

    void childrenOpenAndArrangeInTheFrame()
    {
        QMdiArea *area = m_form->MdiArea();
        m_form->NewSched();
        QTRY_COMPARE(area->subWindowList().size(), 2);
        QMdiSubWindow *editor = area->activeSubWindow();
        QVERIFY(editor && editor != m_form->Headquarters());
        m_form->NewAutomation();
        QTRY_COMPARE(area->subWindowList().size(), 3);
        QMdiSubWindow *wizard = area->activeSubWindow();
        QVERIFY(wizard && wizard != editor);
        for (QMdiSubWindow *child : area->subWindowList())
            QTRY_VERIFY(child->isVisible() && !child->visibleRegion().isEmpty());

        // The children are the frame's to place, whatever the compositor does with windows.
        area->setActiveSubWindow(m_form->Headquarters());
        QTRY_COMPARE(area->activeSubWindow(), m_form->Headquarters());
        m_form->TileVertically1Click();
        const QList<QMdiSubWindow *> children = area->subWindowList();
        for (QMdiSubWindow *a : children) {
            for (QMdiSubWindow *b : children)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->windowTitle() + " overlaps " + b->windowTitle()));
        }
        m_form->Cascade1Click();
        QVERIFY(editor->pos() != wizard->pos());
        testsupport::saveScreenshot(m_form.get(), QStringLiteral("session-frame-") +
                                                      QGuiApplication::platformName());

        QVERIFY(editor->close());
        QTRY_COMPARE(area->subWindowList().size(), 2);
        QVERIFY(area->subWindowList().contains(wizard));
    }

    // A dialog is modal over the frame's window: that is what a compositor places it by.
    void dialogsOpenOverTheFrame()
    {
        bool shown = false;
        QWindow *parent = nullptr;
        testsupport::whenModal([&](QWidget *dialog) {
            shown = QTest::qWaitForWindowExposed(dialog);
            parent = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
            testsupport::saveScreenshot(dialog, QStringLiteral("session-about-") +
                                                    QGuiApplication::platformName());
            if (auto *box = qobject_cast<QDialog *>(dialog))
                box->reject();
            else
                dialog->close();
        });
        m_form->About();
        QVERIFY(shown);
        QCOMPARE(parent, m_form->windowHandle());
    }
};
TOLVANE_TEST(DesktopSessionTest)
#include "DesktopSessionTest.moc"
