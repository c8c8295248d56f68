/*
 * Checks how calculator figures become grid rows, how a failing calculation is contained, and what
 * a small growth calculator gives for known inputs. Inputs go into numbered slots,
 * `test::growthResult` works through the years, and the result carries display text in `gridRows`
 * beside plain figures in `growthTable`. A finished run ends with a totals row. A failed run keeps
 * the years it completed but reports a count of 0, so the tests compare status, counts and rows
 * together.
 */
#include "domain/calculators/calculator_result.h"

#include "support/growth_calculator.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tv {
namespace {

using test::figure;

TEST(CalculatorResultRows, YearAndTotalsRowsFormatTheirCells)
{
    // The first argument is the grid row and the second the year shown in the first cell, so 3 and
    // 12 are independent. Year cells drop a zero before the point and round to two places.
    EXPECT_EQ(yearGridRow(3, 12, {figure("0.5"), figure("1234567.891"), figure("-2")}),
              (ResultGridRow{3,
                             {QStringLiteral("12"), QStringLiteral(".50"),
                              QStringLiteral("1,234,567.89"), QStringLiteral("-2.00")}}));
    // Totals show a zero before the point and the currency symbol in front.
    EXPECT_EQ(totalsGridRow(5, {figure("0.5"), figure("1331")}, QStringLiteral("$")),
              (ResultGridRow{5,
                             {QStringLiteral("Total:"), QStringLiteral("$0.50"),
                              QStringLiteral("$1,331.00")}}));
    // The last argument is the cell where the figures begin: with 3, cells 1 and 2 stay empty and
    // the 4 lands in cell 3.
    EXPECT_EQ(totalsGridRow(7, {Fixed::fromInt(4)}, QStringLiteral("DM "), 3),
              (ResultGridRow{
                  7,
                  {QStringLiteral("Total:"), QString(), QString(), QStringLiteral("DM 4.00")}}));
}

TEST(CalculatorResultRows, GuardedResultKeepsTheRowsBeforeAFailure)
{
    // The callback writes straight into the result, so the row appended before the throw survives.
    // The exception becomes a status and a message instead of leaving `guardedResult`.
    const CalculatorResult result
        = guardedResult(CalculatorResult::forYears(30), [](CalculatorResult& r) {
              r.gridRows.append(yearGridRow(1, 1, {Fixed::fromInt(1)}));
              (void)(figure("900000000000") * figure("900000000000")); // out of range
              r.gridRows.append(yearGridRow(2, 2, {Fixed::fromInt(2)}));
          });
    EXPECT_EQ(result.status, CalculationOutcome::Status::Failed);
    EXPECT_EQ(result.message, calculationFailedMessage());
    EXPECT_EQ(result.resultCount, 0);
    // The grid height still follows the years asked for, 30 + 4 = 34, although the count is 0.
    EXPECT_EQ(result.gridRowCount, 34);
    ASSERT_EQ(result.gridRows.size(), 1);
    EXPECT_EQ(result.gridRows[0].row, 1);

    // An exception that does not come from figure arithmetic ends in the same status.
    const CalculatorResult other = guardedResult(
        CalculatorResult::forYears(2), [](CalculatorResult&) { throw std::out_of_range("row"); });
    EXPECT_EQ(other.status, CalculationOutcome::Status::Failed);
}

// The arithmetic of the test calculator, the way every calculator's is checked: inputs in,
// rows, GrowthTable and counts out.
TEST(GrowthCalculatorResult, TableOfCases)
{
    using Status = CalculationOutcome::Status;
    struct Case {
        const char* name;
        const char* amount;
        const char* rate;
        int years;
        Status status;
        int resultCount;
        int gridRowCount;
        // The totals row is counted too: three years give 4 rows. A failed run has no totals, so
        // its 2 rows are years 1 and 2.
        qsizetype rowsWritten;
        const char* lastEndValue; // GrowthTable column 4 of the last year written
    };
    // At 10% the value runs 1000, 1100, 1210, 1331. In the overflow case two years fit,
    // 9,900,000,000,000 and 108,900,000,000,000, and the third does not.
    const Case cases[] = {
        {"three years at 10%", "1000", "10", 3, Status::Done, 3, 26, 4, "1331"},
        {"22 years still fit the 26 rows", "100", "0", 22, Status::Done, 22, 26, 23, "100"},
        {"40 years need 44 rows", "100", "0", 40, Status::Done, 40, 44, 41, "100"},
        {"no years: only the totals", "100", "5", 0, Status::Done, 0, 26, 1, nullptr},
        {"nothing to grow", "0", "10", 3, Status::Stopped, 0, 26, 0, nullptr},
        // Elevenfold a year, the value outgrows a stored figure in year 3.
        {"overflow keeps the first years", "900000000000", "1000", 5, Status::Failed, 0, 26, 2,
         "108900000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorInputs inputs{};
        inputs[1] = figure(c.amount);
        inputs[2] = figure(c.rate);
        inputs[3] = Fixed::fromInt(c.years);
        const CalculatorResult r = test::growthResult(inputs, QStringLiteral("$"));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.resultCount, c.resultCount);
        EXPECT_EQ(r.gridRowCount, c.gridRowCount);
        EXPECT_EQ(r.gridRows.size(), c.rowsWritten);
        EXPECT_EQ(r.message.has_value(), c.status != Status::Done);
        EXPECT_EQ(r.graphTitle, QStringLiteral("Investment value at end of each Year"));
        if (c.lastEndValue) {
            // A finished run's row count includes the totals, so the last year is taken from the
            // input; after a failure the rows written are all years.
            const int last = c.status == Status::Done ? c.years : int(c.rowsWritten);
            ASSERT_GT(r.growthTable.size(), std::size_t(last));
            EXPECT_EQ(r.growthTable[std::size_t(last)][4], figure(c.lastEndValue));
        }
    }
}

TEST(GrowthCalculatorResult, RowsAndTotalsOfThreeYears)
{
    CalculatorInputs inputs{};
    inputs[1] = Fixed::fromInt(1000);
    inputs[2] = Fixed::fromInt(10);
    inputs[3] = Fixed::fromInt(3);
    const CalculatorResult r = test::growthResult(inputs, QStringLiteral("$"));
    ASSERT_EQ(r.gridRows.size(), 4);
    EXPECT_EQ(r.gridRows[2],
              (ResultGridRow{3,
                             {QStringLiteral("3"), QStringLiteral("1,210.00"),
                              QStringLiteral("121.00"), QStringLiteral("1,331.00")}}));
    // The totals follow after one empty row.
    EXPECT_EQ(r.gridRows[3],
              (ResultGridRow{5,
                             {QStringLiteral("Total:"), QStringLiteral("$1,000.00"),
                              QStringLiteral("$331.00"), QStringLiteral("$1,331.00")}}));
    // Index 0 precedes the years, so year y sits at index y and the totals at years + 1: here 5
    // entries, with the totals at 4.
    ASSERT_EQ(r.growthTable.size(), 5);
    EXPECT_EQ(r.growthTable[4],
              (GrowthRow{Fixed(), Fixed::fromInt(3), Fixed::fromInt(1000), Fixed::fromInt(331),
                         Fixed::fromInt(1331), Fixed()}));
}

} // namespace
} // namespace tv
