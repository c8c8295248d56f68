// Loading, sorting and saving the largest portfolio the program holds: 30 funds and 1000
// records, in the order a user would type them (funds by when they were added, records
// scattered over seven years), read back from the file the program writes.

#include "domain/common/item_file.h"
#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/portfolio/portfolio_sort.h"
#include "random_records.h"

#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace tv;

// Times loading, sorting and saving on data that is prepared once and shared. The preparation is a
// chain of static locals: loaded() parses fileBytes(), which keeps the output of largestFile(),
// which writes its dates with dates(). The first call to any of them builds what it needs, and
// later calls cost almost nothing. The shared tables are constant, so a benchmark that changes
// them must work on a copy.
const ShortDate& dates()
{
    static const ShortDate shortDate(QLocale(QLocale::English, QLocale::UnitedStates));
    return shortDate;
}

QByteArray largestFile()
{
    PortfolioTables tables;
    // The fixed seed makes the same file in each run. Names and records draw from this one
    // generator in turn, so an extra draw in the naming loop would change all the records too.
    std::mt19937 random(20240601);
    tables.FundCount = kMaxFunds;
    for (int f = 1; f <= kMaxFunds; ++f) {
        // The random letter stands before the number, as in Fund Q 7, so the names are not already
        // in alphabetical order and the fund sort has work to do.
        const auto name = QStringLiteral("Fund %1 %2").arg(QChar(u'A' + int(random() % 26))).arg(f);
        tables.FundNames[f] = {name, fundNumberText(f)};
    }
    bench::addRandomRecords(tables, random);
    return portfolioFileBytes(tables, dates());
}

const QByteArray& fileBytes()
{
    static const QByteArray bytes = largestFile();
    return bytes;
}

const PortfolioTables& loaded()
{
    // Going through the file bytes gives the sorts tables in the state a user's would have after
    // opening a file.
    static const PortfolioTables tables = *readPortfolio(fileBytes());
    return tables;
}

void BM_LoadPortfolio(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LARGEST.KXS"));
    saveFileAtomically(path, fileBytes());
    for (auto _ : state) {
        // New tables for each load, so the record count checked below can only come from this
        // pass.
        PortfolioTables tables;
        const bool ok = loadPortfolioFile(tables, path, QStringLiteral("LARGEST.KXS"));
        benchmark::DoNotOptimize(ok);
        if (!ok || tables.RecordCount != kMaxRecords)
            state.SkipWithError("load failed");
    }
    // Gives a rate in bytes per second, based on the size of the file read in each iteration.
    state.SetBytesProcessed(state.iterations() * fileBytes().size());
}
BENCHMARK(BM_LoadPortfolio)->Unit(benchmark::kMillisecond);

void BM_SortFunds(benchmark::State& state)
{
    for (auto _ : state) {
        // Sorting changes the tables, so without a new copy the second iteration would sort what
        // is already sorted. The copy is made with the clock stopped.
        state.PauseTiming();
        PortfolioTables tables = loaded();
        state.ResumeTiming();
        SortFunds(tables);
        benchmark::DoNotOptimize(tables.RecordFigures.data());
    }
}
BENCHMARK(BM_SortFunds)->Unit(benchmark::kMillisecond);

void BM_SortRecords(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PortfolioTables tables = loaded(); // dates as read from the file, converted on compare
        state.ResumeTiming();
        // The result is checked because a sort that gave up early would otherwise pass for a fast
        // one.
        if (SortRecords(tables, dates()) != SortResult::Sorted)
            state.SkipWithError("sort failed");
    }
}
BENCHMARK(BM_SortRecords)->Unit(benchmark::kMillisecond);

void BM_SortPortfolio(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PortfolioTables tables = loaded();
        state.ResumeTiming();
        // Takes the same unsorted copy as the two separate sorts above, so the three timings share
        // one starting point.
        if (sortPortfolio(tables, dates()) != SortResult::Sorted)
            state.SkipWithError("sort failed");
    }
}
BENCHMARK(BM_SortPortfolio)->Unit(benchmark::kMillisecond);

void BM_SavePortfolio(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LARGEST.KXS"));
    // Saving takes the tables as constant, so the shared ones serve directly, without a copy.
    const PortfolioTables& tables = loaded();
    for (auto _ : state) {
        if (!savePortfolioFile(tables, path, dates()))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * fileBytes().size());
}
BENCHMARK(BM_SavePortfolio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
