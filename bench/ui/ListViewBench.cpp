// How long the list view takes for a folder of many items: a fill in one bulk update (each style
// beside Details), a sort, selecting everything, and switching the style over a full list.

#include "RatioReporter.h"

#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

// Refills the list inside one beginUpdate/endUpdate pair; clearing first means repeated calls
// leave exactly `items` rows instead of piling them up.
void fill(TListView &view, int items)
{
    view.beginUpdate();
    view.clear();
    for (int i = 0; i < items; ++i) {
        // 7919 shares no factor with 1000 or 10000, so each number below `items` turns up once, in
        // scattered order: with 1000 items the captions start 0, 919, 838. The product stays
        // within int for the sizes used here.
        TListItem *item =
            view.addItem(QStringLiteral("Agent number %1").arg((i * 7919) % items), i % 4);
        item->setSubItems({QStringLiteral("%1KB").arg(i % 977), QStringLiteral("2026-01-01"),
                           QStringLiteral("agent%1.agp").arg(i)});
    }
    view.endUpdate();
}

struct Shown
{
    Shown()
    {
        for (int i = 0; i < 4; ++i) {
            QPixmap pixmap(16, 16);
            pixmap.fill(QColor::fromHsv(i * 80, 160, 200));
            images.Add(QIcon(pixmap));
        }
        view.resize(800, 600);
        view.addColumn(QStringLiteral("Name"), 120);
        view.addColumn(QStringLiteral("Size"), 60, Qt::AlignRight);
        view.addColumn(QStringLiteral("Modified"), 120);
        view.setSmallImages(&images);
        view.setLargeImages(&images);
        view.show();
    }
    // Declared before the view, which is given its address, so that it is destroyed after the
    // view.
    TImageList images{16, 16};
    TListView view;
};

// Compares as text, ignoring case, so "Agent number 10" sorts before "Agent number 2".
int byCaption(const TListItem *a, const TListItem *b)
{
    return a->caption().compare(b->caption(), Qt::CaseInsensitive);
}

void BM_FillInBulk(benchmark::State &state)
{
    Shown shown;
    shown.view.setViewStyle(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        fill(shown.view, static_cast<int>(state.range(0)));
        QCoreApplication::processEvents(); // the one layout and repaint after the update
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Eight runs, two sizes by four styles. The argument names become part of the run names, which
// main() must spell the same way for its ratios.
BENCHMARK(BM_FillInBulk)
    ->ArgsProduct({{1000, 10000}, {0, 1, 2, 3}})
    ->ArgNames({"items", "style"})
    ->Unit(benchmark::kMillisecond);

void BM_SortShown(benchmark::State &state)
{
    Shown shown;
    shown.view.setViewStyle(TListView::Details);
    fill(shown.view, 10000);
    bool reversed = false;
    for (auto _ : state) {
        // Flipped each pass, descending first, so that no pass is handed a list already in the
        // order it asks for.
        reversed = !reversed;
        shown.view.sortWith([reversed](const TListItem *a, const TListItem *b) {
            return reversed ? -byCaption(a, b) : byCaption(a, b);
        });
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SortShown)->Unit(benchmark::kMillisecond);

void BM_SelectAllAndClear(benchmark::State &state)
{
    Shown shown;
    fill(shown.view, 10000);
    // No events are processed here, so posted repaints stay out of the time. Clearing gives the
    // next pass an empty selection to start from.
    for (auto _ : state) {
        shown.view.selectAll();
        shown.view.clearSelection();
    }
}
BENCHMARK(BM_SelectAllAndClear)->Unit(benchmark::kMillisecond);

void BM_SwitchStyle(benchmark::State &state)
{
    Shown shown;
    fill(shown.view, 10000);
    int style = 0;
    for (auto _ : state) {
        // Cycles 1, 2, 3, 0, so each pass asks for a different style than the one before.
        style = (style + 1) % 4;
        shown.view.setViewStyle(style);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchStyle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform when constructed; a platform already
    // named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each style's fill beside the same fill in Details, where no cell is measured.
    std::vector<std::pair<std::string, std::string>> pairs;
    // A pair whose name matches no run gets a median of 0, and its ratio is silently left out.
    for (const char *items : {"1000", "10000"}) {
        const std::string details = std::string("BM_FillInBulk/items:") + items + "/style:3";
        for (const char *style : {"0", "1", "2"})
            pairs.emplace_back(std::string("BM_FillInBulk/items:") + items + "/style:" + style,
                               details);
    }
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
