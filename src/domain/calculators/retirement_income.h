#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"
#include "domain/state/modes.h"

#include <QString>

#include <array>
#include <vector>

namespace tv {

// How income is taken out of the retirement capital; the numbers are the stored mode values.
enum class WithdrawalMode {
    Percentage = 0,  // a percentage of the value at the start of each year, for a term
    FixedAmount = 2, // a fixed monthly amount until the money runs out or 50 years pass
};

// The inputs of the retirement income calculator, as CalcInputs holds them.
struct RetirementInputs {
    Fixed value;       // index 1: value of the investment on retirement
    Fixed ratePercent; // index 2: annual interest/growth rate in per cent
    Fixed withdrawal;  // index 3: per cent a year (Percentage) or amount a month (FixedAmount)
    Fixed years;       // index 4: time in years (Percentage only)
    static constexpr int kYearsIndex = 4;
    WithdrawalMode mode = WithdrawalMode::Percentage;

    static RetirementInputs fromCalcInputs(const std::array<Fixed, 9>& inputs, WithdrawalMode mode)
    {
        return {inputs[1], inputs[2], inputs[3], inputs[4], mode};
    }
};

// Columns of the retirement GrowthTable rows.
namespace RetireColumn {
inline constexpr int Year = 1, Growth = 2, Income = 3, Value = 4;
}

// The graph of each option: 2 draws the values at the end of each year, 3 those at the start.
GraphSelector retirementGraphSelector(WithdrawalMode mode);

CalculatorMessage cannotWithdrawMessage(); // "": "Cannot withdraw Annually more than ..."

// Percentage: each year's income is the percentage of the value at the start of the year,
// the growth the rate on that value; income and end value are counted in cents, cut to a
// whole cent and offset by 0.05 of a cent, as the figures have always been printed.
// Fixed Amount: twelve monthly steps a year at the monthly rate (1 + r)^(1/12) - 1, until the
// value no longer exceeds a year's withdrawals; a last year then pays out what is left, or the
// table stops after 50 years. Rows 1..y - 1 hold year, growth, income and value; row y the
// totals (year y - 1, total growth, total income, the last value).
CalculatorResult retirementIncome(const RetirementInputs& inputs, const QString& currencySymbol);

// The printout after the header line, from the table of the last calculation.
CalculatorPrintout retirementPrintout(const RetirementInputs& inputs,
                                      const std::vector<std::array<Fixed, 6>>& table,
                                      int resultCount, const QString& currencySymbol);

QString retirementHelpText(WithdrawalMode mode, const QString& currencySymbol);

} // namespace tv
