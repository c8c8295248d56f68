/*
 * Exercises the retirement income window in its two withdrawal modes, a yearly percentage over a
 * chosen term and a fixed monthly amount that runs until the money is gone. Choosing an option
 * button rewrites the boxes, the label and the help text, and decides whether the graph shows
 * values at the start or the end of each year. The tests choose the option first, then edit and
 * calculate, and finally graph or print from the results kept in m_state.calc.
 */
#include "gui/calculators/retire_calc.h"

#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/captions.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

class RetireCalcTest : public test::OpenCalculatorTest<RetireCalc> {
protected:
    QRadioButton* option(const char* name) const
    {
        return m_form->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // Finds a label through its buddy, the box it belongs to, so a test can name the box instead
    // of the label. Returns null when no label is tied to that name.
    QLabel* labelOf(const char* name) const
    {
        for (QLabel* label : m_form->findChildren<QLabel*>()) {
            if (label->buddy() && label->buddy()->objectName() == QLatin1String(name))
                return label;
        }
        return nullptr;
    }
    QComboBox* list(const char* name) const
    {
        return m_form->findChild<QComboBox*>(QString::fromLatin1(name));
    }
};

TEST_F(RetireCalcTest, OpensInThePercentageOptionWithItsDefaults)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Retirement Income Calculation"));
    ASSERT_NE(option("Option1"), nullptr);
    EXPECT_EQ(option("Option1")->text(), QStringLiteral("Percentage"));
    EXPECT_TRUE(option("Option1")->isChecked());
    EXPECT_EQ(option("Option2")->text(), QStringLiteral("Fixed Amount"));
    EXPECT_EQ(m_do().text("InInvest"), QStringLiteral("  $500,000.00"));
    EXPECT_EQ(m_do().text("InRate"), QStringLiteral("         10.00%"));
    EXPECT_EQ(m_do().text("InRateDrawn"), QStringLiteral("          8.00%"));
    EXPECT_EQ(m_do().text("InTerm"), QStringLiteral("               20"));
    EXPECT_EQ(list("InRate")->itemText(1), QStringLiteral("12.5 "));
    EXPECT_EQ(labelOf("InRateDrawn")->text(),
              captionText(QStringLiteral(" Annual Income Withdrawn  as a (%) of Current Value."),
                          CaptionLines::Several));
    EXPECT_EQ(m_form->findChild<QPushButton*>(QStringLiteral("RGraphs"))->text(),
              QStringLiteral("&Show Graph"));
}

TEST_F(RetireCalcTest, FixedAmountOptionSetsItsFiguresAndHidesTheTime)
{
    // The option brings its own start figures, replacing 500,000 and 8 % with 100,000 and 1,000 a
    // month.
    QTest::mouseClick(option("Option2"), Qt::LeftButton);
    EXPECT_EQ(m_form->withdrawalMode(), WithdrawalMode::FixedAmount);
    EXPECT_EQ(m_do().text("InInvest"), QStringLiteral("  $100,000.00"));
    EXPECT_EQ(m_do().text("InRateDrawn"), QStringLiteral("    $1,000.00"));
    EXPECT_EQ(labelOf("InRateDrawn")->text(),
              captionText(QStringLiteral(" Monthly Amount of Cash     Withdrawn."),
                          CaptionLines::Several));
    EXPECT_EQ(list("InRateDrawn")->count(), 4);
    EXPECT_EQ(list("InRateDrawn")->itemText(3), QStringLiteral("4000"));
    // A fixed amount lasts as long as the money does, so the term is no input here: box and label
    // are hidden and the text is emptied.
    EXPECT_FALSE(m_do().control("InTerm")->isVisible());
    EXPECT_FALSE(labelOf("InTerm")->isVisible());
    EXPECT_EQ(m_do().text("InTerm"), QString());
    // Figures filled in by the option do not count as an edit by the user, so InputEdited() stays
    // 0.
    EXPECT_EQ(m_form->InputEdited(), 0);

    // Enter in the withdrawal box goes straight to Calculate.
    m_do().enter("InRateDrawn");
    QTest::keyClick(m_do().control("InRateDrawn"), Qt::Key_Return);
    EXPECT_TRUE(m_do().button("RCalc")->hasFocus());

    // A typed monthly amount shows as an amount.
    m_do().set("InRateDrawn", QStringLiteral("500"));
    EXPECT_EQ(m_do().text("InRateDrawn"), QStringLiteral("      $500.00"));

    // Going back restores the rate and the term, but the investment is shared by the two modes and
    // keeps its 100,000.
    QTest::mouseClick(option("Option1"), Qt::LeftButton);
    EXPECT_EQ(m_do().text("InRateDrawn"), QStringLiteral("          8.00%"));
    EXPECT_EQ(m_do().text("InTerm"), QStringLiteral("               20"));
    EXPECT_TRUE(m_do().control("InTerm")->isVisible());
    EXPECT_EQ(m_do().text("InInvest"), QStringLiteral("  $100,000.00")); // the value stays
}

