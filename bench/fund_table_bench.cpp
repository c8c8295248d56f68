// The records view of the largest portfolio (30 funds, 1000 records, All Records): the view's
// rows built by the domain, the table window filled and shown, and the records report laid out
// in pages.
#include "bench_support.h"
#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/print/print_job.h"
#include "domain/reports/current_value.h"
#include "domain/reports/current_value_report.h"
#include "domain/state/app_state.h"
#include "gui/reports/fund_table.h"
#include "gui/ui/grid.h"
#include "random_records.h"
#include "support/scripted_seam.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace tv;

// Times three uses of one full portfolio: building the view's rows, showing them in a window and
// laying out the report. The portfolio comes from a generator with a fixed seed, so its records
// are the same in each run. largestState builds it on first use and hands out the same modifiable
// AppState afterwards, so a setting changed by one benchmark stays changed for those that follow.
// Each benchmark fetches the state before its loop, which keeps the building out of the timings.
void fillLargest(PortfolioTables& tables)
{
    std::mt19937 random(20240601);
    // Funds are counted and named from slot 1, and before the records are added, since each record
    // refers to a fund by number.
    tables.FundCount = kMaxFunds;
    for (int f = 1; f <= kMaxFunds; ++f)
        tables.FundNames[f] = {QStringLiteral("Fund %1").arg(f), fundNumberText(f)};
    bench::addRandomRecords(tables, random);
}

AppState& largestState()
{
    // A static local is built once. The library may call a benchmark function several times while
    // it settles the iteration count, and this spares a rebuild on each call.
    static AppState state = [] {
        AppState s;
        // A fixed locale keeps date texts the same whatever the machine's regional settings.
        s.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        fillLargest(s.portfolio);
        return s;
    }();
    return state;
}

void recordsViewRows(benchmark::State& bench)
{
    AppState& state = largestState();
    for (auto _ : bench) {
        auto view = fundRecordsView(state.portfolio, kAllRecordsRow, state.dates,
                                    state.settings.CurrencySymbol);
        benchmark::DoNotOptimize(view->table.rows.size());
    }
    bench.SetItemsProcessed(bench.iterations() * kMaxRecords);
}
BENCHMARK(recordsViewRows)->Unit(benchmark::kMillisecond);

void recordsViewWindow(benchmark::State& bench)
{
    AppState& state = largestState();
    test::ScriptedSeam interaction;
    // One window serves all iterations, so its construction is not timed and later passes refill a
    // grid that already holds rows.
    FundTable table(state, interaction);
    table.resize(1100, 700);
    for (auto _ : bench) {
        table.ShowFundRecords(kAllRecordsRow); // rows, grid filled, columns fitted, shown
        QApplication::processEvents();         // the layout and paint the window would do
        benchmark::DoNotOptimize(table.grid().rowCount());
    }
    bench.SetItemsProcessed(bench.iterations() * kMaxRecords);
}
BENCHMARK(recordsViewWindow)->Unit(benchmark::kMillisecond);

void recordsReport(benchmark::State& bench)
{
    AppState& state = largestState();
    state.settings.PrinterFontChoice = 1;
    for (auto _ : bench) {
        // A job yields its document when it ends, so each iteration starts a new one; starting and
        // ending it are part of the time.
        auto job = PrintJob::startPrintout(state.settings, QStringLiteral("All records"));
        printRecordsReport(*job, state.portfolio, kAllRecordsRow, state.dates,
                           state.settings.CurrencySymbol, {});
        PrintDocument document = job->EndPrintJob();
        benchmark::DoNotOptimize(document.pages.size());
    }
    bench.SetItemsProcessed(bench.iterations() * kMaxRecords);
}
BENCHMARK(recordsReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt widgets cannot be created before a QApplication exists, so the program starts through
    // this helper and not through BENCHMARK_MAIN.
    return tv::bench::runWithOffscreenApp(argc, argv);
}
