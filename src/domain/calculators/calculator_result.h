#pragma once

#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"
#include "domain/common/lazy_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace tv {

// One row of a calculator's GrowthTable: the six figures the graph window and the printout
// read (their meaning per calculator; row y holds year y).
using GrowthRow = std::array<Fixed, 6>;

// The numeric inputs of the open calculator (CalcInputs); index meanings per calculator.
using CalculatorInputs = std::array<Fixed, 9>;

// What a calculator's arithmetic gives back: everything the window shows and the shared
// values it publishes, or the reason it stopped. The function that makes it is pure domain
// code (inputs in, result out); the window writes gridRows into its grid, growthTable into
// GrowthTable, sets ResultCount and GraphTitle, and shows the message.
//
// By status: Done publishes resultCount and graphTitle (a message beside it is an advisory
// shown with the results kept); Stopped keeps resultCount rows for the graph and the
// printout and shows the message; Failed and YearsBeyondLimit leave no results. The rows
// are written in every case but YearsBeyondLimit, so a failure keeps what came before it.
struct CalculatorResult {
    CalculationOutcome::Status status = CalculationOutcome::Status::Done;
    // Shown when present: the message of a stop or a failure, or an advisory beside results.
    std::optional<CalculatorMessage> message;
    int resultCount = 0; // rows available to the graph and the printout; 0: nothing
    QString graphTitle = CalculationOutcome::defaultGraphTitle();
    int gridRowCount = kCalculatorGridRows; // rows of the result grid, heading included
    QList<ResultGridRow> gridRows;
    // Rows written only when read, before gridRows (a row in both shows gridRows' cells).
    LazyRows lazyRows;
    // Row y of GrowthTable is growthTable[y]; rows beyond its size are left empty.
    std::vector<GrowthRow> growthTable;
    // The CalcInputs entry whose figure the calculation refused, when one is to blame: the
    // window puts the focus on its box.
    std::optional<int> refusedInput;

    // A year table of years rows: resultCount years, and a grid high enough for the year
    // rows, the empty row, the totals row and a spare row.
    static CalculatorResult forYears(int years)
    {
        CalculatorResult r;
        r.resultCount = years;
        r.gridRowCount = resultGridRows(years);
        return r;
    }
    static CalculatorResult failed(std::optional<int> refusedInput = std::nullopt)
    {
        CalculatorResult r;
        r.status = CalculationOutcome::Status::Failed;
        r.message = calculationFailedMessage();
        r.refusedInput = refusedInput;
        return r;
    }
    static CalculatorResult yearsLimit()
    {
        CalculatorResult r;
        r.status = CalculationOutcome::Status::YearsBeyondLimit;
        r.message = yearsLimitAtCalculateMessage();
        return r;
    }
    static CalculatorResult stopped(CalculatorMessage why, int resultCount = 0)
    {
        CalculatorResult r;
        r.status = CalculationOutcome::Status::Stopped;
        r.message = std::move(why);
        r.resultCount = resultCount;
        return r;
    }

    // Every written row, lazyRows made, in grid row order.
    QList<ResultGridRow> allGridRows() const
    {
        QList<ResultGridRow> rows;
        if (!lazyRows.empty())
            for (int i = 0; i < lazyRows.count; ++i)
                rows.append({lazyRows.firstRow + i, lazyRows.cells(i)});
        rows.append(gridRows);
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const ResultGridRow& a, const ResultGridRow& b) { return a.row < b.row; });
        return rows;
    }

    // "Wrong entry, try again", keeping the rows made so far.
    void fail()
    {
        status = CalculationOutcome::Status::Failed;
        message = calculationFailedMessage();
        resultCount = 0;
    }
};

// Runs fill on result; a run-time failure inside it (FixedOverflow, or any other exception)
// turns the result into "Wrong entry, try again" with the rows filled before the failure,
// which the window then shows as far as they got.
template <typename Fill> CalculatorResult guardedResult(CalculatorResult result, Fill&& fill)
{
    try {
        fill(result);
    } catch (const std::exception&) {
        result.fail();
    }
    return result;
}

} // namespace tv
