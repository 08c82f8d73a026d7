/*
 * Checks that a wrapping style hands out standard icons without asking the wrapped style for a
 * picture until something draws it. A Fusion-based style counts the requests that reach it, and
 * the tests compare that count, or the drawn pixels, before and after an icon is used. The last
 * test replaces the application's style, so whatever runs after it in the same process sees the
 * replacement.
 */
#include "TestMain.h"

#include "ui/LazyIconStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The platform's style, counting the standard pictures asked of it.
class TCountingStyle final : public QProxyStyle
{
public:
    TCountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++reads;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // Mutable because standardIcon is const and still has to count.
    mutable int reads = 0;
};

// Both sides of a comparison go through one format, so QImage's equality depends on the pixels and
// not on how each picture was stored.
QImage Pixels(const QIcon &icon, int side)
{
    return icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class LazyIconStyleTest final : public QObject
{
    Q_OBJECT

private slots:
    void aPictureIsReadWhenFirstDrawnAndLooksTheSame()
    {
        auto *counting = new TCountingStyle;
        TLazyIconStyle style(counting);
        const QIcon icon = style.standardIcon(QStyle::SP_DirHomeIcon);
        QVERIFY(!icon.isNull());
        QCOMPARE(counting->reads, 0);

        const QImage drawn = Pixels(icon, 32);
        QCOMPARE(counting->reads, 1);
        // The qualified call goes past the counting override, so the reference picture leaves the
        // count at 1 for the check below.
        QCOMPARE(drawn, Pixels(counting->QProxyStyle::standardIcon(QStyle::SP_DirHomeIcon), 32));
        QVERIFY(!icon.availableSizes().isEmpty());
        Pixels(icon, 16);
        QCOMPARE(counting->reads, 1); // read once for every size and question
    }

    void aPictureForOneDrawingIsReadAtOnce()
    {
        auto *counting = new TCountingStyle;
        TLazyIconStyle style(counting);
        QStyleOption option;
        const QIcon icon = style.standardIcon(QStyle::SP_TrashIcon, &option);
        QCOMPARE(counting->reads, 1);
        QVERIFY(!Pixels(icon, 16).isNull());
    }

    void aPictureOutlivesItsWidgetAndStyle()
    {
        QIcon read;
        QIcon unread;
        {
            TLazyIconStyle style(new TCountingStyle);
            auto widget = std::make_unique<QWidget>();
            // Both icons are requested alike; the one difference is that this one is drawn before
            // the style goes.
            read = style.standardIcon(QStyle::SP_FileIcon, nullptr, widget.get());
            unread = style.standardIcon(QStyle::SP_FileIcon, nullptr, widget.get());
            widget.reset();
            QVERIFY(!Pixels(read, 16).isNull());
        }
        QVERIFY(!Pixels(read, 16).isNull());
        // Never drawn while its style lived: no picture, and no crash.
        QVERIFY(Pixels(unread, 16).isNull());
    }

    void installedAMenuBarReadsNoPictureAndTheStyleStays()
    {
        const QString before = QApplication::style()->name();
        TLazyIconStyle::Install();
        TLazyIconStyle::Install(); // not wrapped twice
        auto *installed = qobject_cast<TLazyIconStyle *>(QApplication::style());
        QVERIFY(installed);
        QVERIFY(!qobject_cast<TLazyIconStyle *>(installed->baseStyle()));
        QCOMPARE(installed->baseStyle()->name(), before);

        auto *counting = new TCountingStyle;
        // The application deletes the style it had, so the pointer taken above is dangling from
        // here on.
        QApplication::setStyle(new TLazyIconStyle(counting));
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        bar.show();
        QCOMPARE(counting->reads, 0);
    }
};

TOLVANE_TEST(LazyIconStyleTest)
#include "LazyIconStyleTest.moc"
