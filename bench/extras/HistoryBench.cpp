// The run history at 1,000, 100,000 and 1,000,000 lines, each beside `wc -l` of the same file in
// the same run: reading and indexing the file; opening the Run History window until its first
// rows are drawn; until the whole file is read; sorting and filtering the whole of it.

#include "RatioReporter.h"

#include "exec/HistoryReader.h"
#include "extras/HistoryForm.h"
#include "extras/HistoryModel.h"
#include "settings/TVRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const int kSizes[] = {1000, 100000, 1000000};

QString Base(int lines)
{
    return QDir::tempPath() + QStringLiteral("/tolvane-bench-history/%1/").arg(lines);
}

// History.dat of so many lines by five agents, written once per size and run.
QString History(int lines)
{
    static std::map<int, QString> written;
    if (auto found = written.find(lines); found != written.end())
        return found->second;
    const QString base = Base(lines);
    QDir().mkpath(base);
    QFile file(base + QStringLiteral("History.dat"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    static const char *agents[] = {"Web Watcher", "Mail Check", "News Headlines", "Finder",
                                   "Backup"};
    QByteArray chunk;
    for (int i = 0; i < lines; ++i) {
        chunk += QByteArray(agents[i % 5]) + ';' + QByteArray::number(i % 4) +
                 ";Page changed at run " + QByteArray::number(i) +
                 ";2026-01-02 10:00:00;2026-01-02 10:00:0" + QByteArray::number(i % 10) +
                 ";/o/Shop " + QByteArray::number(i) + ".html\r\n";
        if (chunk.size() > (1 << 20))
            file.write(std::exchange(chunk, {}));
    }
    file.write(chunk);
    return written[lines] = file.fileName();
}

void WcL(benchmark::State &state)
{
    const QString file = History(int(state.range(0)));
    for (auto _ : state) {
        QProcess wc;
        wc.setStandardOutputFile(QProcess::nullDevice());
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), file});
        wc.waitForFinished(-1);
    }
}

void ReadHistory(benchmark::State &state)
{
    const QString file = History(int(state.range(0)));
    for (auto _ : state) {
        THistoryReader reader(file);
        THistoryLines lines;
        reader.ReadInto(lines);
        benchmark::DoNotOptimize(lines.size());
    }
}

// The entries with their texts, as the Schedule Manager's notices read the lines of one run.
void ReadHistoryEntries(benchmark::State &state)
{
    const QString file = History(int(state.range(0)));
    for (auto _ : state) {
        THistoryReader reader(file);
        benchmark::DoNotOptimize(reader.ReadNew().size());
    }
}

// The window reads History.dat of the Root folder the settings store names.
std::unique_ptr<TTVRegistry> UseRoot(int lines)
{
    History(lines);
    qputenv("TOLVANE_REGISTRY", (Base(lines) + QStringLiteral("registry.db")).toUtf8());
    auto store = std::make_unique<TTVRegistry>();
    store->SetRoot(Base(lines));
    return store;
}

// A window opened, and closed untimed once it has read everything.
template<class Opened> void TimeOpening(benchmark::State &state, Opened opened)
{
    const auto store = UseRoot(int(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<THistoryForm>();
        form->show();
        opened(*form);
        benchmark::DoNotOptimize(form->Model()->rowCount());
        state.PauseTiming();
        if (form->Reading()) {
            QSignalSpy done(form.get(), &THistoryForm::ReadingDone);
            done.wait(60000);
        }
        form.reset();
        state.ResumeTiming();
    }
}

// Until the view has drawn its first rows.
void OpenHistory(benchmark::State &state)
{
    TimeOpening(state, [](THistoryForm &form) {
        QWidget *viewport = form.View()->viewport();
        QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&image);
    });
}

// Until every line is read and in the list.
void OpenHistoryWhole(benchmark::State &state)
{
    TimeOpening(state, [](THistoryForm &form) {
        if (form.Reading()) {
            QSignalSpy done(&form, &THistoryForm::ReadingDone);
            done.wait(60000);
        }
    });
}

THistoryModel &LoadedModel(int size)
{
    static std::map<int, std::unique_ptr<THistoryModel>> models;
    auto &model = models[size];
    if (!model) {
        model = std::make_unique<THistoryModel>();
        THistoryReader reader(History(size));
        THistoryLines lines;
        reader.ReadInto(lines);
        model->SetLines(std::move(lines));
    }
    return *model;
}

// Until the rows are in their new order (many are sorted aside, the view usable meanwhile).
void SortHistory(benchmark::State &state)
{
    THistoryModel &model = LoadedModel(int(state.range(0)));
    const int column = int(state.range(1));
    for (auto _ : state) {
        model.sort(column, Qt::DescendingOrder);
        if (model.Sorting()) {
            QSignalSpy sorted(&model, &THistoryModel::SortingChanged);
            sorted.wait(60000);
        }
        model.sort(-1);
    }
}

// How long the window is held by a click on a column: the sort itself may go on aside.
void SortHistoryHeld(benchmark::State &state)
{
    THistoryModel &model = LoadedModel(int(state.range(0)));
    const int column = int(state.range(1));
    for (auto _ : state) {
        model.sort(column, Qt::DescendingOrder);
        state.PauseTiming();
        if (model.Sorting()) {
            QSignalSpy sorted(&model, &THistoryModel::SortingChanged);
            sorted.wait(60000);
        }
        model.sort(-1);
        state.ResumeTiming();
    }
}

void FilterHistory(benchmark::State &state)
{
    THistoryModel &model = LoadedModel(int(state.range(0)));
    for (auto _ : state) {
        model.SetFilter(QString(), -1, QStringLiteral("RUN 4242"));
        benchmark::DoNotOptimize(model.rowCount());
        model.SetFilter(QString(), -1, QString());
    }
}

void Register()
{
    for (const int size : kSizes) {
        benchmark::RegisterBenchmark("WcL", WcL)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReadHistory", ReadHistory)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReadHistoryEntries", ReadHistoryEntries)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("OpenHistory", OpenHistory)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("OpenHistoryWhole", OpenHistoryWhole)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
    }
    // Sorting by time, by agent and by message; a filter by a text; on a million lines.
    for (const int column : {0, 1, 3}) {
        benchmark::RegisterBenchmark("SortHistory", SortHistory)
            ->Args({1000000, column})
            ->Unit(benchmark::kMillisecond);
        // The sort aside is waited for untimed: a fixed number of them.
        benchmark::RegisterBenchmark("SortHistoryHeld", SortHistoryHeld)
            ->Args({1000000, column})
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FilterHistory", FilterHistory)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int size : kSizes) {
        const std::string n = "/" + std::to_string(size);
        for (const char *ours :
             {"ReadHistory", "ReadHistoryEntries", "OpenHistory", "OpenHistoryWhole"})
            pairs.emplace_back(ours + n, "WcL" + n);
    }
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
