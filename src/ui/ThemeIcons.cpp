/*
 * Tells the desktop's own icon theme from the bare fallback.
 */
#include "ui/ThemeIcons.h"

bool HasDesktopIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}
