// The longest retirement table: a fixed monthly amount that never runs out, 50 years of twelve
// monthly steps, computed alone and through the window, which writes it into the result grid.
#include "bench_support.h"
#include "domain/calculators/retirement_income.h"
#include "domain/state/app_state.h"
#include "gui/calculators/retire_calc.h"
#include "support/scripted_seam.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

tv::RetirementInputs fiftyYears()
{
    return {tv::Fixed::fromInt(100000), tv::Fixed::fromInt(10), tv::Fixed::fromInt(500),
            tv::Fixed(), tv::WithdrawalMode::FixedAmount};
}

void retirementFixedAmount(benchmark::State& state)
{
    const tv::RetirementInputs inputs = fiftyYears();
    for (auto _ : state) {
        tv::CalculatorResult result = tv::retirementIncome(inputs, QStringLiteral("$"));
        benchmark::DoNotOptimize(result.gridRows.size());
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(retirementFixedAmount)->Unit(benchmark::kMicrosecond);

// The window's Calculate: the arithmetic, then the grid sized, emptied and filled, GrowthTable
// and the shared values written, as a click on the button does.
void retirementWindowCalculate(benchmark::State& state)
{
    tv::AppState appState;
    tv::test::ScriptedSeam interaction;
    tv::RetireCalc window(appState, interaction);
    window.show();
    window.chooseMode(tv::WithdrawalMode::FixedAmount);
    appState.calc.CalcInputs[3] = tv::Fixed::fromInt(500);
    for (auto _ : state) {
        window.calculate();
        QApplication::processEvents(); // the repaint that follows the click
        if (appState.calc.ResultCount != 50)
            state.SkipWithError("the table did not run 50 years");
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(retirementWindowCalculate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
