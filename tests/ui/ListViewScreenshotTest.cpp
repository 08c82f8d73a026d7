// Renders the list view in its four styles with a dozen items, as the item windows show them.

#include "Screenshot.h"
#include "TestEnv.h"
#include "TestMain.h"

#include "platform/FileIcons.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

// Takes the desktop theme's icon when there is one, and otherwise draws a rounded box in the
// fallback colour, so the pictures have an icon for each kind of item on a desktop without a theme
// too.
QIcon themeIcon(const char *name, const QColor &fallback)
{
    FileIcons::UseDesktopIconTheme();
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (!icon.isNull())
        return icon;
    QPixmap drawn(32, 32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fallback);
    painter.setPen(fallback.darker(140));
    // The half-pixel edges put the one-pixel outline exactly on whole pixels: a line centred on
    // 3.5 covers 3 to 4, so it stays sharp under antialiasing.
    painter.drawRoundedRect(QRectF(3.5, 5.5, 25, 22), 3, 3);
    return QIcon(drawn);
}

} // namespace

class ListViewScreenshotTest final : public QObject
{
    Q_OBJECT
private slots:
    void fourStyles()
    {
        testsupport::TestEnv env;
        TImageList large(32, 32);
        TImageList small(16, 16);
        // The order of the calls gives the numbers used in the rows below: 0 folder, 1 up, 2
        // document, 3 program. Both lists need the same order, since an item has one image number
        // for either size.
        for (TImageList *images : {&large, &small}) {
            images->Add(themeIcon("folder", QColor(0xe8, 0xb8, 0x4a)));
            images->Add(themeIcon("go-up", QColor(0x6a, 0x9b, 0xd8)));
            images->Add(themeIcon("text-x-generic", QColor(0xf4, 0xf4, 0xf4)));
            images->Add(themeIcon("application-x-executable", QColor(0x7a, 0xb5, 0x5c)));
        }
        TListView view;
        view.resize(560, 300);
        view.addColumn(QStringLiteral("Name"), 200);
        view.addColumn(QStringLiteral("Size"), 70, Qt::AlignRight);
        view.addColumn(QStringLiteral("Modified"), 150);
        view.setLargeImages(&large);
        view.setSmallImages(&small);
        view.setSortIndicator(0, Qt::AscendingOrder);

        const struct
        {
            const char *caption;
            int image;
            const char *size;
        } rows[] = {
            {"<up one level>", 1, ""},
            {"Archive", 0, ""},
            {"Newsgroups", 0, ""},
            {"Daily Headlines Collector", 3, "48KB"},
            {"Mail Checker", 2, "3KB"},
            {"Stock Quotes", 2, "12KB"},
            {"Weather Report for the Whole Region", 3, "1.25MB"},
            {"FTP Mirror", 2, "7KB"},
            {"Price Watch", 2, "2KB"},
            {"Site Monitor", 3, "96KB"},
            {"Podcast Fetcher", 2, "5KB"},
            {"Web Clipper", 2, "9KB"},
        };
        view.beginUpdate();
        int n = 0;
        for (const auto &row : rows) {
            TListItem *item = view.addItem(QString::fromUtf8(row.caption), row.image);
            // The row number makes the times differ: row 1 gives 2026-03-11 09:04 and row 11 gives
            // 2026-03-21 09:44.
            item->setSubItems(
                {QString::fromLatin1(row.size),
                 QStringLiteral("2026-03-%1 09:%2").arg(n + 10).arg(n * 4, 2, 10, QLatin1Char('0')),
                 QString()});
            item->setCut(n == 5);
            // Selects Mail Checker and the long Weather Report caption, with the cut Stock Quotes
            // unselected between them, so one picture shows the three looks side by side.
            item->setSelected(n == 4 || n == 6);
            ++n;
        }
        view.setFocusedItem(view.item(4));
        view.endUpdate();
        // Away from the pointer, so no item shows the hover highlight in the pictures.
        QCursor::setPos(0, 0);
        view.move(200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.currentView()->setFocus();

        const char *names[] = {"listview-large-icons", "listview-small-icons", "listview-list",
                               "listview-details"};
        // The style's value is also the index into the names, so the two must keep the same order.
        for (int style = TListView::LargeIcons; style <= TListView::Details; ++style) {
            view.setViewStyle(style);
            // Lets the newly chosen inner view lay itself out and paint before it is captured.
            QCoreApplication::processEvents();
            QCOMPARE(view.viewStyle(), style);
            testsupport::saveScreenshot(&view, QString::fromLatin1(names[style]));
        }
        for (int style : {int(TListView::LargeIcons), int(TListView::Details)}) {
            view.setViewStyle(style);
            // Item 6 has the longest caption, the hardest one for the editor to fit.
            QVERIFY(view.editCaption(view.item(6)));
            QCoreApplication::processEvents();
            testsupport::saveScreenshot(&view, QString::fromLatin1(names[style]) +
                                                   QStringLiteral("-editing"));
            // The open editor has the focus and takes the key. Waiting for it to close keeps it
            // out of the next style's picture.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!view.isEditing());
        }
    }
};

TOLVANE_TEST(ListViewScreenshotTest)
#include "ListViewScreenshotTest.moc"
