#include "ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

namespace {

// A caption as it is read: without the mnemonic marks and a closing colon.
QString Readable(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// The label whose buddy the widget is: Qt reads the label's text as the widget's name.
const QLabel *BuddyOf(const QWidget *widget)
{
    const QList<QLabel *> labels = widget->window()->findChildren<QLabel *>();
    const auto found = std::find_if(labels.begin(), labels.end(), [widget](const QLabel *label) {
        return label->buddy() == widget;
    });
    return found == labels.end() ? nullptr : *found;
}

// Takes the focus and reads no caption of its own: not a button with a text.
bool IsUncaptioned(const QWidget *widget)
{
    if (widget->focusPolicy() == Qt::NoFocus)
        return false;
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return !button || Readable(button->text()).isEmpty();
}

// The widget is the one uncaptioned control inside container, so the container's caption is its.
bool AloneIn(const QWidget *widget, const QWidget *container)
{
    const QList<QWidget *> inside = container->findChildren<QWidget *>();
    return std::none_of(inside.begin(), inside.end(), [widget](const QWidget *other) {
        return other != widget && !other->isAncestorOf(widget) && !widget->isAncestorOf(other) &&
               other->focusPolicy() != Qt::NoFocus && IsUncaptioned(other);
    });
}

// The title of the group box or tab page the widget is alone in.
QString ContainerCaption(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up && !up->isWindow();
         up = up->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(up)) {
            if (!group->title().isEmpty())
                return AloneIn(widget, group) ? Readable(group->title()) : QString();
        }
        const auto *stack = qobject_cast<const QStackedWidget *>(up->parentWidget());
        const auto *tabs =
            stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs) {
            const int index = tabs->indexOf(const_cast<QWidget *>(up));
            return index >= 0 && AloneIn(widget, up) ? Readable(tabs->tabText(index)) : QString();
        }
    }
    return {};
}

// Names are looked up only once a screen reader listens: nobody reads them before, and looking
// them up for every control as it shows slows every window down.
class TNameOnActivation final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            TAccessibleNames::Listen();
    }
};

} // namespace

void TAccessibleNames::Install()
{
    static TNameOnActivation observer;
    static const bool observing = [] {
        QAccessible::installActivationObserver(&observer);
        return true;
    }();
    Q_UNUSED(observing);
    if (QAccessible::isActive())
        Listen();
}

void TAccessibleNames::Listen()
{
    static QPointer<TAccessibleNames> installed;
    if (installed || !qApp)
        return;
    installed = new TAccessibleNames(qApp);
    qApp->installEventFilter(installed);
    // The controls shown before the screen reader came are named now.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->isVisible())
            installed->Name(widget);
    }
}

void TAccessibleNames::Name(QWidget *widget)
{
    const QString name = NameFor(widget);
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    // A tab control is read as the page it shows (once connected: it shows again and again).
    if (auto *tabs = qobject_cast<QTabWidget *>(widget); tabs && !name.isEmpty()) {
        connect(tabs, &QTabWidget::currentChanged, tabs,
                [tabs](int index) { tabs->setAccessibleName(Readable(tabs->tabText(index))); });
    }
}

QString TAccessibleNames::NameFor(const QWidget *widget)
{
    // Qt reads a buddy's label for a field, not for a list or table: those are named here.
    if (!widget->accessibleName().isEmpty() || !IsUncaptioned(widget) ||
        (BuddyOf(widget) && !qobject_cast<const QAbstractItemView *>(widget)))
        return {};
    return Caption(widget);
}

QString TAccessibleNames::Caption(const QWidget *widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (const QLabel *label = BuddyOf(widget))
        return Readable(label->text());
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
        return Readable(tabs->tabText(tabs->currentIndex()));
    if (!widget->toolTip().isEmpty())
        return Readable(widget->toolTip());
    if (qobject_cast<const QAbstractButton *>(widget) && !widget->statusTip().isEmpty())
        return Readable(widget->statusTip());
    // The inner views of a compound control that hands its focus to one of them (a list view's
    // styles, a calendar's table) are read by the control's name.
    const QWidget *up = widget->parentWidget();
    for (int level = 0; level < 2 && up && !up->isWindow(); ++level, up = up->parentWidget()) {
        if (up->focusProxy() && !qobject_cast<const QTabWidget *>(up))
            return Caption(up);
    }
    return ContainerCaption(widget);
}

bool TAccessibleNames::eventFilter(QObject *watched, QEvent *event)
{
    // When it shows: it sits in its place among its siblings by then (a control polished while
    // it is built may not).
    if (event->type() == QEvent::Show && watched->isWidgetType())
        Name(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
