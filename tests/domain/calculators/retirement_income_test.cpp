/*
 * Runs the retirement calculation in its percentage and fixed amount modes and checks the figures,
 * the printouts and the help texts. Two small builders turn decimal text into inputs, and
 * retirementIncome turns those into a result with a status, a table of exact figures and grid rows
 * of formatted text. Table row y holds year y, and the row after the last year holds the totals.
 * The printout tests pass that same table on to a print job, so a change in the calculation can
 * show up there too.
 */
#include "domain/calculators/retirement_income.h"

#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

// Figures are passed as decimal text in the order value, rate, withdrawal rate and years. All four
// parameters have the same type, so a swapped pair would still compile.
RetirementInputs percentage(const char* value, const char* rate, const char* withdrawn,
                            const char* years)
{
    return {figure(value), figure(rate), figure(withdrawn), figure(years),
            WithdrawalMode::Percentage};
}

RetirementInputs fixedAmount(const char* value, const char* rate, const char* monthly)
{
    // The years are left at zero because in this mode the term comes out of the calculation: 1,000
    // a month from 100,000 at 10 % gives 17 years.
    return {figure(value), figure(rate), figure(monthly), Fixed(), WithdrawalMode::FixedAmount};
}

const QString kDollar = QStringLiteral("$");

// Within a cent of growing by factor from one row to the next.
void expectGrowsBy(const CalculatorResult& result, int column, double factor)
{
    // Year 1 has no earlier year to compare with, so the loop starts at 2. It stops at resultCount
    // because the next row holds totals. With fewer than two years nothing is compared and the
    // check passes, so callers check the status beforehand.
    for (int y = 2; y <= result.resultCount; ++y) {
        SCOPED_TRACE("year " + std::to_string(y) + ", column " + std::to_string(column));
        const double before
            = result.growthTable[std::size_t(y) - 1][std::size_t(column)].toDouble();
        const double now = result.growthTable[std::size_t(y)][std::size_t(column)].toDouble();
        // Each year is compared with the stored figure of the year before, not with a power of the
        // factor from year 1, so the cent of tolerance covers one step and rounding does not pile
        // up.
        EXPECT_NEAR(now, before * factor, 0.01);
    }
}

