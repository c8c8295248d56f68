#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"

#include <QString>

#include <array>
#include <vector>

namespace tv {

// The inputs of the capital required calculator, as CalcInputs holds them.
struct CapitalRequiredInputs {
    Fixed capital;     // index 1: the capital wanted at the end
    Fixed ratePercent; // index 2: annual interest/growth rate in per cent
    Fixed years;       // index 3: number of years
    static constexpr int kYearsIndex = 3;

    static CapitalRequiredInputs fromCalcInputs(const std::array<Fixed, 9>& inputs)
    {
        return {inputs[1], inputs[2], inputs[3]};
    }
};

// Columns of the capital required GrowthTable rows.
namespace CapitalColumn {
inline constexpr int Year = 1, Investment = 2, Growth = 3, Value = 4;
}

// The level amount invested at the start of every year whose growth, compounded once a year,
// reaches the capital after the years: A = C / (((1 + r)^n - 1) / r * (1 + r)).
// Rows 1..n: the year, A, the year's growth as shown (cent-rounded from year 2 on) and the
// value at the end of the year; row n + 1: n + 1, total invested, total growth, last value.
// The value and the total growth add up the unrounded growth, so the shown growth figures
// need not sum to the total. A zero rate or zero years cannot be divided by: the calculation
// fails.
CalculatorResult capitalRequired(const CapitalRequiredInputs& inputs,
                                 const QString& currencySymbol);

// The printout after the header line, from the table of the last calculation.
CalculatorPrintout capitalRequiredPrintout(const CapitalRequiredInputs& inputs,
                                           const std::vector<std::array<Fixed, 6>>& table,
                                           int resultCount, const QString& currencySymbol);

QString capitalRequiredHelpText(const QString& currencySymbol);

} // namespace tv
