#include "domain/reports/value_axis.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace tv {
namespace {

struct AxisCase {
    const char* name;
    QList<double> values;
    double low, high, step;
    int decimals;
};

void PrintTo(const AxisCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueAxisFor : public ::testing::TestWithParam<AxisCase> { };

// The step is the first of 1, 2, 2.5, 5 and 10 times a power of ten that is not below a fifth
// of the span from the lowest value (or 0) to the highest (or 0).
TEST_P(ValueAxisFor, TakesRoundStepsAroundZeroAndEveryValue)
{
    const AxisCase& c = GetParam();
    const ValueAxis axis = ValueAxis::forValues(c.values);
    EXPECT_DOUBLE_EQ(axis.low, c.low);
    EXPECT_DOUBLE_EQ(axis.high, c.high);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    EXPECT_EQ(axis.decimals, c.decimals);
    EXPECT_DOUBLE_EQ(axis.tick(axis.ticks()), axis.high);
}

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueAxisFor,
    ::testing::Values(
        // span 25, a fifth 5: step 5
        AxisCase{"gains_and_a_loss", {20, -5, 12, 3}, -5, 20, 5, 0},
        // span 17.8, a fifth 3.56: step 5, -9.6 rounds down to -10
        AxisCase{"large_loss", {8.2, -9.6, 4.1}, -10, 10, 5, 0},
        AxisCase{"only_losses_keep_zero_on_top", {-3, -7}, -8, 0, 2, 0},
        AxisCase{"nothing_gives_zero_to_one", {}, 0, 1, 0.2, 1},
        AxisCase{"all_zero", {0, 0}, 0, 1, 0.2, 1},
        // a fifth of 1.2 is 0.24: step 0.25, two decimals to show it
        AxisCase{"quarter_steps", {1.2}, 0, 1.25, 0.25, 2},
        AxisCase{"hundredths", {0.03}, 0, 0.03, 0.01, 2},
        AxisCase{"millions", {1234567}, 0, 1250000, 250000, 0},
        AxisCase{"figures_that_are_no_numbers_count_as_zero", {kNan, kInf, 5, -kInf}, 0, 5, 1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ValueAxis, TicksAreShownWithTheirDecimalsAndThousands)
{
    const ValueAxis millions = ValueAxis::forValues({1234567});
    EXPECT_EQ(millions.ticks(), 5);
    EXPECT_EQ(millions.tickText(0), QStringLiteral("0"));
    EXPECT_EQ(millions.tickText(5), QStringLiteral("1,250,000"));
    const ValueAxis quarters = ValueAxis::forValues({-1.2});
    EXPECT_EQ(quarters.tickText(0), QStringLiteral("-1.25"));
    EXPECT_EQ(chartValueText(-0.004, 2), QStringLiteral("0.00"));
    EXPECT_EQ(chartValueText(-9.6, 2), QStringLiteral("-9.60"));
}

TEST(ValueAxis, ExtendedBelowAddsOneStepUnderTheLowestTick)
{
    const ValueAxis axis = ValueAxis::forValues({8.2, -9.6, 4.1});
    const ValueAxis longer = axis.extendedBelow();
    EXPECT_DOUBLE_EQ(longer.low, -15);
    EXPECT_DOUBLE_EQ(longer.high, 10);
    EXPECT_EQ(longer.ticks(), axis.ticks() + 1);
    EXPECT_EQ(longer.tickText(0), QStringLiteral("-15"));
}

} // namespace
} // namespace tv
