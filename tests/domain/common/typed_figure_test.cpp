/*
 * Checks the lenient reading of typed figures, where leadingNumber gives a Fixed and
 * leadingNumberValue a double. Both read from the front and stop at the first character that does
 * not fit, so a text without a leading number gives 0 instead of an error.
 */
#include "domain/common/typed_figure.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tv {
namespace {

struct TypedCase {
    const char* text;
    // Counts ten-thousandths: 25 is 250000, and 1.23456 rounds to 12346.
    std::optional<std::int64_t> raw; // nothing: too large for a stored figure
};

class LeadingNumber : public ::testing::TestWithParam<TypedCase> { };

TEST_P(LeadingNumber, ReadsTheLeadingFigure)
{
    const TypedCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    const std::optional<Fixed> value = leadingNumber(text);
    // leadingNumberValue still has an answer for such a text, which the test below checks, and
    // *c.raw must not be read when empty.
    if (!c.raw) {
        EXPECT_EQ(value, std::nullopt) << c.text;
        return;
    }
    EXPECT_EQ(value, Fixed::fromRaw(*c.raw)) << c.text;
    // The double is rounded to four decimals as well, so 1.23456 gives 1.2346.
    EXPECT_DOUBLE_EQ(leadingNumberValue(text), double(*c.raw) / 10000) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    ::testing::Values(TypedCase{"", 0}, TypedCase{"25", 250000},
                      TypedCase{"$1,000.00", 0}, // a currency symbol in front reads as 0
                      TypedCase{" 20.00%", 200000},
                      TypedCase{"1,000.00", 10000}, // reading stops at the comma
                      TypedCase{"1 000", 10000000}, // blanks anywhere are ignored
                      TypedCase{"  - 12 . 5 ", -125000}, TypedCase{"\t7", 70000},
                      TypedCase{"-12.5", -125000}, TypedCase{"12.5.3", 125000}, // only one period
                      TypedCase{".5", 5000}, TypedCase{"-.25", -2500}, TypedCase{"5.", 50000},
                      TypedCase{"007", 70000}, TypedCase{"12abc", 120000}, TypedCase{"5-3", 50000},
                      TypedCase{"1e3", 10000}, // no exponent in typed figures
                      TypedCase{"--5", 0}, TypedCase{"+5", 0}, TypedCase{"-", 0}, TypedCase{".", 0},
                      TypedCase{"abc", 0}, TypedCase{"1.23456", 12346},
                      TypedCase{"1.23455", 12346}, // half away from zero
                      TypedCase{"-1.23455", -12346}, TypedCase{"0.00004", 0},
                      TypedCase{"922337203685477.5807", 9223372036854775807},
                      TypedCase{"99999999999999999999", std::nullopt}));

TEST(LeadingNumberValue, GivesTheFigureWhereAStoredFigureCannotHoldIt)
{
    EXPECT_DOUBLE_EQ(leadingNumberValue(QStringLiteral("99999999999999999999")), 1e20);
    EXPECT_DOUBLE_EQ(leadingNumberValue(QStringLiteral("-1 000 000 000 000 000")), -1e15);
    // 400 nines exceed the range of a double, so the result is infinity with the sign kept.
    const QString huge = QString(400, u'9');
    EXPECT_EQ(leadingNumberValue(huge), HUGE_VAL);
    EXPECT_EQ(leadingNumberValue(u'-' + huge), -HUGE_VAL);
}

} // namespace
} // namespace tv
