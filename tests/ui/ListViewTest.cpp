// The list view: styles over the same items, selection, sorting, header clicks, in-place
// editing through real keys, cut items, bulk updates and the keys reported to the owner.

#include "TestEnv.h"
#include "TestMain.h"

#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/ListViewParts.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// One flat colour is enough to tell pictures apart: a test reads a single pixel and knows which
// icon was drawn.
QIcon solidIcon(const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A shown view with the given captions, each item's first sub-item its position in text.
struct Fixture
{
    // The numbers in the sub-items record where an item started, "0" for the first caption, "1"
    // for the next. They stay with the item through a sort, so a test can tell that whole rows
    // moved and not just captions. The window is activated because the editing and key tests
    // depend on keyboard focus.
    explicit Fixture(const QStringList &captions)
    {
        view.resize(480, 320);
        view.addColumn(QStringLiteral("Name"), 160);
        view.addColumn(QStringLiteral("Size"), 60, Qt::AlignRight);
        int n = 0;
        for (const QString &caption : captions)
            view.addItem(caption, 0)->setSubItem(0, QString::number(n++));
        view.show();
        view.activateWindow();
        // A view that never shows fails the checks of its geometry that follow.
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the list view was not exposed");
    }

    // Goes by row, so the result also shows the order after a sort, an insertion or a deletion.
    QStringList captions() const
    {
        QStringList result;
        for (int i = 0; i < view.count(); ++i)
            result << view.item(i)->caption();
        return result;
    }

    // The point is in the coordinates of the current inner view's viewport, where the mouse events
    // are sent. It holds only for the present layout and style, so ask again after a change of
    // either.
    QPoint centreOf(TListItem *item) const
    {
        QAbstractItemView *inner = view.currentView();
        return inner->visualRect(view.model()->index(item->index(), 0)).center();
    }

    // Declared before the view so that it is set up first and outlives it.
    testsupport::TestEnv env;
    TListView view;
};

// Tests rely on these rows: 0 pear, 1 Apple, 2 fig, 3 banana. The order is deliberately unsorted
// and the case mixed, so an unwanted sort would show.
const QStringList Fruit = {QStringLiteral("pear"), QStringLiteral("Apple"), QStringLiteral("fig"),
                           QStringLiteral("banana")};

// The events a real double click makes: QTest's own sends the double click alone.
void doubleClick(QWidget *widget, const QPoint &pos)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Negative, zero or positive, as QString::compare() answers. Captions that differ only in case
// give 0, which leaves their order to the sort.
int byCaption(const TListItem *a, const TListItem *b)
{
    return a->caption().compare(b->caption(), Qt::CaseInsensitive);
}

} // namespace

