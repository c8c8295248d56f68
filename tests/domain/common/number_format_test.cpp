/*
 * Checks how figures are laid out as text by a pattern such as "####,,###.00", and how text is
 * right-aligned to a width. Two tables drive the pattern checks: one feeds stored Fixed figures to
 * formatNumber, the other feeds raw doubles, including values no Fixed can hold. Each row becomes
 * its own gtest case, so one failure does not hide the others. Two further tests reuse a single
 * NumberFormat for several figures, to show that a parsed pattern carries nothing over from one
 * call to the next. The last test covers RightAlign, which treats text with digits differently
 * from text without.
 */
#include "domain/common/number_format.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace tv {
namespace {

struct FixedCase {
    const char* pattern;
    const char* figure; // exact decimal text of the stored figure
    const char* shown;
};

class FormatFixed : public ::testing::TestWithParam<FixedCase> { };

TEST_P(FormatFixed, RoundsInDecimalAndLaysOutThePattern)
{
    const FixedCase& c = GetParam();
    // Parsing can fail, so it gives an optional. The ASSERT below ends this case before the
    // dereference, since reading an empty optional would be undefined.
    const std::optional<Fixed> figure = Fixed::fromDecimalText(QString::fromLatin1(c.figure));
    ASSERT_TRUE(figure) << c.figure;
    EXPECT_EQ(formatNumber(*figure, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.shown))
        << c.pattern << " of " << c.figure;
}

// Rows get no names here, so gtest numbers them by position and inserting a row renumbers those
// after it; the message in the test body prints pattern and figure instead. As a traced row,
// 12.001 under "###.##" rounds to 12.00, both "#" places drop out, and the point stays: "12.". The
// two longest figures are the ends of the Fixed range, and they must still come out with grouping
// and sign intact.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixed,
    ::testing::Values(
        // Grouped, "#" before the point: no digit before the point below 1.
        FixedCase{"####,,###.00", "0.5", ".50"}, FixedCase{"####,,###.00", "0", ".00"},
        FixedCase{"####,,###.00", "1234567.891", "1,234,567.89"},
        FixedCase{"####,,###.00", "-1234.5", "-1,234.50"},
        FixedCase{"####,,###.00", "-0.004", ".00"},  // rounds to zero: no sign
        FixedCase{"####,,###.00", "-0.005", "-.01"}, // halves away from zero
        FixedCase{"####,,###.00", "0.005", ".01"},
        FixedCase{"####,,###.00", "999.995", "1,000.00"}, // the carry adds a group
        FixedCase{"####,,###.00", "100", "100.00"},
        FixedCase{"####,,###.00", "922337203685477.5807", "922,337,203,685,477.58"},
        FixedCase{"####,,###.00", "-922337203685477.5808", "-922,337,203,685,477.58"},
        FixedCase{"###,,###.00", "12345678", "12,345,678.00"}, // integer digits never cut
        FixedCase{"##,,###.00", "-0.75", "-.75"}, FixedCase{"####,,###.0000", "0.1234", ".1234"},
        FixedCase{"#,,###.0000", "1234.5", "1,234.5000"}, FixedCase{"#,,###.0000", "0.25", ".2500"},
        FixedCase{"#,,###.00", "12.345", "12.35"},
        FixedCase{"###,,###.000", "1234.5678", "1,234.568"},
        FixedCase{"###,,###.000", "0.0005", ".001"}, FixedCase{"###,,###.000", "0.0004", ".000"},
        // Grouped, "0" before the point: a zero before the point below 1.
        FixedCase{"##,,##0.00", "0.5", "0.50"}, FixedCase{"##,,##0.00", "0", "0.00"},
        FixedCase{"##,,##0.00", "-0.004", "0.00"}, FixedCase{"#,,##0.00", "-1000", "-1,000.00"},
        FixedCase{"####,,##0.0000", "0.5", "0.5000"},
        FixedCase{"####,,##0.0000", "1234.5678", "1,234.5678"},
        FixedCase{"#####,,##0.00", "1234567.891", "1,234,567.89"},
        FixedCase{"#####,,##0.00", "0.5", "0.50"}, FixedCase{"##,,##0.000", "0.0625", "0.063"},
        // Not grouped.
        FixedCase{"###.00", "0.5", ".50"}, FixedCase{"###.00", "1234.5", "1234.50"},
        FixedCase{"##.00", "5.5", "5.50"}, FixedCase{"##0.00", "0.5", "0.50"},
        FixedCase{"##0.00", "12345.678", "12345.68"}, FixedCase{"##0.00", "-3.14159", "-3.14"},
        // Whole numbers.
        FixedCase{"###", "12.5", "13"}, FixedCase{"###", "12.4999", "12"},
        FixedCase{"###", "1234", "1234"}, FixedCase{"###", "-2.5", "-3"},
        FixedCase{"###", "0.4", ""}, // no significant digit
        FixedCase{"##", "25", "25"}, FixedCase{"##", "150", "150"},
        // "#" places after the point show only when significant.
        FixedCase{"###.##", "12", "12."}, FixedCase{"###.##", "12.3", "12.3"},
        FixedCase{"###.##", "12.345", "12.35"}, FixedCase{"###.##", "12.001", "12."},
        FixedCase{"0.########", "0.5", "0.5"}, FixedCase{"0.########", "0.1234", "0.1234"},
        FixedCase{"0.########", "1", "1."}, FixedCase{"#.0#", "2.5", "2.5"},
        FixedCase{"#.0#", "2", "2.0"},
        // Percent: times 100, the sign at its place.
        FixedCase{"###.00%", "0.05", "5.00%"}, FixedCase{"###.00%", "0.12345", "12.35%"},
        FixedCase{"###.00%", "1.5", "150.00%"}, FixedCase{"###.00%", "-0.05", "-5.00%"},
        FixedCase{"###.00%", "0.00004", ".00%"},
        // Literal text around the places is kept; the minus leads.
        FixedCase{"$#,,##0.00", "1234.5", "$1,234.50"}, FixedCase{"$#,,##0.00", "-5", "-$5.00"},
        FixedCase{"##0.00 per year", "7", "7.00 per year"}));

