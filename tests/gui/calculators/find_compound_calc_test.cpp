/*
 * Drives the compound rate window through its controls and checks the rows, messages, printout and
 * bar graph that follow. The fixture's calculate() fills three boxes and presses Calculate; each
 * success adds a row to the grid and an entry to m_form->comparisons(), the list that graph and
 * printer work from. Prompts and printed pages collect in m_ui, so message indexes count from the
 * start of a test. An answer or dialog script has to be queued before the click that needs it.
 */
#include "gui/calculators/find_compound_calc.h"

#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/captions.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

class FindCompoundCalcTest : public test::OpenCalculatorTest<FindCompoundCalc> {
protected:
    QLineEdit* name() const { return m_form->findChild<QLineEdit*>(QStringLiteral("NamInv")); }
    // Goes through the boxes as a user would and leaves the name alone, so the new row takes
    // whatever name() holds. Nothing is checked here: a refused calculation shows in
    // m_ui.messages.
    void calculate(const QString& cost, const QString& value, const QString& term)
    {
        m_do().set("InCost", cost);
        m_do().set("InValNow", value);
        m_do().set("InTerm", term);
        m_do().click("FCalc");
    }
};

TEST_F(FindCompoundCalcTest, OpensWithTheSampleInvestment)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Find Annual Compound Rate"));
    EXPECT_EQ(m_do().text("InCost"), QStringLiteral("      $10,000.00"));
    EXPECT_EQ(m_do().text("InValNow"), QStringLiteral("      $20,000.00"));
    EXPECT_EQ(m_do().text("InTerm"), QStringLiteral("               5"));
    ASSERT_NE(name(), nullptr);
    EXPECT_EQ(name()->text(), QStringLiteral("XYZ mutual fund."));
    EXPECT_EQ(m_do().button("FPrinter")->text(),
              captionText(QStringLiteral("To &Printer "), CaptionLines::One));
    EXPECT_NE(m_do().button("FGraph"), nullptr);
    const Grid& grid = m_form->grid();
    // Row 0 holds the headings, so 25 rows have room for the 22 entries of a full list.
    EXPECT_EQ(grid.rowCount(), 25);
    EXPECT_EQ(grid.columnCount(), 6);
    // The mask leaves just the horizontal bits, so a vertical alignment flag in the same value
    // cannot upset the comparison.
    EXPECT_EQ(grid.columnAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid.columnAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid.cell(0, 4), QStringLiteral("Annual Compound"));
}

TEST_F(FindCompoundCalcTest, EachCalculationAddsARowBelowTheLast)
{
    // Doubling in 5 years: 2^(1/5) - 1 = 0.14870, shown as 14.870%, with a total gain of 100%.
    m_do().click("FCalc");
    const Grid& grid = m_form->grid();
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("XYZ mutual fund."));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(grid.cell(1, 2), QStringLiteral("$10,000.00"));
    EXPECT_EQ(grid.cell(1, 4), QStringLiteral("14.870%"));
    EXPECT_EQ(grid.cell(1, 5), QStringLiteral("100.00%"));

    // Changing inputs keeps the rows; the next calculation comes below them.
    name()->setFocus();
    // Select the whole text so that typing replaces the sample name. The two double quotes are
    // dropped as they are typed, while the spaces stay.
    name()->selectAll();
    QTest::keyClicks(name(), QStringLiteral("The \"old\" house"));
    EXPECT_EQ(name()->text(), QStringLiteral("The old house"));
    // Halving in 5 years: 0.5^(1/5) - 1 = -0.129449. The grid rounds this to three decimals,
    // -12.945%, while barRates() keeps four, -12.9449.
    calculate(QStringLiteral("20000"), QStringLiteral("10000"), QStringLiteral("5"));
    EXPECT_TRUE(m_ui.messages.isEmpty());
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("XYZ mutual fund."));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("The old house"));
    EXPECT_EQ(grid.cell(2, 4), QStringLiteral("-12.945%"));
    EXPECT_EQ(grid.cell(2, 5), QStringLiteral("-50.00%"));
    EXPECT_EQ(m_form->comparisons().count(), 2);
    EXPECT_EQ(m_form->comparisons().barNames(), (QStringList{"XYZ mutual fund.", "The old house"}));
    EXPECT_EQ(m_form->comparisons().barRates().value(1), test::fx("-12.9449"));
}

