// The money-weighted return of every fund and of the whole portfolio.
#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/reports/annual_return.h"
#include "domain/reports/money_weighted_return.h"

#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

using tv::TransactionCode;

// A record's code in a cycle that makes the flows change sign again and again (purchases,
// dividends, fees, sales), so every return searches its whole range for a second root.
TransactionCode codeOf(int record)
{
    // B stands at two of the six places, so purchases outnumber every other code and a fund's
    // flows keep turning from money in to money out.
    static const TransactionCode cycle[]
        = {TransactionCode::B, TransactionCode::C, TransactionCode::B,
           TransactionCode::F, TransactionCode::S, TransactionCode::D};
    return cycle[record % 6];
}

tv::EntryFigures entryFor(TransactionCode code, int record)
{
    const auto fx = [](double v) { return *tv::Fixed::fromDouble(v); };
    // Runs from 10 to 18 in steps of 0.5 and then starts over: record 20 gives 20 % 17 = 3, so
    // 11.5.
    const double price = 10 + (record % 17) * 0.5;
    switch (code) {
    case TransactionCode::B:
        return {tv::Fixed(), fx(price), fx(40), fx(9.95), tv::Fixed()};
    case TransactionCode::S:
        return {tv::Fixed(), fx(price), fx(20), fx(9.95), tv::Fixed()};
    case TransactionCode::C:
        return {tv::Fixed(), tv::Fixed(), tv::Fixed(), tv::Fixed(), fx(12.5)};
    case TransactionCode::F:
        return {tv::Fixed(), tv::Fixed(), tv::Fixed(), fx(25), tv::Fixed()};
    default:
        return {tv::Fixed(), fx(price), fx(1.5), tv::Fixed(), tv::Fixed()};
    }
}

// The largest portfolio the program holds: 30 funds, 1,000 records over 20 years, every fund
// priced.
tv::PortfolioTables largestPortfolio()
{
    tv::PortfolioTables p;
    // Funds count from 1 up to and including kMaxFunds; the record loop below matches this with 1
    // + r % kMaxFunds.
    for (int f = 1; f <= tv::kMaxFunds; ++f) {
        p.FundNames[f] = {QStringLiteral("Fund %1").arg(f), tv::fundNumberText(f)};
        p.FundTotals[f][tv::TotalsColumn::CurrentPrice] = *tv::Fixed::fromDecimalText(u"14.25");
    }
    p.FundCount = tv::kMaxFunds;
    for (int r = 0; r < tv::kMaxRecords; ++r) {
        // The code advances once per round of funds. Taken from r itself it would never change
        // within a fund, as 30 is a multiple of 6: fund 1 gets records 0, 30 and 60, which would
        // all be B, while the division makes them B, C, B.
        const TransactionCode code = codeOf(r / tv::kMaxFunds);
        // addRecord is passed no figures, so they have to be in EntryValues before the call.
        p.EntryValues = entryFor(code, r);
        tv::addRecord(p, 1 + r % tv::kMaxFunds, code, QDate(2005, 1, 3).addDays(r * 7));
    }
    return p;
}

void BM_AnnualReturnsOfTheLargestPortfolio(benchmark::State& state)
{
    // Built outside the timed loop, so only the calculation is measured.
    const tv::PortfolioTables p = largestPortfolio();
    const tv::ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate valuation(2025, 12, 31);
    for (auto _ : state) {
        tv::AnnualReturnsOutcome outcome = tv::computeAnnualReturns(p, dates, valuation);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_AnnualReturnsOfTheLargestPortfolio)->Unit(benchmark::kMillisecond);

// Beyond the file's limit: 30 funds of 1,000 flows each, and their 30,000 flows together.
void BM_ThirtyFundsOfAThousandFlowsEach(benchmark::State& state)
{
    QList<QList<tv::CashFlow>> funds(30);
    QList<tv::CashFlow> all;
    for (int f = 0; f < 30; ++f) {
        for (int r = 0; r < 1000; ++r) {
            const TransactionCode code = codeOf(r);
            // Positive for money put into the fund, negative for money taken out; the flow below
            // turns the sign round. For fund 0, record 0 (B) becomes -400 and record 4 (S) +204.
            const long double book = [&]() -> long double {
                switch (code) {
                case TransactionCode::B:
                    return 400 + f + r % 13;
                case TransactionCode::S:
                    return -(200 + r % 11);
                case TransactionCode::C:
                    return -12.5L;
                case TransactionCode::F:
                    return 25;
                default:
                    return 0;
                }
            }();
            // The last date, 9,020 days after the first, still falls before the valuation in 2025.
            const tv::CashFlow flow{QDate(2000, 1, 3).addDays(r * 9 + f), -book};
            funds[f].append(flow);
            all.append(flow);
        }
        // A closing inflow on the valuation date, which brings each fund to 1,001 flows.
        funds[f].append({QDate(2025, 12, 31), 200000});
        all.append(funds[f].constLast());
    }
    const QDate valuation(2025, 12, 31);
    int calculated = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one pass and not a sum over the iterations.
        calculated = 0;
        for (const QList<tv::CashFlow>& flows : funds)
            calculated += tv::moneyWeightedReturn(flows, valuation).calculated;
        calculated += tv::moneyWeightedReturn(all, valuation).calculated;
        benchmark::DoNotOptimize(calculated);
    }
    state.counters["calculated"] = calculated;
}
BENCHMARK(BM_ThirtyFundsOfAThousandFlowsEach)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
