/*
 * Turns the widget Qt reports as focused into text, so a test can compare keyboard steps as
 * strings.
 */
#include "FocusName.h"

#include <QApplication>
#include <QWidget>

namespace testsupport {

QString focusedName()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QString();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

} // namespace testsupport
