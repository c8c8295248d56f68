/*
 * Checks the calculator that finds the equal yearly investment needed to reach a capital.
 * `capitalRequired` takes the capital, rate and years and returns a `growthTable` with year y at
 * index y and the totals after the last year, beside the same figures as grid text. The printout
 * test feeds that table on to the page layout. Figures are compared to four decimals, because the
 * amounts are rounded for display at different steps and the last value must still meet the
 * capital.
 */
#include "domain/calculators/capital_required.h"

#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

// The order is capital, yearly rate in percent, then years. The tests give them as text, so
// fractions such as 12.5 need no floating-point literal.
CapitalRequiredInputs inputs(const char* capital, const char* rate, const char* years)
{
    return {figure(capital), figure(rate), figure(years)};
}

const QString kDollar = QStringLiteral("$");

// Expected figures below were worked out separately from A = C / (((1 + r)^n - 1) / r * (1 + r))
// and the year rule V(y) = V(y-1) + A + (V(y-1) + A) * r.
TEST(CapitalRequired, DefaultsReachTheCapitalWithCentRoundedGrowthFromYearTwo)
{
    // By the formula above, 1.2^25 is about 95.3962, the divisor is 94.3962 / 0.2 * 1.2 = 566.377,
    // and 100000 / 566.377 gives the yearly 176.5607.
    const CalculatorResult result = capitalRequired(inputs("100000", "20", "25"), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_FALSE(result.message.has_value());
    EXPECT_EQ(result.resultCount, 25);
    EXPECT_EQ(result.gridRowCount, 29);
    EXPECT_EQ(result.graphTitle, QStringLiteral("Investment value at end of each Year"));

    // Index 0, 25 years and the totals make 27 entries.
    ASSERT_EQ(result.growthTable.size(), 27u);
    const GrowthRow& first = result.growthTable[1];
    EXPECT_EQ(first[CapitalColumn::Year], figure("1"));
    EXPECT_EQ(first[CapitalColumn::Investment], figure("176.5607"));
    EXPECT_EQ(first[CapitalColumn::Growth], figure("35.3121")); // A * 0.2, not cent-rounded
    // The two stored parts add up to only 211.8728. The value is worked out from an investment
    // with more digits than the table keeps, so it cannot be rebuilt from the cells beside it.
    EXPECT_EQ(first[CapitalColumn::Value], figure("211.8729"));
    // Year 2 shows (211.8729 + 176.5607) * 0.2 = 77.6867 rounded to cents; the value keeps
    // the unrounded growth.
    EXPECT_EQ(result.growthTable[2][CapitalColumn::Growth], figure("77.69"));
    // Adding the displayed 77.69 instead would give 466.1236, and the error would grow with each
    // year until the last value missed the capital.
    EXPECT_EQ(result.growthTable[2][CapitalColumn::Value], figure("466.1204"));
    EXPECT_EQ(result.growthTable[25][CapitalColumn::Value], figure("100000"));

    const GrowthRow& totals = result.growthTable[26];
    // The totals row holds its own index here, years + 1, and not the number of years.
    EXPECT_EQ(totals[CapitalColumn::Year], figure("26"));
    // This is 25 times the unrounded investment; 25 * 176.5607 would give 4414.0175.
    EXPECT_EQ(totals[CapitalColumn::Investment], figure("4414.0187"));
    EXPECT_EQ(totals[CapitalColumn::Growth], figure("95585.9813"));
    EXPECT_EQ(totals[CapitalColumn::Investment] + totals[CapitalColumn::Growth],
              totals[CapitalColumn::Value]);

    ASSERT_EQ(result.gridRows.size(), 26);
    EXPECT_EQ(result.gridRows[0], (ResultGridRow{1, {"1", "176.56", "35.31", "211.87"}}));
    EXPECT_EQ(result.gridRows[24].row, 25);
    // Row 27 leaves row 26 empty between the last year and the totals.
    EXPECT_EQ(result.gridRows[25],
              (ResultGridRow{27, {"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}}));
}

TEST(CapitalRequired, LastValueIsTheCapitalWhateverTheRateAndTerm)
{
    struct Case {
        const char* name;
        const char* capital;
        const char* rate;
        const char* years;
        const char* investment; // A, worked out separately
    };
    const Case cases[] = {
        {"10 per cent over 25 years", "100000", "10", "25", "924.3702"},
        {"12.5 per cent over 50 years", "600000", "12.5", "50", "185.1343"},
        // One year: A = C / (1 + r), one row whose value is C.
        {"one year", "100000", "20", "1", "83333.3333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalculatorResult result
            = capitalRequired(inputs(c.capital, c.rate, c.years), kDollar);
        ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
        const int n = result.resultCount;
        EXPECT_EQ(n, QByteArray(c.years).toInt());
        EXPECT_EQ(result.growthTable[1][CapitalColumn::Investment], figure(c.investment));
        // The capital must be met to the last decimal although the investment has no exact decimal
        // form: 100000 / 1.2 is 83333.3333 and so on without end.
        EXPECT_EQ(result.growthTable[std::size_t(n)][CapitalColumn::Value], figure(c.capital));
        EXPECT_EQ(result.gridRows.last().row, n + 2);
    }
    const CalculatorResult one = capitalRequired(inputs("100000", "20", "1"), kDollar);
    EXPECT_EQ(one.gridRows,
              (QList<ResultGridRow>{{1, {"1", "83,333.33", "16,666.67", "100,000.00"}},
                                    {3, {"Total:", "$83,333.33", "$16,666.67", "$100,000.00"}}}));
    // One year needs 1 + 4 = 5 rows, so the minimum height of 26 applies.
    EXPECT_EQ(one.gridRowCount, 26);
}

// At a rate of 0 the formula above becomes 0 / 0, so this case needs the plain division of capital
// by years.
TEST(CapitalRequired, ZeroRateSavesTheCapitalInEqualParts)
{
    // 100,000 over 25 years without growth: 4,000 a year, the value 4,000 more each year.
    const CalculatorResult result = capitalRequired(inputs("100000", "0", "25"), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_FALSE(result.message.has_value());
    EXPECT_EQ(result.resultCount, 25);
    EXPECT_EQ(result.gridRows.first(), (ResultGridRow{1, {"1", "4,000.00", ".00", "4,000.00"}}));
    EXPECT_EQ(result.gridRows.at(24), (ResultGridRow{25, {"25", "4,000.00", ".00", "100,000.00"}}));
    // Totals keep the zero before the point, `$0.00`, while the year rows show the same growth as
    // `.00`.
    EXPECT_EQ(result.gridRows.last(),
              (ResultGridRow{27, {"Total:", "$100,000.00", "$0.00", "$100,000.00"}}));
}

TEST(CapitalRequired, ZeroYearsAndTheYearsLimitShowNoTable)
{
    // With no years the divisor of the formula is 0 and no investment exists, so this is a failure
    // and not an empty success.
    const CalculatorResult result = capitalRequired(inputs("100000", "20", "0"), kDollar);
    EXPECT_EQ(result.status, CalculationOutcome::Status::Failed);
    EXPECT_EQ(result.message, calculationFailedMessage());
    EXPECT_TRUE(result.gridRows.isEmpty());
    EXPECT_EQ(result.resultCount, 0);
    // Too many years has its own status and message, so the user is told about the limit and not
    // just that the entry was wrong. 50 is still accepted.
    const CalculatorResult tooLong = capitalRequired(inputs("100000", "20", "51"), kDollar);
    EXPECT_EQ(tooLong.status, CalculationOutcome::Status::YearsBeyondLimit);
    EXPECT_EQ(tooLong.message, yearsLimitAtCalculateMessage());
    EXPECT_EQ(capitalRequired(inputs("100000", "20", "50"), kDollar).resultCount, 50);
}

TEST(CapitalRequiredPrintout, FortyYearsBreakThePageAfterYearThirtyFive)
{
    // The rows start with the line counter at 18, so with 53 lines a page year 35 closes it.
    const CapitalRequiredInputs in = inputs("250000", "12.5", "40");
    const CalculatorResult result = capitalRequired(in, QStringLiteral("$"));
    PersonalSettings settings;
    // The job must be started first, because it prints the head that sets the line counter. The
    // table is then added to it, and `EndPrintJob` hands over the finished pages.
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, QStringLiteral("For the Lees"));
    ASSERT_TRUE(job.has_value());
    printCalculatorTable(*job, capitalRequiredPrintout(in, result.growthTable, 40, kDollar),
                         kDollar);
    EXPECT_EQ(
        job->EndPrintJob().toText(),
        test::golden(QStringLiteral("calculators/capital-required-forty-years-two-pages.txt")));
}

TEST(CapitalRequiredHelp, FiguresLevelWithTheBoxesThenTheExample)
{
    const QString text = capitalRequiredHelpText(QStringLiteral("EUR"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Lines are checked by index because each figure has to stand level with its input box; one
    // added or lost line break would shift all that follow.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[3], QStringLiteral("100,000.00"));
    EXPECT_EQ(lines[8], QStringLiteral("            20%"));
    EXPECT_EQ(lines[13], QStringLiteral("             25"));
    EXPECT_EQ(lines[16],
              QStringLiteral(" Example. Will show how much annual savings are required"
                             " to build your Capital"));
    EXPECT_EQ(lines[17], QStringLiteral(" to EUR100,000.00 at 20% compounded over 25 Years."));
    EXPECT_FALSE(text.contains(QStringLiteral("End")));
}

} // namespace
} // namespace tv
