// The savings calculator at its largest: a 50-year plan computed alone, and computed with its
// grid filled through the window's Calculate; 22 comparisons, the most the window keeps.
#include "bench_support.h"
#include "domain/calculators/savings_growth.h"
#include "domain/state/app_state.h"
#include "gui/calculators/savings_calc.h"
#include "gui/ui/grid.h"
#include "support/scripted_seam.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

tv::SavingsInputs fiftyYears()
{
    tv::SavingsInputs inputs = tv::SavingsInputs::defaults();
    inputs.lumpSum = tv::Fixed::fromInt(10000);
    inputs.years = tv::Fixed::fromInt(50);
    inputs.increase = tv::Fixed::fromInt(3);
    inputs.inflation = tv::Fixed::fromInt(2);
    return inputs;
}

void planArithmetic(benchmark::State& state)
{
    const tv::SavingsInputs inputs = fiftyYears();
    for (auto _ : state) {
        tv::CalculatorResult result = tv::savingsPlanResult(inputs, QStringLiteral("$"));
        benchmark::DoNotOptimize(result.gridRows.size());
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(planArithmetic)->Unit(benchmark::kMicrosecond);

void planCalculateWithGrid(benchmark::State& state)
{
    tv::AppState app;
    tv::test::ScriptedSeam interaction;
    app.menu.SavingsMode = tv::SavingsMode::Plan;
    tv::SavingsCalc window(app, interaction);
    window.show();
    fiftyYears().toCalcInputs(app.calc.CalcInputs);
    for (auto _ : state) {
        window.calculate();
        QApplication::processEvents(); // the repaint the window would do
    }
    if (app.calc.ResultCount != 50 || window.grid().cell(52, 0) != QStringLiteral("Total:"))
        state.SkipWithError("the calculation did not fill the grid");
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(planCalculateWithGrid)->Unit(benchmark::kMicrosecond);

void twentyTwoComparisons(benchmark::State& state)
{
    const tv::SavingsInputs inputs = fiftyYears();
    for (auto _ : state) {
        tv::SavingsComparisons comparisons;
        for (int k = 0; k < tv::kComparisonLimit; ++k) {
            // What the window does per Calculate: the row to show, then the list grows.
            benchmark::DoNotOptimize(comparisons.next(inputs, QStringLiteral("$")).resultCount);
            benchmark::DoNotOptimize(comparisons.add(inputs, QStringLiteral("$")));
        }
    }
    state.SetItemsProcessed(state.iterations() * tv::kComparisonLimit);
}
BENCHMARK(twentyTwoComparisons)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