// Cases build their own list, so none depends on what another left behind. Many check a result
// twice: in what the list view itself answers, and in the Qt model, selection or header of the
// inner view on screen, since the two have to agree after changes from either side. The inner view
// belongs to the style, so pointers to it are fetched again once the style changes.
class ListViewTest final : public QObject
{
    Q_OBJECT
private slots:
    void stylesShowTheSameItems_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("large icons") << int(TListView::LargeIcons);
        QTest::newRow("small icons") << int(TListView::SmallIcons);
        QTest::newRow("list") << int(TListView::List);
        QTest::newRow("details") << int(TListView::Details);
    }
    void stylesShowTheSameItems()
    {
        QFETCH(int, style);
        Fixture f(Fruit);
        TImageList large(32, 32), small(16, 16);
        large.Add(solidIcon(Qt::red, 32));
        small.Add(solidIcon(Qt::blue, 16));
        f.view.setLargeImages(&large);
        // Pictures, selection and focus are all set before the style changes, so the view of the
        // new style has to take them over.
        f.view.setSmallImages(&small);
        f.view.item(1)->setSelected(true);
        f.view.item(3)->setSelected(true);
        f.view.setFocusedItem(f.view.item(3));

        f.view.setViewStyle(style);
        QCOMPARE(f.view.viewStyle(), style);
        QAbstractItemView *inner = f.view.currentView();
        QVERIFY(inner->isVisible());
        QCOMPARE(inner->model()->rowCount(), 4);
        QCOMPARE(inner->selectionModel()->selectedRows().size(), 2);
        QCOMPARE(inner->currentIndex().row(), 3);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!inner->visualRect(inner->model()->index(i, 0)).isEmpty());
        // Details alone is a tree; the other styles use a different kind of view.
        QCOMPARE(qobject_cast<QTreeView *>(inner) != nullptr, style == TListView::Details);
        // Large Icons shows the large pictures, every other style the small ones.
        const QIcon icon = f.view.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
        // Pixel (8, 8) is the middle of the 16 pixel picture asked for. The large icon is scaled
        // down for it, which does not alter a flat colour.
        const QColor expected = style == TListView::LargeIcons ? Qt::red : Qt::blue;
        QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), expected);
        QCOMPARE(inner->iconSize(), style == TListView::LargeIcons ? QSize(32, 32) : QSize(16, 16));
        QCOMPARE(f.captions(), Fruit);
    }

    // The cells of Small Icons and List are as wide as the widest caption (up to a bound),
    // whatever its script; one caption set later widens them.
    void listCellsFitTheWidestCaption_data()
    {
        QTest::addColumn<QString>("widest");
        QTest::newRow("latin") << QStringLiteral("Wählt die Übersicht");
        QTest::newRow("greek") << QStringLiteral("Πρόγραμμα ενημέρωσης");
        QTest::newRow("arabic") << QStringLiteral("برنامج التحديث الليلي");
    }
    void listCellsFitTheWidestCaption()
    {
        QFETCH(QString, widest);
        Fixture f(Fruit);
        f.view.addItem(widest);
        f.view.setViewStyle(TListView::List);
        const auto *inner = qobject_cast<QListView *>(f.view.currentView());
        QVERIFY(inner);
        const int text = QFontMetrics(f.view.font()).horizontalAdvance(widest);
        const int cell = inner->gridSize().width();
        // The cell has to hold the text with some room, but not much more: for a text 120 pixels
        // wide, anything from 136 to 160 passes.
        QVERIFY2(cell >= text + 16 && cell <= text + 16 + 22 + 2,
                 qPrintable(QStringLiteral("cell %1 for a text of %2").arg(cell).arg(text)));
        // Four more characters on another item make that one the widest. The grid has to grow from
        // the caption change alone, without a new choice of style.
        f.view.item(0)->setCaption(widest + widest.left(4));
        QVERIFY(inner->gridSize().width() > cell);
    }

    // None of these numbers is a style. They are ignored, neither stored nor turned into some
    // default, so a bad value from outside cannot leave the list without a view.
    void unknownStyleValuesKeepTheStyle()
    {
        Fixture f(Fruit);
        f.view.setViewStyle(TListView::List);
        for (int bad : {-1, 4, 99}) {
            f.view.setViewStyle(bad);
            QCOMPARE(f.view.viewStyle(), int(TListView::List));
        }
    }

    void selectionByMouseAndByCode()
    {
        Fixture f(Fruit);
        // Counts one signal for each step below, however many items the step touches.
        QSignalSpy changed(&f.view, &TListView::selectionChanged);
        QWidget *viewport = f.view.currentView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, f.centreOf(f.view.item(2)));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier,
                          f.centreOf(f.view.item(0)));
        // The answer goes by row, not by the order of the clicks: row 2 was clicked first, yet
        // item 0 comes first. The focus is on the item clicked last.
        QCOMPARE(f.view.selectedItems(), (QList<TListItem *>{f.view.item(0), f.view.item(2)}));
        QCOMPARE(f.view.selectedItem(), f.view.item(0));
        QCOMPARE(f.view.focusedItem(), f.view.item(0));
        QVERIFY(f.view.item(0)->focused());
        QCOMPARE(changed.count(), 2);

        f.view.item(2)->setSelected(false);
        QCOMPARE(f.view.selectedItems(), QList<TListItem *>{f.view.item(0)});
        QCOMPARE(changed.count(), 3);

        // Three items become selected at once, but the owner hears of it once: the count goes from
        // 3 to 4.
        f.view.selectAll();
        QCOMPARE(f.view.selectedCount(), 4);
        QCOMPARE(changed.count(), 4);
        f.view.clearSelection();
        QCOMPARE(f.view.selectedCount(), 0);
        // The inner view keeps its own selection; clearing only the items would leave rows
        // highlighted.
        QVERIFY(f.view.currentView()->selectionModel()->selectedRows().isEmpty());
    }

    void singleSelectionKeepsOneItem()
    {
        Fixture f(Fruit);
        f.view.setMultiSelect(false);
        f.view.item(0)->setSelected(true);
        // The second selection replaces the first instead of being refused. The same goes for a
        // click with Ctrl below, which would add an item in a list with multiple selection.
        f.view.item(2)->setSelected(true);
        QCOMPARE(f.view.selectedItems(), QList<TListItem *>{f.view.item(2)});
        QWidget *viewport = f.view.currentView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier,
                          f.centreOf(f.view.item(1)));
        QCOMPARE(f.view.selectedItems(), QList<TListItem *>{f.view.item(1)});
        // With single selection this must not break the rule: one item is selected afterwards, not
        // four.
        f.view.selectAll();
        QCOMPARE(f.view.selectedCount(), 1);
    }

    void sortingWithACustomComparison()
    {
        Fixture f(
            {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("a")});
        // The pointer stays with the item while its row changes: row 1 now, row 0 after the first
        // sort, row 2 after the second.
        TListItem *upperA = f.view.item(1);
        upperA->setSelected(true);
        f.view.setFocusedItem(upperA);

        f.view.sortWith(byCaption);
        // "A" and "a" compare equal and keep their order; selection and focus go with the item.
        QCOMPARE(f.captions(), (QStringList{"A", "a", "b", "c"}));
        QCOMPARE(upperA->index(), 0);
        QCOMPARE(f.view.selectedItems(), QList<TListItem *>{upperA});
        QCOMPARE(f.view.currentView()->currentIndex().row(), 0);
        QCOMPARE(f.view.currentView()->selectionModel()->selectedRows().value(0).row(), 0);

        // Turning the comparison round reverses the captions but not the ties: "A" still comes
        // before "a", since 0 negated is 0. A sort that merely reversed the rows would give "a"
        // before "A".
        f.view.sortWith([](const TListItem *a, const TListItem *b) { return -byCaption(a, b); });
        QCOMPARE(f.captions(), (QStringList{"c", "b", "A", "a"}));
        QCOMPARE(f.view.currentView()->selectionModel()->selectedRows().value(0).row(), 2);
        // Sub-items travel with their captions.
        QCOMPARE(f.view.item(0)->subItem(0), QStringLiteral("2"));
    }

    // The widths the user gave the columns before the last go to the settings store as text
    // and come back; a text that does not fit the columns changes nothing.
    void columnWidthsAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nameWidth");
        QTest::newRow("stored") << "210" << 210;
        QTest::newRow("empty") << "" << 160;
        QTest::newRow("too many") << "210,80" << 160;
        QTest::newRow("not a number") << "wide" << 160;
        QTest::newRow("negative") << "-5" << 160;
    }
    // The fixture has two columns, 160 and 60 wide, and only the first is part of the text,
    // because the last one fills the remaining space. So "210" fits, while "210,80" has one number
    // too many and is refused as a whole, without its first number being used.
    void columnWidthsAsText()
    {
        QFETCH(QString, text);
        QFETCH(int, nameWidth);
        Fixture f(Fruit);
        f.view.setViewStyle(TListView::Details);
        QCOMPARE(f.view.columnWidthsText(), QStringLiteral("160"));
        f.view.setColumnWidthsText(text);
        QCOMPARE(f.view.columnWidth(0), nameWidth);
        QCOMPARE(f.view.columnWidthsText(), QString::number(nameWidth));
    }

    // The Details view appears only once the style is chosen: what the owner set up before (the
    // column widths from the settings store, the sort mark, the header, single selection,
    // dragging) shows there, and the widths the user then gives stay after leaving it.
    void detailsShowWhatWasSetBeforeThey_data()
    {
        QTest::addColumn<bool>("headers");
        QTest::newRow("headers shown") << true;
        QTest::newRow("headers hidden") << false;
    }
    void detailsShowWhatWasSetBeforeThey()
    {
        QFETCH(bool, headers);
        Fixture f(Fruit);
        // No Details view exists yet, so the list has to keep these settings itself and hand them
        // to the tree when it is made.
        f.view.setColumnWidthsText(QStringLiteral("210"));
        f.view.setSortIndicator(1, Qt::DescendingOrder);
        f.view.setShowColumnHeaders(headers);
        f.view.setMultiSelect(false);
        f.view.setDragEnabled(true);
        f.view.item(2)->setSelected(true);
        // The widths can be read back before there is a header to ask, so an owner that never
        // shows Details still saves the right text.
        QCOMPARE(f.view.columnWidthsText(), QStringLiteral("210"));

        f.view.setViewStyle(TListView::Details);
        auto *tree = qobject_cast<QTreeView *>(f.view.currentView());
        QVERIFY(tree);
        QHeaderView *header = tree->header();
        QCOMPARE(header->sectionSize(0), 210);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(tree->isHeaderHidden(), !headers);
        QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(tree->dragEnabled());
        QCOMPARE(tree->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(tree->selectionModel()->selectedRows().at(0).row(), 2);

        // A click in Details reaches the icons, which were made first.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, f.centreOf(f.view.item(0)));
        // Stands for the user dragging the edge of the column. The new width is read only after
        // the style has changed, so it must not be lost with the view.
        header->resizeSection(0, 250);
        f.view.setViewStyle(TListView::LargeIcons);
        QCOMPARE(f.view.selectedItems(), QList<TListItem *>{f.view.item(0)});
        QCOMPARE(f.view.currentView()->currentIndex().row(), 0);
        QCOMPARE(f.view.columnWidthsText(), QStringLiteral("250"));
    }

    // Whichever view the list starts in, the other one, made when its style is first chosen,
    // takes the list's place in the order Tab goes through a window.
    void viewMadeLaterKeepsTheTabOrder_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::newRow("icons, then details")
            << int(TListView::LargeIcons) << int(TListView::Details);
        QTest::newRow("details, then list") << int(TListView::Details) << int(TListView::List);
        // Here the second setViewStyle() names the style already in use, which must not disturb
        // focus or tab order either.
        QTest::newRow("details only") << int(TListView::Details) << int(TListView::Details);
    }
    void viewMadeLaterKeepsTheTabOrder()
    {
        QFETCH(int, first);
        QFETCH(int, then);
        testsupport::TestEnv env;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Tab goes through widgets in the order they were made, so the three are created in the
        // order the test expects: before, list, after.
        auto *before = new QLineEdit(&window);
        auto *list = new TListView(&window);
        auto *after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        layout->addWidget(after);
        list->setViewStyle(first);
        list->addItem(QStringLiteral("pear"));
        // Focus given before the list has a view reaches the view once it has one.
        list->setFocus();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(list->currentView()->hasFocus());
        list->setViewStyle(then);
        // Focus was in the view that has just been replaced; it has to move to the new one at
        // once, or the next key press would go nowhere.
        QVERIFY(list->currentView()->hasFocus());
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(list->currentView()->hasFocus());
        // One Tab has to leave the list. If the replaced view were still a stop, or the new one
        // stood at the end of the window's order, another widget would get the focus.
        QTest::keyClick(list->currentView(), Qt::Key_Tab);
        QTRY_VERIFY(after->hasFocus());
        // The way back is checked too, since the new view needs the right neighbour on both sides.
        QTest::keyClick(after, Qt::Key_Backtab);
        QTRY_VERIFY(list->currentView()->hasFocus());
    }

    // A list on a tab page not shown at first shows its items in the style it was given once
    // its tab is chosen.
    void listOnAnotherTabShowsWhenChosen_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("large icons") << int(TListView::LargeIcons);
        QTest::newRow("details") << int(TListView::Details);
    }
    void listOnAnotherTabShowsWhenChosen()
    {
        QFETCH(int, style);
        testsupport::TestEnv env;
        QTabWidget tabs;
        tabs.resize(400, 300);
        tabs.addTab(new QLineEdit, QStringLiteral("First"));
        auto *list = new TListView;
        list->addColumn(QStringLiteral("Name"), 120);
        list->addColumn(QStringLiteral("Size"), 60);
        // Style, items and selection are all given while the list has no parent and is not on
        // screen, as when an owner fills a page before showing it.
        list->setViewStyle(style);
        for (const QString &caption : Fruit)
            list->addItem(caption);
        list->item(1)->setSelected(true);
        tabs.addTab(list, QStringLiteral("Second"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        tabs.setCurrentIndex(1);
        QAbstractItemView *inner = nullptr;
        // Searches the children instead of asking currentView(). The assignment is inside the
        // check because the condition is evaluated again on each try, until the view exists and is
        // visible.
        QTRY_VERIFY((inner = list->findChild<QAbstractItemView *>()) && inner->isVisible());
        // The layout may reach the inner view a little after it is shown, so its size is waited
        // for.
        QTRY_COMPARE(inner->size(), list->size());
        QCOMPARE(qobject_cast<QTreeView *>(inner) != nullptr, style == TListView::Details);
        for (int i = 0; i < Fruit.size(); ++i) {
            const QRect cell = inner->visualRect(list->model()->index(i, 0));
            QVERIFY(!cell.isEmpty());
            // A cell with a size could still lie outside the visible part, for instance when it
            // was laid out for another size of the view.
            QVERIFY(inner->viewport()->rect().intersects(cell));
        }
        QCOMPARE(inner->selectionModel()->selectedRows().size(), 1);
    }

    void headerClickReportsTheColumn()
    {
        Fixture f(Fruit);
        f.view.setViewStyle(TListView::Details);
        QSignalSpy clicked(&f.view, &TListView::columnClicked);
        auto *tree = qobject_cast<QTreeView *>(f.view.currentView());
        QHeaderView *header = tree->header();
        // Name keeps its width; the last column, Size, fills the rest of the view.
        QCOMPARE(header->sectionSize(0), 160);
        // The right edge of Size has to meet the edge of the viewport, whatever width the column
        // was added with.
        QCOMPARE(header->sectionViewportPosition(1) + header->sectionSize(1),
                 tree->viewport()->width());
        // Twenty pixels into the column keeps the click off the edge, where the header would take
        // it for the start of a resize.
        const QPoint onSize(header->sectionViewportPosition(1) + 20, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onSize);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 1);
        // The view does not sort by itself; the owner decides.
        QCOMPARE(f.captions(), Fruit);
        f.view.setSortIndicator(1, Qt::DescendingOrder);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 1);
    }

    void inPlaceEditing_data()
    {
        // The columns allow and keep are the answers of the two handlers: may editing start, and
        // is the new text taken. The last column counts calls of the second handler: Escape and a
        // veto never get that far, a refused text does and leaves "fig" in place.
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("endKey");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("editedCalls");
        QTest::newRow("kept") << true << true << int(Qt::Key_Return) << "figs" << 1;
        QTest::newRow("reverted") << true << false << int(Qt::Key_Return) << "fig" << 1;
        QTest::newRow("escape") << true << true << int(Qt::Key_Escape) << "fig" << 0;
        QTest::newRow("vetoed") << false << true << int(Qt::Key_Return) << "fig" << 0;
    }
    void inPlaceEditing()
    {
        QFETCH(bool, allow);
        QFETCH(bool, keep);
        QFETCH(int, endKey);
        QFETCH(QString, caption);
        QFETCH(int, editedCalls);
        Fixture f(Fruit);
        TListItem *fig = f.view.item(2);
        QList<TListItem *> asked;
        QStringList texts;
        f.view.setEditingHandler([&](TListItem *item) {
            asked << item;
            return allow;
        });
        f.view.setEditedHandler([&](TListItem *item, const QString &text) {
            texts << text;
            // The caption is still the old one while the owner decides.
            return item->caption() == QLatin1String("fig") && keep;
        });

        // The result tells whether the editor opened, so a veto is known to the caller at once.
        QCOMPARE(f.view.editCaption(fig), allow);
        QCOMPARE(asked, QList<TListItem *>{fig});
        QCOMPARE(f.view.isEditing(), allow);
        if (allow) {
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->text(), QStringLiteral("fig"));
            // End drops the selection the editor may have started with; the "s" is then added to
            // "fig" and does not replace it.
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClicks(editor, QStringLiteral("s"));
            QTest::keyClick(editor, Qt::Key(endKey));
            // The editor closes through the event loop, so the results below are checked only once
            // editing is over.
            QTRY_VERIFY(!f.view.isEditing());
        }
        QCOMPARE(texts.size(), editedCalls);
        if (editedCalls)
            QCOMPARE(texts.first(), QStringLiteral("figs"));
        QCOMPARE(fig->caption(), caption);
    }

    void editedHandlerMayRebuildTheList()
    {
        Fixture f(Fruit);
        // The handler clears the list, and with it the item being edited, before it answers yes.
        // The view therefore must not write the caption to that item afterwards. The rebuilt
        // caption would also show it, as "date" without the addition.
        f.view.setEditedHandler([&f](TListItem *, const QString &text) {
            f.view.beginUpdate();
            f.view.clear();
            f.view.addItem(text + QStringLiteral(" (renamed on disk)"));
            f.view.endUpdate();
            return true;
        });
        QVERIFY(f.view.editCaption(f.view.item(2)));
        // Nothing is selected or deleted first: the editor opens with the old caption selected, so
        // typing replaces "fig".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("date"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!f.view.isEditing());
        QCOMPARE(f.captions(), QStringList{QStringLiteral("date (renamed on disk)")});
    }

    void clickOnSelectedItemAsksBeforeEditing()
    {
        Fixture f(Fruit);
        int asked = 0;
        bool allow = false;
        f.view.setEditingHandler([&](TListItem *) {
            ++asked;
            return allow;
        });
        TListItem *pear = f.view.item(0);
        QWidget *viewport = f.view.currentView()->viewport();
        // The first click only selects; the question comes with a click on an item that is
        // selected already.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, f.centreOf(pear));
        QCOMPARE(asked, 0);
        // A later click on the selected item is the user's way to rename.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, f.centreOf(pear),
                          QApplication::doubleClickInterval() + 50);
        QTRY_COMPARE(asked, 1);
        // Editing by click starts with a delay, so the test waits beyond it to be sure that a
        // refused edit does not open late.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(!f.view.isEditing());

        // The handler holds this variable by reference, so the same click now gets a yes, and the
        // question is put a second time.
        allow = true;
        QTest::mouseClick(viewport, Qt::LeftButton, {}, f.centreOf(pear),
                          QApplication::doubleClickInterval() + 50);
        QTRY_VERIFY(f.view.isEditing());
        QCOMPARE(asked, 2);
    }

    void cutItemsAreDimmed()
    {
        Fixture f({QStringLiteral("plain"), QStringLiteral("cut")});
        f.view.setViewStyle(TListView::Details);
        TImageList small(16, 16);
        small.Add(solidIcon(Qt::black, 16));
        f.view.setSmallImages(&small);
        f.view.item(1)->setCut(true);
        // The model offers the cut state under this role, apart from the drawing that is checked
        // below.
        QCOMPARE(f.view.model()->index(1, 0).data(Qt::UserRole + 1).toBool(), true);

        QAbstractItemView *inner = f.view.currentView();
        const QImage shot = inner->viewport()->grab().toImage();
        // Reads the colour at the middle of a row's icon: 8 is half of its 16 pixels. Both rows
        // come from one picture of the viewport.
        auto iconCentre = [&](int row) {
            const QRect rect = inner->visualRect(inner->model()->index(row, 0));
            return shot.pixelColor(rect.left() + 3 + 8, rect.center().y());
        };
        // The plain icon is black; the cut one lets the background show through.
        QVERIFY2(iconCentre(0).lightness() < 30, qPrintable(iconCentre(0).name()));
        // Lightness runs from 0 for black to 255 for white. The cut icon has to lie between 90 and
        // 250: clearly paler than the black one, yet not gone.
        QVERIFY2(iconCentre(1).lightness() > 90, qPrintable(iconCentre(1).name()));
        QVERIFY(iconCentre(1).lightness() < 250);
    }

    void bulkUpdateTellsTheViewsOnce()
    {
        Fixture f({});
        f.view.setViewStyle(TListView::Details);
        QAbstractItemModel *model = f.view.model();
        // The spies are attached to an empty list already in Details style, so nothing from the
        // setup is counted.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy selection(&f.view, &TListView::selectionChanged);

        f.view.beginUpdate();
        f.view.beginUpdate(); // nested: only the outermost end counts
        for (int i = 0; i < 10000; ++i) {
            // The captions count down, from "item 9999" for i = 0 to "item 0000" for i = 9999, so
            // the sort has to turn the whole list round. The leading zeros make the order of the
            // texts that of the numbers.
            TListItem *item =
                f.view.addItem(QStringLiteral("item %1").arg(9999 - i, 4, 10, QLatin1Char('0')));
            item->setSubItem(1, QString::number(i));
            // Selects i = 0, 1000 and so on up to 9000, ten items in all. The last has the caption
            // 9999 - 9000, "item 0999", and stands in row 999 after the sort.
            item->setSelected(i % 1000 == 0);
        }
        f.view.sortWith(byCaption);
        f.view.endUpdate();
        QCOMPARE(reset.count(), 0);
        // The first end closes only the inner update, so the model stays silent and the list still
        // counts as updating.
        QVERIFY(f.view.updating());
        f.view.endUpdate();

        // One reset replaces the signals for single rows. With ten thousand items, a signal for
        // each would have the views work through the list again and again. The selection, changed
        // ten times, is reported once as well.
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(layout.count(), 0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(selection.count(), 1);
        QCOMPARE(model->rowCount(), 10000);
        QCOMPARE(f.view.item(0)->caption(), QStringLiteral("item 0000"));
        QCOMPARE(f.view.selectedCount(), 10);
        QCOMPARE(f.view.currentView()->selectionModel()->selectedRows().size(), 10);
        QVERIFY(f.view.item(999)->selected()); // "item 0999", the last one added selected
        QVERIFY(!f.view.item(0)->selected());

        // Deleting inside an update drops the deleted item's data with it.
        auto alive = std::make_shared<int>(1);
        // After alive.reset() the item holds the only reference, so the weak pointer expires
        // exactly when the item's data is destroyed.
        std::weak_ptr<int> watch = alive;
        f.view.item(5)->data() = alive;
        alive.reset();
        f.view.beginUpdate();
        f.view.deleteItem(f.view.item(5));
        f.view.endUpdate();
        QVERIFY(watch.expired());
        QCOMPARE(model->rowCount(), 9999);
        // The items after the deleted one move up and have to know their new row: this one was in
        // row 6.
        QCOMPARE(f.view.item(5)->index(), 5);

        f.view.clear();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(f.view.selectedCount(), 0);
    }

    void changesOutsideAnUpdateReachTheViews()
    {
        Fixture f(Fruit);
        QAbstractItemModel *model = f.view.model();
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        f.view.item(1)->setCaption(QStringLiteral("Apricot"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Apricot"));

        // The list is now pear, kiwi, Apricot, fig, banana, which makes fig row 3. Deleting pear
        // moves it to row 2, and its selection has to move along in the items and in the inner
        // view.
        TListItem *added = f.view.insertItem(1, QStringLiteral("kiwi"));
        QCOMPARE(added->index(), 1);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("kiwi"));
        f.view.item(3)->setSelected(true); // fig
        f.view.deleteItem(f.view.item(0));
        QCOMPARE(f.captions(), (QStringList{"kiwi", "Apricot", "fig", "banana"}));
        QCOMPARE(f.view.selectedItems(), QList<TListItem *>{f.view.item(2)});
        QCOMPARE(f.view.currentView()->selectionModel()->selectedRows().value(0).row(), 2);
        // itemAt() takes a point in the coordinates of the list view, while centreOf() answers in
        // those of the viewport, hence the mapping.
        QCOMPARE(f.view.itemAt(
                     f.view.currentView()->viewport()->mapTo(&f.view, f.centreOf(f.view.item(3)))),
                 f.view.item(3));
    }

    void keysAndActivationReachTheOwner()
    {
        Fixture f(Fruit);
        QSignalSpy keys(&f.view, &TListView::keyPressed);
        QSignalSpy activated(&f.view, &TListView::itemActivated);
        QAbstractItemView *inner = f.view.currentView();
        inner->setFocus();
        f.view.item(1)->setSelected(true);
        f.view.setFocusedItem(f.view.item(1));

        // All four keys are reported to the owner. Return also activates the focused item, so it
        // counts in both spies.
        for (Qt::Key key : {Qt::Key_Delete, Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Return})
            QTest::keyClick(inner, key);
        QCOMPARE(keys.count(), 4);
        QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Delete));
        QCOMPARE(keys.at(1).at(0).toInt(), int(Qt::Key_F2));
        QCOMPARE(keys.at(2).at(0).toInt(), int(Qt::Key_Backspace));
        QVERIFY(!f.view.isEditing()); // F2 is the owner's to handle
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).value<TListItem *>(), f.view.item(1));

        // The two presses of a double click must lead to one activation, not two, and for the item
        // under the mouse, not the one that had the focus.
        doubleClick(inner->viewport(), f.centreOf(f.view.item(3)));
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.at(1).at(0).value<TListItem *>(), f.view.item(3));

        QSignalSpy menu(&f.view, &TListView::contextMenuRequested);
        const QPoint at = f.centreOf(f.view.item(0));
        // A context menu event from the mouse goes to the widget under the pointer, which is the
        // viewport.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, inner->viewport()->mapToGlobal(at));
        QApplication::sendEvent(inner->viewport(), &event);
        QCOMPARE(menu.count(), 1);
    }

    // The Menu key (the desktop's platform turns it into a keyboard context-menu event at the
    // mouse pointer, wherever that is) asks for the menu at the focused item.
    void menuKeyOpensTheMenuAtTheFocusedItem()
    {
        Fixture f(Fruit);
        QAbstractItemView *inner = f.view.currentView();
        inner->setFocus();
        f.view.setFocusedItem(f.view.item(2));
        QSignalSpy menu(&f.view, &TListView::contextMenuRequested);
        // The position lies far outside the window, so a menu placed by the event and not by the
        // focused item would fail the comparison. A keyboard event goes to the view that has the
        // focus, not to its viewport.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(-500, -500), QPoint(-500, -500));
        QApplication::sendEvent(inner, &key);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).toPoint(),
                 inner->viewport()->mapToGlobal(f.centreOf(f.view.item(2))));
    }

    void draggingSelectedItemsAsksTheOwner()
    {
        Fixture f(Fruit);
        int asked = 0;
        f.view.setStartDragHandler([&asked] {
            ++asked;
            return true;
        });
        f.view.item(1)->setSelected(true);
        QWidget *viewport = f.view.currentView()->viewport();
        const QPoint from = f.centreOf(f.view.item(1));
        // The first move already exceeds the distance at which a drag starts, the second goes
        // farther: with a distance of 10 they are 15 and 30 pixels. Both belong to one drag, so
        // the owner is asked once.
        auto drag = [&] {
            QTest::mousePress(viewport, Qt::LeftButton, {}, from);
            QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 5, 0));
            QTest::mouseMove(viewport, from + QPoint(3 * QApplication::startDragDistance(), 5));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, from);
        };
        drag();
        QCOMPARE(asked, 0); // dragging is off until the owner turns it on
        f.view.setDragEnabled(true);
        drag();
        QCOMPARE(asked, 1);
    }

    void droppingItemsOnAnotherView_data()
    {
        QTest::addColumn<int>("targetRow"); // -1: empty space
        QTest::addColumn<bool>("refusedAtStart");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("on a folder") << 0 << false << true;
        QTest::newRow("on a file") << 1 << false << false;
        QTest::newRow("on empty space") << -1 << false << true;
        QTest::newRow("refused at the start") << 0 << true << false;
    }
    void droppingItemsOnAnotherView()
    {
        QFETCH(int, targetRow);
        QFETCH(bool, refusedAtStart);
        QFETCH(bool, accepted);
        Fixture source(Fruit);
        Fixture target({QStringLiteral("folder"), QStringLiteral("file")});
        QList<TListView *> sources;
        // The item is null over empty space, which this owner accepts as it does the folder; only
        // the file is refused.
        target.view.setDragOverHandler([&](TListView *from, TListItem *over) {
            sources << from;
            return !over || over->caption() == QLatin1String("folder");
        });
        QSignalSpy dropped(&target.view, &TListView::itemsDropped);

        // Handing over the data object directly spares the test a real drag, which would run its
        // own event loop. It carries the view the items come from and whether the drag was refused
        // at its start.
        listview_detail::ItemsMime mime(&source.view, refusedAtStart);
        QWidget *viewport = target.view.currentView()->viewport();
        // The two items of the target do not reach its lower right corner, so a point near it is
        // empty space.
        const QPoint pos = targetRow >= 0 ? target.centreOf(target.view.item(targetRow))
                                          : viewport->rect().bottomRight() - QPoint(5, 5);
        QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        // The answer belongs to the position, so it is read from the move. The drop has to agree
        // with it.
        QCOMPARE(move.isAccepted(), accepted);
        QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        QCOMPARE(drop.isAccepted(), accepted);

        // A refused drop must not be reported at all. An accepted one names the source view and
        // the item under the mouse, or null for empty space.
        QCOMPARE(dropped.count(), accepted ? 1 : 0);
        if (accepted) {
            QCOMPARE(dropped.at(0).at(0).value<TListView *>(), &source.view);
            QCOMPARE(dropped.at(0).at(1).value<TListItem *>(),
                     targetRow >= 0 ? target.view.item(targetRow) : nullptr);
        }
        // A refused drag never reaches the owner's question.
        QCOMPARE(sources.isEmpty(), refusedAtStart);
        // The owner may be asked more than once during a drag, so the number of calls is left
        // open, but the source has to be right in each.
        for (TListView *from : sources)
            QCOMPARE(from, &source.view);
    }

    void imageListSizeChangeRelaysTheIcons()
    {
        Fixture f(Fruit);
        TImageList large(32, 32);
        large.Add(solidIcon(Qt::red, 32));
        f.view.setLargeImages(&large);
        QCOMPARE(f.view.currentView()->iconSize(), QSize(32, 32));
        // Nothing is called on the view here: the image list itself has to let it know of the new
        // size.
        large.SetSize(48, 48);
        QCOMPARE(large.Count(), 0); // a new size drops the old pictures
        QCOMPARE(f.view.currentView()->iconSize(), QSize(48, 48));
        // The item still refers to a picture the list no longer has. It gets an empty icon and not
        // a stale one.
        QVERIFY(f.view.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }
};

TOLVANE_TEST(ListViewTest)
#include "ListViewTest.moc"
