/*
 * Checks the text rules the calculators share and the layout of their printed tables. The first
 * tests cover box texts, the years limit, grid height and messages. The printout tests build a
 * layout with `tableOf`, change the parts they are about, and pass it with the settings and a
 * header to `calculatorPrintout`, which returns pages of lines or nothing. Page breaks depend on a
 * line counter that starts at a value set by the head or the layout and grows by one for each row.
 */
#include "domain/calculators/calculator_rules.h"

#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;
using test::golden;

struct DisplayCase {
    const char* name;
    DisplayForm form;
    const char* value;
    const char* expected;
};

TEST(CalculatorDisplay, BoxTextsOfEachForm)
{
    // The blanks are part of the expectation, since each text is padded on the left to its field
    // width. A plain amount fills 13 characters with the symbol included, while a percentage fills
    // 14 and its sign follows as the 15th.
    const DisplayCase cases[] = {
        {"amount grouped, symbol inside the field", DisplayForm::amount(), "1000", "    $1,000.00"},
        {"zero amount shows the point and two zeros", DisplayForm::amount(), "0", "         $.00"},
        {"amount below 1 has no leading digit", DisplayForm::amount(), "0.5", "         $.50"},
        {"wide amount field at load", DisplayForm::amount(16, QStringLiteral("###,,###.00")),
         "25000", "      $25,000.00"},
        {"negative amount", DisplayForm::amount(), "-12.5", "      $-12.50"},
        {"percentage then the sign after the field", DisplayForm::percent(), "20",
         "         20.00%"},
        {"percentage with a fraction", DisplayForm::percent(), "12.5", "         12.50%"},
        {"negative percentage", DisplayForm::percent(), "-5", "         -5.00%"},
        {"years as a whole number", DisplayForm::years(), "25", "               25"},
        {"years rounded", DisplayForm::years(15), "24.5", "             25"},
        // "###" shows no digit that is not significant: a zero years figure is all blanks.
        {"years zero", DisplayForm::years(15), "0", "               "},
        {"a figure longer than the box is shown whole", DisplayForm::amount(), "123456789012",
         "$123,456,789,012.00"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.form, figure(c.value), QStringLiteral("$")).toStdString(),
                  c.expected);
    }
    // A longer symbol takes the place of padding: six blanks and `EUR7.00` still make 13
    // characters.
    EXPECT_EQ(displayText(DisplayForm::amount(), figure("7"), QStringLiteral("EUR")),
              QStringLiteral("      EUR7.00"));
}

TEST(CalculatorRules, YearsLimitAndGridHeight)
{
    // The limit is inclusive, and the leading blanks of a padded box text do not count. An empty
    // box is not above the limit.
    EXPECT_FALSE(yearsTextAboveLimit(QStringLiteral("50")));
    EXPECT_FALSE(yearsTextAboveLimit(QStringLiteral("               50")));
    EXPECT_TRUE(yearsTextAboveLimit(QStringLiteral("51")));
    EXPECT_TRUE(yearsTextAboveLimit(QStringLiteral("50.5")));
    EXPECT_FALSE(yearsTextAboveLimit(QStringLiteral("")));
    // Digits without end: too large to store, so certainly above the limit.
    EXPECT_TRUE(yearsTextAboveLimit(QStringLiteral("99999999999999999999")));

    EXPECT_FALSE(yearsBeyondLimit(50));
    EXPECT_TRUE(yearsBeyondLimit(51));
    // Halves round away from zero: 24.5 gives 25 and -2.5 gives -3. Rounding halves to even would
    // give 24 and -2.
    EXPECT_EQ(wholeYears(figure("24.5")), 25);
    EXPECT_EQ(wholeYears(figure("24.4999")), 24);
    EXPECT_EQ(wholeYears(figure("-2.5")), -3);

    // The height is years + 4 but at least 26, so 23 is the first number of years that makes the
    // grid taller.
    EXPECT_EQ(resultGridRows(0), 26);
    EXPECT_EQ(resultGridRows(22), 26); // 22 + 4 = 26 fits the grid at load
    EXPECT_EQ(resultGridRows(23), 27);
    EXPECT_EQ(resultGridRows(50), 54);
}

TEST(CalculatorRules, OutcomeMessages)
{
    EXPECT_EQ(
        outcomeMessage(CalculationOutcome::Status::Failed),
        (CalculatorMessage{QStringLiteral("Help"), QStringLiteral("Wrong entry, try again")}));
    EXPECT_EQ(outcomeMessage(CalculationOutcome::Status::YearsBeyondLimit),
              (CalculatorMessage{QString(), QStringLiteral("Wrong entry, 50 Years limit.")}));
    // Neither a finished nor a stopped outcome has a message at this level, so a calculator that
    // stops must supply its own.
    EXPECT_FALSE(outcomeMessage(CalculationOutcome::Status::Done).has_value());
    EXPECT_FALSE(outcomeMessage(CalculationOutcome::Status::Stopped).has_value());
    EXPECT_EQ(CalculationOutcome::done(3).graphTitle,
              QStringLiteral("Investment value at end of each Year"));
}