TEST_F(FindCompoundCalcTest, MissingFigureAndFullListAddNothing)
{
    m_do().set("InCost", QStringLiteral("0"));
    m_do().click("FCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("All three boxes must contain figures"));
    EXPECT_EQ(m_form->comparisons().count(), 0);

    m_do().set("InCost", QStringLiteral("10000"));
    // The earlier refusal used no place: 22 further clicks fit without a message, and the next one
    // is turned away.
    for (int k = 1; k <= 22; ++k)
        m_do().click("FCalc");
    EXPECT_EQ(m_ui.messages.size(), 1);
    m_do().click("FCalc");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral(" Limit of 22 entries"));
    EXPECT_EQ(m_form->grid().cell(22, 0), QStringLiteral("XYZ mutual fund."));
    EXPECT_EQ(m_form->comparisons().count(), 22);
}

TEST_F(FindCompoundCalcTest, ClearListEmptiesTheListAndItsGraphOnceTheUserAgrees)
{
    QPushButton* clear = m_do().button("FClearList");
    ASSERT_NE(clear, nullptr);
    // With an empty list there is nothing to clear, so the button starts disabled and has to be
    // disabled again after the Yes below.
    EXPECT_FALSE(clear->isEnabled());
    m_do().click("FCalc");
    calculate(QStringLiteral("20000"), QStringLiteral("10000"), QStringLiteral("5"));
    m_do().click("FGraph");
    // A QPointer turns null if the graph is deleted, so the wait further down can accept either a
    // destroyed or a hidden window without touching freed memory.
    QPointer<GraphsAll> graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);

    // The queued No answers the prompt raised by the next click; the prompt is still recorded as a
    // message.
    m_ui.answers.push_back(MessageAnswer::No);
    m_do().click("FClearList");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Clear the 2 entries of the list and start a new list?"));
    EXPECT_EQ(m_form->comparisons().count(), 2);

    m_ui.answers.push_back(MessageAnswer::Yes);
    m_do().click("FClearList");
    EXPECT_EQ(m_form->comparisons().count(), 0);
    EXPECT_TRUE(m_form->comparisons().barNames().isEmpty());
    EXPECT_EQ(m_form->grid().cell(1, 0), QString());
    EXPECT_EQ(m_form->grid().cell(2, 0), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return graph.isNull() || !graph->isVisible(); }));
    EXPECT_FALSE(clear->isEnabled());

    // Nothing is left to print, and the next calculation is the list's first row.
    m_do().click("FPrinter");
    ASSERT_EQ(m_ui.messages.size(), 3);
    EXPECT_EQ(m_ui.messages[2].text, QStringLiteral("No data to print."));
    m_do().click("FCalc");
    EXPECT_EQ(m_form->grid().cell(1, 0), QStringLiteral("XYZ mutual fund."));
    EXPECT_EQ(m_form->comparisons().count(), 1);
    m_ui.answers.push_back(MessageAnswer::Yes);
    m_do().click("FClearList");
    EXPECT_EQ(m_ui.messages.back().text,
              QStringLiteral("Clear the entry of the list and start a new list?"));
}

