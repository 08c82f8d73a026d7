/*
 * Builds the real main frame on a fake link and checks its Window menu, child window layout,
 * borrowed tool and status bars, merged menus and error dialogs. Each test gets a new FrameWorld,
 * sets the link's Answers or Failing entries first and only then makes the form, because the form
 * already calls the link while it is being constructed. Tests that expect an error dialog must arm
 * readErrorDialog before the step that raises it, since that step does not return until the dialog
 * is closed. The link's Calls list shows what the form asked for and in what order.
 */
#include "FakeSchedMgrLink.h"
#include "FrameWorld.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "platform/Exceptions.h"
#include "settings/TVRegistry.h"
#include "ui/MenuMerge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>

#include <memory>

namespace {

QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions())
        titles.append(action->text());
    return titles;
}

// Separators become "-", so one string list checks the grouping of the items as well as their
// texts and order.
QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// What the error dialog showed: details, and the heights before and after Details.
struct Dialog
{
    QString details;
    QString title;
    // The heights start at 0, so a dialog that never appeared cannot pass the size checks.
    int closedHeight = 0;
    int openHeight = 0;
    QString openCaption;
};

// Arms a one-time reader and returns at once; the fields are filled later, while the dialog is
// open. The dialog object passed in is captured by reference and must live until then.
void readErrorDialog(Dialog &seen)
{
    testsupport::whenModal([&seen](QWidget *dialog) {
        seen.details =
            dialog->findChild<QPlainTextEdit *>(QStringLiteral("DetailsMemo"))->toPlainText();
        seen.title = dialog->windowTitle();
        seen.closedHeight = dialog->height();
        auto *details = dialog->findChild<QPushButton *>(QStringLiteral("DetailsBtn"));
        // Details is a toggle: this click opens the dialog to its larger height and changes the
        // caption, and the second click closes it again. Height and caption have to be read
        // between the two.
        details->click();
        seen.openHeight = dialog->height();
        seen.openCaption = details->text();
        details->click();
        // Ends the modal loop; without it the code that raised the error would never return to the
        // test.
        dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
}

} // namespace

class MainFormTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FrameWorld> m_world;

    // Call it after the link's answers and the files under base are in place, as the frame reads
    // them while it starts.
    std::unique_ptr<TMainForm> shownForm() { return ShowFrame(m_world->link); }

    // The sub-window takes ownership of the content, so callers pass a plain new widget. The title
    // is what the Window menu lists.
    QMdiSubWindow *addChild(TMainForm &form, QWidget *content, const QString &title)
    {
        QMdiSubWindow *sub = form.MdiArea()->addSubWindow(content);
        sub->setWindowTitle(title);
        sub->show();
        return sub;
    }

private slots:
    void init()
    {
        m_world = std::make_unique<FrameWorld>();
        m_world->store.SetDesktopWindowPos(QStringLiteral("20;20;700;520;0"));
        // The default for all tests is a loaded dial-up library. Inserting the same key again
        // replaces the answer, which is how a single test turns it off.
        m_world->link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
    }

    void cleanup() { m_world.reset(); }

    void windowMenuListsItsItemsAndTheChildWindows()
    {
        auto form = shownForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Tolvane"));
        addChild(*form, new QWidget, QStringLiteral("Editor"));
        auto *menu = form->findChild<QMenu *>(QStringLiteral("Window1"));
        QCOMPARE(GroupIndex(menu), 4);
        // The child list is filled in on this signal, so emitting it by hand builds the menu
        // without opening a popup.
        emit menu->aboutToShow();
        QCOMPARE(
            itemTexts(menu),
            (QStringList{"&Schedule Manager", "Internet A&ddress Center", "Co&nnection Manager",
                         "-", "&Cascade", "Tile &Horizontally", "Tile &Vertically", "-",
                         "&Arrange All", "-", "&1 Headquarters", "&2 Editor"}));
        // The child added last is the active one, and the list marks the active window.
        QVERIFY(menu->actions().last()->isChecked());
        // Choosing a child from the list brings it forward.
        menu->actions().at(menu->actions().size() - 2)->trigger();
        QCOMPARE(form->MdiArea()->activeSubWindow(), form->Headquarters());
        emit menu->aboutToShow(); // the list is rebuilt, not appended to
        // Nine fixed entries with their separators, one more separator and two children make 12.
        // Appending to the old list would give more.
        QCOMPARE(menu->actions().size(), 12);
    }

    void tilesTheChildWindows()
    {
        auto form = shownForm();
        QMdiSubWindow *second = addChild(*form, new QWidget, QStringLiteral("Editor"));
        QMdiSubWindow *first = form->Headquarters();
        const QSize area = form->MdiArea()->viewport()->size();
        form->TileHorizontally1Click();
        // The windows are stacked at full width, Headquarters first. With a viewport 401 high,
        // integer division gives the first a height of 200 and puts the top of the second at 200.
        QCOMPARE(first->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(second->geometry().top(), area.height() / 2);
        QCOMPARE(second->width(), area.width());
        form->TileVertically1Click();
        QCOMPARE(first->geometry(), QRect(0, 0, area.width() / 2, area.height()));
        QCOMPARE(second->geometry().left(), area.width() / 2);
        QCOMPARE(second->height(), area.height());
        form->Cascade1Click();
        QVERIFY(second->pos() != first->pos());
        second->showMinimized();
        form->ArrangeAll1Click();
        // QRect::bottom() is top + height - 1, so a minimized window resting on the lower edge of
        // a viewport 400 high has its bottom at 399.
        QCOMPARE(second->geometry().bottom(), area.height() - 1);
        QCOMPARE(second->x(), 0);
    }

    // The panel holds button, label, button, so that lending must pick out the tool buttons and
    // leave the label, and returning must put each button back at its old index rather than at the
    // end.
    void lendsAndTakesBackTheBars()
    {
        auto form = shownForm();
        auto *child = new QWidget;
        auto *childLayout = new QVBoxLayout(child);
        auto *panel = new QWidget;
        auto *panelLayout = new QHBoxLayout(panel);
        auto *open = new QToolButton;
        open->setObjectName(QStringLiteral("OpenBtn"));
        auto *label = new QLabel(QStringLiteral("stays"));
        auto *run = new QToolButton;
        run->setObjectName(QStringLiteral("RunBtn"));
        panelLayout->addWidget(open);
        panelLayout->addWidget(label);
        panelLayout->addWidget(run);
        auto *status = new QStatusBar;
        childLayout->addWidget(panel);
        childLayout->addWidget(new QWidget);
        childLayout->addWidget(status);
        addChild(*form, child, QStringLiteral("Editor"));

        QWidget *toolBar = form->findChild<QWidget *>(QStringLiteral("ToolBar"));
        QWidget *bottom = form->findChild<QWidget *>(QStringLiteral("BottomPanel"));
        auto *hint = form->findChild<QLabel *>(QStringLiteral("HintText"));
        form->MergeToolButtons(panel);
        form->MergeStatusBar(status);
        QCOMPARE(open->parentWidget(), toolBar);
        QCOMPARE(run->parentWidget(), toolBar);
        QVERIFY(open->x() < run->x());
        QCOMPARE(label->parentWidget(), panel);
        QCOMPARE(status->parentWidget(), bottom);
        QVERIFY(status->isVisible());

        // A hint hides the lent status bar; the end of the hint shows it again.
        QStatusTipEvent tip(QStringLiteral("Open Schedule Manager window"));
        // sendEvent delivers synchronously, so the hint can be checked on the next line without
        // waiting.
        QApplication::sendEvent(form.get(), &tip);
        QCOMPARE(hint->text(), QStringLiteral(" Open Schedule Manager window"));
        QVERIFY(!status->isVisible());
        // Braces are needed: with parentheses this would declare a function instead of an event.
        QStatusTipEvent noTip{QString()};
        QApplication::sendEvent(form.get(), &noTip);
        QCOMPARE(hint->text(), QString());
        QVERIFY(status->isVisible());

        form->RestoreToolButtons(panel);
        form->RestoreStatusBar();
        QCOMPARE(panelLayout->indexOf(open), 0);
        QCOMPARE(panelLayout->indexOf(label), 1);
        QCOMPARE(panelLayout->indexOf(run), 2);
        QCOMPARE(childLayout->indexOf(status), 2);
        // The status bar is back in its old layout place, but it comes back hidden.
        QVERIFY(!status->isVisible());
        // The search is recursive, so this also shows that Headquarters' own buttons left the tool
        // bar when the Editor child became active.
        QVERIFY(toolBar->findChildren<QToolButton *>().isEmpty());
    }

    void mergesTheActiveChildsMenusByGroupIndex_data()
    {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QStringList>("bar");
        // The frame's Window menu has group 4, so group 0 lands before it and group 9 after it.
        QTest::newRow("around the Window menu")
            << QList<int>{0, 9} << QStringList{"child 0", "&Window", "child 9"};
        // The groups are given out of order to show that the bar is sorted by group: 2 comes
        // first, and the child's 4 takes the place of the frame's 4.
        QTest::newRow("same group replaces the frame's menu")
            << QList<int>{4, 2} << QStringList{"child 2", "child 4"};
        QTest::newRow("no menus") << QList<int>{} << QStringList{"&Window"};
    }

    void mergesTheActiveChildsMenusByGroupIndex()
    {
        QFETCH(QList<int>, groups);
        QFETCH(QStringList, bar);
        auto form = shownForm();
        auto *child = new QMainWindow;
        for (int group : groups)
            SetGroupIndex(child->menuBar()->addMenu(QStringLiteral("child %1").arg(group)), group);
        QMdiSubWindow *sub = addChild(*form, child, QStringLiteral("Editor"));
        // Merging follows the active child, so the activation is made explicit, after the child's
        // menus and their groups exist.
        form->MdiArea()->setActiveSubWindow(sub);
        QCOMPARE(menuTitles(form->menuBar()), bar);
        // Another child without menus gives the frame its own bar back.
        form->MdiArea()->setActiveSubWindow(addChild(*form, new QWidget, QStringLiteral("Plain")));
        QCOMPARE(menuTitles(form->menuBar()), QStringList{"&Window"});
    }

    void connectionManagerFollowsTheDialUpLibrary_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("installed"); // a ConnMgr program in Root
        QTest::newRow("loaded") << true << true;
        QTest::newRow("not loaded") << false << true;
        QTest::newRow("no ConnMgr program") << true << false;
    }

    // Both conditions are needed: the item and the button are enabled only when the library is
    // loaded and a ConnMgr program exists. Each of the two disabled rows lacks just one of them.
    void connectionManagerFollowsTheDialUpLibrary()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, installed);
        m_world->link.Answers.insert(QStringLiteral("RasApi32Loaded"), loaded);
        if (installed)
            m_world->env.writeScript(QStringLiteral("base/ConnMgr"), "exit 0\n");
        auto form = shownForm();
        // The Window menu's item and the tool button Headquarters lends the frame.
        QCOMPARE(form->findChild<QAction *>(QStringLiteral("ConnectionManager1"))->isEnabled(),
                 loaded && installed);
        auto *button = form->findChild<QToolButton *>(QStringLiteral("ConnMgrBtn"));
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), form->findChild<QWidget *>(QStringLiteral("ToolBar")));
        QCOMPARE(button->isEnabled(), loaded && installed);
        // The load has to be the first call of all, since the answer about the library decides the
        // enabled state.
        QCOMPARE(m_world->link.Calls.first(), QStringLiteral("LoadRasApi32"));
        // Destroys the form early, while the link is still there to show that unloading was its
        // last call.
        form.reset();
        QCOMPARE(m_world->link.Calls.last(), QStringLiteral("UnloadRasApi32"));
    }

    void exceptionsShowTheErrorDialog()
    {
        QApplication::setApplicationName(QStringLiteral("Tolvane"));
        Dialog seen;
        readErrorDialog(seen);
        // Returns only after the armed reader has pressed OK, so the fields are complete on the
        // next line.
        TApplication::HandleException(std::make_exception_ptr(Exception("Disk full")));
        // The dialog ends the message with a full stop: "Disk full" is shown as "Disk full.".
        QCOMPARE(seen.details, QStringLiteral("Disk full."));
        QCOMPARE(seen.title, QStringLiteral("Tolvane"));
        QCOMPARE(seen.closedHeight, 142);
        QCOMPARE(seen.openHeight, 201);
        QCOMPARE(seen.openCaption, QStringLiteral("No &Details"));
        // A silent abort shows nothing: an unexpected dialog would stay open and fail below.
        TApplication::HandleException(std::make_exception_ptr(EAbort()));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The error is raised inside the constructor, so the reader is armed before the form is
    // declared. The constructor still finishes, but leaves the frame not accepting drops.
    void aFailingLoadOfTheDialUpLibraryStillMakesTheFrame()
    {
        m_world->link.Failing.insert(QStringLiteral("LoadRasApi32"));
        Dialog seen;
        readErrorDialog(seen);
        TMainForm form(m_world->link, {QStringLiteral("tolvane")});
        QCOMPARE(seen.details, QStringLiteral("LoadRasApi32 failed."));
        QVERIFY(!form.acceptDrops());
    }

    void aFailingInitChangeNotifierStopsTheDeferredStartUp()
    {
        m_world->store.SetFirstUse(true);
        m_world->link.Failing.insert(QStringLiteral("InitChangeNotifier"));
        Dialog seen;
        readErrorDialog(seen);
        TMainForm form(m_world->link, {QStringLiteral("tolvane")});
        form.show();
        // Start-up counts as done even when it was cut short by the failure, so this wait ends
        // once the error dialog has been closed.
        QTRY_VERIFY(form.StartupDone());
        QCOMPARE(seen.details, QStringLiteral("InitChangeNotifier failed."));
    }

    void screenshotWithTheWindowMenuOpen()
    {
        auto form = shownForm();
        form->showNormal();
        form->setGeometry(40, 40, 640, 440);
        addChild(*form, new QWidget, QStringLiteral("Schedule Editor - Untitled"));
        form->TileVertically1Click();
        auto *menu = form->findChild<QMenu *>(QStringLiteral("Window1"));
        QMenuBar *bar = form->menuBar();
        const QPoint at = bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft());
        // popup() returns at once, unlike exec(), so the test can go on and take the picture with
        // the menu open.
        menu->popup(at);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(menu->actions().at(0));
        QTest::qWait(50); // let the hint of the highlighted item reach the bottom line
        QPixmap shot = form->grab();
        QPainter painter(&shot);
        // The menu is a window of its own and is missing from the form's grab, so it is drawn on
        // top at its position relative to the form.
        painter.drawPixmap(form->mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        // saveScreenshot takes a widget, so the composed picture is wrapped in a label of exactly
        // its size.
        QLabel composed;
        composed.setPixmap(shot);
        composed.resize(shot.size());
        testsupport::saveScreenshot(&composed, QStringLiteral("main-window-menu"));
        menu->close();
    }
};

TOLVANE_TEST(MainFormTest)
#include "MainFormTest.moc"
