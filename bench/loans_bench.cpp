// The longest schedule the mortgage form makes: 40 years of weekly payments (2,080 rows) in
// the All view with dates, by the engine alone, with the form's figures and grid texts, and
// with those texts written into the result grid. Then the plans of a 40-year loan compared
// (the weekly ones 2,080 rows each) and the extra that makes it debt-free after 15 years.
#include "bench_support.h"
#include "domain/common/short_date.h"
#include "domain/loans/amortization.h"
#include "domain/loans/debt_free.h"
#include "domain/loans/mortgage_rules.h"
#include "domain/loans/plan_comparison.h"
#include "gui/ui/grid.h"
#include "support/scripted_seam.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

tv::MortgageFormInputs fortyYearsWeekly()
{
    tv::MortgageFormInputs in;
    in.principal = tv::Fixed::fromInt(100000);
    in.rate = *tv::Fixed::fromDecimalText(u"10.125");
    in.termYears = tv::Fixed::fromInt(40);
    in.frequencyIndex = int(tv::PaymentFrequency::OneWeek);
    in.daysInYearChoice = 6; // 360 days: the schedule runs to the last of its 2,080 rows
    in.view = tv::ScheduleView::All;
    in.showDates = true;
    in.firstPaymentDate = QDate(2027, 1, 4);
    return in;
}

tv::AmortizationInputs engineInputs()
{
    const tv::MortgageFormInputs form = fortyYearsWeekly();
    tv::AmortizationInputs in;
    in.principal = form.principal;
    in.rate = form.rate;
    in.termYears = form.termYears;
    in.frequency = tv::PaymentFrequency::OneWeek;
    in.days = tv::daysInYear(form.daysInYearChoice);
    in.view = tv::ScheduleView::All;
    in.showDates = true;
    in.firstPaymentDate = form.firstPaymentDate;
    return in;
}

void engineAlone(benchmark::State& state)
{
    const tv::AmortizationInputs in = engineInputs();
    int rows = 0;
    for (auto _ : state) {
        tv::AmortizationResult result = tv::calculateAmortization(in);
        rows = result.viewRowCount;
        benchmark::DoNotOptimize(result.schedule.data());
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(engineAlone)->Unit(benchmark::kMillisecond);

void engineAndFormTexts(benchmark::State& state)
{
    const tv::ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    const tv::MortgageFormInputs in = fortyYearsWeekly();
    for (auto _ : state) {
        tv::MortgageFormResult result = tv::calculateMortgage(in, dates);
        benchmark::DoNotOptimize(result.calc.gridRows.size());
    }
    state.SetItemsProcessed(state.iterations() * 2080);
}
BENCHMARK(engineAndFormTexts)->Unit(benchmark::kMillisecond);

void engineAndGridFill(benchmark::State& state)
{
    const tv::ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    const tv::MortgageFormInputs in = fortyYearsWeekly();
    tv::test::ScriptedSeam interaction;
    tv::Grid grid(interaction);
    grid.resize(900, 600);
    grid.show();
    const QList<Qt::Alignment> alignments{Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight,
                                          Qt::AlignRight,  Qt::AlignRight, Qt::AlignRight};
    const QStringList headings = tv::mortgageGridHeadings(tv::MortgageMode::Mortgage);
    for (auto _ : state) {
        const tv::MortgageFormResult result = tv::calculateMortgage(in, dates);
        grid.prepare(result.calc.gridRowCount, tv::kMortgageGridColumns, alignments, headings);
        for (const tv::ResultGridRow& row : result.calc.gridRows)
            for (int c = 0; c < row.cells.size(); ++c)
                grid.setCell(row.row, c, row.cells[c]);
        grid.collapseSelection(1, 0);
        QApplication::processEvents(); // the repaint the window would do
    }
    state.SetItemsProcessed(state.iterations() * 2080);
}
BENCHMARK(engineAndGridFill)->Unit(benchmark::kMillisecond);

// The 40-year loan at 360 days with an additional payment in year 5: every plan, weekly ones
// included, runs its whole schedule.
tv::MortgageFormInputs fortyYearsToCompare()
{
    tv::MortgageFormInputs in = fortyYearsWeekly();
    in.options.AdditionalPayments[5].amount = tv::Fixed::fromInt(2000);
    in.options.AdditionalPaymentCount = 1;
    return in;
}

void comparePlansFortyYears(benchmark::State& state)
{
    const tv::MortgageFormInputs in = fortyYearsToCompare();
    const QList<tv::PaymentPlan> plans = tv::comparisonPlans(true);
    for (auto _ : state) {
        tv::PlanComparison comparison = tv::comparePlans(in, plans, in.firstPaymentDate);
        benchmark::DoNotOptimize(comparison.plans.data());
    }
    state.counters["plans"] = double(plans.size());
}
BENCHMARK(comparePlansFortyYears)->Unit(benchmark::kMillisecond);

void debtFreeAfterFifteenYears(benchmark::State& state)
{
    const tv::MortgageFormInputs in = fortyYearsToCompare();
    const tv::PaymentPlan weekly
        = tv::comparisonPlans(false).at(int(tv::PaymentFrequency::OneWeek));
    int trials = 0;
    for (auto _ : state) {
        tv::DebtFreeAnswer answer = tv::solveDebtFree(in, weekly, tv::Fixed::fromInt(15));
        trials = answer.trials;
        benchmark::DoNotOptimize(answer.extra);
    }
    state.counters["trials"] = trials;
}
BENCHMARK(debtFreeAfterFifteenYears)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
