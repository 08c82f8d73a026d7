// How long the Web Watcher takes from page bytes to the lines it compares, on pages that once
// took minutes (a page of unclosed <script> and of unclosed comments), each beside an ordinary
// page of the same size as its reference; and an ordinary page of four times the size beside it,
// which shows the step grows with the size of the page alone. Also the diff of two copies of a
// long page that differ in a few places, beside taking the lines of one of them.

#include "RatioReporter.h"

#include "agents/kit/HtmlPage.h"
#include "agents/webwatcher/LineDiff.h"

#include <QCoreApplication>

namespace {

constexpr int kMB = 1024 * 1024;

QByteArray Repeated(const QByteArray &piece, int size)
{
    QByteArray page = "<html><body>";
    while (page.size() < size)
        page += piece;
    return page;
}

QByteArray Ordinary(int size)
{
    return Repeated("<div class=\"row\"><p>Item <b>42</b> costs 10 &euro;</p></div>\n", size);
}

void Lines(benchmark::State &state, const QByteArray &page)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(THtmlPage(page, QStringLiteral("text/html")).Lines().size());
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_OrdinaryPage(benchmark::State &state)
{
    Lines(state, Ordinary(int(state.range(0)) * kMB));
}
void BM_UnclosedScript(benchmark::State &state)
{
    Lines(state, Repeated("<script>", int(state.range(0)) * kMB));
}
void BM_UnclosedComments(benchmark::State &state)
{
    Lines(state, Repeated("<!--<p>", int(state.range(0)) * kMB));
}

QStringList PageLines(int changes)
{
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines.append(QStringLiteral("Line %1 of the page").arg(i));
    for (int i = 0; i < changes; ++i)
        lines[i * 20000 / changes] = QStringLiteral("changed %1").arg(i);
    return lines;
}
void BM_DiffLongPage(benchmark::State &state)
{
    const QStringList before = PageLines(0), after = PageLines(10);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiffHunks(before, after, 2).size());
}
void BM_LinesOfLongPage(benchmark::State &state)
{
    QByteArray page = "<html><body>";
    for (const QString &line : PageLines(0))
        page += "<p>" + line.toUtf8() + "</p>";
    Lines(state, page);
}

BENCHMARK(BM_OrdinaryPage)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnclosedScript)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnclosedComments)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffLongPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOfLongPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_UnclosedScript/1", "BM_OrdinaryPage/1"},
                            {"BM_UnclosedComments/1", "BM_OrdinaryPage/1"},
                            {"BM_OrdinaryPage/8", "BM_OrdinaryPage/2"},
                            {"BM_DiffLongPage", "BM_LinesOfLongPage"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
