/*
 * Grabs a widget into a PNG file, but only when TOLVANE_SCREENSHOTS is set and not empty, so
 * ordinary runs write nothing.
 */
#include "Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

QString saveScreenshot(QWidget *widget, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("TOLVANE_SCREENSHOTS") || !widget)
        return {};
    QString base = qEnvironmentVariable("TOLVANE_BUILD_DIR");
    // Without a build folder the pictures go below the current one.
    if (base.isEmpty())
        base = QDir::currentPath();
    const QString dir = base + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(file);
    return file;
}

} // namespace testsupport
