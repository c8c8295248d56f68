/*
 * Checks savings growth from the yearly table up to the windows' results, printouts and help
 * texts. growSavings builds the table, and savingsPlanResult turns it into grid rows, a status and
 * a count. SavingsComparisons works out one row per set of inputs: next() calculates without
 * storing, and add() then takes the row into the list. It also gathers print lines in two buffers,
 * which a printout empties, so the order of adding and printing matters in those tests.
 */
#include "domain/calculators/savings_growth.h"

#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QString>

#include <cmath>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

// lump sum, annual amount, rate, years, inflation, increase
SavingsInputs inputs(const char* lump, const char* annual, const char* rate, const char* years,
                     const char* inflation = "0", const char* increase = "0")
{
    // The values fill the structure by position, with inflation before increase. All six have the
    // same type, so a wrong order would compile and show up only in the results.
    return {figure(lump),  figure(annual),    figure(rate),
            figure(years), figure(inflation), figure(increase)};
}

double valueOf(const SavingsGrowth& growth, int year)
{
    // Row 0 is not a year, so the year serves directly as the index. One past the last year would
    // read the totals row.
    return growth.table[std::size_t(year)][SavingsColumn::Value].toDouble();
}

TEST(SavingsGrowth, DefaultsEarn200InYearOneAndInvest25000)
{
    const SavingsGrowth growth = growSavings(SavingsInputs::defaults());
    ASSERT_EQ(growth.yearRows, 25);
    // The first cell of a row stays zero and the year is in the second. Interest is earned on the
    // amount paid in that same year: 1,000 × 0.2 = 200.
    EXPECT_EQ(growth.table[1],
              (GrowthRow{Fixed(), figure("1"), figure("1000"), figure("200"), figure("1200")}));
    // Worked year by year with the rate as the float 0.2f and every interest rounded to four
    // decimals; with an exact 0.2 the value would end at 566,377.3010, two cents lower.
    EXPECT_EQ(growth.totals(),
              (GrowthRow{Fixed(), figure("25"), figure("25000"), figure("541377.3224"),
                         figure("566377.3224")}));
}

TEST(SavingsGrowth, ClosedFormsOfTheHelpExamples)
{
    // A lump sum alone: 1,000 × 1.2^25, up to the four-decimal rounding of each year's interest.
    const SavingsGrowth lump = growSavings(inputs("1000", "0", "20", "25"));
    EXPECT_NEAR(valueOf(lump, 25), 1000 * std::pow(1.2, 25), 0.01);
    // A lump sum counts as invested once, not once per year, so the total stays at 1,000 after 25
    // years.
    EXPECT_EQ(lump.totals()[SavingsColumn::Invested], figure("1000"));

    // The annual amount raised by 5 %: year y invests 1,000 × 1.05^(y - 1).
    const SavingsGrowth raised = growSavings(inputs("0", "1000", "20", "25", "0", "5"));
    double invested = 0;
    for (int y = 1; y <= 25; ++y) {
        SCOPED_TRACE(y);
        const double expected = 1000 * std::pow(1.05, y - 1);
        invested += expected;
        // The tolerance widens with the year, from 0.0001 in year 1 to 0.0025 in year 25, to leave
        // room for rounding carried along. In year 3 the expected amount is 1,000 × 1.05 × 1.05 =
        // 1,102.50.
        EXPECT_NEAR(raised.table[std::size_t(y)][SavingsColumn::Invested].toDouble(), expected,
                    0.0001 * y);
    }
    EXPECT_NEAR(raised.totals()[SavingsColumn::Invested].toDouble(), invested, 0.01);

    // Inflation takes its share of the value every year; a negative rate adds it.
    EXPECT_NEAR(valueOf(growSavings(inputs("30000", "0", "0", "25", "5")), 25),
                30000 * std::pow(0.95, 25), 0.001);
    // The sign must survive the calculation: after one year 30,000 becomes 28,500 at 5 % and
    // 31,500 at -5 %.
    EXPECT_NEAR(valueOf(growSavings(inputs("30000", "0", "0", "25", "-5")), 25),
                30000 * std::pow(1.05, 25), 0.001);
}

TEST(SavingsGrowth, NoYearAfterTheFirstForZeroOrOneYear)
{
    // Year 1 is worked out even when no years are asked for, so both terms must give the same
    // single row.
    for (const char* years : {"0", "1"}) {
        SCOPED_TRACE(years);
        const SavingsGrowth growth = growSavings(inputs("500", "1000", "10", years));
        ASSERT_EQ(growth.yearRows, 1);
        // Lump sum and annual amount both go in at the start: 500 + 1,000 = 1,500, which earns 10
        // % or 150 and ends at 1,650.
        EXPECT_EQ(growth.totals(),
                  (GrowthRow{Fixed(), figure("1"), figure("1500"), figure("150"), figure("1650")}));
    }
}

