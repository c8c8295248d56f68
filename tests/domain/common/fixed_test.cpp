/*
 * Pins down how Fixed turns decimal text, doubles and raw integers into figures of four decimals
 * and back. A raw value counts ten-thousandths, so 250000 is 25, and the tests compare raw values
 * to stay exact. The conversions from text and double give nothing where no figure fits, and so do
 * the checked methods, while the operators and roundDouble throw FixedOverflow. Halves are
 * expected to go away from zero in text, doubles and products alike.
 */
#include "domain/common/fixed.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tv {
namespace {

// The ends of the range are not symmetric: the smallest raw value lies one further from zero than
// the largest, which the negation and text tests below rely on.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

struct TextCase {
    const char* text;
    std::optional<std::int64_t> raw; // nothing: the text is refused
};

class FixedFromText : public ::testing::TestWithParam<TextCase> { };

TEST_P(FixedFromText, RoundsExactlyToFourDecimals)
{
    const TextCase& c = GetParam();
    const std::optional<Fixed> value = Fixed::fromDecimalText(QString::fromLatin1(c.text));
    if (c.raw)
        EXPECT_EQ(value, Fixed::fromRaw(*c.raw)) << c.text;
    else
        EXPECT_EQ(value, std::nullopt) << c.text;
}

// Digits past the fourth decimal decide the rounding however far out they stand: 0.0000499999...
// stays 0 while 0.00005 becomes raw 1. Exponents shift the point before rounding, so 4.9e-5 gives
// 0 and 5e-5 gives 1. The upper limit is tried at the last raw value that fits and at one more.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFromText,
    ::testing::Values(
        TextCase{"25", 250000}, TextCase{"-12.34567", -123457},
        TextCase{"12.34565", 123457}, // half away from zero
        TextCase{"-12.34565", -123457}, TextCase{"12.345649999", 123456}, TextCase{".5", 5000},
        TextCase{"-.5", -5000}, TextCase{"5.", 50000}, TextCase{"+2", 20000}, TextCase{"-0", 0},
        TextCase{"0.00005", 1}, TextCase{"-0.00005", -1},
        TextCase{"0.0000499999999999999999999999", 0},
        TextCase{"0.00005000000000000000000000001", 1}, TextCase{"1.5e3", 15000000},
        TextCase{"1.5E+3", 15000000}, TextCase{"1E-4", 1}, TextCase{"5e-5", 1},
        TextCase{"4.9e-5", 0}, TextCase{"0e99999", 0}, TextCase{"1e-99999", 0},
        // A mantissa of 22 digits shifted far to the right: 5e21 * 1e-26 is 0.00005.
        TextCase{"5000000000000000000000e-26", 1}, TextCase{"1234567890123456789012e-43", 0},
        TextCase{"922337203685477.5807", kMaxRaw}, TextCase{"-922337203685477.5808", kMinRaw},
        TextCase{"922337203685477.5808", std::nullopt}, TextCase{"1e15", std::nullopt},
        TextCase{"-1e15", std::nullopt}, TextCase{"1e99999", std::nullopt},
        TextCase{"", std::nullopt}, TextCase{"-", std::nullopt}, TextCase{".", std::nullopt},
        TextCase{"1e", std::nullopt}, TextCase{"1e+", std::nullopt}, TextCase{"e5", std::nullopt},
        TextCase{"1.2.3", std::nullopt}, TextCase{" 1", std::nullopt}, TextCase{"1 ", std::nullopt},
        TextCase{"12a", std::nullopt}, TextCase{"0x10", std::nullopt},
        TextCase{"--1", std::nullopt}));

struct DoubleCase {
    const char* name;
    double value;
    // Nothing where the double is NaN, infinite or outside the range of a figure.
    std::optional<std::int64_t> raw;
};

class FixedFromDouble : public ::testing::TestWithParam<DoubleCase> { };

TEST_P(FixedFromDouble, RoundsTheDecimalTheDoubleStandsFor)
{
    const DoubleCase& c = GetParam();
    const std::optional<Fixed> value = Fixed::fromDouble(c.value);
    if (c.raw)
        EXPECT_EQ(value, Fixed::fromRaw(*c.raw)) << c.name;
    else
        EXPECT_EQ(value, std::nullopt) << c.name;
}