TEST_F(RetireCalcTest, FixedAmountLastsSeventeenYearsAndGraphsTheStartValues)
{
    QTest::mouseClick(option("Option2"), Qt::LeftButton);
    // Passing through the value box reads nothing back from its text.
    m_do().enter("InInvest");
    m_do().leave("InInvest");
    EXPECT_EQ(m_state.calc.CalcInputs[1], Fixed::fromInt(100000));
    m_do().click("RCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    const Grid& grid = m_form->grid();
    // ResultCount counts the years until the value reaches zero. Row 18 stays between the last
    // year and the total in row 19.
    EXPECT_EQ(m_state.calc.ResultCount, 17);
    EXPECT_EQ(grid.cell(17, 0), QStringLiteral("17"));
    EXPECT_EQ(grid.cell(17, 3), QStringLiteral(".00"));
    EXPECT_EQ(grid.cell(19, 0), QStringLiteral("Total:"));
    EXPECT_EQ(grid.cell(19, 3), QStringLiteral("$0.00"));
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Retirement value at start of each Year"));

    m_do().click("RGraphs");
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::RetirementAtYearStart);
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    const ChartData& chart = graph->session().chart();
    ASSERT_EQ(chart.values.size(), 17);
    EXPECT_DOUBLE_EQ(chart.values[0], 100000.0); // the value at the start of year 1
    // Start of year 2: 110,000 after 10 % growth, less the twelve withdrawals of 1,000, which with
    // the growth they miss come to 12,540.54, leaves 97,459.46.
    EXPECT_DOUBLE_EQ(chart.values[1], 97459.4631);
    graph->close();
    // Wait for the calculator to be on screen again before printing from it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_form->isVisible(); }));

    m_ui.dialogScripts.push_back(test::headerAnswer(QStringLiteral("Pat")));
    m_do().click("RPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    const QStringList page = m_ui.documents[0].pages.at(0);
    EXPECT_EQ(page[10],
              QStringLiteral(" Monthly Amount of Cash Withdrawn                      $1,000.00"));
    EXPECT_TRUE(page[16].startsWith(QStringLiteral("   1 ")));
}

TEST_F(RetireCalcTest, PercentageGraphsTheEndValues)
{
    m_do().click("RCalc");
    EXPECT_EQ(m_state.calc.ResultCount, 20);
    // 500,000 + 10 % growth of 50,000 - 8 % withdrawal of 40,000 = 510,000. The withdrawal is
    // measured on the value at the start of the year.
    EXPECT_EQ(m_form->grid().cell(1, 3), QStringLiteral("510,000.00"));
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Retirement value at end of each Year"));
    m_do().click("RGraphs");
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Retirement);
}

TEST_F(RetireCalcTest, WithdrawingMoreThanTheValueIsRefused)
{
    // 101 % is more than the whole value. The refusal leaves the first grid row empty and the
    // result count at zero, so nothing half calculated remains.
    m_do().set("InRateDrawn", QStringLiteral("101"));
    m_do().click("RCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QString());
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Cannot withdraw Annually more than you have in Savings."));
    EXPECT_EQ(m_form->grid().cell(1, 0), QString());
    EXPECT_EQ(m_state.calc.ResultCount, 0);
}

TEST_F(RetireCalcTest, ChoosingAnOptionWhileTheHelpShowsRebuildsIt)
{
    m_do().click("RHelp");
    EXPECT_TRUE(m_form->helpBox().toPlainText().contains(QStringLiteral("With Percentage Option")));
    // Help stays open across the change of option, and its text has to switch to the new mode at
    // once.
    QTest::mouseClick(option("Option2"), Qt::LeftButton);
    EXPECT_TRUE(m_form->helpBox().isVisible());
    EXPECT_TRUE(
        m_form->helpBox().toPlainText().contains(QStringLiteral("With Fixed Amount Option")));
    EXPECT_TRUE(m_form->helpBox().toPlainText().endsWith(QStringLiteral("End")));
}

TEST(RetireCalcMenu, RetirementButtonOpensTheCalculator)
{
    test::expectMenuButtonOpens<RetireCalc>(QStringLiteral("Retirement"));
}

} // namespace
} // namespace tv
