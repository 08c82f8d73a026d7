// Headquarters inside the real frame: the tool buttons and status line it lends while it is the
// active child, the view styles and placement that outlive a restart, and pictures of the whole
// main window on every tab.

#include "FakeSchedMgrLink.h"
#include "FrameWorld.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/Logo.h"
#include "app/MainForm.h"
#include "hq/HQAgentPage.h"
#include "hq/HQForm.h"
#include "hq/WrapTabBar.h"
#include "settings/TVRegistry.h"
#include "ui/HelpForm.h"
#include "ui/ListView.h"
#include "ui/ListViewParts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <memory>

namespace {

// In the order of the layout, left to right, since the tests compare whole lists. The last four
// have to stay in style order as well: a test finds the button of a style by counting on from
// LargeIconsBtn, so style 3 is 12 + 3 = 15, DetailsBtn.
const QStringList kHQButtons = {"NewBtn2",       "OpenBtn",       "SpeedButton1", "SmartConnectBtn",
                                "SchedMgrBtn",   "AddrCenterBtn", "ConnMgrBtn",   "OptionsBtn",
                                "UpOneLevelBtn", "NewFolderBtn",  "DeleteBtn",    "SpeedButton6",
                                "LargeIconsBtn", "SmallIconsBtn", "ListBtn",      "DetailsBtn"};

// The View menu's caption of each view style, in style order.
const QStringList kStyleCaptions = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};

// The tool buttons on a panel, left to right as its layout holds them.
QStringList buttonsOn(QWidget *panel)
{
    // A panel without a box layout gives an empty list. Spacers and widgets other than tool
    // buttons are passed over, so the list tells the order of the buttons but not the gaps between
    // them.
    QStringList names;
    auto *layout = qobject_cast<QBoxLayout *>(panel->layout());
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget()))
            names.append(button->objectName());
    }
    return names;
}

// The texts keep their ampersands, so expected titles are written with them, as in "&View".
QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions())
        titles.append(action->text());
    return titles;
}

// The item of the frame's merged menu bar, as the user reaches it.
QAction *menuItem(QMenuBar *bar, const QString &menuTitle, const QString &itemText)
{
    // Both texts have to match exactly, ampersands and dots included. The search goes one level
    // deep; a caller reaches a submenu through the menu() of the item it gets, and has to check
    // for null when nothing matched.
    for (QAction *top : bar->actions()) {
        if (top->text() != menuTitle || !top->menu())
            continue;
        for (QAction *item : top->menu()->actions()) {
            if (item->text() == itemText)
                return item;
        }
    }
    return nullptr;
}

// Makes a file of the given size and age, which the list shows in its columns. A failed check
// returns only from this helper: the failure is recorded, but the calling test goes on.
void writeFile(const QString &path, qint64 size, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(size, 'x')) == size);
    // Written out first, so the close does not stamp the file again.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The topic the program's help window shows, as a list of every one it was opened at.
class HelpTopics final
{
public:
    QStringList Topics;
    // Takes the topic once the help window shows a new one.
    bool Took()
    {
        const THelpForm *help = THelpForm::Current();
        if (!help || !help->isVisible())
            return false;
        const QUrl shown = help->Browser()->source();
        if (shown == m_last)
            return false;
        m_last = shown;
        Topics.append(shown.fragment());
        return true;
    }
    void Forget() { m_last.clear(); }

private:
    QUrl m_last;
};

} // namespace

class HQFrameTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FrameWorld> m_world;

    std::unique_ptr<TMainForm> shownForm()
    {
        auto form = ShowFrame(m_world->link);
        [&] { QVERIFY(form->Headquarters()); }();
        return form;
    }

    // Headquarters() is the child window of the MDI area, and the form itself is the widget inside
    // it. The pointer is used without a check, so this is only for a frame whose Headquarters is
    // open.
    static THQForm *hqOf(const TMainForm &form)
    {
        return qobject_cast<THQForm *>(form.Headquarters()->widget());
    }

    // Relies on the pages of the tab control lying in the order of TTab. The check afterwards
    // shows that the form has noticed the change, which the calls that work on the current tab
    // need.
    static void showTab(THQForm *hq, THQForm::TTab tab)
    {
        hq->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(int(tab));
        QCOMPARE(hq->CurrentTab(), tab);
    }

    // Closes the frame as the user does; closing ends the program, which a test outlives.
    static void closeForm(std::unique_ptr<TMainForm> &form)
    {
        // If the window refuses to close, the check returns here and the caller still owns the
        // form. Otherwise the caller's pointer is empty afterwards and can take the form of the
        // next start; the flag is cleared last, once the form can no longer set it.
        QVERIFY(form->close());
        form.reset();
        TApplication::ResetTerminated();
    }