struct DoubleCase {
    // Becomes part of the gtest case name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* pattern;
    double value;
    // A std::string, unlike the other texts, because the row for the largest double builds its 309
    // digits at run time: 17 significant digits and 292 zeros.
    std::string shown;
};

class FormatDouble : public ::testing::TestWithParam<DoubleCase> { };

TEST_P(FormatDouble, RoundsTheDecimalTheDoubleStandsFor)
{
    const DoubleCase& c = GetParam();
    // The value goes in as a double without passing through Fixed. That is what lets rows such as
    // 1e20, NaN and the infinities give text where a Fixed would overflow. For NaN the literal
    // percent sign is still kept, giving "NaN%".
    EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)),
              QString::fromStdString(c.shown))
        << c.name;
}

// 1.005, 2.675 and 999.995 lie just below the half in binary; as the figures they stand
// for they are halves and round up.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDouble,
    ::testing::Values(DoubleCase{"half_of_an_exact_double", "###.00", 0.125, ".13"},
                      DoubleCase{"half_below_in_binary", "###.00", 1.005, "1.01"},
                      DoubleCase{"half_below_in_binary_2", "###.00", 2.675, "2.68"},
                      DoubleCase{"carry_into_a_new_group", "####,,###.00", 999.995, "1,000.00"},
                      DoubleCase{"negative_half", "##0.00", -2.675, "-2.68"},
                      DoubleCase{"tiny_negative", "####,,###.00", -0.004, ".00"},
                      DoubleCase{"negative_zero", "##0.00", -0.0, "0.00"},
                      DoubleCase{"grouped", "####,,###.00", 1234567.891, "1,234,567.89"},
                      DoubleCase{"rate_factor", "0.########", 0.05 / 12, "0.00416667"},
                      DoubleCase{"percent", "###.00%", 0.05, "5.00%"},
                      DoubleCase{"whole", "###", 29.5, "30"},
                      DoubleCase{"beyond_a_stored_figure", "####,,###.00", 1e20,
                                 "100,000,000,000,000,000,000.00"},
                      DoubleCase{"largest_double_keeps_all_digits", "###", 1.7976931348623157e308,
                                 "17976931348623157" + std::string(292, '0')},
                      DoubleCase{"denormal", "####,,###.00", 5e-324, ".00"},
                      DoubleCase{"nan", "###.00%", std::nan(""), "NaN%"},
                      DoubleCase{"infinity", "####,,###.00",
                                 std::numeric_limits<double>::infinity(), "Infinity"},
                      DoubleCase{"minus_infinity", "##0.00",
                                 -std::numeric_limits<double>::infinity(), "-Infinity"}),
    [](const ::testing::TestParamInfo<DoubleCase>& row) { return std::string(row.param.name); });

// Each figure is formatted on its own: what an earlier, longer figure left behind does not
// change the next one.
TEST(NumberFormat, ShortDoublesAfterLongOnes)
{
    // The one instance shared by all the calls below; building a new one for each figure would
    // defeat the test.
    const NumberFormat money(u"####,,###.00");
    // Repeating the sequence also puts the long first figure after the short last one, so each
    // figure is formatted with a different one before it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(money.format(1.2345678901234567), u"1.23");
        // Only two significant digits follow seventeen. Were the earlier digits still there, they
        // would show in place of the two zeros after the point.
        EXPECT_EQ(money.format(12.0), u"12.00");
        // Rounds to zero at two places, so neither the minus nor any of its digits may appear.
        EXPECT_EQ(money.format(-9.87654321012345e-7), u".00");
        // A single significant digit with five zeros to fill before the point, and a group
        // separator to place among them.
        EXPECT_EQ(money.format(3e5), u"300,000.00");
    }
}

TEST(NumberFormat, OneParsedPatternServesManyFigures)
{
    const NumberFormat money(u"####,,###.00");
    EXPECT_EQ(money.format(Fixed::fromInt(1000)), u"1,000.00");
    // A raw value counts ten-thousandths, so 5 is 0.0005 and shows as no cents; fromInt above
    // takes whole units.
    EXPECT_EQ(money.format(Fixed::fromRaw(5)), u".00");
    // The same object takes a double as well as a Fixed, with the same grouping and sign rules.
    EXPECT_EQ(money.format(-1000.5), u"-1,000.50");
}

// The width is exact except for text that holds digits and is too long, which comes back whole.
// "9.50" in 12 gets eight spaces in front, while the 17 characters of "$1,500,000,000.00" stay 17
// in a width of 13.
TEST(RightAlign, GivesExactlyTheWidth)
{
    const struct {
        const char* text;
        // May be zero or negative. Text without digits then gives an empty string, but "12" in 0
        // is still returned whole.
        int width;
        const char* aligned;
    } cases[] = {
        {"9.50", 12, "        9.50"},
        // A figure that does not fit stays whole: cut, it would read as another number.
        {"$12,345,678.9", 12, "$12,345,678.9"},
        {"$1,500,000,000.00", 13, "$1,500,000,000.00"},
        {"Savings account", 7, "Savings"}, // a longer text without digits keeps its left
        {"abc", 3, "abc"},
        {"", 3, "   "},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"12", 0, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RightAlign(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.aligned))
            << c.text << " in " << c.width;
}

} // namespace
} // namespace tv
