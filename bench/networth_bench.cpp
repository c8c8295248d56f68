// The net worth statement at its largest: two full sheets of 30 rows with a sub-total after
// every fifth row, calculated, written, read back and printed.

#include "domain/common/item_file.h"
#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_printout.h"
#include "domain/networth/net_worth_session.h"
#include "domain/state/personal_settings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

// Builds one full statement and times calculating, opening, saving and printing it.
// NetWorthSession does not keep its own copy of the values: it works on the NetWorthValues it is
// given, so results are read from that object after CalculateSheets, and the object must outlive
// the session. The statement is returned already calculated, which lets saving and printing start
// from finished totals.
NetWorthValues fullStatement()
{
    NetWorthValues values;
    for (int row = 1; row <= kSheetUsedRows; ++row) {
        // Rows 5, 10, 15 and so on carry the sub-total name; the others are ordinary categories.
        const bool subTotal = row % 5 == 0;
        const QString name
            = subTotal ? QStringLiteral("Sub Total") : QStringLiteral("Category %1").arg(row);
        // Amounts grow with the row, in ten-thousandths: row 2 holds 246.9134 here and 69.1356 as
        // a liability. The row is widened to 64 bits before the multiplication.
        values.AssetSheet[std::size_t(row)] = {name, Fixed::fromRaw(std::int64_t(row) * 1234567)};
        values.LiabilitySheet[std::size_t(row)]
            = {name, Fixed::fromRaw(std::int64_t(row) * 345678)};
    }
    PersonalSettings settings;
    // A temporary session is enough, since its results stay in values.
    NetWorthSession(values, settings).CalculateSheets();
    return values;
}

void BM_CalculateSheets(benchmark::State& state)
{
    PersonalSettings settings;
    NetWorthValues values = fullStatement();
    // Bound once to values, so the loop recalculates the same sheets in place and building the
    // session is not timed.
    NetWorthSession session(values, settings);
    for (auto _ : state) {
        session.CalculateSheets();
        benchmark::DoNotOptimize(values.NetWorthTotal);
    }
}
BENCHMARK(BM_CalculateSheets)->Unit(benchmark::kMicrosecond);

void BM_OpenStatement(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FULL.KXW"));
    const QByteArray bytes = netWorthFileBytes(fullStatement());
    saveFileAtomically(path, bytes);
    PersonalSettings settings;
    for (auto _ : state) {
        // Starts empty in each iteration, so nothing from the previous load can pass for a result
        // of this one.
        NetWorthValues values;
        if (!loadNetWorthFile(values, path, QStringLiteral("FULL.KXW")))
            state.SkipWithError("open failed");
        // Part of the measured time: opening here means loading the file and then calculating its
        // sheets.
        NetWorthSession(values, settings).CalculateSheets();
        benchmark::DoNotOptimize(values.AssetCount);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OpenStatement)->Unit(benchmark::kMicrosecond);

void BM_SaveStatement(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FULL.KXW"));
    const NetWorthValues values = fullStatement();
    // Each pass saves over the same path, so after the first one an existing file is replaced.
    for (auto _ : state) {
        if (!saveNetWorthFile(values, path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveStatement)->Unit(benchmark::kMicrosecond);

void BM_PrintStatement(benchmark::State& state)
{
    PersonalSettings settings;
    const NetWorthValues values = fullStatement();
    for (auto _ : state) {
        // Lays the statement out as a document in memory; the page count is read so that the work
        // is not optimised away.
        const PrintDocument document = netWorthPrintout(values, settings, QStringLiteral("Header"));
        benchmark::DoNotOptimize(document.pages.size());
    }
}
BENCHMARK(BM_PrintStatement)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