// In binary 2.00005 and 1234.56785 lie just below the half and 0.00015 and 1.00005 just
// above or below it; all of them are halves as typed and round away from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFromDouble,
    ::testing::Values(
        DoubleCase{"0.00005", 0.00005, 1}, DoubleCase{"-0.00005", -0.00005, -1},
        DoubleCase{"0.00015", 0.00015, 2}, DoubleCase{"2.00005", 2.00005, 20001},
        DoubleCase{"1.00005", 1.00005, 10001}, DoubleCase{"1234.56785", 1234.56785, 12345679},
        DoubleCase{"-1234.56785", -1234.56785, -12345679},
        DoubleCase{"just below a half", 1.2345499999, 12345},
        DoubleCase{"0.1 + 0.2", 0.1 + 0.2, 3000}, DoubleCase{"negative zero", -0.0, 0},
        DoubleCase{"smallest denormal", 5e-324, 0},
        DoubleCase{"largest whole that fits", 9.2e14, 9200000000000000000},
        DoubleCase{"too large", 9.3e14, std::nullopt},
        DoubleCase{"too small", -9.3e14, std::nullopt}, DoubleCase{"1e300", 1e300, std::nullopt},
        DoubleCase{"NaN", std::nan(""), std::nullopt},
        DoubleCase{"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        DoubleCase{"-infinity", -std::numeric_limits<double>::infinity(), std::nullopt}));

TEST(Fixed, RoundDoubleThrowsWhereFromDoubleGivesNothing)
{
    // 12.34565 is a half as typed and goes up to 12.3457, as it does from text; NaN and 1e15 have
    // no figure, and the caller gets the exception in place of an empty result.
    EXPECT_EQ(Fixed::roundDouble(12.34565), Fixed::fromRaw(123457));
    EXPECT_THROW(Fixed::roundDouble(std::nan("")), FixedOverflow);
    EXPECT_THROW(Fixed::roundDouble(1e15), FixedOverflow);
}

TEST(Fixed, ArithmeticOverflowIsDetected)
{
    const Fixed max = Fixed::fromRaw(kMaxRaw);
    const Fixed min = Fixed::fromRaw(kMinRaw);
    const Fixed tiny = Fixed::fromRaw(1);

    EXPECT_EQ(max.checkedAdd(tiny), std::nullopt);
    EXPECT_EQ(min.checkedSub(tiny), std::nullopt);
    EXPECT_EQ(max.checkedAdd(min), Fixed::fromRaw(-1));
    EXPECT_EQ(max.checkedMul(Fixed::fromInt(2)), std::nullopt);
    // 1e8 × 1e7 is 1e15, above the limit of about 9.22e14.
    EXPECT_EQ(Fixed::fromInt(100000000).checkedMul(Fixed::fromInt(10000000)), std::nullopt);
    // 1e7 × 1e7 is 1e14 and fits, although the raw product, 1e11 × 1e11 = 1e22, is beyond 64 bits
    // before it is scaled back; a multiplication in 64 bits would fail here.
    EXPECT_EQ(Fixed::fromInt(10000000).checkedMul(Fixed::fromInt(10000000)),
              Fixed::fromRaw(100000000000000LL * Fixed::Scale));

    EXPECT_THROW(max + tiny, FixedOverflow);
    EXPECT_THROW(min - tiny, FixedOverflow);
    EXPECT_THROW(max * Fixed::fromInt(2), FixedOverflow);
    // Negating the smallest raw value would need one more than the largest.
    EXPECT_THROW(-min, FixedOverflow);
    Fixed sum = max;
    EXPECT_THROW(sum += tiny, FixedOverflow);
    EXPECT_EQ(sum, max) << "a failed += leaves the figure as it was";
    EXPECT_EQ(-max, Fixed::fromRaw(-kMaxRaw));
}

TEST(Fixed, ProductIsRoundedHalvesAwayFromZero)
{
    const Fixed half = Fixed::fromRaw(5000);
    EXPECT_EQ(Fixed::fromRaw(1) * half, Fixed::fromRaw(1)); // 0.00005 -> 0.0001
    EXPECT_EQ(Fixed::fromRaw(-1) * half, Fixed::fromRaw(-1));
    // Raw 3 × 1000 / 10000 is 0.3 of a ten-thousandth, below the half, so it drops to zero.
    EXPECT_EQ(Fixed::fromRaw(3) * Fixed::fromRaw(1000), Fixed::fromRaw(0)); // 0.00003
    EXPECT_EQ(Fixed::fromRaw(15000) * Fixed::fromRaw(15000), Fixed::fromRaw(22500));
    EXPECT_EQ(Fixed::fromInt(-3) * Fixed::fromRaw(12345), Fixed::fromRaw(-37035));
}

TEST(Fixed, PlainTextIsTheShortestFormAndReadsBack)
{
    const struct {
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {0, "0"},
        {250000, "25"},
        {-150000, "-15"},
        {5000, "0.5"},
        {-5000, "-0.5"},
        {21234, "2.1234"},
        {12300, "1.23"},
        {-1, "-0.0001"},
        {100000000, "10000"},
        {kMaxRaw, "922337203685477.5807"},
        {kMinRaw, "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        const Fixed value = Fixed::fromRaw(c.raw);
        EXPECT_EQ(value.toPlainText(), QString::fromLatin1(c.text));
        // Reading the text back must give the same figure, also for the smallest one, whose digits
        // without the sign are too large to be a figure.
        EXPECT_EQ(Fixed::fromDecimalText(value.toPlainText()), value) << c.text;
    }
}

} // namespace
} // namespace tv