TEST(SavingsPlan, GridRowsTotalsAndResultCount)
{
    const CalculatorResult result
        = savingsPlanResult(SavingsInputs::defaults(), QStringLiteral("$"));
    ASSERT_EQ(result.status, CalculationOutcome::Status::Done);
    EXPECT_FALSE(result.message.has_value());
    EXPECT_EQ(result.resultCount, 25);
    EXPECT_EQ(result.gridRowCount, 29);
    EXPECT_EQ(result.graphTitle, QStringLiteral("Investment value at end of each Year"));
    // Twenty-five year rows and one total make 26 entries, although the total sits on row 27
    // because row 26 is left as a gap.
    ASSERT_EQ(result.gridRows.size(), 26);
    EXPECT_EQ(result.gridRows.first(), (ResultGridRow{1, {"1", "1,000.00", "200.00", "1,200.00"}}));
    EXPECT_EQ(result.gridRows.last(),
              (ResultGridRow{27, {"Total:", "$25,000.00", "$541,377.32", "$566,377.32"}}));
    // Row 0, 25 years and the totals row make 27.
    EXPECT_EQ(result.growthTable.size(), 27u);

    // Zero years: year 1 is shown, but there is nothing to graph or print.
    const CalculatorResult none = savingsPlanResult(inputs("0", "1000", "20", "0"), "$");
    ASSERT_EQ(none.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(none.resultCount, 0);
    ASSERT_EQ(none.gridRows.size(), 2);
    EXPECT_EQ(none.gridRows[0].cells.first(), QStringLiteral("1"));
    // The total is placed from the one year shown, 1 + 2 = 3, and not from resultCount, which is 0
    // here.
    EXPECT_EQ(none.gridRows[1].row, 3);
    EXPECT_EQ(none.gridRows[1].cells.first(), QStringLiteral("Total:"));
}

TEST(SavingsPlan, StopsAndFailures)
{
    // Fifty years is the longest term accepted; the next check shows 51 being refused.
    EXPECT_EQ(savingsPlanResult(inputs("0", "1000", "20", "50"), "$").status,
              CalculationOutcome::Status::Done);
    EXPECT_EQ(savingsPlanResult(inputs("0", "1000", "20", "51"), "$").status,
              CalculationOutcome::Status::YearsBeyondLimit);
    // The value outgrows a stored figure in year 4 (500 million million × 1.2^4): the error,
    // never a wrapped figure, and the three years before it stay in the grid.
    const CalculatorResult huge = savingsPlanResult(inputs("500000000000000", "0", "20", "5"), "$");
    EXPECT_EQ(huge.status, CalculationOutcome::Status::Failed);
    EXPECT_EQ(huge.message, (CalculatorMessage{"Help", "Wrong entry, try again"}));
    EXPECT_EQ(huge.resultCount, 0);
    // The last row is year 3, so a failed plan has no total row. resultCount is 0 all the same and
    // does not tell how many rows are kept.
    ASSERT_EQ(huge.gridRows.size(), 3);
    EXPECT_EQ(huge.gridRows.last().cells.first(), QStringLiteral("3"));
}

// One Calculate of the comparisons window: the next comparison, taken into the list when it
// gave a row.
CalculatorResult compare(SavingsComparisons& comparisons, const SavingsInputs& in,
                         const QString& currencySymbol = QStringLiteral("$"))
{
    // next() only calculates, so a result that is not Done is returned to the test with the list
    // unchanged.
    const CalculatorResult result = comparisons.next(in, currencySymbol);
    if (result.status == CalculationOutcome::Status::Done) {
        // EXPECT is used because the ASSERT macros of GoogleTest return without a value and do not
        // compile in a function that returns a result.
        EXPECT_TRUE(comparisons.add(in, currencySymbol));
    }
    return result;
}

TEST(SavingsComparisons, RowsPrintLinesAndBars)
{
    SavingsComparisons comparisons;
    const CalculatorResult first = compare(comparisons, SavingsInputs::defaults());
    ASSERT_EQ(first.status, CalculationOutcome::Status::Done);
    // Here resultCount is the number of comparisons including the new one, not a number of years.
    EXPECT_EQ(first.resultCount, 1);
    // The grid size does not follow the years entered: a failed comparison over five years further
    // down also reports 25.
    EXPECT_EQ(first.gridRowCount, 25);
    EXPECT_EQ(first.graphTitle, QStringLiteral("Savings Comparisons"));
    EXPECT_EQ(
        first.gridRows,
        (QList<ResultGridRow>{
            {1, {"25", ".00", "1,000.00", "20.00%", ".00%", ".00%", "25,000.00", "566,377.32"}}}));
    EXPECT_EQ(comparisons.ComparisonCount(), 1);

    // next() alone leaves the list as it is.
    const SavingsInputs other = inputs("30000", "0", "0", "25", "-5", "3.5");
    // The result already counts the candidate as the second comparison, while the list still holds
    // one until add() is called.
    EXPECT_EQ(comparisons.next(other, "EUR").resultCount, 2);
    EXPECT_EQ(comparisons.ComparisonCount(), 1);
    const CalculatorResult second = compare(comparisons, other, "EUR");
    EXPECT_EQ(second.resultCount, 2);
    // A result carries just the row for the new comparison, numbered 2, and not the rows made
    // before it.
    ASSERT_EQ(second.gridRows.size(), 1);
    EXPECT_EQ(second.gridRows[0].row, 2);
    // The grid shows the increase before the inflation, the reverse of the order in which the
    // inputs are given.
    EXPECT_EQ(second.gridRows[0].cells.mid(4, 2), (QStringList{"3.50%", "-5.00%"}));
    EXPECT_EQ(comparisons.labels(), (QStringList{"Row  1", "Row  2"}));
    // The values kept for the bars have four decimals, while the grid text for the same comparison
    // is 566,377.32.
    EXPECT_EQ(comparisons.finalValues().first(), figure("566377.3224"));
    // The second buffer stays empty until the first has taken its fifteen comparisons.
    EXPECT_TRUE(comparisons.ComparisonPrintLines()[1].isEmpty());
}

TEST(SavingsComparisons, TwentySecondAcceptedTwentyThirdRefused)
{
    SavingsComparisons comparisons;
    for (int k = 1; k <= kComparisonLimit; ++k) {
        // The counter doubles as the term, so each comparison differs and stays under the 50 year
        // limit. The temporary byte array lives until the whole statement ends, which keeps its
        // pointer valid during the call.
        const CalculatorResult result
            = compare(comparisons, inputs("1000", "100", "5", QByteArray::number(k).constData()));
        ASSERT_EQ(result.status, CalculationOutcome::Status::Done) << k;
        EXPECT_EQ(result.gridRows.last().row, k);
    }
    // The two spaces in the label are fixed text, not padding: they stay when the number has two
    // digits.
    EXPECT_EQ(comparisons.labels().last(), QStringLiteral("Row  22"));
    // Fifteen lines of three printed lines each in the first buffer, seven in the second.
    EXPECT_EQ(comparisons.ComparisonPrintLines()[0].count(QStringLiteral("\r\n")), 45);
    EXPECT_EQ(comparisons.ComparisonPrintLines()[1].count(QStringLiteral("\r\n")), 21);

    // The defaults are accepted elsewhere, so the full list is the one reason for this refusal.
    const CalculatorResult refused = comparisons.next(SavingsInputs::defaults(), "$");
    EXPECT_EQ(refused.status, CalculationOutcome::Status::Stopped);
    EXPECT_EQ(refused.message, (CalculatorMessage{"Help", "Limit is 22 entries"}));
    EXPECT_EQ(refused.resultCount, 22);
    EXPECT_TRUE(refused.gridRows.isEmpty());
    // add() checks the limit itself and does not depend on the caller having looked at the result
    // of next().
    EXPECT_FALSE(comparisons.add(SavingsInputs::defaults(), "$"));
    EXPECT_EQ(comparisons.ComparisonCount(), 22);
}

TEST(SavingsComparisons, StopsAndFailuresAddNothing)
{
    SavingsComparisons comparisons;
    compare(comparisons, SavingsInputs::defaults());

    const SavingsInputs beyond = inputs("0", "1000", "20", "51");
    // Both calls get the same inputs because each has to reject them independently: next() with a
    // status, add() by returning false.
    EXPECT_EQ(comparisons.next(beyond, "$").status, CalculationOutcome::Status::YearsBeyondLimit);
    EXPECT_FALSE(comparisons.add(beyond, "$"));

    // Already too large in year 1, where 900 trillion × 1.2 would be 1,080 trillion.
    const SavingsInputs huge = inputs("900000000000000", "0", "20", "5");
    const CalculatorResult failed = comparisons.next(huge, "$");
    EXPECT_EQ(failed.status, CalculationOutcome::Status::Failed);
    EXPECT_EQ(failed.message, (CalculatorMessage{"Help", "Wrong entry, try again"}));
    EXPECT_EQ(failed.gridRowCount, 25);
    EXPECT_FALSE(comparisons.add(huge, "$"));

    // The count, the labels and the print lines must stay in step, so each is checked for the one
    // accepted comparison. This has to come before the next one is added.
    EXPECT_EQ(comparisons.ComparisonCount(), 1);
    EXPECT_EQ(comparisons.labels().size(), 1);
    EXPECT_EQ(comparisons.ComparisonPrintLines()[0].count(QStringLiteral("\r\n")), 3);
    // Years 0 makes a comparison of its one year.
    const CalculatorResult zero = compare(comparisons, inputs("0", "1000", "20", "0"));
    // A zero term counts as a comparison here, whereas the savings plan reports a resultCount of 0
    // for it. The figures are those of year 1: 1,000 invested, 1,200 at the end.
    EXPECT_EQ(zero.resultCount, 2);
    EXPECT_EQ(zero.gridRows.last().cells.mid(6), (QStringList{"1,000.00", "1,200.00"}));
}

TEST(SavingsPlanPrintout, DefaultPlanOnOnePage)
{
    PersonalSettings settings;
    const CalculatorResult result = savingsPlanResult(SavingsInputs::defaults(), "$");
    const auto document
        = savingsPlanPrintout(settings, QStringLiteral("Plan of the Lindqvists"),
                              SavingsInputs::defaults(), result.growthTable, result.resultCount);
    // The printout is optional, so the test must stop before reading a document that was not made.
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->toText(),
              test::golden(QStringLiteral("calculators/savings-plan-defaults.txt")));

    // Without a heading no document is produced, even though the settings, inputs and table are
    // the same as above.
    EXPECT_FALSE(savingsPlanPrintout(settings, std::nullopt, SavingsInputs::defaults(),
                                     result.growthTable, result.resultCount)
                     .has_value());
}

