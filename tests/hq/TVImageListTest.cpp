/*
 * Checks the pictures that headquarters lists show: the built-in sets, the icons appended for
 * single files, the PE icon reader on good and damaged files, and the link overlay. initTestCase
 * makes a temporary environment with two small icon themes and a folder of sample items, which the
 * tests then read. Known colours stand in for real icons, so the colour of one pixel tells which
 * picture was chosen. The icon theme belongs to the whole process, so a test that switches it has
 * to put it back.
 */
#include "TVImageListPeFixture.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "hq/TVImageList.h"
#include "platform/FileIcons.h"
#include "platform/PeIcons.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QtEndian>

#include <memory>

namespace {

// Red and blue mark the small and the large icon in Robot.exe; green and orange mark the theme's
// mail and news icons, and green also the PNG in Modern.exe.
const QColor kRed(220, 40, 40);
const QColor kBlue(30, 90, 220);
const QColor kMailGreen(0, 160, 0);
const QColor kNewsOrange(240, 140, 0);

// A small icon theme of our own so the mail and news pictures are known; everything else comes
// from the desktop's theme it inherits.
void writeTestTheme(const QString &root)
{
    const QString dir = root + QStringLiteral("/TolvaneTest");
    QDir().mkpath(dir);
    QFile index(dir + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=TolvaneTest\nInherits=Adwaita\nDirectories=16x16/apps,32x32/apps\n\n"
        "[16x16/apps]\nSize=16\nType=Fixed\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    // The pattern names its placeholder twice, and one arg() fills both, giving 16x16 and 32x32.
    // These folders must match the Directories line of the index above, or the theme would not
    // find the pictures.
    for (int size : {16, 32}) {
        const QString apps = dir + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(apps);
        for (const auto &[name, colour] : {std::pair{"internet-mail", kMailGreen},
                                           std::pair{"internet-news-reader", kNewsOrange}}) {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(colour);
            QVERIFY(image.save(apps + QLatin1Char('/') + QLatin1String(name) + ".png"));
        }
    }
}

// A theme with neither the mail nor the news icon, as Adwaita is.
void writeBareTheme(const QString &root)
{
    // The theme lists no folders of its own, so any icon it yields comes from the theme it
    // inherits.
    const QString dir = root + QStringLiteral("/TolvaneBare");
    QDir().mkpath(dir);
    QFile index(dir + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=TolvaneBare\nInherits=Adwaita\nDirectories=\n");
}

// For an even size this is the pixel just below and right of the middle: (16, 16) in a 32-pixel
// picture. It stays clear of the transparent top left pixel of the fixture's pictures.
QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TVImageListTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The environment comes first, since the themes and the items are all written below it.
        m_env = std::make_unique<testsupport::TestEnv>();
        const QString themes = m_env->dataHome() + QStringLiteral("/icons");
        writeTestTheme(themes);
        writeBareTheme(themes);
        // The test folder holds the two small themes, the system folder the Adwaita theme that
        // they inherit from.
        QIcon::setThemeSearchPaths({themes, QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("TolvaneTest"));
        // Our theme has no such icon, so finding it proves that inheritance from Adwaita works.
        // Without it the rows that expect a desktop icon would fail for no clear reason.
        QVERIFY2(!QIcon::fromTheme(QStringLiteral("application-x-executable")).isNull(),
                 "the tests need the Adwaita icon theme (scripts/setup installs it)");

        // Three sizes in three colours: a request for 32 must find the blue one, not the larger
        // black one, and a request for 16 the red one. The blue picture has a palette and a mask,
        // so that way of decoding is covered too.
        const QByteArray withIcon =
            pefixture::Executable({{16, 32, kRed}, {32, 8, kBlue}, {48, 32, Qt::black}});
        m_env->writeFile(QStringLiteral("items/Robot.exe"), withIcon);
        // No 32-pixel picture here. A large icon has to come from the 256-pixel PNG scaled down,
        // or from the red one scaled up; the table below expects the PNG's green.
        m_env->writeFile(QStringLiteral("items/Modern.exe"),
                         pefixture::Executable({{16, 32, kRed}, {256, 0, kMailGreen}}));
        m_env->writeFile(QStringLiteral("items/Plain.exe"), pefixture::Executable({}));
        // The last 600 bytes are 24 of padding, the 48-byte group table and 528 bytes of the black
        // picture. The resource tree is whole but points at a group that is gone, so no icon can
        // be chosen.
        m_env->writeFile(QStringLiteral("items/Cut.exe"), withIcon.left(withIcon.size() - 600));
        QByteArray hostile = withIcon;
        // Every directory entry count of the root set to the maximum, pointing nowhere sane.
        hostile[pefixture::kResourceOffset + 12] = char(0xFF);
        // Bytes 12 and 13 count the named entries, 14 and 15 those with ids. Both counts become
        // 65535, where the good file has 0 and 2.
        hostile[pefixture::kResourceOffset + 13] = char(0xFF);
        hostile[pefixture::kResourceOffset + 14] = char(0xFF);
        hostile[pefixture::kResourceOffset + 15] = char(0xFF);
        m_env->writeFile(QStringLiteral("items/Hostile.exe"), hostile);
        QByteArray wild = withIcon;
        // Three pictures and the group make four data entries of 16 bytes. The first field of each
        // is the address of its data.
        for (int i = 0; i <= 3; ++i) // every data entry points far beyond the end of the file
            qToLittleEndian<quint32>(0x7FFFFF00u,
                                     wild.data() + pefixture::DataEntriesOffset(3) + 16 * i);
        m_env->writeFile(QStringLiteral("items/Wild.exe"), wild);
        // The literal is split after \x7f because a hex escape takes in all hex digits that
        // follow, and the E of ELF is one.
        m_env->writeFile(QStringLiteral("items/native.exe"), QByteArray("\x7f"
                                                                        "ELF\x02\x01\x01",
                                                                        7));
        // Same extension, different content: tool.exe is a script that can be run and gets an
        // icon, notes.exe is plain text and gets none.
        m_env->writeScript(QStringLiteral("items/tool.exe"), "exit 0\n");
        m_env->writeFile(QStringLiteral("items/notes.exe"), "just text\n");
        m_env->writeFile(QStringLiteral("items/Helper.agd"), "[Agent]\nName=Helper\n");
        m_env->writeScript(QStringLiteral("items/browser"), "exit 0\n");
    }

    void cleanupTestCase() { m_env.reset(); }

    void nameHash_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        // The codes of the capital letters are added and subtracted in turn: 77 - 65 + 73 - 76 =
        // 9, and 9 % 7 = 2.
        QTest::newRow("worked example") << "Mail" << 7 << 2;
        QTest::newRow("letters ignore case") << "mAIL" << 7 << 2;
        QTest::newRow("empty name") << "" << 4 << 0;
        QTest::newRow("one character") << "A" << 7 << 65 % 7;
        // 65 - 90 is -25; its absolute value 25 leaves 1. Without the absolute value the remainder
        // would be negative and useless as an index.
        QTest::newRow("negative sum taken absolute") << "AZ" << 4 << (90 - 65) % 4;
        QTest::newRow("non-letters unchanged") << "a1" << 100 << 65 - 49;
        // The ampersand takes the first place and so flips the sign of every letter after it: 38 -
        // 77 + 65 - 73 + 76 = 29, and 29 % 4 = 1.
        QTest::newRow("ampersand counts") << "&Mail" << 4 << std::abs(38 - 77 + 65 - 73 + 76) % 4;
    }

    void nameHash()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(int, expected);
        QCOMPARE(TTVImageList::NameHash(name, n), expected);
    }

