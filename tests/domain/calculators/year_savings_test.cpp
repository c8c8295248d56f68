/*
 * Checks yearAmount, which gives the worth after a year of equal deposits made at the start of
 * each period, with simple interest on each. The tests tell three outcomes apart: a figure, a
 * failure message, and neither of them for a zero rate.
 */
#include "domain/calculators/year_savings.h"

#include "support/test_helpers.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

struct YearCase {
    const char* name;
    const char* deposit;
    const char* rate;
    InvestmentFrequency frequency;
    const char* expected;
};

TEST(YearAmount, InvestmentsWithTheirSimpleInterest)
{
    // 300 quarterly at 12 % earns 300 × 0.01 × (12 + 9 + 6 + 3) = 90 on 1,200 paid in; 600
    // half-yearly earns 600 × 0.01 × (12 + 6) = 108.
    const YearCase cases[] = {
        // 12 % a year is 1 % a month: 100 × 0.01 × (1 + 2 + ... + 12) = 78.
        {"100 monthly at 12 %", "100", "12", InvestmentFrequency::Monthly, "1278"},
        {"300 quarterly at 12 %", "300", "12", InvestmentFrequency::Quarterly, "1290"},
        {"600 half-yearly at 12 %", "600", "12", InvestmentFrequency::Semiannually, "1308"},
        // 2 × (1 + 0.01 × 3/4) = 2.015: the half cent goes up.
        {"half a cent rounds up", "1", "1", InvestmentFrequency::Semiannually, "2.02"},
        // 33.33 × 12 × (1 + 0.07 × 13/24) = 415.12515 to cents.
        {"rounded to cents", "33.33", "7", InvestmentFrequency::Monthly, "415.13"},
        {"no deposit", "0", "12", InvestmentFrequency::Monthly, "0"},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        const YearAmountResult result = yearAmount(figure(c.deposit), figure(c.rate), c.frequency);
        EXPECT_FALSE(result.failure.has_value());
        EXPECT_EQ(result.YearAmount, figure(c.expected));
    }
}

TEST(YearAmount, ZeroRateGivesNoResultAndTooLargeAFigureFails)
{
    const YearAmountResult zero = yearAmount(figure("100"), Fixed(), InvestmentFrequency::Monthly);
    EXPECT_FALSE(zero.YearAmount.has_value());
    EXPECT_FALSE(zero.failure.has_value());

    // The deposit alone fits, but twelve of them come to 1.08e16, far above the largest figure of
    // about 9.22e14.
    const YearAmountResult huge
        = yearAmount(figure("900000000000000"), figure("12"), InvestmentFrequency::Monthly);
    EXPECT_FALSE(huge.YearAmount.has_value());
    EXPECT_EQ(huge.failure, (CalculatorMessage{"Help", "Wrong entry, try again"}));
}

} // namespace
} // namespace tv
