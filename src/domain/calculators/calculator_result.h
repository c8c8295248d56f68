#pragma once

#include "calculators/calculator_rules.h"
#include "common/fixed.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tv {

// One row of a calculator's GrowthTable: the six figures the graph window and the printout
// read (their meaning per calculator; row y holds year y).
using GrowthRow = std::array<Fixed, 6>;

// One filled row of the result grid: its row number (1 is the first row below the headings)
// and the texts of its cells from column 0 on, already formatted.
struct ResultGridRow {
    int row = 0;
    QStringList cells;
    bool operator==(const ResultGridRow&) const = default;
};

// What a calculator's arithmetic gives back: everything the window shows and the shared
// values it publishes, or the reason it stopped. The function that makes it is pure domain
// code (inputs in, result out); the window writes gridRows into its grid, growthTable into
// GrowthTable, sets ResultCount and GraphTitle, and shows the message.
struct CalculatorResult {
    CalculationOutcome::Status status = CalculationOutcome::Status::Done;
    // Shown when present: the message of a stop or a failure, or an advisory beside results.
    std::optional<CalculatorMessage> message;
    int resultCount = 0;  // rows available to the graph and the printout; 0: nothing
    QString graphTitle = CalculationOutcome::defaultGraphTitle();
    int gridRowCount = kCalculatorGridRows;  // rows of the result grid, heading included
    QList<ResultGridRow> gridRows;
    // Row y of GrowthTable is growthTable[y]; rows beyond its size are left empty.
    std::vector<GrowthRow> growthTable;

    static CalculatorResult failed()
    {
        CalculatorResult r;
        r.status = CalculationOutcome::Status::Failed;
        r.message = calculationFailedMessage();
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
};

} // namespace tv
