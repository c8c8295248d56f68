// The longest retirement table: a fixed monthly amount that never runs out, 50 years of twelve
// monthly steps, computed and written into the result grid.
#include "calculators/retirement_income.h"
#include "support/scripted_interaction.h"
#include "ui/grid.h"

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

void retirementFixedAmountWithGrid(benchmark::State& state)
{
    tv::test::ScriptedInteraction interaction;
    tv::Grid grid(interaction);
    grid.resize(800, 600);
    grid.show();
    const QList<Qt::Alignment> alignments{Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight,
                                          Qt::AlignRight};
    const QStringList headings{QStringLiteral(" Year   Number"),
                               QStringLiteral(" Interest/Growth  Compounded"),
                               QStringLiteral(" Annual Income Withdrawn"),
                               QStringLiteral("      Current        Value")};
    grid.prepare(26, 4, alignments, headings);
    const tv::RetirementInputs inputs = fiftyYears();
    for (auto _ : state) {
        const tv::CalculatorResult result = tv::retirementIncome(inputs, QStringLiteral("$"));
        grid.setRowCount(result.gridRowCount);
        grid.clearDataCells();
        for (const tv::ResultGridRow& row : result.gridRows)
            for (int c = 0; c < row.cells.size(); ++c)
                grid.setCell(row.row, c, row.cells[c]);
        grid.collapseSelection(1, 0);
        QApplication::processEvents();  // the repaint the window would do
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(retirementFixedAmountWithGrid)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
