#include "domain/calculators/plan_401k.h"

#include "domain/common/number_format.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

// The window's defaults: no balance, 50,000 salary, 5 % + 4 %, 4 % raises, 10 % return, no
// inflation, 25 years.
Plan401KInputs defaults()
{
    return {Fixed(),     figure("50000"), figure("5"), figure("4"),
            figure("4"), figure("10"),    Fixed(),     figure("25")};
}

const QString kDollar = QStringLiteral("$");
namespace Col = Plan401KColumn;

TEST(Plan401K, DefaultsContributionsGrowWithTheSalary)
{
    const CalculatorResult result = plan401K(defaults(), kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(result.resultCount, 25);
    EXPECT_EQ(result.gridRowCount, 29); // no balance: years + 4
    EXPECT_EQ(result.graphTitle, QStringLiteral("Investment value at end of each Year"));
    const auto& t = result.growthTable;
    ASSERT_EQ(t.size(), 27u);
    // Year 1: 9 % of 50,000, and 10 % on it (the rate is the float 0.1, a hair above a tenth).
    EXPECT_EQ(t[1][Col::Salary], figure("50000"));
    EXPECT_EQ(t[1][Col::Year], figure("1"));
    EXPECT_EQ(t[1][Col::Contribution], figure("4500"));
    EXPECT_EQ(t[1][Col::Return], figure("450"));
    EXPECT_EQ(t[1][Col::Value], figure("4950"));
    // Year 2: salary and contribution 4 % up, 10 % on year 1's value plus the contribution.
    EXPECT_EQ(t[2][Col::Salary], figure("52000"));
    EXPECT_EQ(t[2][Col::Contribution], figure("4680"));
    EXPECT_EQ(t[2][Col::Return], figure("963"));
    EXPECT_EQ(t[2][Col::Value], figure("10593"));
    // Totals: the years, what went in, the growth, the last value.
    Fixed contributed;
    for (int y = 1; y <= 25; ++y)
        contributed += t[std::size_t(y)][Col::Contribution];
    const auto& totals = t[26];
    EXPECT_EQ(totals[Col::Year], figure("25"));
    EXPECT_EQ(totals[Col::Contribution], contributed);
    EXPECT_EQ(totals[Col::Return], t[25][Col::Value] - contributed);
    EXPECT_EQ(totals[Col::Value], t[25][Col::Value]);

    ASSERT_EQ(result.gridRows.size(), 26);
    EXPECT_EQ(result.gridRows[0],
              (ResultGridRow{1, {"1", "50,000.00", "4,500.00", "450.00", "4,950.00"}}));
    const ResultGridRow& total = result.gridRows.last();
    EXPECT_EQ(total.row, 27);
    EXPECT_EQ(total.cells.mid(0, 2), (QStringList{"Total:", ""})); // no salary total
    EXPECT_EQ(total.cells[4], kDollar + formatNumber(t[25][Col::Value], u"####,,##0.00"));
}

TEST(Plan401K, BalanceAboveOneTakesTheFirstGridRow)
{
    struct Case {
        const char* balance;
        bool balanceRow;
        int gridRowCount;
    };
    // 22 years: 22 + 4 is not below 26, so a balance adds a spare row even when not shown.
    const Case cases[]
        = {{"0", false, 26}, {"1", false, 27}, {"1.01", true, 27}, {"20000", true, 27}};
    Plan401KInputs without = defaults();
    without.years = figure("22");
    const Fixed contributed = plan401K(without, kDollar).growthTable[23][Col::Contribution];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        Plan401KInputs in = defaults();
        in.balance = figure(c.balance);
        in.years = figure("22");
        const CalculatorResult result = plan401K(in, kDollar);
        ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
        EXPECT_EQ(result.gridRowCount, c.gridRowCount);
        // The balance is counted in the first base and the total either way.
        EXPECT_EQ(result.growthTable[0][Col::Value], in.balance);
        EXPECT_EQ(result.growthTable[1][Col::Return],
                  Fixed::roundDouble((figure("4500") + in.balance).toDouble() * double(0.1f)));
        EXPECT_EQ(result.growthTable[23][Col::Contribution], contributed + in.balance);
        const int firstYearRow = c.balanceRow ? 2 : 1;
        EXPECT_EQ(result.gridRows[c.balanceRow ? 1 : 0].row, firstYearRow);
        EXPECT_EQ(result.gridRows[c.balanceRow ? 1 : 0].cells[0], QStringLiteral("1"));
        // Any opening balance has a row of its own above the totals, which it is part of.
        const int totalsRow = 22 + 2 + (c.balanceRow ? 1 : 0) + (in.balance.isZero() ? 0 : 1);
        EXPECT_EQ(result.gridRows.last().row, totalsRow);
        EXPECT_LT(totalsRow, result.gridRowCount);
        if (c.balanceRow) {
            EXPECT_EQ(
                result.gridRows[0],
                (ResultGridRow{1, {"", "", "", "", formatNumber(in.balance, u"####,,###.00")}}));
        }
    }
}

