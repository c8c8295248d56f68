#pragma once

#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"

#include <optional>

namespace tv {

// How often an investment is made during the year: the number of periods.
enum class InvestmentFrequency { Monthly = 12, Quarterly = 4, Semiannually = 2 };

// The amount reached at the end of the year by one investment of deposit at the start of
// each period, each earning simple interest at rate (a percentage, 12 is 12 %) for the
// periods left in the year, its own included: deposit × p × (1 + rate ÷ 100 × (p + 1) ÷ 2p),
// rounded to cents, halves up.
struct YearAmountResult {
    // Nothing when the rate is 0: no result is shown and the amount to insert stays 0.
    std::optional<Fixed> YearAmount;
    // "Wrong entry, try again" when the amount does not fit a stored figure.
    std::optional<CalculatorMessage> failure;
};
YearAmountResult yearAmount(Fixed deposit, Fixed rate, InvestmentFrequency frequency);

// How the dialog shows its figures: the amount box and the result as CurrencySymbol +
// "####,,###.00" right-aligned in 13, the rate box as "###.00" right-aligned in 15 then "%".
DisplayForm yearDepositForm();
DisplayForm yearRateForm();

} // namespace tv
