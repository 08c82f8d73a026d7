// The ways into the editor from the running frame: the menus, the Schedules tab's New, Modify and
// Details, opening an .ags file, the bars an active editor lends, and the frame's closing while a
// schedule is changed.

#include "EditorFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "app/TVApp.h"
#include "editor/SchedEditForm.h"
#include "hq/HQForm.h"
#include "schedules/Schedule.h"
#include "ui/HelpForm.h"
#include "ui/ListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDBusConnection>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>

using namespace editortest;

namespace {

// The item of the frame's menu bar as the user reaches it, submenus included.
QAction *menuItem(QMenuBar *bar, const QStringList &route)
{
    // The search starts with the titles on the bar and goes down one menu for each step of the
    // route.
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &step : route) {
        found = nullptr;
        for (QAction *action : actions) {
            // Hidden actions are passed over, so a hidden menu with the same title is not taken by
            // mistake. The text is compared whole, with its ampersand.
            if (action->isVisible() && action->text() == step) {
                found = action;
                break;
            }
        }
        // A missing step gives null. Callers that trigger the result at once rely on the route
        // being there.
        if (!found)
            return nullptr;
        // An action without a menu leaves an empty list, so a route that goes on past it ends in
        // null at the next step.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// Titles in the order of the bar, so a comparison checks their order as well as their presence.
QStringList visibleMenus(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions()) {
        if (action->isVisible())
            titles.append(action->text());
    }
    return titles;
}

// Reads the panel's layout instead of its child widgets: the result is the buttons laid out there
// now, from first to last.
QStringList buttonsOn(QWidget *panel)
{
    QStringList names;
    // A panel without a box layout gives null here, which ends the loop at once and returns an
    // empty list.
    auto *layout = qobject_cast<QBoxLayout *>(panel->layout());
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Spacers have no widget and other widgets fail the cast; both are left out.
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget()))
            names.append(button->objectName());
    }
    return names;
}

} // namespace

// Each test, and each row of a table, starts with a new frame and new folders from init(), so no
// editor or file is carried over. The tests act through the frame's menu bar, Headquarters'
// handlers, the MDI area or automation, then check which editors exist and whose buttons and
// status line the frame shows. "SaveBtn" serves as the mark of an editor's buttons and
// "SchedMgrBtn" as the mark of Headquarters'.
class FrameWiringTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorFixture> m_fx;

    // Headquarters() is the MDI window; the form is the widget inside it.
    THQForm *hq() { return qobject_cast<THQForm *>(m_fx->frame().Headquarters()->widget()); }

    // Saves a schedule that runs one mission every 3 hours on all days of all months, and returns
    // its path. The 3 and the unit of hours are what the hidden frame test later expects to find
    // and keep.
    QString writeSchedule(const QString &name)
    {
        TSchedule schedule;
        schedule.AddAgent(m_fx->writeMission(QStringLiteral("News")));
        schedule.SetScheduleType(stInterval);
        schedule.SetInterval(3);
        schedule.SetIntervalUnit(iuHours);
        for (int day = 1; day <= 7; ++day)
            schedule.SetDay(day, true);
        for (int month = 1; month <= 12; ++month)
            schedule.SetMonth(month, true);
        schedule.SetFileName(m_fx->items().schedules() + name);
        schedule.SaveToFile();
        return schedule.FileName();
    }

    // Leaves exactly one schedule selected, which is what the Modify and Details handlers are then
    // called with. The caption is the file name without its extension: "Hourly" for Hourly.ags.
    void selectSchedule(const QString &caption)
    {
        THQForm *form = hq();
        form->findChild<QTabWidget *>(QStringLiteral("PageControl"))
            ->setCurrentIndex(int(THQForm::SchedTab));
        // The list is filled again so that a file written a moment ago is in it.
        form->FillView(THQForm::SchedTab);
        TListView *view = form->View(THQForm::SchedTab);
        // Sets the state of every item, so an earlier selection is cleared in the same pass.
        for (int i = 0; i < view->count(); ++i)
            view->item(i)->setSelected(view->item(i)->caption() == caption);
        // A failure here returns from this helper only; the calling test is marked as failed but
        // runs on.
        QCOMPARE(view->selectedCount(), 1);
    }

