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
#include "support/scripted_seam.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace tv;

// Every code, figures of a few cents to a few thousand, seven years of dates.
void fillLargest(PortfolioTables& tables)
{
    std::mt19937 random(20240601);
    tables.FundCount = kMaxFunds;
    for (int f = 1; f <= kMaxFunds; ++f)
        tables.FundNames[f] = {QStringLiteral("Fund %1").arg(f), fundNumberText(f)};
    const TransactionCode codes[] = {TransactionCode::B, TransactionCode::S, TransactionCode::C,
                                     TransactionCode::D, TransactionCode::F, TransactionCode::U};
    for (int r = 1; r <= kMaxRecords; ++r) {
        const TransactionCode code = codes[random() % 6];
        const Fixed price = Fixed::fromRaw(100000 + std::int64_t(random() % 300000));
        const Fixed shares = Fixed::fromRaw(10000 + std::int64_t(random() % 5000000));
        const Fixed amount = Fixed::fromRaw(10000 + std::int64_t(random() % 1000000));
        switch (code) {
        case TransactionCode::B:
        case TransactionCode::S:
            tables.EntryValues = {Fixed{}, price, shares, amount, Fixed{}};
            break;
        case TransactionCode::C:
            tables.EntryValues = {Fixed{}, Fixed{}, Fixed{}, Fixed{}, amount};
            break;
        case TransactionCode::D:
        case TransactionCode::U:
            tables.EntryValues = {Fixed{}, price, shares, Fixed{}, Fixed{}};
            break;
        case TransactionCode::F:
            tables.EntryValues = {Fixed{}, Fixed{}, Fixed{}, amount, Fixed{}};
            break;
        }
        addRecord(tables, 1 + int(random() % kMaxFunds), code,
                  QDate(2019, 1, 1).addDays(qint64(random() % 2555)));
    }
    tables.EntryValues = {};
}

AppState& largestState()
{
    static AppState state = [] {
        AppState s;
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
    return tv::bench::runWithOffscreenApp(argc, argv);
}