TEST_F(FindCompoundCalcTest, GraphAndPrinterWorkFromTheListEvenAfterAChange)
{
    m_do().click("FGraph");
    m_do().click("FPrinter");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("No Data to work with. Calculate."));
    EXPECT_EQ(m_ui.messages[1].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("No data to print."));

    // Entry k grows from 10,000 to 10,000 + 1,000k in k years, so the rows differ: k = 1 gains 10
    // % and k = 12 gains 120 %.
    for (int k = 1; k <= 12; ++k)
        calculate(QStringLiteral("10000"), QString::number(10000 + 1000 * k), QString::number(k));
    m_do().type("InCost", QStringLiteral("5")); // an edit resets the results, not the list
    m_do().leave("InCost");
    m_ui.dialogScripts.push_back(test::headerAnswer(QStringLiteral("Compared")));
    m_do().click("FPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    ASSERT_EQ(m_ui.documents[0].pages.size(), 2); // the 12th, 10,000 to 22,000, comes second
    EXPECT_TRUE(m_ui.documents[0].pages[1].join(u'\n').contains(QStringLiteral(" 120.0000%")));

    m_do().click("FGraph");
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::CompoundGrowth);
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    const ChartData& chart = graph->session().chart();
    EXPECT_EQ(chart.title, QStringLiteral("Annual compound growth comparisons"));
    EXPECT_EQ(chart.axisTitle, QStringLiteral("Gain %"));
    ASSERT_EQ(chart.values.size(), 12);
    EXPECT_EQ(chart.labels[0], QStringLiteral("XYZ mutual fund."));
    EXPECT_DOUBLE_EQ(chart.values[0], 10.0); // 10,000 to 11,000 in one year
    // The graph takes the calculator's place on screen. Closing it brings the calculator back,
    // though not necessarily at once, hence the wait.
    EXPECT_FALSE(m_form->isVisible());
    graph->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->isVisible(); }));
}

TEST_F(FindCompoundCalcTest, EnterRunsFromTheTermThroughTheNameToCalculate)
{
    // Return moves the focus and calculates nothing, even on reaching the button, so the list is
    // still empty at the end.
    m_do().enter("InTerm");
    QTest::keyClick(m_do().control("InTerm"), Qt::Key_Return);
    EXPECT_TRUE(name()->hasFocus());
    QTest::keyClick(name(), Qt::Key_Return);
    EXPECT_TRUE(m_do().button("FCalc")->hasFocus());
    EXPECT_EQ(m_form->comparisons().count(), 0);
}

TEST_F(FindCompoundCalcTest, TheComparisonBarsLeaveALoadedPortfolioAsItWas)
{
    // The window was opened over an empty portfolio; one is loaded meanwhile.
    PortfolioTables& p = m_state.portfolio;
    p.FundCount = 1;
    p.FundNames[1] = {QStringLiteral("Alpha Growth"), QStringLiteral(" 1")};
    p.FundTotals[1][TotalsColumn::GainPercent] = test::fx("12.5");
    // A copy, whereas p is a reference into the live state. Taken after the fund is filled in, it
    // gives the final checks something to compare with.
    const PortfolioTables before = p;

    m_do().click("FCalc");
    m_do().click("FGraph");
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->session().chart().labels.value(0), QStringLiteral("XYZ mutual fund."));
    // Bar 1: (20,000 / 10,000)^(1/5) - 1 = 14.8698 %.
    EXPECT_NEAR(graph->session().chart().values.value(0), 14.8698, 1e-4);
    m_do().click("FExit");
    // The window goes away through the event loop, so wait for the pointer to clear before reading
    // the state that closing resets.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_form.isNull(); }));
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Portfolio);
    EXPECT_EQ(p.FundCount, 1);
    EXPECT_EQ(p.FundNames[1].name, before.FundNames[1].name);
    EXPECT_EQ(p.FundTotals[1], before.FundTotals[1]);
    EXPECT_EQ(p.FundNames[2].name, QString());
}

TEST(FindCompoundCalcMenu, CompoundButtonOpensTheCalculator)
{
    test::expectMenuButtonOpens<FindCompoundCalc>(QStringLiteral("Compound"));
}

} // namespace
} // namespace tv