private slots:
    void init() { m_fx = std::make_unique<EditorFixture>(); }
    void cleanup() { m_fx.reset(); }

    void menusOpenEditorsThatLendTheirBars()
    {
        TMainForm &frame = m_fx->frame();
        // At this point Headquarters is the active child, so this is the route through its menus.
        QAction *newSchedule = menuItem(frame.menuBar(), {"&File", "&New", "&Schedule"});
        QVERIFY(newSchedule);
        newSchedule->trigger();
        QCOMPARE(m_fx->editors().size(), 1);
        TSchedEditForm *first = m_fx->editors().first();
        QCOMPARE(first->windowTitle(), QStringLiteral("Schedule1"));

        auto *frameBar = frame.findChild<QWidget *>(QStringLiteral("ToolBar"));
        QCOMPARE(buttonsOn(frameBar), (QStringList{"NewBtn2", "OpenBtn", "SaveBtn", "DetailsBtn"}));
        QCOMPARE(visibleMenus(frame.menuBar()), (QStringList{"&File", "&Window", "&Help"}));
        // The status line shows the editor's date and time, not Headquarters' line.
        QStatusBar *status = nullptr;
        // Several status bars of this name can lie under the frame, one for each child that has
        // lent its own, so the visible one is looked for.
        for (QStatusBar *bar : frame.findChildren<QStatusBar *>(QStringLiteral("StatusBar"))) {
            if (bar->isVisible())
                status = bar;
        }
        QVERIFY(status);
        // The line shown has left the editor's own window and sits elsewhere in the frame.
        QVERIFY(!first->isAncestorOf(status));
        // The colon stands for the time of day, whose digits change from run to run.
        QVERIFY2(status->currentMessage().contains(QLatin1Char(':')),
                 qPrintable(status->currentMessage()));

        // The editor's own File menu makes the next one.
        menuItem(frame.menuBar(), {"&File", "&New", "&Schedule"})->trigger();
        QCOMPARE(m_fx->editors().size(), 2);
        QCOMPARE(m_fx->editors().last()->windowTitle(), QStringLiteral("Schedule2"));
        // From one editor to the other the frame shows one set of buttons and one status line.
        const QStringList editorButtons{"NewBtn2", "OpenBtn", "SaveBtn", "DetailsBtn"};
        // The second editor is active when the loop begins, so these three steps are three real
        // switches, in both directions.
        for (TSchedEditForm *editor : {first, m_fx->editors().last(), first}) {
            frame.MdiArea()->setActiveSubWindow(EditorFixture::windowOf(editor));
            QCOMPARE(buttonsOn(frameBar), editorButtons);
            int shown = 0;
            for (QStatusBar *bar : frame.findChildren<QStatusBar *>(QStringLiteral("StatusBar")))
                shown += bar->isVisible() ? 1 : 0;
            QCOMPARE(shown, 1);
        }

        frame.MdiArea()->setActiveSubWindow(frame.Headquarters());
        // Headquarters' buttons are back, and the editor's must be gone: a second "DetailsBtn"
        // would be one left behind.
        QVERIFY(buttonsOn(frameBar).contains(QStringLiteral("SchedMgrBtn")));
        QCOMPARE(buttonsOn(frameBar).count(QStringLiteral("DetailsBtn")), 1); // Headquarters' own
        // The first editor has its four buttons on its own bar again, in their old order.
        QCOMPARE(buttonsOn(first->findChild<QWidget *>(QStringLiteral("Toolbar"))),
                 (QStringList{"NewBtn2", "OpenBtn", "SaveBtn", "DetailsBtn"}));

        // Close from the editor's menu: unchanged, it goes without a question.
        frame.MdiArea()->setActiveSubWindow(EditorFixture::windowOf(first));
        // No question is scripted, since none is expected for an unchanged schedule.
        testsupport::ScriptedPrompts prompts;
        menuItem(frame.menuBar(), {"&File", "&Close"})->trigger();
        // The window may go only when events are processed, so the count is waited for. Which
        // child is active afterwards is not assumed: the last check expects no "SaveBtn" with
        // Headquarters and one with the remaining editor.
        QTRY_COMPARE(m_fx->editors().size(), 1);
        QVERIFY(prompts.AllAnswered());
        // The closed editor took its buttons back: the frame shows one set of whoever is active.
        QCOMPARE(buttonsOn(frameBar).count(QStringLiteral("SaveBtn")),
                 frame.MdiArea()->activeSubWindow() == frame.Headquarters() ? 0 : 1);
    }

    // Another program taking the focus deactivates the frame and the active editor; the editor's
    // buttons stay on the frame's bar until another child becomes active.
    void editorKeepsItsBarsWhileTheProgramIsInactive()
    {
        TMainForm &frame = m_fx->frame();
        frame.activateWindow();
        // The frame has to be active first, or losing the focus further down would be no change at
        // all.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        menuItem(frame.menuBar(), {"&File", "&New", "&Schedule"})->trigger();
        QCOMPARE(m_fx->editors().size(), 1);
        QTRY_COMPARE(frame.MdiArea()->activeSubWindow(),
                     EditorFixture::windowOf(m_fx->editors().first()));
        auto *frameBar = frame.findChild<QWidget *>(QStringLiteral("ToolBar"));
        const QStringList editorButtons{"NewBtn2", "OpenBtn", "SaveBtn", "DetailsBtn"};
        QCOMPARE(buttonsOn(frameBar), editorButtons);

        // What the program is told: it goes inactive first, then its active window goes.
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QApplication::sendEvent(qApp, &deactivate);
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!frame.isActiveWindow());
        // The same four buttons in the same order: deactivation has not handed them back to the
        // editor.
        QCOMPARE(buttonsOn(frameBar), editorButtons);

        // The way back has the same order: the program becomes active first, then its window.
        QEvent activate(QEvent::ApplicationActivate);
        QApplication::sendEvent(qApp, &activate);
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QCOMPARE(buttonsOn(frameBar), editorButtons);
    }

    // Children activated while another program has the focus, or while the frame is hidden by
    // automation, leave the frame with the bars of the active child alone: one set of buttons,
    // one status line. Steps: D another program takes the focus, A it comes back to the frame,
    // N automation's NewSched, H Hide, S Show, Q Headquarters activated, E the first editor.
    void oneChildsBarsWhateverTheOrderOfActivation_data()
    {
        QTest::addColumn<QString>("steps");
        // Each letter is one step, checked as soon as it is done. In "DNA" the editor is made
        // while the program is inactive, and the bars are compared both before and after the frame
        // gets the focus back.
        QTest::newRow("NewSched while another program has the focus") << "DNA";
        QTest::newRow("NewSched, back only later") << "DNNQA";
        QTest::newRow("Hide, NewSched, Show") << "HNS";
        QTest::newRow("editor, Hide, Show") << "NHSQ";
        // Two editors are made, then Headquarters and the first editor are activated without the
        // focus; after the return Headquarters is activated once more.
        QTest::newRow("children switched while inactive") << "NNDQEAQ";
    }

    void oneChildsBarsWhateverTheOrderOfActivation()
    {
        QFETCH(QString, steps);
        TMainForm &frame = m_fx->frame();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The steps call automation's methods directly, without a message over the bus.
        TTVApp automation(QDBusConnection::sessionBus());
        auto *frameBar = frame.findChild<QWidget *>(QStringLiteral("ToolBar"));
        const QStringList editorButtons{"NewBtn2", "OpenBtn", "SaveBtn", "DetailsBtn"};
        // Checks the frame against its current child. With an editor current the bar must hold
        // exactly the four editor buttons; otherwise it must hold "SchedMgrBtn" and no "SaveBtn".
        // While the frame is hidden either set may be there, but not both. A failed check returns
        // from the lambda only, so the remaining steps still run.
        const auto expectOneSet = [&](const QString &after) {
            const QStringList shown = buttonsOn(frameBar);
            // While the program is inactive no child is active; the current one stays.
            const QMdiSubWindow *active = frame.MdiArea()->currentSubWindow();
            // No current child counts as Headquarters, so its buttons are then expected.
            const bool editorActive = active && active != frame.Headquarters();
            const bool hidden = !frame.isVisible();
            QVERIFY2(hidden         ? !(shown.contains(QStringLiteral("SaveBtn")) &&
                                shown.contains(QStringLiteral("SchedMgrBtn")))
                     : editorActive ? shown == editorButtons
                                    : shown.contains(QStringLiteral("SchedMgrBtn")) &&
                                          !shown.contains(QStringLiteral("SaveBtn")),
                     qPrintable(after + QStringLiteral(": ") + shown.join(QLatin1Char(' '))));
            int lines = 0;
            for (QStatusBar *bar : frame.findChildren<QStatusBar *>(QStringLiteral("StatusBar")))
                lines += bar->isVisible() ? 1 : 0;
            QVERIFY2(lines <= 1, qPrintable(after));
            // Widgets in a hidden frame are not visible, so no status line is accepted there; a
            // shown frame needs exactly one.
            QVERIFY2(hidden || lines == 1, qPrintable(after));
        };
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
            case 'D': {
                // The program is told first and loses its active window second, as in the test
                // above.
                QEvent deactivate(QEvent::ApplicationDeactivate);
                QApplication::sendEvent(qApp, &deactivate);
                QApplication::setActiveWindow(nullptr);
                QTRY_VERIFY(!frame.isActiveWindow());
                break;
            }
            case 'A': {
                QEvent activate(QEvent::ApplicationActivate);
                QApplication::sendEvent(qApp, &activate);
                frame.activateWindow();
                // activateWindow() is a request to the window system. Step D cleared Qt's own
                // active window by hand, so it is set by hand here too.
                QApplication::setActiveWindow(&frame);
                QVERIFY(QTest::qWaitForWindowActive(&frame));
                break;
            }
            case 'N':
                automation.NewSched();
                break;
            case 'H':
                automation.Hide();
                QTRY_VERIFY(!frame.isVisible());
                break;
            case 'S':
                automation.Show();
                // Waits until the frame is really on the screen, since the check after this step
                // demands a visible status line.
                QVERIFY(QTest::qWaitForWindowExposed(&frame));
                break;
            case 'Q':
                frame.MdiArea()->setActiveSubWindow(frame.Headquarters());
                break;
            // Needs an N earlier in the row: first() must not be called on an empty list.
            case 'E':
                frame.MdiArea()->setActiveSubWindow(
                    EditorFixture::windowOf(m_fx->editors().first()));
                break;
            }
            // The letter goes into the failure message, to tell which step broke the bars.
            expectOneSet(QString(step));
        }
        // A row can end without giving the focus back, as "HNS" does, so the frame is activated
        // once more and compared in its settled state.
        frame.activateWindow();
        QApplication::setActiveWindow(&frame);
        QTRY_VERIFY(frame.isActiveWindow());
        expectOneSet(QStringLiteral("the end"));
    }

    // In the frame at its designed size the document area scrolls, so every part of a child
    // that does not fit is still within reach.
    void everyPartOfAnEditorIsReachableInTheDesignedFrame()
    {
        TMainForm &frame = m_fx->frame();
        frame.resize(610, 440);
        TSchedEditForm *editor = m_fx->newEditor();
        QMdiSubWindow *window = EditorFixture::windowOf(editor);
        QMdiArea *area = frame.MdiArea();
        // A precondition of the test: if the editor fitted into the area, there would be nothing
        // to scroll to.
        QTRY_VERIFY(window->height() > area->viewport()->height());
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        // Both bars go to their ends. One that is not needed has no range, and setting it changes
        // nothing.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        // Lets the scrolled window reach its new position before it is measured.
        QCoreApplication::processEvents();
        // Both rectangles are in viewport coordinates. The bottom right corner is the last part to
        // come into view. With a viewport 380 high, a window 450 high and scrolled up by 70 has
        // its bottom row at 379, which is just inside.
        const QRect seen = area->viewport()->rect();
        const QRect child(window->mapTo(area->viewport(), QPoint(0, 0)), window->size());
        QVERIFY2(seen.contains(child.bottomRight()),
                 qPrintable(QStringLiteral("%1,%2 outside %3x%4")
                                .arg(child.right())
                                .arg(child.bottom())
                                .arg(seen.width())
                                .arg(seen.height())));
        // The picture shows the frame scrolled to the end, after the check has passed.
        testsupport::saveScreenshot(&frame, QStringLiteral("frame-610x440-editor-bottom"));
    }

    void schedulesTabLeadsToEditorAndDetails()
    {
        const QString path = writeSchedule(QStringLiteral("Hourly.ags"));
        selectSchedule(QStringLiteral("Hourly"));
        // The handler is called directly and works on the selection made above.
        hq()->Modify1Click();
        QCOMPARE(m_fx->editors().size(), 1);
        TSchedEditForm *editor = m_fx->editors().first();
        QCOMPARE(editor->FileName(), path);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Hourly"));

        // Opening the same file again brings this editor forward.
        m_fx->frame().MdiArea()->setActiveSubWindow(m_fx->frame().Headquarters());
        m_fx->frame().OpenFile(path);
        QCOMPARE(m_fx->editors().size(), 1);
        QCOMPARE(m_fx->frame().MdiArea()->activeSubWindow(), EditorFixture::windowOf(editor));

        // Back to Headquarters, with the selection made anew, before its Details handler is
        // called.
        m_fx->frame().MdiArea()->setActiveSubWindow(m_fx->frame().Headquarters());
        selectSchedule(QStringLiteral("Hourly"));
        QStringList hits;
        // Registered before the dialog is opened. Start1Click() returns once the dialog has been
        // closed, so hits is filled by the time it is compared.
        onModal([&hits](QWidget *dialog) {
            hits = captions(dialog->findChild<TListView *>(QStringLiteral("FutureView")));
        });
        hq()->Start1Click();
        QCOMPARE(hits.size(), 15);

        // New ignores the selected schedule: the second editor has no file behind it.
        hq()->NewBtnClick();
        QCOMPARE(m_fx->editors().size(), 2);
        QVERIFY(m_fx->editors().last()->FileName().isEmpty());
    }

    // An editor opened while the frame is hidden (by automation, say) shows the file's unit when
    // the frame comes back, and saving keeps it.
    void anEditorOpenedWhileTheFrameIsHiddenKeepsTheFilesUnit()
    {
        const QString path = writeSchedule(QStringLiteral("Hourly.ags"));
        TMainForm &frame = m_fx->frame();
        // Hidden before the editor is made, so all of its controls are filled while nothing is
        // visible.
        frame.hide();
        TSchedEditForm *editor = m_fx->openEditor(path);
        QVERIFY(editor);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_VERIFY(editor->isVisible());
        auto *unit = editor->findChild<QComboBox *>(QStringLiteral("IntervalUnitCombo"));
        QCOMPARE(unit->currentText(), QStringLiteral("hour(s)"));
        // Loading the file and showing the frame must not count as a change by the user.
        QVERIFY(!editor->Changed());
        // Changed and saved through the File menu: the unit is still hours.
        auto *count = editor->findChild<QLineEdit *>(QStringLiteral("IntervalEdit"));
        QVERIFY(count);
        // With all of the text selected, the typed 4 replaces the 3 from the file instead of being
        // added to it.
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("4"));
        QVERIFY(editor->Changed());
        // The File menu on the frame belongs to the active child, so Save must find this editor
        // active.
        frame.MdiArea()->setActiveSubWindow(EditorFixture::windowOf(editor));
        menuItem(frame.menuBar(), {"&File", "&Save"})->trigger();
        QTRY_VERIFY(!editor->Changed());
        // Read from the disk into a new schedule, so it is the saved file that is compared and not
        // the editor's own state.
        TSchedule saved;
        saved.LoadFromFile(path);
        QCOMPARE(saved.IntervalUnit(), int(iuHours));
        QCOMPARE(saved.Interval(), 4);
        // Agents are not made here: New, Agent leads nowhere, as on Headquarters' menu.
        QAction *agent = menuItem(frame.menuBar(), {"&File", "&New", "&Agent"});
        QVERIFY(agent);
        QVERIFY(!agent->isEnabled());
    }

    // F1 in the editor and in a dialog it opens reads their own topics.
    void f1InTheEditorAndItsDialogsOpensTheirTopics()
    {
        TMainForm &frame = m_fx->frame();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        TSchedEditForm *editor = m_fx->newEditor();
        QWidget *field = nullptr;
        for (QWidget *part : editor->findChildren<QLineEdit *>()) {
            // Takes the first field that can have the focus; fields on pages not shown are passed
            // over.
            if (!field && part->isVisible() && part->isEnabled())
                field = part;
        }
        QVERIFY(field);
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_F1);
        QTRY_VERIFY(THelpForm::Current() && THelpForm::Current()->isVisible());
        // The topic is the fragment of the help page's address: 300 for the editor, 320 for the
        // dialog below.
        QCOMPARE(THelpForm::Current()->Browser()->source().fragment(), QStringLiteral("300"));
        THelpForm::Current()->close();
        // The help window must be gone before the dialog asks for its own. Otherwise the next wait
        // would be met by this one, still showing the editor's topic.
        QTRY_VERIFY(!THelpForm::Current());
        // Filled in by the handler and compared after the click. If a check in the handler fails
        // first, it stays empty and the comparison fails as well.
        QString topic;
        onModal(
            [&topic](QWidget *dialog) {
                dialog->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                // The key goes to the control with the focus, or to the dialog itself when no
                // control has it.
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
                QTRY_VERIFY(THelpForm::Current() && THelpForm::Current()->isVisible());
                topic = THelpForm::Current()->Browser()->source().fragment();
            },
            QStringLiteral("CancelBtn"));
        click(editor, QStringLiteral("AdvancedBtn"));
        QCOMPARE(topic, QStringLiteral("320"));
        // The window opened from the dialog can still be there, so it is closed before the test
        // ends.
        if (THelpForm::Current())
            THelpForm::Current()->close();
    }

    void closingTheFrameAsksForChangedSchedules()
    {
        TSchedEditForm *editor = m_fx->newEditor();
        // Dropping a mission on the agents list is the change that makes the editor ask.
        QVERIFY(hqtest::dropFiles(editor->findChild<TListView *>(QStringLiteral("AgentsView")),
                                  {m_fx->writeMission(QStringLiteral("News"))}));
        QVERIFY(editor->Changed());
        testsupport::ScriptedPrompts prompts;
        // The answer has to be scripted before close(), which asks the question while it runs.
        prompts.Expect(TMsgKind::Warning, TMsgButtons::YesNoCancel,
                       QStringLiteral("Save changes to 'Schedule1'?"), TMsgAnswer::Cancel);
        // Cancel stops the whole closing: close() returns false, the program runs on and the
        // editor stays.
        QVERIFY(!m_fx->frame().close());
        QVERIFY(!TApplication::Terminated());
        QCOMPARE(m_fx->editors().size(), 1);
        QVERIFY(prompts.AllAnswered());
    }
};
TOLVANE_TEST(FrameWiringTest)
#include "FrameWiringTest.moc"