TEST(SavingsPlanPrintout, FirstYearLinePrintedAtLine22)
{
    // Standard font, 53 lines: 22 lines come before year 1, so year 31 brings the counter to
    // 53 and closes the page.
    PersonalSettings settings;
    const SavingsInputs in = inputs("100", "10", "3", "40", "1.5", "2");
    const CalculatorResult result = savingsPlanResult(in, "$");
    const auto document
        = savingsPlanPrintout(settings, QStringLiteral("h"), in, result.growthTable, 40);
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->pages.size(), 2);
    const QStringList& first = document->pages[0];
    // Index 22 is the 23rd line of the page, so 22 lines stand before year 1. Year 31 is then at
    // index 22 + 30 = 52.
    EXPECT_TRUE(first[22].startsWith(QStringLiteral("   1 "))) << first[22].toStdString();
    // Three lines follow year 31 and the last of them is the page number, so the page has 56 lines
    // in all.
    EXPECT_TRUE(first[first.size() - 4].startsWith(QStringLiteral("  31 ")));
    EXPECT_EQ(first.last(), QString(39, u' ') + QStringLiteral("Page 1"));
    const QStringList& second = document->pages[1];
    EXPECT_TRUE(second[3].startsWith(QStringLiteral(" Year        Annual Investment")));
    // Numbering goes on from the first page with no year lost or repeated: 31 ends one page and 32
    // opens the next.
    EXPECT_TRUE(second[6].startsWith(QStringLiteral("  32 ")));
    // The last page ends with the totals and has no page number below them.
    EXPECT_TRUE(second.last().startsWith(QStringLiteral(" Total:")));
}

