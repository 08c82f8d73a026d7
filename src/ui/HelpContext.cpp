#include "ui/HelpContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace {

// The same dynamic property a form's .ui file sets on a widget or a menu item.
const char *const kHelpContext = "helpContext";

// Watches every key press of the program for F1, so that modal dialogs have their help too.
class THelpKey final : public QObject
{
public:
    std::function<void(int)> viewer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !viewer)
            return false;
        QWidget *from = QApplication::activePopupWidget();
        // A menu item with a topic of its own has it read, else the menu's.
        if (const auto *menu = qobject_cast<QMenu *>(from); menu && menu->activeAction()) {
            if (const int item = menu->activeAction()->property(kHelpContext).toInt()) {
                viewer(item);
                return true;
            }
        }
        if (!from || !HelpContextOf(from))
            from = QApplication::focusWidget();
        if (!from)
            from = QApplication::activeWindow();
        const int context = HelpContextOf(from);
        if (context == 0)
            return false;
        viewer(context);
        return true;
    }
};

QPointer<THelpKey> g_helpKey;

} // namespace

void SetHelpContext(QWidget *widget, int context)
{
    if (widget)
        widget->setProperty(kHelpContext, context);
}

int HelpContextOf(const QWidget *widget)
{
    // The tabs of a tab widget stand for the page they show.
    if (const auto *tabs =
            widget ? qobject_cast<const QTabWidget *>(widget->parentWidget()) : nullptr;
        tabs && widget == tabs->tabBar() && tabs->currentWidget()) {
        if (const int context = HelpContextOf(tabs->currentWidget()))
            return context;
    }
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContext).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void SetHelpViewer(std::function<void(int context)> viewer)
{
    if (!g_helpKey) {
        g_helpKey = new THelpKey;
        g_helpKey->setParent(qApp);
        qApp->installEventFilter(g_helpKey);
    }
    g_helpKey->viewer = std::move(viewer);
}

QString HelpFile()
{
    const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../share/tolvane/help/index.html"));
    // A program of the build run from elsewhere (a test program) reads the build's pages.
    const QString build = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    if (!QFileInfo::exists(beside) && !build.isEmpty())
        return QDir::cleanPath(build + QStringLiteral("/share/tolvane/help/index.html"));
    return beside;
}

QString HelpAddress(int context)
{
    QUrl address = QUrl::fromLocalFile(HelpFile());
    address.setFragment(QString::number(context));
    return address.toString();
}
