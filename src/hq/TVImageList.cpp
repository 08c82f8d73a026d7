/*
 * Supplies the pictures for lists of agents, missions, schedules and applications. The first ones
 * are cut from a built-in strip chosen by image set and width; AddFileImage then either picks one
 * of them by a hash of the file's name or appends an icon taken from the file or the desktop. A
 * change of size reloads the strip and drops the appended icons, so numbers given out before no
 * longer hold and the view has to be filled again.
 */
#include "hq/TVImageList.h"

#include "platform/BuiltInPicture.h"
#include "platform/FileIcons.h"

#include <QFileInfo>
#include <QHash>
#include <QPixmap>

#include <cstdlib>

// The resources live in a static library, so they are registered by hand before first use
// (outside any namespace, as the resource macro requires).
static void initImageResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

QString builtInResource(TTVImageSet set, int width)
{
    // Only a width of exactly 32 takes the large strip; other widths start from the small one and
    // are scaled if need be.
    const QString prefix =
        width == 32 ? QStringLiteral(":/images/L_") : QStringLiteral(":/images/S_");
    switch (set) {
    case TTVImageSet::isAgents:
    case TTVImageSet::isMissions:
    case TTVImageSet::isAutomation:
        return prefix + QStringLiteral("AGENTIMAGES.png");
    case TTVImageSet::isSchedules:
        return prefix + QStringLiteral("SCHEDIMAGES.png");
    case TTVImageSet::isNone:
    case TTVImageSet::isApplications:
        break;
    }
    return {};
}

} // namespace

// Gives a name the same number from 0 to n - 1 each time, whatever the case of its ASCII letters.
// Bytes at even positions are added and those at odd positions subtracted: "abc" with n = 10 gives
// 65 - 66 + 67 = 66, and 66 % 10 = 6. The sum can be negative, hence the absolute value. Changing
// this gives existing files other pictures.
int TTVImageList::NameHash(const QString &name, int n)
{
    if (n <= 0)
        return 0;
    const QByteArray bytes = name.toUtf8();
    long long sum = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Where char is signed, bytes above 127 would be negative without the cast, and names with
        // such letters would hash differently from one platform to another.
        int c = uchar(bytes[i]);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        sum += i % 2 == 0 ? c : -c;
    }
    return int(std::llabs(sum) % n);
}

TTVImageList::TTVImageList(int width, int height, QObject *parent)
    : TImageList(width, height, parent)
    , m_loadedWidth(width)
    , m_loadedHeight(height)
{
}

void TTVImageList::SetImageSet(TTVImageSet value)
{
    if (value == m_imageSet)
        return;
    m_imageSet = value;
    LoadBuiltInImages();
}

void TTVImageList::Reset()
{
    // No real size is 0 by 0, so the change that follows Clear() makes DoChange load the strip
    // again.
    m_loadedWidth = 0;
    m_loadedHeight = 0;
    Clear();
}

void TTVImageList::DoChange()
{
    TImageList::DoChange();
    // Loading clears and adds pictures, which leads back here; m_loading stops the recursion. The
    // size test lets ordinary additions pass without a reload.
    if (m_loading || (Width() == m_loadedWidth && Height() == m_loadedHeight))
        return;
    LoadBuiltInImages();
}

void TTVImageList::LoadBuiltInImages()
{
    m_loading = true;
    m_loadedWidth = Width();
    m_loadedHeight = Height();
    Clear();
    const QString resource = builtInResource(m_imageSet, Width());
    if (!resource.isEmpty()) {
        // Every list refills from its strip at each rebuild of its view: each strip is decoded
        // and cut once per run (the pictures are shared, not copied).
        static QHash<QString, QList<QPixmap>> cut;
        QList<QPixmap> &pictures = cut[resource];
        // An empty entry means not cut yet or not readable, so a strip that failed is tried again
        // next time.
        if (pictures.isEmpty()) {
            initImageResources();
            const QPixmap strip = BuiltInPixmap(resource);
            const int side = strip.height();
            // Pictures are squares as high as the strip: 96 by 16 gives six. A null strip has side
            // 0, and without the check the loop would never end.
            for (int x = 0; side > 0 && x + side <= strip.width(); x += side)
                pictures.append(strip.copy(x, 0, side, side));
        }
        for (const QPixmap &picture : std::as_const(pictures))
            Append(picture);
    }
    m_loading = false;
}

int TTVImageList::Append(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return -1;
    if (pixmap.width() == Width() && pixmap.height() == Height())
        return Add(QIcon(pixmap));
    // The proportions are given up so that the picture fills the list's size exactly.
    return Add(
        QIcon(pixmap.scaled(Width(), Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

int TTVImageList::AddFileImage(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // The last dot divides the name: "My.News.agp" gives "My.News" and ".agp". Without a dot the
    // extension is empty.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? fileName.mid(dot).toLower() : QString();
    QString base = dot >= 0 ? fileName.left(dot) : fileName;
    const int size = Width();
    const bool agents = m_imageSet == TTVImageSet::isAgents;
    const bool automation = m_imageSet == TTVImageSet::isAutomation;

    if ((agents || automation) && ext == QLatin1String(".agp"))
        return FirstAgentImage + NameHash(base, AgentImageCount);
    if ((m_imageSet == TTVImageSet::isMissions || automation) && ext == QLatin1String(".agm"))
        return FirstMissionImage + NameHash(base, MissionImageCount);
    if ((agents || automation) && ext == QLatin1String(".exe"))
        return Append(FileIcons::ExecutableIcon(path, 0, size));
    if (agents && ext == QLatin1String(".agd"))
        return Append(FileIcons::ShellIcon(path, size));
    if (m_imageSet == TTVImageSet::isSchedules && ext == QLatin1String(".ags")) {
        // A suspended schedule ("&" first) keeps the picture it had while active.
        if (base.startsWith(QLatin1Char('&')))
            base.remove(0, 1);
        return NameHash(base, ScheduleImageCount);
    }
    if (m_imageSet == TTVImageSet::isApplications) {
        // "1mailnews.dll" and "2mailnews.dll" stand for the desktop's mail and news programs.
        if (fileName.mid(1).toLower() == QLatin1String("mailnews.dll")) {
            if (fileName.startsWith(QLatin1Char('1')))
                return Append(FileIcons::MailIcon(size));
            if (fileName.startsWith(QLatin1Char('2')))
                return Append(FileIcons::NewsIcon(size));
            return -1;
        }
        return Append(FileIcons::WithLinkOverlay(FileIcons::ShellIcon(path, size)));
    }
    // The file does not belong to this image set; callers can use the -1 to leave it out.
    return -1;
}