TEST(SavingsComparisonsPrintout, ThreeComparisonsThenOnlyLaterOnes)
{
    PersonalSettings settings;
    SavingsComparisons comparisons;
    compare(comparisons, SavingsInputs::defaults());
    compare(comparisons, inputs("30000", "0", "0", "25", "5"));
    compare(comparisons, inputs("10000", "2500", "12.5", "10", "3", "4"));
    // This call must come first: it shows that a printout without a heading leaves the print lines
    // in place, since the next one still prints all three comparisons.
    EXPECT_FALSE(savingsComparisonsPrintout(settings, std::nullopt, comparisons).has_value());
    const auto document
        = savingsComparisonsPrintout(settings, QStringLiteral("Three ways to save"), comparisons);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->toText(),
              test::golden(QStringLiteral("calculators/savings-comparisons-three.txt")));

    // Printing emptied the lines: the next printout holds only the comparison made after it.
    compare(comparisons, inputs("0", "1500", "10", "5"));
    const auto again = savingsComparisonsPrintout(settings, QStringLiteral("Again"), comparisons);
    ASSERT_TRUE(again.has_value());
    const QString text = again->toText();
    EXPECT_EQ(text.count(QStringLiteral("_____ \n")), 0);
    EXPECT_EQ(text.count(u'$'), 3) << text.toStdString(); // one line: lump, annual, total
    EXPECT_TRUE(text.contains(QStringLiteral("  5        $.00   $1,500.00"))) << text.toStdString();
}