TEST(RetirementPercentage, DefaultsGrowTwoPerCentAYear)
{
    // Growth of 10 % less a withdrawal of 8 % leaves 2 % a year, which is the factor 1.02 checked
    // further down.
    const CalculatorResult result
        = retirementIncome(percentage("500000", "10", "8", "20"), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(result.resultCount, 20);
    // The grid is longer than the list of years, and not by a fixed number: 26 rows for 20 years
    // here, but 54 for 50 years in the fixed amount test.
    EXPECT_EQ(result.gridRowCount, 26);
    EXPECT_EQ(result.graphTitle, QStringLiteral("Retirement value at end of each Year"));
    // Income and end value are cut to the cent and offset by 0.05 of a cent; the rate is a
    // single-precision 0.1, a little above a tenth.
    const GrowthRow& first = result.growthTable[1];
    EXPECT_EQ(first[RetireColumn::Year], figure("1"));
    EXPECT_EQ(first[RetireColumn::Growth], figure("50000.0007"));
    EXPECT_EQ(first[RetireColumn::Income], figure("40000.0005"));
    // 500,000 + 50,000.0007 - 40,000.0005 is 510,000.0002; cut to the cent that is 510,000.00, and
    // the offset makes it 510,000.0005.
    EXPECT_EQ(first[RetireColumn::Value], figure("510000.0005"));
    // Grid rows are numbered from 1 while the list is indexed from 0. The text shows two decimals,
    // so the small offsets are not visible in it.
    EXPECT_EQ(result.gridRows[0],
              (ResultGridRow{1, {"1", "50,000.00", "40,000.00", "510,000.00"}}));
    for (int column : {RetireColumn::Growth, RetireColumn::Income, RetireColumn::Value})
        expectGrowsBy(result, column, 1.02);

    // Totals: the last year, the sums of growth and income, and the last value (not a sum).
    Fixed growth, income;
    // The sums are built in Fixed rather than double, so they can be compared with the totals row
    // for equality instead of within a tolerance.
    for (int y = 1; y <= 20; ++y) {
        growth += result.growthTable[std::size_t(y)][RetireColumn::Growth];
        income += result.growthTable[std::size_t(y)][RetireColumn::Income];
    }
    const GrowthRow& totals = result.growthTable[21];
    EXPECT_EQ(totals[RetireColumn::Year], figure("20"));
    EXPECT_EQ(totals[RetireColumn::Growth], growth);
    EXPECT_EQ(totals[RetireColumn::Income], income);
    EXPECT_EQ(totals[RetireColumn::Value], result.growthTable[20][RetireColumn::Value]);
    // The total goes to row 22, two below year 20 on row 20, which leaves row 21 as a gap.
    EXPECT_EQ(result.gridRows.last().row, 22);
    EXPECT_EQ(result.gridRows.last().cells[0], QStringLiteral("Total:"));
}

TEST(RetirementPercentage, HelpExampleRisesFivePerCentAYear)
{
    const CalculatorResult result
        = retirementIncome(percentage("100000", "20", "15", "25"), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(result.resultCount, 25);
    EXPECT_EQ(result.growthTable[1][RetireColumn::Income], figure("15000.0005"));
    // Income is a fixed share of the value, so both columns rise by the same factor: 1 + 0.20 -
    // 0.15 = 1.05.
    expectGrowsBy(result, RetireColumn::Income, 1.05);
    expectGrowsBy(result, RetireColumn::Value, 1.05);
}

TEST(RetirementPercentage, WithdrawalLimitsAndTerm)
{
    struct Case {
        const char* name;
        RetirementInputs inputs;
        CalculationOutcome::Status status;
        // Stays empty for a case that ends as Done, so the comparison below also proves that a
        // successful run carries no message.
        std::optional<CalculatorMessage> message;
    };
    const Case cases[] = {
        {"more than the whole value", percentage("500000", "10", "100.01", "20"),
         CalculationOutcome::Status::Stopped, cannotWithdrawMessage()},
        {"a withdrawal far above 100", percentage("500000", "10", "150", "20"),
         CalculationOutcome::Status::Stopped, cannotWithdrawMessage()},
        // The whole value can be taken: only the offset of 0.05 of a cent would exceed it.
        {"exactly the whole value", percentage("500000", "10", "100", "20"),
         CalculationOutcome::Status::Done, std::nullopt},
        {"51 years", percentage("500000", "10", "8", "51"),
         CalculationOutcome::Status::YearsBeyondLimit, yearsLimitAtCalculateMessage()},
        {"no years", percentage("500000", "10", "8", "0"), CalculationOutcome::Status::Failed,
         calculationFailedMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalculatorResult result = retirementIncome(c.inputs, kDollar);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        // In these cases a run that is not Done leaves no rows behind. That is not a general rule:
        // the overflow test below fails and still keeps a row.
        if (c.status != CalculationOutcome::Status::Done) {
            EXPECT_TRUE(result.gridRows.isEmpty());
            EXPECT_EQ(result.resultCount, 0);
        }
    }
    // The withdrawal is a share of the value at the start of the year, so taking 100 % still
    // leaves that year's growth: 500,000 + 50,000 - 500,000 = 50,000.
    const CalculatorResult whole
        = retirementIncome(percentage("500000", "10", "100", "2"), kDollar);
    EXPECT_EQ(whole.gridRows[0].cells, (QStringList{"1", "50,000.00", "500,000.00", "50,000.00"}));
}

TEST(RetirementPercentage, OverflowKeepsTheYearsBeforeIt)
{
    // 700 trillion growing 20 % a year passes the largest stored figure in year 2.
    const CalculatorResult result
        = retirementIncome(percentage("700000000000000", "20", "0", "10"), kDollar);
    EXPECT_EQ(result.status, CalculationOutcome::Status::Failed);
    EXPECT_EQ(result.message, calculationFailedMessage());
    // After a failure resultCount is 0 although a grid row remains, so it cannot be used as the
    // number of rows to show.
    EXPECT_EQ(result.resultCount, 0);
    ASSERT_EQ(result.gridRows.size(), 1);
    EXPECT_EQ(result.gridRows[0].cells[0], QStringLiteral("1"));
}

TEST(RetirementFixedAmount, ThousandAMonthLastsSeventeenYearsAndEndsAtZero)
{
    const CalculatorResult result = retirementIncome(fixedAmount("100000", "10", "1000"), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(result.resultCount, 17);
    EXPECT_EQ(result.graphTitle, QStringLiteral("Retirement value at start of each Year"));
    // Worked out month by month at (1.1)^(1/12) - 1 with each month's growth rounded.
    EXPECT_EQ(result.growthTable[1][RetireColumn::Growth], figure("9459.4631"));
    EXPECT_EQ(result.growthTable[1][RetireColumn::Income], figure("12000"));
    // 100,000 + 9,459.4631 - 12,000 = 97,459.4631. Unlike percentage mode, no offset is added to
    // the income or the value.
    EXPECT_EQ(result.growthTable[1][RetireColumn::Value], figure("97459.4631"));
    EXPECT_EQ(result.growthTable[16][RetireColumn::Value], figure("8668.3914"));
    // The last year pays eight whole months and then what is left: everything.
    const GrowthRow& last = result.growthTable[17];
    EXPECT_EQ(last[RetireColumn::Growth], figure("341.7934"));
    // The last income is the opening value plus the year's growth, 8,668.3914 + 341.7934 =
    // 9,010.1848, which is less than a full year's 12,000.
    EXPECT_EQ(last[RetireColumn::Income], figure("8668.3914") + figure("341.7934"));
    EXPECT_EQ(last[RetireColumn::Value], Fixed());
    // Year rows write zero as .00 and carry no currency symbol, while the totals row below writes
    // $0.00.
    EXPECT_EQ(result.gridRows[16], (ResultGridRow{17, {"17", "341.79", "9,010.18", ".00"}}));
    const GrowthRow& totals = result.growthTable[18];
    EXPECT_EQ(totals[RetireColumn::Year], figure("17"));
    // Sixteen full years of 12,000 make 192,000, and the short last year is added to that.
    EXPECT_EQ(totals[RetireColumn::Income], figure("192000") + last[RetireColumn::Income]);
    // What went in and grew is what came out.
    EXPECT_EQ(figure("100000") + totals[RetireColumn::Growth], totals[RetireColumn::Income]);
    EXPECT_EQ(result.gridRows.last(),
              (ResultGridRow{19, {"Total:", "$101,010.18", "$201,010.18", "$0.00"}}));
}

TEST(RetirementFixedAmount, FiveHundredAMonthNeverRunsOutAndStopsAtFiftyYears)
{
    // Withdrawals of 6,000 a year are below the growth of nearly 10,000 on 100,000, so the value
    // keeps rising and the year limit has to end the run.
    const CalculatorResult result = retirementIncome(fixedAmount("100000", "10", "500"), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    // Reaching the limit in this mode ends as Done with 50 years, whereas asking for 51 years in
    // percentage mode is refused.
    EXPECT_EQ(result.resultCount, 50);
    EXPECT_EQ(result.gridRowCount, 54);
    EXPECT_EQ(result.growthTable[50][RetireColumn::Income], figure("6000"));
    EXPECT_GT(result.growthTable[50][RetireColumn::Value],
              result.growthTable[49][RetireColumn::Value]);
    EXPECT_EQ(result.growthTable[51][RetireColumn::Year], figure("50"));
    EXPECT_EQ(result.gridRows.last().row, 52);
}

TEST(RetirementFixedAmount, YearOfWithdrawalsAboveTheValueIsRefused)
{
    // Twelve times 8,333.34 is 100,000.08, eight cents more than the value, so the first amount
    // tests the edge and the second a figure far beyond it.
    for (const char* monthly : {"8333.34", "100000"}) {
        SCOPED_TRACE(monthly);
        const CalculatorResult result
            = retirementIncome(fixedAmount("100000", "10", monthly), kDollar);
        EXPECT_EQ(result.status, CalculationOutcome::Status::Stopped);
        EXPECT_EQ(result.message, cannotWithdrawMessage());
        EXPECT_TRUE(result.gridRows.isEmpty());
    }
    // Twelve times 8,333.33 is just within the value: one year, then the rest is paid out.
    const CalculatorResult within
        = retirementIncome(fixedAmount("100000", "10", "8333.33"), kDollar);
    EXPECT_EQ(within.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(within.resultCount, 2);
    // Nothing to take out and nothing left cannot be divided into months.
    EXPECT_EQ(retirementIncome(fixedAmount("0", "10", "0"), kDollar).status,
              CalculationOutcome::Status::Failed);
}

TEST(RetirementPrintout, PercentageTwoPagesWithTheCounterStartingAtTwenty)
{
    const RetirementInputs in = percentage("500000", "10", "8", "40");
    const CalculatorResult result = retirementIncome(in, kDollar);
    // The printout below is given 40 as a literal row count, so the test must stop here if the
    // table holds a different number of years.
    ASSERT_EQ(result.resultCount, 40);
    PersonalSettings settings;
    std::optional<PrintJob> job
        = PrintJob::startPrintout(settings, QStringLiteral("Pat's pension"));
    ASSERT_TRUE(job.has_value());
    // The job has to be started before the table is written, and ending it hands back the document
    // whose whole text is compared.
    printCalculatorTable(*job, retirementPrintout(in, result.growthTable, 40, kDollar), kDollar);
    EXPECT_EQ(job->EndPrintJob().toText(),
              test::golden(
                  QStringLiteral("calculators/retirement-percentage-forty-years-two-pages.txt")));
}

TEST(RetirementPrintout, FixedAmountPrintsTheMonthlyAmountAndStartsAtEighteen)
{
    const RetirementInputs in = fixedAmount("100000", "10", "1000");
    const CalculatorResult result = retirementIncome(in, kDollar);
    PersonalSettings settings;
    // Sets the font choice explicitly, while the percentage printout above runs on the default
    // settings, so the two tests cover different page layouts.
    settings.PrinterFontChoice = 1;
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, QStringLiteral("Pat"));
    ASSERT_TRUE(job.has_value());
    printCalculatorTable(
        *job, retirementPrintout(in, result.growthTable, result.resultCount, kDollar), kDollar);
    EXPECT_EQ(
        job->EndPrintJob().toText(),
        test::golden(QStringLiteral("calculators/retirement-fixed-amount-seventeen-years.txt")));
}

TEST(RetirementHelp, EachOptionItsOwnTextEndingWithTheMarker)
{
    const QString end = QStringLiteral("\r\n") + QString(50, u' ') + QStringLiteral("End");
    // A symbol other than the dollar is used so that a currency sign fixed in the text would make
    // the comparisons fail.
    const QString percent = retirementHelpText(WithdrawalMode::Percentage, QStringLiteral("EUR"));
    const QString fixed = retirementHelpText(WithdrawalMode::FixedAmount, QStringLiteral("EUR"));
    EXPECT_TRUE(percent.startsWith(QStringLiteral(
        "                    With Percentage Option highlighted.\r\n\r\n\r\n100,000.00\r\n")));
    EXPECT_TRUE(percent.contains(QStringLiteral("          25\r\n\r\n Shows EUR100,000.00 lump sum "
                                                "invested on retirement at 20% Interest/\r\n")));
    EXPECT_TRUE(percent.endsWith(QStringLiteral(" income you require.") + end));
    EXPECT_TRUE(fixed.startsWith(QStringLiteral(
        "                    With Fixed Amount Option highlighted.\r\n\r\n\r\n100,000.00")));
    EXPECT_TRUE(fixed.contains(QStringLiteral("        10%\r\n\r\n\r\n\r\n\r\n  1,000.00\r\n\r\n "
                                              "Shows taking out a fixed amount monthly.")));
    EXPECT_TRUE(fixed.endsWith(QStringLiteral(" more complex retirement planning.") + end));
    EXPECT_EQ(percent.count(QStringLiteral("\r\n")), 31);
    EXPECT_EQ(fixed.count(QStringLiteral("\r\n")), 31);
}

} // namespace
} // namespace tv
