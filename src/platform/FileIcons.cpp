/*
 * Finds icons in the desktop's icon theme, in Windows program files or among built-in pictures.
 * Theme lookups first pass through UseDesktopIconTheme, which picks a theme when the platform has
 * set none. Theme pictures then go through exactSize, which brings them to the requested square
 * size or passes on a null pixmap, and callers take null as the cue to try their next source.
 */
#include "platform/FileIcons.h"

#include "platform/BuiltInPicture.h"
#include "platform/PeIcons.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

// The resources live in a static library, so they are registered by hand before first use
// (outside any namespace, as the resource macro requires).
static void initFileIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(fileicons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace FileIcons {

namespace {

// The picture of icon at exactly size by size: the nearest larger picture scaled down (theme
// icons never scale up by themselves), centred when it is not square.
QPixmap exactSize(const QIcon &icon, int size)
{
    if (icon.isNull() || size <= 0)
        return {};
    // The ratio 1.0 asks for plain pixels, so a high-density screen does not enlarge the result
    // beyond size.
    QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
    if (pixmap.isNull())
        return {};
    if (pixmap.size() == QSize(size, size))
        return pixmap;
    int larger = 0;
    // Picks the smallest width that is still enough: for size 20 out of 16, 24 and 48 it takes 24.
    // With nothing large enough, larger stays 0 and the small picture already fetched is scaled
    // up.
    for (const QSize &available : icon.availableSizes()) {
        if (available.width() >= size && (larger == 0 || available.width() < larger))
            larger = available.width();
    }
    if (larger > 0)
        pixmap = icon.pixmap(QSize(larger, larger), 1.0);
    pixmap = pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(1.0);
    // A 40 by 20 picture at size 20 becomes 20 by 10 and is drawn 5 pixels down on the transparent
    // square.
    QPixmap square(size, size);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawPixmap((size - pixmap.width()) / 2, (size - pixmap.height()) / 2, pixmap);
    return square;
}

QIcon themeIcon(const QString &name)
{
    UseDesktopIconTheme();
    return QIcon::fromTheme(name);
}

bool isNativeExecutable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The literal below is split because E is a hex digit and would otherwise be read as part of
    // the \x7f escape.
    const QByteArray head = file.read(4);
    return head == "\x7f"
                   "ELF" ||
           head.startsWith("#!");
}

// A shortcut arrow of our own for themes without a link emblem: a white tile with a dark
// arrow bending up to the right.
QPixmap drawnLinkArrow(int side)
{
    QPixmap arrow(side, side);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates are fractions of the side, so the arrow keeps its shape at any size; only
    // the outline stays one pixel wide, and the stem never gets thinner than that.
    const qreal s = side;
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 6, s / 6);
    QPainterPath stem;
    stem.moveTo(s * 0.28, s * 0.78);
    stem.cubicTo(s * 0.28, s * 0.48, s * 0.42, s * 0.36, s * 0.62, s * 0.36);
    p.setPen(QPen(QColor(0x20, 0x4a, 0x87), qMax(1.0, s / 7), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    QPainterPath head;
    head.moveTo(s * 0.80, s * 0.36);
    head.lineTo(s * 0.54, s * 0.14);
    head.lineTo(s * 0.54, s * 0.58);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x4a, 0x87));
    p.drawPath(head);
    return arrow;
}

// Our own pictures for themes without mail or news icons (Adwaita has neither): one strip per
// drawn size, mail first, news second.
enum class OwnPicture { Mail, News };

QPixmap ownPicture(OwnPicture picture, int size)
{
    if (size <= 0)
        return {};
    initFileIconResources();
    const QPixmap strip =
        BuiltInPixmap(size <= 16 ? QStringLiteral(":/platform/S_MAILNEWSIMAGES.png")
                                 : QStringLiteral(":/platform/L_MAILNEWSIMAGES.png"));
    // The cells are square, so the strip's height is also the cell width: in a strip 16 high, News
    // starts at x = 16.
    const int side = strip.height();
    const QPixmap drawn = strip.copy(int(picture) * side, 0, side, side);
    if (side == size)
        return drawn;
    return drawn.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap themeOr(const QString &name, OwnPicture fallback, int size)
{
    const QPixmap themed = exactSize(themeIcon(name), size);
    return themed.isNull() ? ownPicture(fallback, size) : themed;
}

} // namespace

void UseDesktopIconTheme()
{
    static bool done = false;
    if (done)
        return;
    // Set before the theme is examined, so the search runs once per process and a theme set later
    // is left alone.
    done = true;
    // hicolor is only the fallback that other themes build on, so it counts as no theme.
    if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QLatin1String("hicolor"))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList dataDirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : dataDirs) {
        const QString icons = dir + QStringLiteral("/icons");
        if (QFileInfo(icons).isDir() && !paths.contains(icons))
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    // The order of names outranks the order of folders: Adwaita in the last folder wins over
    // breeze in the first. The index.theme file tells an installed theme from a folder that merely
    // has its name.
    for (const char *name : {"Adwaita", "breeze", "oxygen", "Papirus", "elementary", "Tango"}) {
        for (const QString &dir : paths) {
            if (QFile::exists(dir + QLatin1Char('/') + QLatin1String(name) + "/index.theme")) {
                QIcon::setThemeName(QLatin1String(name));
                return;
            }
        }
    }
}

QPixmap ShellIcon(const QString &path, int size)
{
    // As in a file manager, a file that is not there has no icon.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    UseDesktopIconTheme();
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    // From specific to general: a C source tries text-x-csrc first, then text-x-generic.
    for (const QString &name : {mime.iconName(), mime.genericIconName()}) {
        const QPixmap pixmap = exactSize(QIcon::fromTheme(name), size);
        if (!pixmap.isNull())
            return pixmap;
    }
    return exactSize(QAbstractFileIconProvider().icon(QFileInfo(path)), size);
}

QPixmap ExecutableIcon(const QString &path, int index, int size)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    // A PE file is settled here for every index; it does not fall through to the theme's
    // executable icon.
    const TPeIcons pe(path);
    if (pe.IsPe())
        return QPixmap::fromImage(pe.Image(index, size));
    if (index == 0 && isNativeExecutable(path))
        return exactSize(themeIcon(QStringLiteral("application-x-executable")), size);
    return {};
}

QPixmap MailIcon(int size)
{
    return themeOr(QStringLiteral("internet-mail"), OwnPicture::Mail, size);
}

QPixmap NewsIcon(int size)
{
    return themeOr(QStringLiteral("internet-news-reader"), OwnPicture::News, size);
}

QPixmap WithLinkOverlay(const QPixmap &icon)
{
    if (icon.isNull())
        return icon;
    // Half the shorter edge, but at least 8: a 32 pixel icon gets a 16 pixel emblem, a 12 pixel
    // icon one of 8.
    const int side = qMax(8, qMin(icon.width(), icon.height()) / 2);
    QPixmap emblem = exactSize(themeIcon(QStringLiteral("emblem-symbolic-link")), side);
    if (emblem.isNull())
        emblem = drawnLinkArrow(side);
    // Pixmaps share their data until written to; painting on this copy detaches it and leaves the
    // caller's icon unchanged.
    QPixmap result = icon;
    QPainter painter(&result);
    painter.drawPixmap(0, result.height() - side, emblem);
    return result;
}

} // namespace FileIcons
