#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Saves what the widget shows as <build>/screenshots/<name>.png when TOLVANE_SCREENSHOTS is set.
// Returns the file written, or the empty text when screenshots are off.
QString saveScreenshot(QWidget *widget, const QString &name);

} // namespace testsupport
