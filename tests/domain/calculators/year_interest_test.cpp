/*
 * Checks YearInterest, the product of an amount and a float rate, against figures given as decimal
 * text. A table covers the rounding to four decimals, and a second test covers products too large
 * to be held, which must throw FixedOverflow.
 */
#include "domain/calculators/year_interest.h"
#include "support/test_helpers.h"

#include <limits>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

struct InterestCase {
    const char* name;
    const char* amount;
    float rate;
    const char* expected;
};

TEST(YearInterest, ProductRoundedToFourDecimals)
{
    const InterestCase cases[] = {
        {"20 % of 1,000", "1000", 0.2f, "200"},
        // 0.2f is 0.200000002980...: on a million the float shows in the fourth decimal,
        // where an exact 0.2 would give 200000.
        {"the rate is the 32-bit float", "1000000", 0.2f, "200000.003"},
        {"12.5 % is exact in a float", "333.3333", 0.125f, "41.6667"},
        {"half a ten-thousandth rounds up", "0.0005", 0.5f, "0.0003"},
        {"and away from zero when negative", "-0.0005", 0.5f, "-0.0003"},
        {"negative rate", "30000", -0.05f, "-1500"},
        {"zero rate", "123456.789", 0.0f, "0"},
    };
    for (const InterestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(YearInterest(figure(c.amount), c.rate), figure(c.expected));
    }
}

TEST(YearInterest, ProductBeyondAStoredFigureThrows)
{
    // The largest raw value stands for 922337203685477.5807, so doubling it cannot fit. An
    // infinite rate has no product to round and must end in the same exception.
    const Fixed largest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(YearInterest(largest, 2.0f), FixedOverflow);
    EXPECT_THROW(YearInterest(largest, std::numeric_limits<float>::infinity()), FixedOverflow);
}

} // namespace
} // namespace tv