// A table of `years` rows: the amount invested each year is 100, the growth y * 12.5 and the
// value the running sum of both.
CalculatorPrintout tableOf(int years)
{
    CalculatorPrintout layout;
    layout.title = QStringLiteral("Small Growth Table");
    layout.titleColumn = 25;
    layout.inputs = {
        {QStringLiteral("Amount Invested each Year"), QStringLiteral("$100.00"), 52, QString(), 14},
        {QStringLiteral("Growth Rate"), QStringLiteral("12.50"), 53, QStringLiteral("%"), 14},
    };
    layout.headings = {QStringLiteral("Year    Invested      Growth        Value")};
    layout.underline = QString(72, u'_');
    Fixed value, growth;
    for (int y = 1; y <= years; ++y) {
        // The raw unit is a ten-thousandth, so 125000 stands for 12.5 and year 2 gets 25.
        const Fixed g = Fixed::fromRaw(125000 * y);
        // The value carries over from year to year: 100 + 12.5 = 112.5 after year 1, then 112.5 +
        // 100 + 25 = 237.5 after year 2.
        value += Fixed::fromInt(100) + g;
        growth += g;
        layout.rows.append({Fixed::fromInt(y), {Fixed::fromInt(100), g, value}});
    }
    // The totals follow the order of the row figures. For two years they are 200, 37.5 and 237.5,
    // the last being the final value and not a sum of the value column.
    layout.totals = {Fixed::fromInt(100 * years), growth, value};
    return layout;
}

TEST(CalculatorPrintout, CancelledHeaderPrintsNothing)
{
    // A missing header means the user cancelled, which is different from printing with an empty
    // one.
    PersonalSettings settings;
    EXPECT_FALSE(calculatorPrintout(settings, std::nullopt, tableOf(2)).has_value());
}

TEST(CalculatorPrintout, LongTableBreaksPageAndRepeatsHeadings)
{
    // Standard font: 53 lines a page. The head brings the counter to 14, so the 39th year line
    // brings it to 53 and closes the page; year 40 follows the re-printed headings.
    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("$");
    const auto document = calculatorPrintout(settings, QStringLiteral("My plan"), tableOf(40));
    ASSERT_TRUE(document.has_value());
    // The whole text is compared, so a change in spacing, headings or page lines fails here as
    // well as a moved break.
    EXPECT_EQ(document->toText(),
              golden(QStringLiteral("calculators/table-forty-years-two-pages.txt")));
}

TEST(CalculatorPrintout, CalculatorsOwnCounterMovesThePageBreak)
{
    PersonalSettings settings;
    settings.PrinterFontChoice = 1; // Courier New: 58 lines a page
    CalculatorPrintout layout = tableOf(5);
    // This start value replaces the one that follows from the head. Years 1, 2 and 3 bring the
    // counter to 56, 57 and 58, so the page closes after year 3.
    layout.counterAtFirstRow = 55;
    const auto document = calculatorPrintout(settings, QStringLiteral("h"), layout);
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->pages.size(), 2);
    // Year 3 brings the counter to 58: the page closes with its page line.
    const QStringList& first = document->pages[0];
    EXPECT_EQ(first.last(), QString(39, u' ') + QStringLiteral("Page 1"));
    // Two lines stand between the last row and the page line, which puts year 3 fourth from the
    // end.
    EXPECT_TRUE(first[first.size() - 4].startsWith(QStringLiteral("   3")));
    const QStringList& second = document->pages[1];
    EXPECT_TRUE(second[3].startsWith(QStringLiteral(" Year")));
    EXPECT_TRUE(second[6].startsWith(QStringLiteral("   4")));
    // After the break the counter restarts at 6: two rows cannot close another page.
    EXPECT_EQ(second.filter(QStringLiteral("Page")).size(), 0);
}

TEST(CalculatorPrintout, OwnTotalColumns)
{
    PersonalSettings settings;
    CalculatorPrintout layout = tableOf(1);
    layout.totals = {Fixed::fromInt(1000), Fixed::fromInt(-20)};
    // Each pair is a starting column, counted from 1, and a width. ` Total:` and 17 blanks fill
    // columns 1 to 24, the first total takes 25 to 38, five blanks follow, and the second takes 44
    // to 56.
    layout.totalColumns = {{25, 14}, {44, 13}};
    const auto document = calculatorPrintout(settings, QStringLiteral("h"), layout);
    ASSERT_TRUE(document.has_value());
    // A table that fits one page gets no page line, so the totals are the last line.
    EXPECT_EQ(document->pages[0].last(),
              QStringLiteral(" Total:") + QString(17, u' ') + QStringLiteral("     $1,000.00")
                  + QString(5, u' ') + QStringLiteral("      $-20.00"));
}

} // namespace
} // namespace tv
