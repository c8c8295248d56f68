/*
 * Checks the calculator that works out the yearly saving needed to reach a capital sum, driving it
 * through its boxes and buttons as a user would. The fixture supplies a window already open on
 * sample figures, so tests change only the boxes they care about. Committed figures land in the
 * shared calculator state, Calculate fills the results and the grid from them, and the graph and
 * the printout are then requested from that calculated state.
 */
#include "gui/calculators/capital_reqd_calc.h"

#include "domain/calculators/capital_required.h"
#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using CapitalReqdCalcTest = test::OpenCalculatorTest<CapitalReqdCalc>;

TEST_F(CapitalReqdCalcTest, OpensWithTheSampleCapitalRateAndYears)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Amount of Annual Investment Required"));
    EXPECT_EQ(m_do().text("InLumpInv"), QStringLiteral("  $100,000.00"));
    EXPECT_EQ(m_do().text("InRate"), QStringLiteral("         20.00%"));
    EXPECT_EQ(m_do().text("InTerm"), QStringLiteral("               25"));
    // The stored inputs follow the order of the boxes from index 1: capital, rate, years. The rate
    // is kept as the percentage itself, 20 and not 0.20.
    const auto& in = m_state.calc.CalcInputs;
    EXPECT_EQ(in[1], Fixed::fromInt(100000));
    EXPECT_EQ(in[2], Fixed::fromInt(20));
    EXPECT_EQ(in[3], Fixed::fromInt(25));
    EXPECT_EQ(m_form->grid().columnCount(), 4);
    EXPECT_EQ(m_form->grid().cell(0, 3), QStringLiteral("        Current         Value"));
}

TEST_F(CapitalReqdCalcTest, CalculateShowsTheYearsAndTotalsOfTheDefaults)
{
    m_do().click("CCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    const Grid& grid = m_form->grid();
    // Row 0 holds the headings, rows 1 to 25 the years, row 26 is blank and row 27 carries the
    // totals, so these positions move if the default term changes.
    EXPECT_EQ(grid.rowCount(), 29);
    // Each payment earns interest from the start of its year: 1.2^25 is about 95.396, so 1 a year
    // grows to (95.396 - 1) / 0.2 * 1.2 = 566.38, and 100,000 / 566.38 = 176.56.
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("176.56"));
    EXPECT_EQ(grid.cell(25, 3), QStringLiteral("100,000.00"));
    EXPECT_EQ(grid.cell(26, 0), QString());
    EXPECT_EQ(grid.cell(27, 0), QStringLiteral("Total:"));
    EXPECT_EQ(grid.cell(27, 3), QStringLiteral("$100,000.00"));
    EXPECT_EQ(m_state.calc.ResultCount, 25);
    EXPECT_EQ(m_state.calc.GrowthTable[25][CapitalColumn::Value], Fixed::fromInt(100000));
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Investment value at end of each Year"));
}

TEST_F(CapitalReqdCalcTest, ZeroRateSavesTheCapitalInEqualParts)
{
    // The usual annuity formula divides by the rate, so zero needs its own answer: 100,000 / 25
    // years = 4,000.00 a year.
    m_do().set("InRate", QStringLiteral("0"));
    m_do().click("CCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    EXPECT_EQ(m_form->grid().cell(1, 1), QStringLiteral("4,000.00"));
    EXPECT_EQ(m_form->grid().cell(25, 3), QStringLiteral("100,000.00"));
    EXPECT_EQ(m_state.calc.ResultCount, 25);
}

TEST_F(CapitalReqdCalcTest, GraphDrawsTheValuesAndPrinterPrintsTheTable)
{
    m_do().set("InTerm", QStringLiteral("5"));
    m_do().click("CCalc");
    m_do().click("CGraphs");
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::CapitalRequired);
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(m_form->isVisible());
    graph->close();
    // The calculator is hidden while the graph is up and may come back only once events have run,
    // so wait for it before clicking its next button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->isVisible(); }));

    // The answer to the heading dialog must be queued before the click that raises it.
    m_ui.dialogScripts.push_back(test::headerAnswer(QStringLiteral("Our goal")));
    m_do().click("CPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    const QStringList page = m_ui.documents[0].pages.at(0);
    EXPECT_EQ(page[3], QString(21, u' ') + QStringLiteral("Amount of Annual Investment Required"));
    EXPECT_EQ(page[6],
              QStringLiteral(" Amount of Capital I want on Retirement.              $100,000.00"));
    EXPECT_EQ(page[10],
              QStringLiteral(" At the end of how many Years.                                  5"));
    EXPECT_TRUE(page[17].startsWith(QStringLiteral("   1 ")));
    EXPECT_TRUE(page[21].endsWith(QStringLiteral("100,000.00")));
    EXPECT_TRUE(page.last().startsWith(QStringLiteral(" Total:")));
}

TEST_F(CapitalReqdCalcTest, HelpShowsTheExampleWithTheCurrencySymbol)
{
    // Changed after the window has opened, so the help text has to pick up the symbol when it is
    // shown.
    m_state.settings.CurrencySymbol = QStringLiteral("£");
    m_do().click("CHelp");
    // The three example figures stand level with the three boxes, the sentence below them
    // names the capital with the user's own currency symbol.
    const QStringList lines = m_form->helpBox().toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[3], QStringLiteral("100,000.00"));
    EXPECT_EQ(lines[8], QStringLiteral("            20%"));
    EXPECT_EQ(lines[13], QStringLiteral("             25"));
    EXPECT_EQ(lines[16],
              QStringLiteral(" Example. Will show how much annual savings are required "
                             "to build your Capital"));
    EXPECT_EQ(lines[17], QStringLiteral(" to £100,000.00 at 20% compounded over 25 Years."));
}

TEST(CapitalReqdCalcMenu, HowMuchButtonOpensTheCalculator)
{
    test::expectMenuButtonOpens<CapitalReqdCalc>(QStringLiteral("HowMuch"));
}

} // namespace
} // namespace tv
