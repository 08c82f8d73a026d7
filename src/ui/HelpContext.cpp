#include "ui/HelpContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kHelpContext = "tolvaneHelpContext";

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
