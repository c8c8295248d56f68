/*
 * Pins down the rounding rules for money and rates, which differ mainly in where a tie goes: away
 * from zero, to the even digit, towards plus infinity, or cut downwards. Most tests hand a rule
 * and a table of named rows to one of two helpers, one comparing Fixed results exactly and the
 * other comparing doubles. The rules are not interchangeable, and the tables include ties and
 * negative figures because that is where they part. Input that is not a number or does not fit is
 * expected to throw FixedOverflow in the tests that try it.
 */
#include "domain/common/rounding.h"

#include "domain/common/number_format.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tv {
namespace {

using test::figure;

// A row for rules that return a Fixed. The expected value is decimal text, parsed by figure(), so
// no binary error enters on that side.
struct FigureCase {
    const char* name;
    double value;
    const char* expected;
};

// Taking a std::function lets a static member such as Fixed::roundDouble and a free function share
// the same loop.
void expectFigures(const std::function<Fixed(double)>& rule,
                   std::initializer_list<FigureCase> cases)
{
    for (const FigureCase& c : cases) {
        // Adds the row's name to any failure in this pass of the loop; without it the message
        // would not say which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rule(c.value), figure(c.expected));
    }
}

// A row for rules that return a double, so the expected value is a double too.
struct CentCase {
    const char* name;
    double value;
    double expected;
};

void expectCents(const std::function<double(double)>& rule, std::initializer_list<CentCase> cases)
{
    for (const CentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Allows a difference of a few units in the last binary place, since 0.12 has no exact
        // double. That is far smaller than a cent or the eighth decimal, so a wrong rounding still
        // fails.
        EXPECT_DOUBLE_EQ(rule(c.value), c.expected);
    }
}

TEST(Rounding, StoredFiguresRoundHalvesAwayFromZero)
{
    // Ties are judged on the decimal the double stands for, at four places: 0.00025 gives 0.0003
    // and -0.00025 gives -0.0003.
    expectFigures(&Fixed::roundDouble,
                  {
                      {"a tie rounds up", 0.00005, "0.0001"},
                      {"a tie just below the binary value", 0.00015, "0.0002"},
                      {"an even tie still rounds up", 0.00025, "0.0003"},
                      {"a negative tie rounds down", -0.00025, "-0.0003"},
                      {"below the half", 1.23454999, "1.2345"},
                      {"beyond the half, negative", -1.23456, "-1.2346"},
                      {"a whole figure", 12, "12"},
                  });
    // NaN and a value out of range raise the same exception, so a caller cannot tell them apart by
    // type.
    EXPECT_THROW(Fixed::roundDouble(std::nan("")), FixedOverflow);
    EXPECT_THROW(Fixed::roundDouble(1e300), FixedOverflow);
}

TEST(Rounding, AmortizationAmountsRoundHalvesToEven)
{
    // Here 0.00025 gives 0.0002, where Fixed::roundDouble gives 0.0003. Only an exact tie looks at
    // the even digit: 0.000050001 is just past the half and goes up to 0.0001.
    expectFigures(&roundHalfEven,
                  {
                      {"a tie goes to the even 0", 0.00005, "0"},
                      {"a tie goes up to the even 2", 0.00015, "0.0002"},
                      {"a tie goes down to the even 2", 0.00025, "0.0002"},
                      {"a tie above a whole figure", 2.00005, "2"},
                      {"a negative tie to the even 2", -0.00015, "-0.0002"},
                      {"a negative tie down to the even 2", -0.00025, "-0.0002"},
                      {"beyond the half", 1.23456, "1.2346"},
                      {"below the half", 1.234549999, "1.2345"},
                      {"digits beyond a five break the tie", 927.125049, "927.1250"},
                      {"digits beyond a five break the tie upwards", 0.000050001, "0.0001"},
                  });
    EXPECT_THROW(roundHalfEven(std::nan("")), FixedOverflow);
    EXPECT_THROW(roundHalfEven(-1e300), FixedOverflow);
}

TEST(Rounding, RateFactorCopiesRoundToEightDecimalsHalvesToEven)
{
    // Both 0.123456785 and 0.123456775 end at 0.12345678, one going down and the other up to the
    // even 8.
    expectCents(&roundHalfEvenTo8Decimals,
                {
                    {"a tie goes down to the even 8", 0.123456785, 0.12345678},
                    {"a tie goes up to the even 8", 0.123456775, 0.12345678},
                    {"a negative tie", -0.123456785, -0.12345678},
                    {"below the half", 0.0084375000248, 0.0084375},
                    {"beyond the half", 0.000000006, 0.00000001},
                });
    // Throws although the result is a plain double that could hold an infinity.
    EXPECT_THROW(roundHalfEvenTo8Decimals(INFINITY), FixedOverflow);
}

TEST(Rounding, StoredFiguresToCentsAsTheFormatsShowThem)
{
    const struct {
        const char* name;
        const char* value;
        const char* expected;
    } cases[] = {
        {"a tie rounds up", "1.235", "1.24"},
        {"a negative tie rounds down", "-1.235", "-1.24"},
        {"just below the tie", "1.2349", "1.23"},
        {"just beyond the tie, negative", "-0.0051", "-0.01"},
        {"below half a cent is no cent", "0.0049", "0"},
        {"whole cents stay", "1830.41", "1830.41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fixed in and Fixed out, with ties away from zero: -1.235 becomes -1.24.
        const Fixed rounded = roundToCent(figure(c.value));
        EXPECT_EQ(rounded, figure(c.expected));
        // The cents are the ones a two-decimal format shows for the figure.
        EXPECT_EQ(formatNumber(rounded, u"##0.00"), formatNumber(figure(c.value), u"##0.00"));
    }
    // At either end of the raw range the call throws instead of returning a figure, even though a
    // two-decimal format can still show those figures.
    EXPECT_THROW(roundToCent(Fixed::fromRaw(std::numeric_limits<std::int64_t>::max())),
                 FixedOverflow);
    EXPECT_THROW(roundToCent(Fixed::fromRaw(std::numeric_limits<std::int64_t>::min())),
                 FixedOverflow);
}

// Worked by hand in decimal; the binary product would put several of them a cent off.
TEST(Rounding, CentsOfAProductAreExactWithHalvesUp)
{
    struct Case {
        const char* name;
        const char* amount;
        // The factor is a double while the amount is exact decimal text, so the rule must read the
        // factor as the decimal it stands for to keep the product exact.
        double factor;
        const char* cents;
    };
    // Ties go towards plus infinity, not away from zero: -100 times 0.00005 is -0.005 and gives 0,
    // while -0.006 gives -0.01. For a near miss, 1234.0741 times 0.0084375 is 10.41250021875,
    // which is below 10.415 and so gives 10.41.
    const Case cases[] = {
        {"a mortgage's first interest, exactly cents", "100000", 0.0084375, "843.75"},
        {"10.4166... rounds up", "1234.56", 0.0084375, "10.42"},
        {"10.4125 rounds down", "1234.0741", 0.0084375, "10.41"},
        {"a half cent goes up", "100", 0.00005, "0.01"},
        {"1.005 is a tie in decimal", "1.005", 1.0, "1.01"},
        {"a negative half cent goes up to zero", "-100", 0.00005, "0"},
        {"a negative figure below the half", "-100", 0.00006, "-0.01"},
        {"no factor, no interest", "250000", 0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centsOfProduct(figure(c.amount), c.factor), figure(c.cents));
    }
    // The amount itself fits a Fixed, but twenty times it does not, so it is the product that
    // overflows.
    EXPECT_THROW(centsOfProduct(figure("900000000000000"), 20.0), FixedOverflow);
    EXPECT_THROW(centsOfProduct(figure("1"), std::nan("")), FixedOverflow);
}

TEST(Rounding, CentsHalfUpRoundTiesTowardsPlusInfinity)
{
    // This rule works on the binary value, so 1.005 gives 1.0, where centsOfProduct with a factor
    // of 1 gives 1.01. The ties use 0.125 because a double holds it exactly.
    expectCents(&roundToCentHalfUp,
                {
                    {"a tie rounds up", 0.125, 0.13},
                    {"a negative tie rounds towards zero", -0.125, -0.12},
                    {"1.005 is below the tie in binary", 1.005, 1.0},
                    {"beyond the half, negative", -0.126, -0.13},
                    {"below the half", 0.124, 0.12},
                });
}

TEST(Rounding, CentsCutTowardsMinusInfinity)
{
    // Cutting goes down, not towards zero: -0.121 is -12.1 cents and becomes -13 cents.
    expectCents(&cutToCent,
                {
                    {"a positive figure loses its fraction of a cent", 0.129, 0.12},
                    {"a tie is cut too", 0.125, 0.12},
                    {"a negative figure goes down a cent", -0.121, -0.13},
                    {"whole cents stay", 2.5, 2.5},
                });
}

TEST(Rounding, CutCentsKeepAHalfCentOffset)
{
    // Cuts downwards to the cent, then adds 0.0005 whatever the sign: -1.231 is cut to -1.24 and
    // ends at -1.2395. Whole cents get the offset too, so 3 becomes 3.0005.
    expectFigures(&cutToCentWithOffset,
                  {
                      {"cut, then a twentieth of a cent", 1.239, "1.2305"},
                      {"a tie is cut", 0.125, "0.1205"},
                      {"negative, cut downwards", -1.231, "-1.2395"},
                      {"whole cents", 3, "3.0005"},
                  });
}

} // namespace
} // namespace tv
