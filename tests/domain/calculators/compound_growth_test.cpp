/*
 * Checks the list that compares investments by their yearly compound rate. Each `add` takes a
 * cost, a value, a term and an optional name, and either returns a message and leaves the list
 * alone or appends a numbered comparison with its grid row and text block. The list keeps its
 * entries between calls, so numbers and rows depend on what was added before. `resultOf` and
 * `printout` then present the whole list, not just the latest step.
 */
#include "domain/calculators/compound_growth.h"

#include "domain/common/number_format.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

using test::figure;

// Leaving out the name gives an empty one, which makes the text block skip its name line.
CompoundInputs inputs(const char* cost, const char* value, const char* term,
                      const QString& name = QString())
{
    return {figure(cost), figure(value), figure(term), name};
}

const QString kDollar = QStringLiteral("$");

TEST(CompoundGrowth, DefaultsDoubleInFiveYears)
{
    CompoundComparisons list;
    const CompoundStep step
        = list.add(inputs("10000", "20000", "5", QStringLiteral("XYZ mutual fund.")), kDollar);
    ASSERT_FALSE(step.message.has_value());
    EXPECT_EQ(step.comparison, 1);
    // The rate is (value / cost)^(1 / term) - 1, here 2^0.2 - 1 = 0.148698. It is a fraction in a
    // double, so it is compared with a tolerance.
    EXPECT_NEAR(step.rate, std::pow(2.0, 0.2) - 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(step.totalGain, 1.0);
    // The percentage is kept to four decimals; the grid row rounds it to three, 14.870%, while the
    // text block shows all four.
    EXPECT_EQ(step.ratePercent, figure("14.8698"));
    EXPECT_EQ(step.row,
              (ResultGridRow{
                  1,
                  {"XYZ mutual fund.", "5", "$10,000.00", "$20,000.00", "14.870%", "100.00%"}}));
    EXPECT_EQ(
        list.firstBlock(),
        QStringLiteral("\r\n XYZ mutual fund.\r\n    5") + QString(6, u' ')
            + QStringLiteral("    $10,000.00") + QString(5, u' ') + QStringLiteral("    $20,000.00")
            + QString(7, u' ') + QStringLiteral("    14.8698%") + QString(4, u' ')
            + QStringLiteral("   100.0000%\r\n ") + QString(78, u'_') + QStringLiteral(" \r\n"));
    EXPECT_TRUE(list.secondBlock().isEmpty());

    // Without a name the comparison has no name line; the next row follows below.
    const CompoundStep second = list.add(inputs("20000", "10000", "5"), kDollar);
    EXPECT_EQ(second.row.row, 2);
    EXPECT_EQ(list.count(), 2);
    // The first break ends the underline of comparison 1 and the second opens comparison 2, whose
    // figures follow at once.
    EXPECT_TRUE(list.firstBlock().contains(QStringLiteral(" \r\n\r\n    5          $20,000.00")));
}

TEST(CompoundGrowth, ValueBelowTheCostGivesANegativeRate)
{
    CompoundComparisons list;
    const CompoundStep step = list.add(inputs("20000", "10000", "5"), kDollar);
    // Half the cost after five years is 0.5^0.2 - 1 = -0.129449. The total gain is the plain
    // ratio, -50%, and does not depend on the term.
    EXPECT_NEAR(step.rate, std::pow(0.5, 0.2) - 1.0, 1e-12);
    EXPECT_EQ(step.ratePercent, figure("-12.9449"));
    EXPECT_EQ(step.row.cells.mid(4), (QStringList{"-12.945%", "-50.00%"}));
    EXPECT_TRUE(list.firstBlock().contains(QStringLiteral("   -12.9449%       -50.0000%\r\n")));
}

TEST(CompoundGrowth, HelpTextExamplesAreWhatTheCalculatorGives)
{
    const QString help = compoundHelpText(kDollar);
    struct Example {
        const char* cost;
        const char* value;
        const char* term;
    };
    // These must stand in the order in which the help text tells them, since the rates are
    // compared as lists.
    const Example examples[]
        = {{"1000", "2000", "5"}, {"25000", "200000", "20"}, {"500", "1000", "6"}};
    QStringList rates;
    for (const Example& e : examples) {
        // A fresh list for each example keeps the examples independent of the entry limit.
        CompoundComparisons list;
        const CompoundStep step = list.add(inputs(e.cost, e.value, e.term), kDollar);
        // The percent sign in the pattern multiplies by 100, so the fraction `rate` goes in and
        // not `ratePercent`.
        rates << formatNumber(step.rate, u"##0.0000%");
    }
    EXPECT_EQ(rates, (QStringList{"14.8698%", "10.9569%", "12.2462%"}));
    QStringList inHelp;
    // Only percentages with exactly four decimals are picked out, so a rate written another way in
    // the help text would be missed and the lists would differ in length.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("\\d+\\.\\d{4}%")).globalMatch(help))
        inHelp << m.captured();
    EXPECT_EQ(inHelp, rates);

    EXPECT_TRUE(help.startsWith(QStringLiteral(
        "\r\n To compare different investments on an annual compound yield basis.\r\n\r\n")));
    EXPECT_TRUE(compoundHelpText(QStringLiteral("EUR"))
                    .contains(QStringLiteral("House bought for EUR25,000.00, 20 years ago now worth"
                                             " EUR200,000\r\n")));
    EXPECT_TRUE(help.endsWith(QStringLiteral("rate = 12.2462%.")));
}

TEST(CompoundGrowth, RefusedCalculationsAddNothing)
{
    // One list serves all the cases, so a refused entry that slipped in would show in the count of
    // the next check too.
    CompoundComparisons list;
    struct Case {
        const char* name;
        CompoundInputs in;
        CalculatorMessage message;
    };
    const Case cases[] = {
        {"no cost", inputs("0", "20000", "5"), compoundMissingFigureMessage()},
        {"no value", inputs("10000", "0", "5"), compoundMissingFigureMessage()},
        {"no term", inputs("10000", "20000", "0"), compoundMissingFigureMessage()},
        {"61 years", inputs("10000", "20000", "61"), compoundYearsLimitMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.add(c.in, kDollar).message, c.message);
        EXPECT_EQ(list.count(), 0);
    }
    // 60 is the longest term accepted. This entry is comparison 1, which is why the loop below
    // starts at 2.
    EXPECT_FALSE(list.add(inputs("10000", "20000", "60"), kDollar).message.has_value());

    for (int k = 2; k <= CompoundComparisons::kLimit; ++k)
        EXPECT_EQ(list.add(inputs("10000", "20000", "5"), kDollar).comparison, k);
    // The list holds 22 by now, so this 23rd entry is refused although its figures are valid.
    const CompoundStep refused = list.add(inputs("10000", "20000", "5"), kDollar);
    EXPECT_EQ(refused.message, compoundListFullMessage());
    EXPECT_EQ(refused.message->text, QStringLiteral(" Limit of 22 entries"));
    EXPECT_EQ(list.count(), 22);

    // The window keeps showing all 22 rows and offers them to the graph and the printout.
    const CalculatorResult shown = list.resultOf(refused);
    EXPECT_EQ(shown.status, CalculationOutcome::Status::Stopped);
    EXPECT_EQ(shown.message, compoundListFullMessage());
    // A stopped result usually has nothing to show, but here the count covers the entries already
    // in the list.
    EXPECT_EQ(shown.resultCount, 22);
    EXPECT_EQ(shown.gridRowCount, 25);
    ASSERT_EQ(shown.gridRows.size(), 22);
    EXPECT_EQ(shown.gridRows.last().row, 22);
    EXPECT_EQ(shown.graphTitle, QStringLiteral("Annual compound growth comparisons"));
}

TEST(CompoundGrowthPrintout, TwelfthComparisonOnTheSecondPage)
{
    CompoundComparisons list;
    for (int k = 1; k <= 12; ++k) {
        // Comparisons 4 and 8 have no name and so take one line less, which affects where the page
        // breaks.
        const QString name = k == 4 || k == 8 ? QString() : QStringLiteral("Fund %1").arg(k);
        const QByteArray value = QByteArray::number(10000 + 1500 * k);
        // `value` is a named variable so that the pointer from `constData` stays valid while
        // `figure` reads it.
        list.add({figure("10000"), figure(value.constData()), Fixed::fromInt(k), name}, kDollar);
    }
    PersonalSettings settings;
    EXPECT_FALSE(list.printout(settings, std::nullopt).has_value());
    const std::optional<PrintDocument> document
        = list.printout(settings, QStringLiteral("Compared"));
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->pages.size(), 2);
    // Comparisons 1 to 11 fill the first page; the 12th starts the second.
    EXPECT_TRUE(document->pages[0].contains(QStringLiteral(" Fund 11")));
    EXPECT_FALSE(document->pages[0].contains(QStringLiteral(" Fund 12")));
    // The second page repeats the column headings and their underline.
    EXPECT_EQ(document->pages[1].mid(0, 3), (QStringList{"", "", ""}));
    // The headings take three lines, at index 6 on the first page below its head and at index 3 on
    // the second, which has only three blank lines above them.
    EXPECT_EQ(document->pages[1].mid(3, 3), document->pages[0].mid(6, 3));
    EXPECT_TRUE(document->pages[1][3].startsWith(QStringLiteral(" Term in")));
    EXPECT_EQ(document->pages[1].mid(6, 2), (QStringList{"", " Fund 12"}));
    EXPECT_EQ(
        document->toText(),
        test::golden(QStringLiteral("calculators/compound-twelve-comparisons-two-pages.txt")));
}

} // namespace
} // namespace tv
