/*
 * Fetches the editor's embedded pictures by name and centres dialogs on their screen.
 */
#include "editor/EditorResources.h"

#include "platform/BuiltInPicture.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

static void InitEditorResources()
{
    // A static initialiser runs once, so the resource is registered a single time however many
    // pictures are asked for.
    static const bool done = [] {
        Q_INIT_RESOURCE(EditorImages);
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap EditorPicture(const QString &name)
{
    InitEditorResources();
    return BuiltInPixmap(QStringLiteral(":/editor/%1.png").arg(name));
}

void CentreOnScreen(QWidget *dialog)
{
    QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Sized first, because centring uses the frame's final width and height.
    dialog->adjustSize();
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}