private slots:
    void init()
    {
        m_world = std::make_unique<FrameWorld>();
        m_world->store.SetDesktopWindowPos(QStringLiteral("20;20;820;580;0"));
        QVERIFY(m_world->makeFolders());
        m_world->link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
        TApplication::ResetTerminated();
    }

    void cleanup()
    {
        TApplication::ResetTerminated();
        m_world.reset();
    }

    // Moves the activation from Headquarters to a plain child window and back, and checks both
    // ends of each move: what the frame has gained, Headquarters must have given up, and the other
    // way round.
    void toolButtonsAndStatusLineFollowTheActiveChild()
    {
        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        auto *frameBar = form->findChild<QWidget *>(QStringLiteral("ToolBar"));
        auto *bottom = form->findChild<QWidget *>(QStringLiteral("BottomPanel"));
        auto *ownBar = hq->findChild<QWidget *>(QStringLiteral("Toolbar"));
        auto *status = form->findChild<QStatusBar *>(QStringLiteral("StatusBar"));
        QVERIFY(frameBar && bottom && ownBar && status);

        // Used before and after the other window was active, so the return has to be complete,
        // down to the order of the buttons. A failing check leaves only the lambda; the test goes
        // on with the failure recorded.
        const auto expectLentToFrame = [&] {
            QCOMPARE(buttonsOn(frameBar), kHQButtons);
            QVERIFY(buttonsOn(ownBar).isEmpty());
            QCOMPARE(status->parentWidget(), bottom);
            QVERIFY(status->isVisible());
            QVERIFY(menuTitles(form->menuBar()).contains(QStringLiteral("&View")));
        };
        expectLentToFrame();

        // A bare widget has no buttons, status line or menus to lend, so whatever is left on the
        // frame after this belongs to the frame itself.
        QMdiSubWindow *editor = form->MdiArea()->addSubWindow(new QWidget);
        editor->setWindowTitle(QStringLiteral("Schedule Editor - Untitled"));
        editor->show();
        form->MdiArea()->setActiveSubWindow(editor);
        QCOMPARE(form->MdiArea()->activeSubWindow(), editor);
        QVERIFY(buttonsOn(frameBar).isEmpty());
        // buttonsOn() sees only what is in the layout. This also finds a button that was taken out
        // of the layout but is still a child of the frame's bar.
        QVERIFY(frameBar->findChildren<QToolButton *>().isEmpty());
        QCOMPARE(buttonsOn(ownBar), kHQButtons);
        QVERIFY(!status->isVisible());
        QVERIFY(status->parentWidget() != bottom);
        // The exact list, not just the absence of "&View": each menu that Headquarters merged in
        // has to be gone.
        QCOMPARE(menuTitles(form->menuBar()), QStringList{"&Window"});

        form->MdiArea()->setActiveSubWindow(form->Headquarters());
        expectLentToFrame();
        // File, New, Agent leads nowhere and says so.
        QAction *agent = menuItem(form->menuBar(), QStringLiteral("&File"), QStringLiteral("&New"));
        QVERIFY(agent && agent->menu());
        const QList<QAction *> kinds = agent->menu()->actions();
        QVERIFY(!kinds.isEmpty());
        QCOMPARE(kinds.first()->text(), QStringLiteral("&Agent"));
        QVERIFY(!kinds.first()->isEnabled());
        // A lent button still does its work from the frame's bar.
        showTab(hq, THQForm::MissionTab);
        // Looked up below the frame's bar, so the click goes to the lent button, while the style
        // has to change on the form that lent it.
        frameBar->findChild<QToolButton *>(QStringLiteral("DetailsBtn"))->click();
        QCOMPARE(hq->ViewStyle(THQForm::MissionTab), THQForm::Details);
    }

    // Another window taking the focus deactivates the frame and its child; the lent buttons,
    // the status line and the merged menus stay where they are.
    void barsStayWhileAnotherWindowIsActive_data()
    {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("a window of the program") << true;
        QTest::newRow("another program") << false;
    }

    void barsStayWhileAnotherWindowIsActive()
    {
        QFETCH(bool, ownWindow);
        auto form = shownForm();
        auto *frameBar = form->findChild<QWidget *>(QStringLiteral("ToolBar"));
        auto *bottom = form->findChild<QWidget *>(QStringLiteral("BottomPanel"));
        auto *status = form->findChild<QStatusBar *>(QStringLiteral("StatusBar"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Puts the focus inside the child window first, so that the change below really takes it
        // away from Headquarters.
        hqOf(*form)->CurrentView()->setFocus();
        QCOMPARE(buttonsOn(frameBar), kHQButtons);

        QWidget other;
        other.setWindowTitle(QStringLiteral("Internet Address Center"));
        other.setGeometry(500, 300, 200, 120);
        auto *field = new QLineEdit(&other);
        if (ownWindow) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            field->setFocus();
        } else {
            // What the program is told when the user clicks into another program: it goes
            // inactive first, then its active window goes.
            QEvent deactivate(QEvent::ApplicationDeactivate);
            QApplication::sendEvent(qApp, &deactivate);
            QApplication::setActiveWindow(nullptr);
        }
        // Waited for, because the window system may report the change of the active window later
        // than the calls that cause it.
        QTRY_VERIFY(!form->isActiveWindow());
        QCOMPARE(buttonsOn(frameBar), kHQButtons);
        QCOMPARE(status->parentWidget(), bottom);
        QVERIFY(status->isVisible());
        QVERIFY(menuTitles(form->menuBar()).contains(QStringLiteral("&View")));
        if (ownWindow)
            testsupport::saveScreenshot(form.get(), QStringLiteral("frame-inactive"));

        if (!ownWindow) {
            // Takes back the deactivation sent above; without it the application would go on as
            // inactive while its window is activated.
            QEvent activate(QEvent::ApplicationActivate);
            QApplication::sendEvent(qApp, &activate);
        }
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The child window may become active a moment after the frame, hence the wait. By then the
        // lent parts have to be in place without another wait.
        QTRY_COMPARE(form->MdiArea()->activeSubWindow(), form->Headquarters());
        QCOMPARE(buttonsOn(frameBar), kHQButtons);
        QVERIFY(status->isVisible());
    }

    // At its smallest size every tab of Headquarters is whole on a line of the tab row, readable
    // and clicked where it is drawn; the keys step through the shown tabs from the list that has
    // the focus.
    void everyTabIsReachableAtTheSmallestSize()
    {
        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        QMdiSubWindow *sub = form->Headquarters();
        sub->resize(sub->minimumSize());
        QCOMPARE(sub->size(), sub->minimumSize());
        auto *tabs = hq->findChild<QTabWidget *>(QStringLiteral("PageControl"));
        auto *bar = qobject_cast<TWrapTabBar *>(tabs->tabBar());
        QVERIFY(bar);
        QCoreApplication::processEvents();
        QVERIFY(bar->LineCount() > 1);
        for (QToolButton *arrow : bar->findChildren<QToolButton *>())
            QVERIFY(!arrow->isVisible());
        testsupport::saveScreenshot(form.get(), QStringLiteral("frame-hq-smallest"));
        for (int tab = THQForm::TabCount - 1; tab >= 0; --tab) {
            const QRect rect = bar->WrappedTabRect(tab);
            QVERIFY2(bar->rect().contains(rect), qPrintable(bar->tabText(tab)));
            const int textWidth =
                bar->fontMetrics().horizontalAdvance(bar->tabText(tab).remove(QLatin1Char('&')));
            QVERIFY2(rect.width() > textWidth + bar->iconSize().width(),
                     qPrintable(bar->tabText(tab)));
            QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
            QCOMPARE(int(hq->CurrentTab()), tab);
            // The clicked tab's line moves next to the page; the tab is still whole.
            QVERIFY(bar->rect().contains(bar->WrappedTabRect(tab)));
            QCOMPARE(bar->WrappedTabRect(tab).bottom(), bar->rect().bottom());
            if (tab == int(THQForm::AppTab))
                testsupport::saveScreenshot(form.get(),
                                            QStringLiteral("frame-hq-smallest-applications"));
        }
        // Wide enough, the tabs take one line again.
        sub->resize(900, sub->height());
        QTRY_COMPARE(bar->LineCount(), 1);

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QWidget *list = hq->CurrentView()->currentView();
            list->setFocus();
            QTest::keyClick(list, key, modifiers);
            return hq->CurrentTab();
        };
        QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), THQForm::MissionTab);
        QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), THQForm::SchedTab);
        QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), THQForm::DialUpTab);
        QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), THQForm::AppTab);
        QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), THQForm::AgentTab);
        QCOMPARE(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), THQForm::AppTab);
        QCOMPARE(press(Qt::Key_PageUp, Qt::ControlModifier), THQForm::DialUpTab);
        // A hidden tab is stepped over.
        tabs->setTabVisible(int(THQForm::DialUpTab), false);
        QCOMPARE(press(Qt::Key_PageUp, Qt::ControlModifier), THQForm::SchedTab);
        QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), THQForm::AppTab);
    }

    // A drag of an agent starts over the agent itself; the view takes the drag as it enters and
    // decides item by item as it moves, so the agent lands in the folder.
    void dragStartingOverTheDraggedAgentReachesAFolder()
    {
        QVERIFY(QDir().mkdir(m_world->store.Agents() + QStringLiteral("/Box")));
        writeFile(m_world->store.Agents() + QStringLiteral("/News.agp"), 100,
                  QDateTime::currentDateTime());
        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        TListView *agents = hq->View(THQForm::AgentTab);
        const auto itemNamed = [agents](const QString &caption) -> TListItem * {
            for (int i = 0; i < agents->count(); ++i) {
                if (agents->item(i)->caption() == caption)
                    return agents->item(i);
            }
            return nullptr;
        };
        TListItem *news = itemNamed(QStringLiteral("News"));
        TListItem *box = itemNamed(QStringLiteral("Box"));
        QVERIFY(news && box);
        news->setSelected(true);
        QAbstractItemView *inner = agents->currentView();
        QWidget *viewport = inner->viewport();
        const auto centre = [&](TListItem *item) {
            return inner->visualRect(agents->model()->index(item->index(), 0)).center();
        };
        listview_detail::ItemsMime mime(agents, !hq->AgentPage().StartDrag());

        QDragEnterEvent enter(centre(news), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent overItself(centre(news), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &overItself);
        QVERIFY(!overItself.isAccepted());
        QDragMoveEvent overBox(centre(box), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &overBox);
        QVERIFY(overBox.isAccepted());
        QCOMPARE(overBox.dropAction(), Qt::MoveAction);
        QDropEvent drop(QPointF(centre(box)), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY(QFileInfo::exists(m_world->store.Agents() + QStringLiteral("/Box/News.agp")));
        QVERIFY(!QFileInfo::exists(m_world->store.Agents() + QStringLiteral("/News.agp")));
    }

    // The Details columns of a wide window: the last one reaches the right edge, a double click
    // on a divider fits the column to its texts, a dragged divider stays, and the widths the
    // user left come back at the next start.
    void detailsColumnsFillTheViewAndKeepTheUsersWidths()
    {
        writeFile(m_world->store.Agents() + QStringLiteral("/A rather long name for an agent.agp"),
                  100, QDateTime::currentDateTime());
        writeFile(m_world->store.Agents() + QStringLiteral("/News.agp"), 100,
                  QDateTime::currentDateTime());
        m_world->store.SetDesktopWindowPos(QStringLiteral("0;0;800;560;0"));
        m_world->store.SetHQWindowPos(QStringLiteral("0;0;700;400;1"));
        m_world->store.SetAgentViewStyle(int(THQForm::Details));
        auto form = shownForm();
        TListView *agents = hqOf(*form)->View(THQForm::AgentTab);
        auto *tree = qobject_cast<QTreeView *>(agents->currentView());
        QVERIFY(tree);
        QHeaderView *header = tree->header();
        QCoreApplication::processEvents();
        QCOMPARE(agents->columnWidth(0), 120);
        QCOMPARE(agents->columnWidth(1), 60);
        const int last = agents->columnCount() - 1;
        QTRY_COMPARE(header->sectionViewportPosition(last) + header->sectionSize(last),
                     tree->viewport()->width());
        testsupport::saveScreenshot(form.get(), QStringLiteral("frame-hq-details-wide"));

        // A double click on the divider after Name fits Name to the longest caption.
        const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
        const QPoint onDivider(divider, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onDivider);
        QTRY_VERIFY(agents->columnWidth(0) > 120);
        QVERIFY(agents->columnWidth(0) >= agents->currentView()->sizeHintForColumn(0));
        const int fitted = agents->columnWidth(0);
        // The divider after Size dragged 40 pixels to the right.
        const int sizeEdge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {sizeEdge, header->height() / 2});
        QTest::mouseMove(header->viewport(), {sizeEdge + 20, header->height() / 2});
        QTest::mouseMove(header->viewport(), {sizeEdge + 40, header->height() / 2});
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {},
                            {sizeEdge + 40, header->height() / 2});
        QCOMPARE(agents->columnWidth(1), 100);
        testsupport::saveScreenshot(form.get(), QStringLiteral("frame-hq-details-fitted"));
        closeForm(form);

        form = shownForm();
        agents = hqOf(*form)->View(THQForm::AgentTab);
        QCOMPARE(agents->columnWidth(0), fitted);
        QCOMPARE(agents->columnWidth(1), 100);
    }

    // F1 opens the help page at the topic of what has the focus: each tab of Headquarters, the
    // frame around it, and the Window menu while it is open.
    void f1OpensTheHelpAtTheTopicOfTheWindow()
    {
        HelpTopics opener;
        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const auto press = [&](QWidget *on) -> QString {
            // The same topic twice is shown again: each press is told apart.
            opener.Forget();
            QTest::keyClick(on, Qt::Key_F1);
            if (!QTest::qWaitFor([&] { return opener.Took(); }))
                return QStringLiteral("no help shown");
            return opener.Topics.last();
        };
        const int topics[] = {80, 90, 120, 100, 110};
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, THQForm::TTab(tab));
            QWidget *list = hq->CurrentView()->currentView();
            list->setFocus();
            QCOMPARE(press(list), QString::number(topics[tab]));
        }
        // Headquarters outside its tabs, and the frame with no child window.
        auto *start = hq->findChild<QWidget *>(QStringLiteral("NewBtn"));
        start->setFocus();
        QCOMPARE(press(start), QStringLiteral("30"));
        delete form->Headquarters();
        form->MdiArea()->setFocus();
        QCOMPARE(press(form->MdiArea()), QStringLiteral("10"));
        // Help, Help Topics is the top of the page.
        THelpForm::Current()->close();
        QTRY_VERIFY(!THelpForm::Current());

        auto *menu = form->findChild<QMenu *>(QStringLiteral("Window1"));
        menu->popup(form->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(press(menu), QStringLiteral("40"));
        // An item with a topic of its own, highlighted.
        if (!menu->isVisible()) {
            menu->popup(form->mapToGlobal(QPoint(40, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
        }
        menu->setActiveAction(form->findChild<QAction *>(QStringLiteral("ScheduleManager1")));
        QCOMPARE(press(menu), QStringLiteral("210"));
        menu->close();
        // The window is at the section: its heading is at the top of what shows.
        QTextBrowser *browser = THelpForm::Current()->Browser();
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
        // Each topic is one the help page has.
        QFile page(QString::fromLocal8Bit(qgetenv("TOLVANE_SOURCE_DIR")) +
                   QStringLiteral("/resources/help/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        for (const QString &topic : std::as_const(opener.Topics))
            QVERIFY2(html.contains("id=\"" + topic.toLatin1() + '"'), qPrintable(topic));
    }

    void viewStylesAndPlacementReturnAfterARestart_data()
    {
        QTest::addColumn<QList<int>>("styles"); // by tab
        QTest::addColumn<QRect>("placement");
        QTest::addColumn<bool>("maximized");
        // Each tab leaves the first style; the two rows pair the tabs differently, so a style
        // stored under the wrong tab shows in one of them.
        QTest::newRow("placed") << QList<int>{1, 2, 3, 1, 2} << QRect(24, 16, 560, 380) << false;
        QTest::newRow("maximized") << QList<int>{2, 3, 1, 3, 1} << QRect(40, 30, 520, 340) << true;
    }

    void viewStylesAndPlacementReturnAfterARestart()
    {
        QFETCH(QList<int>, styles);
        QFETCH(QRect, placement);
        QFETCH(bool, maximized);
        testsupport::ScriptedPrompts prompts;

        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, THQForm::TTab(tab));
            QAction *item = menuItem(form->menuBar(), QStringLiteral("&View"),
                                     kStyleCaptions.at(styles.at(tab)));
            QVERIFY(item);
            item->trigger();
            QCOMPARE(int(hq->ViewStyle(THQForm::TTab(tab))), styles.at(tab));
        }
        form->Headquarters()->setGeometry(placement);
        if (maximized)
            form->Headquarters()->showMaximized();
        closeForm(form);
        QCOMPARE(m_world->store.AgentViewStyle(), styles.at(int(THQForm::AgentTab)));
        QCOMPARE(m_world->store.AppViewStyle(), styles.at(int(THQForm::AppTab)));

        form = shownForm();
        hq = hqOf(*form);
        QCOMPARE(form->Headquarters()->isMaximized(), maximized);
        // A maximised window comes back to its own place when it is restored.
        if (maximized)
            form->Headquarters()->showNormal();
        QCOMPARE(form->Headquarters()->geometry(), placement);
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, THQForm::TTab(tab));
            QCOMPARE(hq->View(THQForm::TTab(tab))->viewStyle(), styles.at(tab));
            // The View menu and the style buttons show the tab's style.
            QAction *item = menuItem(form->menuBar(), QStringLiteral("&View"),
                                     kStyleCaptions.at(styles.at(tab)));
            QVERIFY(item && item->isChecked());
            const QString button =
                kHQButtons.at(kHQButtons.indexOf("LargeIconsBtn") + styles.at(tab));
            QVERIFY(form->findChild<QToolButton *>(button)->isChecked());
        }
        QVERIFY(prompts.AllAnswered());
    }

    void theWholeWindowOnEveryTab()
    {
        const QDateTime when(QDate(2024, 12, 28), QTime(22, 58, 58));
        QVERIFY(QDir().mkdir(m_world->store.Agents() + QStringLiteral("/News")));
        QVERIFY(QDir().mkdir(m_world->store.Agents() + QStringLiteral("/Shopping")));
        for (const char *name : {"Headlines.agp", "Weather.agp", "Stock Quotes.agp",
                                 "Web Watch.agp", "Mail Fetch.agp", "Setup.agd"})
            writeFile(m_world->store.Agents() + QLatin1Char('/') + QString::fromLatin1(name), 2300,
                      when);
        for (const char *name :
             {"Morning news.agm", "Rain alert.agm", "Portfolio.agm", "Site changes.agm"})
            writeFile(m_world->store.Missions() + QLatin1Char('/') + QString::fromLatin1(name), 640,
                      when);
        for (const char *name : {"Daily.ags", "&Weekend.ags", "Hourly check.ags"})
            writeFile(m_world->store.Schedules() + QLatin1Char('/') + QString::fromLatin1(name),
                      410, when);
        const std::pair<const char *, const char *> apps[] = {{"Web Browser", "bin/browser"},
                                                              {"Mail Reader", "bin/mailer"}};
        for (const auto &[caption, file] : apps) {
            const QFileInfo program(m_world->env.writeScript(QString::fromLatin1(file), ""));
            m_world->store.AddApp(
                {QString::fromLatin1(caption), program.absolutePath() + u'/', program.fileName()});
        }
        // One phonebook entry, as the Schedule Manager reports it.
        const QHash<QString, QVariant> entry = {
            {"EntryCount", 1},   {"Entries", "Office"},           {"EntryName", "Office"},
            {"AreaCode", "030"}, {"LocalPhoneNumber", "5550123"}, {"DeviceName", "Standard Modem"}};
        m_world->link.Answers.insert(entry);
        m_world->store.SetHQWindowPos(QStringLiteral("8;8;760;430;0"));
        // The program's mark, as the start-up sets it, on the child window's title.
        const QIcon previousIcon = QApplication::windowIcon();
        QApplication::setWindowIcon(LogoIcon());
        const auto restoreIcon = qScopeGuard([&] { QApplication::setWindowIcon(previousIcon); });

        auto form = shownForm();
        THQForm *hq = hqOf(*form);
        const char *const names[] = {"agents", "missions", "schedules", "dialup", "applications"};
        for (int tab = 0; tab < THQForm::TabCount; ++tab) {
            showTab(hq, THQForm::TTab(tab));
            for (const THQForm::TViewStyle style : {THQForm::LargeIcons, THQForm::Details}) {
                hq->SetViewStyle(style);
                QCOMPARE(hq->ViewStyle(THQForm::TTab(tab)), style);
                if (style == THQForm::Details && tab <= int(THQForm::SchedTab)) {
                    // The date and time of every item fit the Modified column.
                    TListView *view = hq->View(THQForm::TTab(tab));
                    QVERIFY(view->count() > 0);
                    QVERIFY2(view->columnWidth(2) >= view->currentView()->sizeHintForColumn(2),
                             qPrintable(view->item(0)->subItem(1)));
                }
                QCoreApplication::processEvents();
                testsupport::saveScreenshot(form.get(), QStringLiteral("frame-hq-%1-%2")
                                                            .arg(QString::fromLatin1(names[tab]),
                                                                 style == THQForm::LargeIcons
                                                                     ? QStringLiteral("large")
                                                                     : QStringLiteral("details")));
            }
        }
    }

    // The Options dialog, reached the ways a user and the command layer reach it, opens on the
    // page asked for.
    void optionsOpenOnTheirPage_data()
    {
        QTest::addColumn<QString>("way");
        // The index of the page counted from zero, while ShowOptions() counts from one: its 3 is
        // expected as 2 and its 5 as 4.
        QTest::addColumn<int>("page");
        QTest::newRow("View menu") << "menu" << 0;
        QTest::newRow("tool button") << "button" << 0;
        QTest::newRow("command layer, page 3") << "command" << 2;
        QTest::newRow("command layer, page 5") << "command 5" << 4;
        QTest::newRow("asked again while open: the same dialog, page 4") << "again" << 3;
    }
    void optionsOpenOnTheirPage()
    {
        QFETCH(QString, way);
        QFETCH(int, page);
        auto form = shownForm();
        QString title;
        // No page has this index, so the test also fails when the dialog never opens.
        int shownPage = -1;
        // Set up before the dialog is opened, because opening it does not return until it is
        // closed. The function runs while the dialog is up, and the local variables it refers to
        // are still alive then.
        testsupport::whenModal([&](QWidget *dialog) {
            title = dialog->windowTitle();
            if (way == "again") {
                // The dialog is open on page 3 at this point. The second request must return at
                // once and turn the page in the same dialog; a second dialog would be the active
                // modal widget instead.
                form->ShowOptions(4);
                QCOMPARE(QApplication::activeModalWidget(), dialog);
            }
            shownPage =
                dialog->findChild<QTabWidget *>(QStringLiteral("PageControl"))->currentIndex();
            // Closes the dialog, which lets the call that opened it return below.
            dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        if (way == "menu") {
            QAction *item =
                menuItem(form->menuBar(), QStringLiteral("&View"), QStringLiteral("&Options..."));
            QVERIFY(item);
            item->trigger();
        } else if (way == "button") {
            QToolButton *button = form->findChild<QToolButton *>(QStringLiteral("OptionsBtn"));
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // Three ways end up here, and only "command 5" asks for page 5. "again" starts with
            // page 3 like "command" and asks for page 4 from inside the dialog.
            form->ShowOptions(way.endsWith('5') ? 5 : 3);
        }
        QCOMPARE(title, QStringLiteral("Options"));
        QCOMPARE(shownPage, page);
        closeForm(form);
    }

    // An automation Quit while Options, opened from the View menu, waits ends the program
    // without pulling Headquarters and its menu from under the dialog.
    void quitWhileOptionsIsOpenFromTheMenu()
    {
        auto form = shownForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QAction *item =
            menuItem(form->menuBar(), QStringLiteral("&View"), QStringLiteral("&Options..."));
        QVERIFY(item);
        QMenu *view = nullptr;
        for (QAction *top : form->menuBar()->actions()) {
            if (top->text() == QStringLiteral("&View"))
                view = top->menu();
        }
        QVERIFY(view);
        view->popup(form->mapToGlobal(QPoint(60, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        bool shown = false;
        testsupport::whenModal([&](QWidget *dialog) {
            shown = dialog->windowTitle() == QStringLiteral("Options");
            // The frame closes from the dialog's own loop (Quit is queued); the program's end
            // then ends the dialog, as leaving the event loop does in the running program. No
            // waiting here: a test's wait would delete what the running program defers.
            form->Quit();
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        QPointer<QMenu> menu(view);
        view->setActiveAction(item);
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(shown);
        QVERIFY(TApplication::Terminated());
        QTRY_VERIFY(!form->Headquarters());
        QVERIFY(!form->isVisible());
        form.reset();
        TApplication::ResetTerminated();
    }

    // F1 in the modal Options dialog opens the help at the page's topic, in a window that can
    // be used while the dialog waits: a click that goes through the window system closes it.
    void f1InTheOptionsDialogShowsItsTopic()
    {
        auto form = shownForm();
        QString topic;
        bool closedByClick = false;
        testsupport::whenModal([&](QWidget *dialog) {
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl"));
            QWidget *field = nullptr;
            for (QWidget *part : pages->currentWidget()->findChildren<QWidget *>()) {
                if (!field && part->isVisible() && part->isEnabled() &&
                    (part->focusPolicy() & Qt::TabFocus))
                    field = part;
            }
            QVERIFY(field);
            field->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), field);
            QTest::keyClick(field, Qt::Key_F1);
            QTRY_VERIFY(THelpForm::Current() && THelpForm::Current()->isVisible());
            THelpForm *help = THelpForm::Current();
            QVERIFY(QTest::qWaitForWindowExposed(help));
            topic = help->Browser()->source().fragment();
            QTRY_VERIFY(help->Browser()->verticalScrollBar()->value() > 0);
            testsupport::saveScreenshot(help, QStringLiteral("help-from-options"));
            // From the tabs themselves, the page they show.
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            pages->tabBar()->setFocus();
            QTest::keyClick(pages->tabBar(), Qt::Key_Left);
            QTest::keyClick(pages->tabBar(), Qt::Key_F1);
            QTRY_COMPARE(help->Browser()->source().fragment(), QStringLiteral("170"));
            auto *close = help->findChild<QPushButton *>(QStringLiteral("CloseBtn"));
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                              close->mapTo(help, close->rect().center()));
            closedByClick = QTest::qWaitFor([] { return !THelpForm::Current(); });
            if (THelpForm::Current())
                THelpForm::Current()->close();
            dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        form->ShowOptions(3);
        QCOMPARE(topic, QStringLiteral("460"));
        QVERIFY(closedByClick);
        closeForm(form);
    }
};

TOLVANE_TEST(HQFrameTest)
#include "HQFrameTest.moc"
