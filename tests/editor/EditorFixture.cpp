/*
 * Runs the real main window for editor tests and offers helpers to drive it. The constructor
 * prepares the environment, the settings and the link's answers, then shows the frame and waits
 * for its startup to end; tests open editors through the frame and reach them as its MDI children.
 * The free functions work on widgets directly: they answer modal dialogs, press buttons by object
 * name, read list captions and play a drag and drop.
 */
#include "EditorFixture.h"

#include "ModalDriver.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "editor/SchedEditForm.h"
#include "ui/ListView.h"
#include "ui/ListViewParts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace editortest {

EditorFixture::EditorFixture()
{
    // The editors' temporary copies land where the test can count them.
    m_oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_temp.path().toUtf8());
    m_items.store().SetDesktopWindowPos(QStringLiteral("20;20;900;640;0"));
    m_link.Answers.insert(QStringLiteral("RasApi32Loaded"), true);
    m_link.Answers.insert(QStringLiteral("RASAPI32Loaded"), true);
    // Static state that outlives a fixture, so it is reset before the frame is built and again
    // after it is gone.
    TApplication::ResetTerminated();
    m_frame = std::make_unique<TMainForm>(m_link, QStringList{QStringLiteral("tolvane")});
    m_frame->show();
    if (!QTest::qWaitForWindowExposed(m_frame.get()))
        qWarning("the frame did not come up");
    QTRY_VERIFY(m_frame->StartupDone());
}

EditorFixture::~EditorFixture()
{
    // Whatever a test left changed closes without a question.
    for (TSchedEditForm *editor : editors())
        delete windowOf(editor);
    m_frame.reset();
    TApplication::ResetTerminated();
    // Null means the variable was not set, which differs from set but empty.
    if (m_oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTemp);
}

QStringList EditorFixture::temporaryCopies() const
{
    return QDir(m_temp.path()).entryList({QStringLiteral("~AS*")}, QDir::Files);
}

QString EditorFixture::writeMission(const QString &name) const
{
    const QString path = m_items.missions() + name + QStringLiteral(".agm");
    hqtest::HQFixture::writeFile(path, 10);
    return path;
}

QString EditorFixture::writeAgent(const QString &relative) const
{
    const QString path = m_items.agents() + relative + QStringLiteral(".agp");
    QDir().mkpath(QFileInfo(path).absolutePath());
    hqtest::HQFixture::writeFile(path, 10);
    return path;
}

TSchedEditForm *EditorFixture::newEditor()
{
    // The result is read from the active window, so NewSched() must leave the new editor active.
    m_frame->NewSched();
    return qobject_cast<TSchedEditForm *>(m_frame->MdiArea()->activeSubWindow()->widget());
}

TSchedEditForm *EditorFixture::openEditor(const QString &path)
{
    m_frame->OpenFile(path);
    QMdiSubWindow *active = m_frame->MdiArea()->activeSubWindow();
    // Null when no child is active or the active one is not a schedule editor.
    return active ? qobject_cast<TSchedEditForm *>(active->widget()) : nullptr;
}

QList<TSchedEditForm *> EditorFixture::editors() const
{
    QList<TSchedEditForm *> found;
    for (QMdiSubWindow *window : m_frame->MdiArea()->subWindowList()) {
        if (auto *editor = qobject_cast<TSchedEditForm *>(window->widget()))
            found.append(editor);
    }
    return found;
}

QMdiSubWindow *EditorFixture::windowOf(TSchedEditForm *editor)
{
    return qobject_cast<QMdiSubWindow *>(editor->parentWidget());
}

void onModal(std::function<void(QWidget *dialog)> action, const QString &button)
{
    testsupport::whenModal([action, button](QWidget *dialog) {
        action(dialog);
        // The action may have closed the dialog itself; then there is no button left to press.
        if (!button.isEmpty() && dialog->isVisible())
            click(dialog, button);
    });
}

QAbstractButton *button(QWidget *window, const QString &name)
{
    // A child's tool buttons sit on the frame's tool bar while the child is active.
    auto *found = window->findChild<QAbstractButton *>(name);
    return found ? found : window->window()->findChild<QAbstractButton *>(name);
}

void click(QWidget *window, const QString &name)
{
    // Qualified because the local variable hides the function of the same name. click() does
    // nothing on a disabled button.
    QAbstractButton *button = editortest::button(window, name);
    if (!button)
        qWarning("no button %s", qPrintable(name));
    else
        button->click();
}

QStringList captions(const TListView *view)
{
    QStringList texts;
    for (int i = 0; i < view->count(); ++i)
        texts.append(view->item(i)->caption());
    return texts;
}

bool dragSelected(TListView *source, TListView *target)
{
    // Lives on the stack, which is enough because sendEvent() returns only after the event is
    // handled.
    listview_detail::ItemsMime mime(source, false);
    QWidget *viewport = target->currentView()->viewport();
    // Four pixels in from the corner: a viewport of 200 by 100 gives (195, 95). That is free space
    // unless the items reach so far.
    const QPoint pos = viewport->rect().bottomRight() - QPoint(4, 4);
    // Enter, move and drop are sent in the order of a real drag, without QDrag's own event loop,
    // which would wait for the mouse.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

} // namespace editortest
