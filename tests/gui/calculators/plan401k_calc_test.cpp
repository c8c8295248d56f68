/*
 * Checks the 401(k) growth window: its eight input boxes, the year table they lead to, and the
 * graph, printout and help text. Leaving a box stores its figure in m_state.calc.CalcInputs,
 * Calculate turns the figures into GrowthTable and the grid, and graph and printer work on that
 * result, so they are pressed after Calculate. Dialog scripts are queued before the click that
 * opens the dialog.
 */
#include "gui/calculators/plan401k_calc.h"

#include "domain/calculators/plan_401k.h"
#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

using Plan401KCalcTest = test::OpenCalculatorTest<Plan401KCalc>;

TEST_F(Plan401KCalcTest, OpensWithEightPlainBoxesAndTheirSamples)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("401(k) Investment Growth Calculations"));
    EXPECT_EQ(m_form->findChild<QComboBox*>(), nullptr);
    // Pairs of control name and expected text, with the spaces that pad the figures on the left.
    // The name is printed on failure to tell which box differed.
    const std::pair<const char*, const char*> boxes[] = {
        {"InCurrBal", "         $.00"},       {"InCurrSal", "   $50,000.00"},
        {"InCntrbRate", "          5.00%"},   {"InCompRate", "          4.00%"},
        {"InAnnSalRaise", "          4.00%"}, {"InRetnRate", "         10.00%"},
        {"InInflRate", "           .00%"},    {"InNumYears", "             25"},
    };
    for (const auto& [name, shown] : boxes)
        EXPECT_EQ(m_do().text(QString::fromLatin1(name)).toStdString(), shown) << name;
    EXPECT_EQ(m_state.calc.CalcInputs[8], Fixed::fromInt(25));
    EXPECT_EQ(m_form->grid().columnCount(), 5);
    EXPECT_EQ(m_form->grid().cell(0, 2), QStringLiteral(" Combined Contributions"));
}

TEST_F(Plan401KCalcTest, EightLabelsShowWhole)
{
    int labels = 0;
    for (const QLabel* label : m_form->findChildren<QLabel*>()) {
        // Just the labels tied to an input box count, and the total of 8 below keeps the loop from
        // passing with no label found.
        if (!label->buddy())
            continue;
        ++labels;
        // heightForWidth() gives the height the wrapped text needs at the label's present width,
        // so a smaller label would cut its text.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
    }
    EXPECT_EQ(labels, 8);
}

TEST_F(Plan401KCalcTest, DeleteEmptiesABoxAndTheYearsBoxTakesAPeriod)
{
    m_do().enter("InCurrSal");
    QTest::keyClick(m_do().control("InCurrSal"), Qt::Key_Delete);
    EXPECT_EQ(m_do().text("InCurrSal"), QString());
    // Leaving commits the box: empty text is stored as zero and shown again as a zero amount.
    m_do().leave("InCurrSal");
    EXPECT_EQ(m_state.calc.CalcInputs[2], Fixed());
    EXPECT_EQ(m_do().text("InCurrSal"), QStringLiteral("         $.00"));

    m_do().set("InNumYears", QStringLiteral("20.6"));
    EXPECT_EQ(m_ui.beeps, 0);
    // The stored term keeps its fraction while the box shows it rounded, 20.6 as 21. Above the
    // limit, 51 is reported and replaced by 50.
    EXPECT_EQ(m_state.calc.CalcInputs[8], test::fx("20.6"));
    EXPECT_EQ(m_do().text("InNumYears"), QStringLiteral("             21"));
    m_do().set("InNumYears", QStringLiteral("51"));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, 50 year limit."));
    EXPECT_EQ(m_state.calc.CalcInputs[8], Fixed::fromInt(50));
}

TEST_F(Plan401KCalcTest, BalanceTakesTheFirstRowAndTheTotalsHaveNoSalary)
{
    m_do().set("InCurrBal", QStringLiteral("12500"));
    m_do().set("InNumYears", QStringLiteral("22"));
    m_do().click("KCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    const Grid& grid = m_form->grid();
    // Heading, opening balance, 22 years, a blank row, the opening row and the total make 1 + 1 +
    // 22 + 1 + 1 + 1 = 27 rows, so year n stands in row n + 1.
    EXPECT_EQ(grid.rowCount(), 27);
    EXPECT_EQ(grid.cell(1, 0), QString());
    EXPECT_EQ(grid.cell(1, 4), QStringLiteral("12,500.00"));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("1"));
    // 5 % and 4 % of the 50,000 salary give 2,500 + 2,000 = 4,500.
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("4,500.00"));
    EXPECT_EQ(grid.cell(2, 3), QStringLiteral("1,700.00")); // 10 % of 12,500 + 4,500
    EXPECT_EQ(grid.cell(23, 0), QStringLiteral("22"));
    EXPECT_EQ(grid.cell(24, 0), QString());
    // The opening balance stands above the totals, which include it.
    EXPECT_EQ(grid.cell(25, 0), QStringLiteral("Opening"));
    EXPECT_EQ(grid.cell(25, 2), QStringLiteral("$12,500.00"));
    EXPECT_EQ(grid.cell(26, 0), QStringLiteral("Total:"));
    EXPECT_EQ(grid.cell(26, 1), QString());
    EXPECT_TRUE(grid.cell(26, 2).startsWith(u'$'));
    EXPECT_EQ(m_state.calc.ResultCount, 22);
    EXPECT_EQ(m_state.calc.GrowthTable[0][Plan401KColumn::Value], Fixed::fromInt(12500));

    m_do().click("KGraphs");
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Plan401K);
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    graph->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->isVisible(); }));

    m_ui.dialogScripts.push_back(test::headerAnswer(QStringLiteral("Sam")));
    m_do().click("KPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    const QStringList page = m_ui.documents[0].pages.at(0);
    EXPECT_EQ(page[3], QString(24, u' ') + QStringLiteral("Investment Growth - 401K Plan"));
    // The opening balance prints on a line of its own without a year, with year 1 straight below.
    EXPECT_EQ(page[26], QString(60, u' ') + QStringLiteral("    12,500.00"));
    EXPECT_TRUE(page[27].startsWith(QStringLiteral("   1        50,000.00")));
}

TEST_F(Plan401KCalcTest, HelpTextEndsWithTheMarker)
{
    m_do().click("KHelp");
    EXPECT_TRUE(m_form->helpBox().toPlainText().startsWith(
        QStringLiteral(" For results click Calculate. Click any yellow box")));
    EXPECT_TRUE(
        m_form->helpBox().toPlainText().endsWith(QString(50, u' ') + QStringLiteral("End")));
}

TEST(Plan401KCalcMenu, Plan401KButtonOpensTheCalculator)
{
    test::expectMenuButtonOpens<Plan401KCalc>(QStringLiteral("Plan401K"));
}

} // namespace
} // namespace tv