    // expected: a built-in index, -1 for none, or appended (-2) with the colour its centre shows
    // when that colour is known.
    void addFileImage_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QColor>("colour");
        const int agents = int(TTVImageSet::isAgents);
        const int missions = int(TTVImageSet::isMissions);
        const int schedules = int(TTVImageSet::isSchedules);
        const int apps = int(TTVImageSet::isApplications);
        const int automation = int(TTVImageSet::isAutomation);
        // No real index is negative, so -2 can mark the rows where a new picture must be added at
        // the end.
        const int appended = -2;
        const QColor any;
        // No file of this name is created: the picture follows from the name and the extension
        // alone. Paths starting with items/ are real places in the environment instead.
        QTest::newRow("agent by name") << agents << "Mail.agp" << 32 << 4 << any;
        QTest::newRow("agent extension any case") << agents << "mail.AGP" << 16 << 4 << any;
        QTest::newRow("empty path") << agents << "" << 32 << -1 << any;
        QTest::newRow("mission in agents list") << agents << "Mail.agm" << 32 << -1 << any;
        QTest::newRow("unknown extension") << agents << "Mail.txt" << 32 << -1 << any;
        QTest::newRow("exe large icon") << agents << "items/Robot.exe" << 32 << appended << kBlue;
        QTest::newRow("exe small icon") << agents << "items/Robot.exe" << 16 << appended << kRed;
        QTest::newRow("exe large icon from a PNG")
            << agents << "items/Modern.exe" << 32 << appended << kMailGreen;
        // From here to the wild offsets, a valid file without icons and three damaged ones must
        // all end in -1, with nothing appended.
        QTest::newRow("exe without icon") << agents << "items/Plain.exe" << 32 << -1 << any;
        QTest::newRow("exe truncated") << agents << "items/Cut.exe" << 32 << -1 << any;
        QTest::newRow("exe hostile counts") << agents << "items/Hostile.exe" << 32 << -1 << any;
        QTest::newRow("exe wild offsets") << agents << "items/Wild.exe" << 16 << -1 << any;
        QTest::newRow("native executable") << agents << "items/native.exe" << 32 << appended << any;
        QTest::newRow("script") << agents << "items/tool.exe" << 16 << appended << any;
        QTest::newRow("exe that is text") << agents << "items/notes.exe" << 32 << -1 << any;
        QTest::newRow("exe missing") << agents << "items/Gone.exe" << 32 << -1 << any;
        QTest::newRow("agent description") << agents << "items/Helper.agd" << 32 << appended << any;
        QTest::newRow("mission by name") << missions << "Mail.agm" << 32 << 10 << any;
        QTest::newRow("agent in missions list") << missions << "Mail.agp" << 32 << -1 << any;
        // Both schedule rows agree with NameHash over the four schedule pictures: 9 % 4 for Mail
        // and 29 % 4 for &Mail are both 1.
        QTest::newRow("schedule") << schedules << "Mail.ags" << 32 << 1 << any;
        QTest::newRow("suspended schedule") << schedules << "&Mail.ags" << 16 << 1 << any;
        QTest::newRow("mission in schedules list") << schedules << "Mail.agm" << 32 << -1 << any;
        QTest::newRow("automation agent") << automation << "Mail.agp" << 32 << 4 << any;
        QTest::newRow("automation mission") << automation << "Mail.agm" << 16 << 10 << any;
        QTest::newRow("automation exe")
            << automation << "items/Robot.exe" << 32 << appended << kBlue;
        // The same file gets an icon in the agents list above, but none in the automation set.
        QTest::newRow("automation description")
            << automation << "items/Helper.agd" << 32 << -1 << any;
        // None of these DLLs exists on disk. The digit in front picks mail or news, in any letter
        // case, and a 3 matches neither.
        QTest::newRow("mail program")
            << apps << "items/1mailnews.dll" << 32 << appended << kMailGreen;
        QTest::newRow("news program")
            << apps << "items/2MailNews.DLL" << 16 << appended << kNewsOrange;
        QTest::newRow("third program") << apps << "items/3mailnews.dll" << 32 << -1 << any;
        QTest::newRow("application") << apps << "items/browser" << 32 << appended << any;
        QTest::newRow("application missing") << apps << "items/Gone" << 32 << -1 << any;
        QTest::newRow("nothing in empty set")
            << int(TTVImageSet::isNone) << "Mail.agp" << 32 << -1 << any;
    }

    void addFileImage()
    {
        QFETCH(int, set);
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(int, expected);
        QFETCH(QColor, colour);
        TTVImageList list(size, size);
        list.SetImageSet(TTVImageSet(set));
        // Counted after the set is loaded. The built-in pictures fill 0 to before - 1, so an
        // appended one must get the index before.
        const int before = list.Count();
        const QString path = file.startsWith(QLatin1String("items/"))
                                 ? m_env->path() + QLatin1Char('/') + file
                                 : file;
        const int index = list.AddFileImage(path);
        // A built-in picture or a refusal must leave the list as it was, hence the unchanged
        // count.
        if (expected != -2) {
            QCOMPARE(index, expected);
            QCOMPARE(list.Count(), before);
            return;
        }
        QCOMPARE(index, before);
        QCOMPARE(list.Count(), before + 1);
        const QImage image = imageAt(list, index);
        QCOMPARE(image.size(), QSize(size, size));
        // An invalid colour means that the picture comes from the desktop theme or is otherwise
        // not known here; then its size is all that is checked.
        if (colour.isValid())
            QCOMPARE(centre(image), colour);
        // The fixture's pictures leave their top left pixel out, by alpha or by mask.
        if (file.endsWith(QLatin1String("Robot.exe")))
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    // Without theme icons the mail and news programs get our own pictures, each drawn at the size
    // asked for.
    void mailNewsWithoutThemeIcons_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("position");
        // Each strip holds its pictures side by side, mail at position 0 and news at 1. The large
        // news picture is therefore the 32 pixels from x = 32 on.
        const QString small = QStringLiteral(":/platform/S_MAILNEWSIMAGES.png");
        const QString large = QStringLiteral(":/platform/L_MAILNEWSIMAGES.png");
        QTest::newRow("mail small") << "1mailnews.dll" << 16 << small << 0;
        QTest::newRow("mail large") << "1mailnews.dll" << 32 << large << 0;
        QTest::newRow("news small") << "2mailnews.dll" << 16 << small << 1;
        QTest::newRow("news large") << "2MailNews.DLL" << 32 << large << 1;
    }

    void mailNewsWithoutThemeIcons()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(QString, strip);
        QFETCH(int, position);
        QIcon::setThemeName(QStringLiteral("TolvaneBare"));
        // A guard, because a failed QCOMPARE returns at once and would otherwise leave the bare
        // theme in place for the tests that follow.
        const auto restore =
            qScopeGuard([] { QIcon::setThemeName(QStringLiteral("TolvaneTest")); });
        TTVImageList list(size, size);
        list.SetImageSet(TTVImageSet::isApplications);
        const int before = list.Count();
        QCOMPARE(list.AddFileImage(m_env->path() + QStringLiteral("/items/") + file), before);
        // Read only now: the program itself must have made its pictures available.
        const QImage expected = QImage(strip).copy(position * size, 0, size, size);
        // A strip that cannot be loaded gives a null image; this tells that case apart from a
        // wrong picture.
        QVERIFY(!expected.isNull());
        // A pixmap keeps its colours premultiplied, so the expected picture takes the same path.
        QCOMPARE(imageAt(list, before),
                 expected.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                     .convertToFormat(QImage::Format_ARGB32));
    }

    // Every prefix of a good file, and the good file with any one byte of its headers and
    // resource tables forced to 0x00, 0x80 or 0xFF: never a crash, and a picture only of the
    // asked size.
    void peReaderSurvivesDamagedFiles()
    {
        const QByteArray good = pefixture::Executable({{16, 32, kRed}, {32, 8, kBlue}});
        // The undamaged file must give a picture first. Otherwise a reader that returned nothing
        // for every input would pass the rest.
        QVERIFY(!TPeIcons(good).Image(0, 32).isNull());
        auto check = [](const QByteArray &bytes) {
            const TPeIcons pe(bytes);
            // Runs from one below the first index to one past the last, so both out-of-range cases
            // are tried on every damaged file. A null picture is a fine answer; one of the wrong
            // size is not.
            for (int index = -1; index <= pe.Count(); ++index) {
                for (int size : {16, 32}) {
                    const QImage image = pe.Image(index, size);
                    if (!image.isNull() && image.size() != QSize(size, size))
                        return false;
                }
                pe.Icon(index);
            }
            return true;
        };
        // Steps of 7 make the cuts fall on each of the four bytes of a 32-bit field in turn. The
        // length shows in the failure message.
        for (int length = 0; length < good.size(); length += 7)
            QVERIFY2(check(good.left(length)), qPrintable(QString::number(length)));
        // With two pictures the data entries start at 672. Three entries of 16 bytes and the
        // 40-byte header of the first bitmap end at 760, so pixel data is left alone.
        const int tablesEnd = pefixture::DataEntriesOffset(2) + 3 * 16 + 40;
        for (int at = 0; at < tablesEnd; ++at) {
            // The three values clear a byte, set just its top bit, which marks a subdirectory when
            // it falls in the last byte of an offset, and set all bits.
            for (char value : {'\x00', '\x80', '\xFF'}) {
                QByteArray damaged = good;
                damaged[at] = value;
                QVERIFY2(check(damaged), qPrintable(QString::number(at)));
            }
        }
    }

    void builtInSetsHaveTheirImages_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << int(TTVImageSet::isNone) << 0;
        QTest::newRow("agents") << int(TTVImageSet::isAgents) << 13;
        QTest::newRow("missions") << int(TTVImageSet::isMissions) << 13;
        QTest::newRow("schedules") << int(TTVImageSet::isSchedules) << 4;
        // This set starts empty: its pictures all come from AddFileImage.
        QTest::newRow("applications") << int(TTVImageSet::isApplications) << 0;
        QTest::newRow("automation") << int(TTVImageSet::isAutomation) << 13;
    }

    void builtInSetsHaveTheirImages()
    {
        QFETCH(int, set);
        QFETCH(int, count);
        // Both sizes must hold the same number of pictures, since an index is kept when the size
        // changes.
        for (int size : {16, 32}) {
            TTVImageList list(size, size);
            list.SetImageSet(TTVImageSet(set));
            QCOMPARE(list.Count(), count);
            for (int i = 0; i < count; ++i) {
                const QImage image = imageAt(list, i);
                QCOMPARE(image.size(), QSize(size, size));
                // A picture may be transparent in the middle, so a second point near the bottom
                // edge counts as well: (16, 28) at size 32.
                QVERIFY2(centre(image).alpha() > 0 ||
                             image.pixelColor(size / 2, size - 4).alpha() > 0,
                         "a built-in picture is empty");
            }
        }
    }

    void sizeChangeReloadsAndDropsAppendedIcons()
    {
        TTVImageList list(32, 32);
        list.SetImageSet(TTVImageSet::isAgents);
        // The 13 built-in pictures take 0 to 12, so the program's icon becomes number 13.
        QCOMPARE(list.AddFileImage(m_env->path() + QStringLiteral("/items/Robot.exe")), 13);
        QCOMPARE(list.Count(), 14);
        const QImage large = imageAt(list, 2);
        list.SetSize(16, 16);
        // Back to 13: the appended icon was made for the old size and is dropped, so a caller has
        // to add its files again after SetSize.
        QCOMPARE(list.Count(), 13);
        const QImage small = imageAt(list, 2);
        QCOMPARE(small.size(), QSize(16, 16));
        // The small set is drawn on its own, not the large one scaled down.
        QVERIFY(small != large.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    void sameSetKeepsAppendedIcons()
    {
        TTVImageList list(16, 16);
        list.SetImageSet(TTVImageSet::isAgents);
        list.AddFileImage(m_env->path() + QStringLiteral("/items/Robot.exe"));
        // Setting the set already in use must not reload it, or indices handed out for appended
        // icons would go stale. A different set does replace everything.
        list.SetImageSet(TTVImageSet::isAgents);
        QCOMPARE(list.Count(), 14);
        list.SetImageSet(TTVImageSet::isSchedules);
        QCOMPARE(list.Count(), 4);
    }

    void resetDropsAppendedIconsAndReloads()
    {
        TTVImageList list(32, 32);
        list.SetImageSet(TTVImageSet::isSchedules);
        list.AddFileImage(m_env->path() + QStringLiteral("/items/Robot.exe"));
        list.Reset();
        // Four is the bare schedules set. Zero would mean that Reset emptied the list without
        // loading it again.
        QCOMPARE(list.Count(), 4);
    }

    void linkOverlayMarksTheCorner_data()
    {
        QTest::addColumn<QString>("theme");
        // The first theme can reach an emblem through Adwaita; the second row is for the arrow
        // that is drawn when the theme offers none.
        QTest::newRow("theme emblem") << "TolvaneTest";
        QTest::newRow("drawn arrow") << "hicolor";
    }

    void linkOverlayMarksTheCorner()
    {
        QFETCH(QString, theme);
        const QString previous = QIcon::themeName();
        QIcon::setThemeName(theme);
        QPixmap plain(32, 32);
        plain.fill(kRed);
        const QImage linked = FileIcons::WithLinkOverlay(plain).toImage();
        // Put back before the first check, so a failure below cannot leave the wrong theme for
        // later tests.
        QIcon::setThemeName(previous);
        QCOMPARE(linked.size(), QSize(32, 32));
        // y grows downwards, so (8, 24) lies in the lower left quarter, where the mark belongs,
        // and (24, 8) in the upper right, which must stay untouched.
        QVERIFY(linked.pixelColor(8, 24) != kRed);
        QCOMPARE(linked.pixelColor(24, 8), kRed);
    }

    // Draws every built-in picture at both sizes, on light and dark ground, into one PNG.
    void contactSheet()
    {
        const int scale = 3;
        // The agents set has 13 pictures and is the widest row drawn, so it sets the width of the
        // sheet.
        const int columns = 13;
        // The height repeats the steps of y below: two rows of 150 and two of 86, plus the 10 at
        // the top, make 482. A change to one needs the same change to the other.
        QImage sheet(20 + columns * (32 * scale + 8),
                     2 * (32 * scale + 32 + 22) + 2 * (16 * scale + 16 + 22) + 10,
                     QImage::Format_ARGB32);
        sheet.fill(QColor(0xF6, 0xF6, 0xF6));
        QPainter painter(&sheet);
        int y = 10;
        for (TTVImageSet set : {TTVImageSet::isAgents, TTVImageSet::isSchedules}) {
            for (int size : {32, 16}) {
                TTVImageList list(size, size);
                list.SetImageSet(set);
                for (int i = 0; i < list.Count(); ++i) {
                    const QImage image = imageAt(list, i);
                    const int x = 10 + i * (size * scale + 8);
                    painter.drawImage(QRect(x, y, size * scale, size * scale), image);
                    painter.drawImage(x, y + size * scale + 6, image);
                    // A dark tile beside the plain copy, with the same picture drawn on it 2
                    // pixels in from its edges.
                    painter.fillRect(x + size + 4, y + size * scale + 6, size + 4, size + 4,
                                     QColor(0x30, 0x30, 0x34));
                    painter.drawImage(x + size + 6, y + size * scale + 8, image);
                }
                y += size * scale + size + 22;
            }
        }
        // Ends painting on the sheet before it is saved.
        painter.end();
        // Without the variable the picture goes below the current folder.
        QString base = qEnvironmentVariable("TOLVANE_BUILD_DIR");
        if (base.isEmpty())
            base = QDir::currentPath();
        QDir().mkpath(base + QStringLiteral("/screenshots"));
        QVERIFY(sheet.save(base + QStringLiteral("/screenshots/item-images.png")));
    }

private:
    // Images compare equal only when their formats match, so everything read from a list is
    // brought to one format, the one the expected pictures are converted to as well.
    static QImage imageAt(const TTVImageList &list, int index)
    {
        return list.Pixmap(index).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Made once in initTestCase and shared by the tests, which add no files to it; each builds its
    // own image list instead.
    std::unique_ptr<testsupport::TestEnv> m_env;
};

TOLVANE_TEST(TVImageListTest)

#include "TVImageListTest.moc"