// With an opening balance of 20,000 the "Total:" under the contributions said 207,406.58
// while the column added up to 187,406.58: the opening balance now stands on its own above
// the totals, on screen and on paper.
TEST(Plan401K, TheTotalsSayTheyIncludeTheOpeningBalance)
{
    Plan401KInputs in = defaults();
    in.balance = figure("20000");
    const CalculatorResult result = plan401K(in, kDollar);
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    Fixed column; // the contributions the grid lists
    for (int y = 1; y <= 25; ++y)
        column += result.growthTable[std::size_t(y)][Col::Contribution];
    EXPECT_EQ(formatNumber(column, u"####,,##0.00"), QStringLiteral("187,406.58"));
    const qsizetype last = result.gridRows.size() - 1;
    EXPECT_EQ(result.gridRows[last - 1],
              (ResultGridRow{28, {"Opening", "balance:", "$20,000.00"}}));
    EXPECT_EQ(result.gridRows[last].row, 29);
    EXPECT_EQ(result.gridRows[last].cells[2], QStringLiteral("$207,406.58"));
    EXPECT_LT(29, result.gridRowCount);

    PersonalSettings settings;
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, QStringLiteral("h"));
    ASSERT_TRUE(job.has_value());
    printPlan401K(*job, in, result.growthTable, result.resultCount, kDollar);
    const QStringList lines = job->EndPrintJob().toText().split(u'\n');
    const qsizetype total = lines.indexOf(QRegularExpression(QStringLiteral(" Total:.*")));
    ASSERT_GT(total, 0);
    EXPECT_EQ(lines[total - 1], QStringLiteral(" Opening balance:           $20,000.00"));
    EXPECT_TRUE(lines[total].contains(QStringLiteral("$207,406.58"))) << lines[total].toStdString();

    // Without a balance there is nothing to say.
    const CalculatorResult none = plan401K(defaults(), kDollar);
    EXPECT_EQ(none.gridRows.last().cells[0], QStringLiteral("Total:"));
    EXPECT_NE(none.gridRows[none.gridRows.size() - 2].cells[0], QStringLiteral("Opening"));
}

TEST(Plan401K, NoRaiseKeepsSalaryAndContributionLevel)
{
    Plan401KInputs in = defaults();
    in.raisePercent = Fixed();
    const CalculatorResult result = plan401K(in, kDollar);
    for (int y = 1; y <= 25; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(result.growthTable[std::size_t(y)][Col::Salary], figure("50000"));
        EXPECT_EQ(result.growthTable[std::size_t(y)][Col::Contribution], figure("4500"));
    }
    EXPECT_EQ(result.growthTable[26][Col::Contribution], figure("112500"));
}