TEST(SavingsComparisonsPrintout, ComparisonsAfterTheFifteenthOnASecondPage)
{
    PersonalSettings settings;
    settings.PrinterFontChoice = 1;
    SavingsComparisons comparisons;
    // Sixteen is one more than the first buffer takes. The annual amount is 100 times the counter,
    // so the sixteenth can be recognised by its 1,600.00.
    for (int k = 1; k <= 16; ++k)
        compare(comparisons, inputs("0", QByteArray::number(100 * k).constData(), "10", "5"));
    const auto document = savingsComparisonsPrintout(settings, QStringLiteral("h"), comparisons);
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->pages.size(), 2);
    // Header, title, two heading lines and the underline, then three lines per comparison and
    // the empty line that ends the block; no page line.
    EXPECT_EQ(document->pages[0].size(), 10 + 15 * 3 + 1);
    EXPECT_EQ(document->pages[0].filter(QStringLiteral("Page")).size(), 0);
    // The second page starts under the same column headings as the first.
    const QStringList& second = document->pages[1];
    EXPECT_EQ(second.mid(0, 3), (QStringList{"", "", ""}));
    // The heading block is four lines long, starting at index 6 on the first page and at index 3
    // on the second, after three empty lines.
    EXPECT_EQ(second.mid(3, 4), document->pages[0].mid(6, 4));
    EXPECT_TRUE(second[7].startsWith(QStringLiteral("  5        $.00   $1,600.00")))
        << second[7].toStdString();
    EXPECT_EQ(second[8], u' ' + QString(77, u'_'));
    // Both buffers have to be empty, since this printout drew on both; a leftover line would be
    // printed again next time.
    EXPECT_TRUE(comparisons.ComparisonPrintLines()[0].isEmpty());
    EXPECT_TRUE(comparisons.ComparisonPrintLines()[1].isEmpty());
}

TEST(SavingsHelp, TextsOfBothModes)
{
    // EUR replaces the dollar so that the search for a dollar sign below can find any place where
    // the symbol was not put in.
    const QString plan = savingsPlanHelpText(QStringLiteral("EUR"));
    const QString comparisons = savingsComparisonsHelpText(QStringLiteral("EUR"));
    const QString end = QString(50, u' ') + QStringLiteral("End");
    EXPECT_TRUE(plan.startsWith(QStringLiteral(
        " Always PgDn to End to read all text.          For results click Calculate.\r\n"
        " To change any number, click yellow box, delete and type in your own.\r\n")));
    EXPECT_TRUE(comparisons.startsWith(QStringLiteral(
        " Change entries in any Input Box and click Calculate for comparisons.\r\n")));
    // The closing run of line breaks differs between the texts, seven here and 24 in the
    // comparisons help, so the marker's position has to be checked for each.
    EXPECT_TRUE(plan.endsWith(QStringLiteral(" the remaining years (25, 24, ...1).")
                              + QStringLiteral("\r\n").repeated(7) + end));
    EXPECT_TRUE(comparisons.endsWith(
        QStringLiteral(" to select Option. Insert this Amount as your Annual Investment.")
        + QStringLiteral("\r\n").repeated(24) + end));
    // The two windows share these worked examples, so the same passages are looked for in both
    // texts.
    for (const QString& text : {plan, comparisons}) {
        EXPECT_TRUE(text.contains(QStringLiteral(
            "       25\r\n Shows the future value of EUR1,000.00 invested each year for\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral(
            "      -5%\r\n\r\n\r\n      25\r\n Shows the future value of EUR30,000.00")));
        EXPECT_FALSE(text.contains(u'$'));
        // Every line break is CR LF.
        EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
    }
    EXPECT_FALSE(comparisons.contains(QStringLiteral("very flexible")));
    EXPECT_TRUE(plan.contains(
        QStringLiteral(" ")
        + QStringLiteral("EUR10,000.00, enter this figure in 'Amount of Lump Sum Invested\r\n")));
}

} // namespace
} // namespace tv