TEST(Plan401K, InflationTakesItsShareOffEveryYearsValue)
{
    Plan401KInputs in = defaults();
    in.inflationPercent = figure("3");
    const CalculatorResult result = plan401K(in, kDollar);
    EXPECT_EQ(result.growthTable[1][Col::Value], figure("4801.5")); // 4,950 less 3 %
    // (4,801.50 + 4,680) at 10 % is 948.15; 10,429.65 less 3 % is 10,116.7605.
    EXPECT_EQ(result.growthTable[2][Col::Return], figure("948.15"));
    EXPECT_EQ(result.growthTable[2][Col::Value], figure("10116.7605"));
}

TEST(Plan401K, YearsOutsideOneToFiftyShowNoTable)
{
    Plan401KInputs in = defaults();
    in.years = figure("51");
    EXPECT_EQ(plan401K(in, kDollar).status, CalculationOutcome::Status::YearsBeyondLimit);
    in.years = figure("50.4"); // rounded to a whole number of years
    EXPECT_EQ(plan401K(in, kDollar).resultCount, 50);
    in.years = Fixed();
    const CalculatorResult none = plan401K(in, kDollar);
    EXPECT_EQ(none.status, CalculationOutcome::Status::Failed);
    EXPECT_TRUE(none.gridRows.isEmpty());
    in = defaults();
    in.salary = figure("900000000000000");
    in.returnPercent = figure("100");
    EXPECT_EQ(plan401K(in, kDollar).status, CalculationOutcome::Status::Failed);
}

TEST(Plan401KPrintout, BalanceLineThenFiveColumnsOverTwoPages)
{
    // The head brings the counter to 26 and the balance line to 27: year 26 closes page 1.
    Plan401KInputs in = defaults();
    in.balance = figure("12500");
    in.inflationPercent = figure("2.5");
    in.years = figure("30");
    const CalculatorResult result = plan401K(in, kDollar);
    PersonalSettings settings;
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, QStringLiteral("Sam's 401(k)"));
    ASSERT_TRUE(job.has_value());
    printPlan401K(*job, in, result.growthTable, result.resultCount, kDollar);
    EXPECT_EQ(
        job->EndPrintJob().toText(),
        test::golden(QStringLiteral("calculators/plan-401k-balance-thirty-years-two-pages.txt")));
}

TEST(Plan401KPrintout, NoBalanceLineForOneOrLess)
{
    Plan401KInputs in = defaults();
    in.balance = figure("1");
    in.years = figure("2");
    const CalculatorResult result = plan401K(in, kDollar);
    PersonalSettings settings;
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, QStringLiteral("h"));
    printPlan401K(*job, in, result.growthTable, result.resultCount, kDollar);
    const QStringList lines = job->EndPrintJob().pages.at(0);
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[25], QString());
    // Year at column 2, then the amounts ending at columns 21, 38, 56 and 73.
    EXPECT_EQ(lines[26],
              QStringLiteral("   1        50,000.00         4,500.00            450.10"
                             "         4,951.10"));
    // Not shown as a row of the table, but part of the total all the same.
    EXPECT_EQ(lines[30], QStringLiteral(" Opening balance:                $1.00"));
}

TEST(Plan401KHelp, SentencesBesideTheirBoxesThenTheMarker)
{
    const QStringList lines = plan401KHelpText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines[0],
              QStringLiteral(" For results click Calculate. Click any yellow box and type"
                             " in your figures."));
    EXPECT_EQ(lines[2],
              QStringLiteral(" If you have already have a plan, type the current"
                             " balance. If none type 0."));
    EXPECT_EQ(lines[5], QStringLiteral(" Type in your current annual salary."));
    EXPECT_EQ(lines[25],
              QStringLiteral(" Type in inflation rate. Current Value each year will be"
                             " reduced at this rate."));
    EXPECT_EQ(lines[29], QStringLiteral(" Type in the estimated number of years to retirement."));
    EXPECT_EQ(lines[33], QString(50, u' ') + QStringLiteral("End"));
}

} // namespace
} // namespace tv
