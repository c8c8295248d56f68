/*
 * Tests the savings window in its two modes, a year by year plan and a list of up to 22
 * comparisons, together with the year dialog that works out an annual amount for the plan. open()
 * sets the mode in m_state before the window opens, typeIn() commits figures into CalcInputs, and
 * SCalc produces the grid and the ResultCount that go with them. The dialog is driven by a script
 * queued in m_ui, through YearSaveCalcScript. Results of an earlier step carry into later ones, so
 * the order within a test matters.
 */
#include "gui/calculators/savings_calc.h"

#include "domain/state/app_state.h"
#include "gui/app/bakgnd.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "gui/calculators/year_save_calc.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

// Answers the header prompt with a line and presses its Continue button.
std::function<void(QDialog&)> headerAnswer(const QString& line)
{
    // The line is captured by value because the script runs later, when the prompt opens, and the
    // caller's string may be gone by then.
    return [line](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("InFName"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, line);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    };
}

// The window is not open when a test starts: each test calls open() itself, and state that the
// window should find, such as a loaded portfolio, can be set before it.
class SavingsCalcTest : public test::CalculatorWindowTest<SavingsCalc> {
protected:
    // The mode has to be set before openWindow(), as the window takes its title and grid from it
    // on opening.
    void open(SavingsMode mode)
    {
        m_state.menu.SavingsMode = mode;
        openWindow();
    }

    QComboBox* box(const char* name) const
    {
        auto* found = m_form->findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) const
    {
        auto* found = m_form->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return box(name)->currentText(); }
    // Index by box, as the tests use it: 2 InInvest, 3 InRate, 4 InTerm, 5 inInflatRate, 6
    // InIncrRate. Index 8 holds the year dialog's amount while that dialog is open.
    Fixed input(int index) const { return m_state.calc.CalcInputs[std::size_t(index)]; }
    // Clicks into a box, types keys and leaves it with Tab.
    void typeIn(const char* name, const QString& keys)
    {
        // The keys replace the old figure instead of adding to it: 10 typed into InTerm is meant
        // to be 10, not 2510. The Tab at the end moves the focus away, which commits the figure.
        box(name)->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box(name), keys);
        QTest::keyClick(box(name), Qt::Key_Tab);
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    Grid& grid() const { return m_form->grid(); }
    QStringList gridRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < grid().columnCount(); ++c)
            cells << grid().cell(row, c);
        return cells;
    }
};

TEST_F(SavingsCalcTest, PlanOpensWithItsDefaultsAndYearGrid)
{
    open(SavingsMode::Plan);
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Investment Growth Calculations"));
    EXPECT_EQ(text("InLumpInv"), QStringLiteral("            $.00"));
    EXPECT_EQ(text("InInvest"), QStringLiteral("    $1,000.00"));
    EXPECT_EQ(text("InIncrRate"), QStringLiteral("           .00%"));
    EXPECT_EQ(text("InRate"), QStringLiteral("         20.00%"));
    EXPECT_EQ(text("inInflatRate"), QStringLiteral("           .00%"));
    EXPECT_EQ(text("InTerm"), QStringLiteral("               25"));
    EXPECT_EQ(box("InRate")->count(), 5);
    EXPECT_EQ(box("InRate")->itemText(1), QStringLiteral("12.5"));
    EXPECT_EQ(input(2), figure("1000"));
    EXPECT_EQ(input(3), figure("20"));
    EXPECT_EQ(input(4), figure("25"));
    EXPECT_EQ(grid().rowCount(), 26);
    EXPECT_EQ(gridRow(0),
              (QStringList{"  Year    Number", "   Annual    Investment",
                           "Interest/Growth Compounded", "        Current           Value"}));
    EXPECT_EQ(button("YearSavings")->text(), QStringLiteral("&Year"));
    // Every label is whole: as high as its wrapped text needs at the width it got.
    for (const QLabel* label : m_form->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    }
}

TEST_F(SavingsCalcTest, ComparisonsOpenWithTheirGrid)
{
    open(SavingsMode::Comparisons);
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Investment Growth Comparisons"));
    EXPECT_EQ(grid().rowCount(), 25);
    EXPECT_EQ(grid().columnCount(), 8);
    EXPECT_EQ(grid().cell(0, 7), QStringLiteral("Current  Value"));
    // One pixel of tolerance allows for widths that are rounded to whole pixels.
    EXPECT_NEAR(grid().columnWidthTwips(0), Grid::kDefaultColumnWidthTwips - 80,
                Grid::kTwipsPerPixel);
}

TEST_F(SavingsCalcTest, EnterRunsDownTheBoxesToCalculate)
{
    open(SavingsMode::Plan);
    const char* chain[]
        = {"InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm"};
    box(chain[0])->setFocus(Qt::MouseFocusReason);
    for (int i = 1; i < 6; ++i) {
        // The key goes to whatever has the focus now, so the chain follows the window's real order
        // and a wrong stop shows at once. Five presses link the six boxes; the sixth, after the
        // loop, reaches Calculate.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box(chain[i])) << chain[i];
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), button("SCalc"));
    EXPECT_EQ(m_state.calc.ResultCount, 0); // moving on calculates nothing

    // Tab goes down the boxes too, and on to the Year button below them.
    box("inInflatRate")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box("InTerm"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button("YearSavings"));
}

TEST_F(SavingsCalcTest, MinusSignStandsOnlyFirstInIncreaseAndInflation)
{
    open(SavingsMode::Plan);
    // The minus discards the 3 typed before it, leaving -5. Neither this box nor InIncrRate beeps
    // at the sign.
    typeIn("inInflatRate", QStringLiteral("3-5"));
    EXPECT_EQ(input(5), figure("-5"));
    EXPECT_EQ(text("inInflatRate"), QStringLiteral("         -5.00%"));
    typeIn("InIncrRate", QStringLiteral("-2.5"));
    EXPECT_EQ(input(6), figure("-2.5"));
    EXPECT_EQ(m_ui.beeps, 0);
    // The interest rate takes no minus sign.
    typeIn("InRate", QStringLiteral("-7"));
    // The refused key beeps once and is dropped, and the 7 after it still counts.
    EXPECT_EQ(m_ui.beeps, 1);
    EXPECT_EQ(input(3), figure("7"));
}

TEST_F(SavingsCalcTest, PlanFillsTheYearTableAndPrintsIt)
{
    open(SavingsMode::Plan);
    click("SCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    EXPECT_EQ(m_state.calc.ResultCount, 25);
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Investment value at end of each Year"));
    // Years fill rows 1 to 25, row 26 is blank and row 27 holds the totals; 29 rows leave one more
    // below.
    EXPECT_EQ(grid().rowCount(), 29);
    // The yearly amount goes in at the start of the year and earns a full year's growth: 1,000 +
    // 20 % = 1,200.
    EXPECT_EQ(gridRow(1), (QStringList{"1", "1,000.00", "200.00", "1,200.00"}));
    EXPECT_EQ(gridRow(26), (QStringList{"", "", "", ""}));
    EXPECT_EQ(gridRow(27), (QStringList{"Total:", "$25,000.00", "$541,377.32", "$566,377.32"}));
    // The table keeps four decimals and the grid rounds to two. The closed formula 1,000 x 1.2 x
    // (1.2^25 - 1) / 0.2 gives about 566,377.30, so the last digits tested here come from rounding
    // along the way, and a reordered calculation can change them.
    EXPECT_EQ(m_state.calc.GrowthTable[25][4], figure("566377.3224"));

    // The year graph opens beside the calculator, which stays on screen.
    click("SGraphs");
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->session().lastDrawing(), Drawing::CalculatorYears);
    const ChartData& chart = graph->session().chart();
    EXPECT_EQ(chart.title, QStringLiteral("Investment value at end of each Year"));
    ASSERT_EQ(chart.labels.size(), 25);
    EXPECT_EQ(chart.labels.last(), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(chart.values.last(), 566377.3224);
    EXPECT_TRUE(m_form->isVisible());
    graph->close();

    // The header prompt opens inside the SPrinter click, so its script has to be waiting already.
    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("Plan of the Lindqvists")));
    click("SPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    // The whole printout is compared with a stored text, so a change of spacing or of a heading
    // fails here as well.
    EXPECT_EQ(m_ui.documents[0].toText(),
              test::golden(QStringLiteral("calculators/savings-plan-defaults.txt")));

    // Any change of an input empties the table.
    typeIn("InTerm", QStringLiteral("10"));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(grid().cell(1, 1), QString());
}

TEST_F(SavingsCalcTest, ZeroYearsShowsYearOneButNothingToGraphOrPrint)
{
    open(SavingsMode::Plan);
    typeIn("InTerm", QStringLiteral("0"));
    click("SCalc");
    // A term of 0 still shows one year, with a blank row 2 and the total in row 3, but ResultCount
    // stays 0, and graph and printer refuse to work.
    EXPECT_EQ(gridRow(1), (QStringList{"1", "1,000.00", "200.00", "1,200.00"}));
    EXPECT_EQ(grid().cell(3, 0), QStringLiteral("Total:"));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    click("SGraphs");
    click("SPrinter");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("No Data to work with. Calculate."));
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("No data to print. Calculate."));
}

TEST_F(SavingsCalcTest, TooLargeAnAmountIsAWrongEntry)
{
    open(SavingsMode::Plan);
    typeIn("InLumpInv", QStringLiteral("900000000000000"));
    click("SCalc");
    // One message comes in all, no result is kept and the window stays open, so the user can
    // correct the figure.
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, try again"));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_TRUE(m_form->isVisible());
}

TEST_F(SavingsCalcTest, ComparisonsAccumulateUpToTwentyTwo)
{
    open(SavingsMode::Comparisons);
    click("SCalc");
    // Unlike in the plan, an edit does not empty the grid, because the listed rows are results to
    // compare with the next one.
    typeIn("InLumpInv", QStringLiteral("30000"));
    // Changing an input, and the help opened and closed, leave the comparisons standing.
    EXPECT_EQ(grid().cell(1, 7), QStringLiteral("566,377.32"));
    click("SHelp");
    EXPECT_TRUE(m_form->helpBox().toPlainText().startsWith(
        QStringLiteral(" Change entries in any Input Box and click Calculate for comparisons.\n")));
    click("SHelp");
    EXPECT_EQ(grid().cell(1, 7), QStringLiteral("566,377.32"));
    click("SCalc");
    // Paid in: 30,000 + 25 x 1,000 = 55,000. The lump sum grows to about 30,000 x 1.2^25 =
    // 2,861,886, and the yearly amounts add the 566,377 of row 1.
    EXPECT_EQ(gridRow(2),
              (QStringList{"25", "30,000.00", "1,000.00", "20.00%", ".00%", ".00%", "55,000.00",
                           "3,428,264.00"}));
    EXPECT_EQ(m_state.calc.ResultCount, 2);
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Savings Comparisons"));

    // Two rows exist already, so 20 more clicks fill the list to 22 without a message.
    for (int k = 3; k <= 22; ++k)
        click("SCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    EXPECT_EQ(m_form->ComparisonCount(), 22);
    EXPECT_EQ(grid().rowCount(), 25);
    EXPECT_EQ(grid().cell(22, 0), QStringLiteral("25"));

    click("SCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Limit is 22 entries"));
    EXPECT_EQ(m_state.calc.ResultCount, 22);
    EXPECT_EQ(grid().cell(22, 0), QStringLiteral("25"));
    EXPECT_EQ(grid().cell(1, 7), QStringLiteral("566,377.32"));

    // The graph draws the 22 bars beside the calculator, which stays on screen.
    click("SGraphs");
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->session().lastDrawing(), Drawing::Comparison);
    EXPECT_EQ(graph->session().chart().labels.size(), 22);
    EXPECT_EQ(graph->session().chart().labels.first(), QStringLiteral("Row  1"));
    // Bar 2: the second comparison's final value, 3,428,264.0033.
    EXPECT_EQ(graph->session().chart().labels.value(1), QStringLiteral("Row  2"));
    EXPECT_DOUBLE_EQ(graph->session().chart().values.value(1), 3428264.0033);
    EXPECT_EQ(graph->session().chart().axisTitle, QStringLiteral("Value $"));
    EXPECT_TRUE(m_form->isVisible());
}

TEST_F(SavingsCalcTest, ClearListStartsANewListOnceTheUserAgrees)
{
    open(SavingsMode::Comparisons);
    QPushButton* clear = button("SClearList");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), QStringLiteral("C&lear List"));
    EXPECT_FALSE(clear->isEnabled()); // nothing listed yet
    // The 23rd click is one too many, so exactly one message is waiting before the clear prompts
    // start.
    for (int k = 1; k <= 23; ++k)
        click("SCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Limit is 22 entries"));
    ASSERT_TRUE(clear->isEnabled());

    // No keeps the list, and so does Escape.
    m_ui.answers.push_back(MessageAnswer::No);
    click("SClearList");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[1].title, QStringLiteral("Clear List"));
    EXPECT_EQ(m_ui.messages[1].text,
              QStringLiteral("Clear the 22 entries of the list and start a new list?"));
    EXPECT_EQ(m_ui.messages[1].keepAnswer, MessageAnswer::No);
    EXPECT_EQ(m_form->ComparisonCount(), 22);
    EXPECT_EQ(grid().cell(22, 0), QStringLiteral("25"));

    m_ui.answers.push_back(MessageAnswer::Yes);
    click("SClearList");
    // ComparisonCount() and ResultCount have to fall to zero together, with the first and the last
    // row of the grid emptied.
    EXPECT_EQ(m_form->ComparisonCount(), 0);
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(grid().cell(1, 7), QString());
    EXPECT_EQ(grid().cell(22, 0), QString());
    EXPECT_FALSE(clear->isEnabled());

    // The new list starts at row 1 and prints only itself.
    typeIn("InLumpInv", QStringLiteral("30000"));
    click("SCalc");
    EXPECT_EQ(m_form->ComparisonCount(), 1);
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("30,000.00"));
    EXPECT_EQ(grid().cell(2, 0), QString());
    EXPECT_TRUE(clear->isEnabled());
    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("h")));
    click("SPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    EXPECT_EQ(m_ui.documents[0].pages[0].size(), 11 + 3); // the headings and one comparison
    // The limit and the two clear prompts; printing adds no message.
    EXPECT_EQ(m_ui.messages.size(), 3);
}

TEST_F(SavingsCalcTest, ComparisonsPrintoutEmptiesItsLines)
{
    open(SavingsMode::Comparisons);
    click("SCalc");
    typeIn("InLumpInv", QStringLiteral("30000"));
    typeIn("InInvest", QStringLiteral("0"));
    typeIn("InRate", QStringLiteral("0"));
    typeIn("inInflatRate", QStringLiteral("5"));
    click("SCalc");
    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("h")));
    click("SPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    const QStringList& page = m_ui.documents[0].pages[0];
    EXPECT_EQ(page[3], QString(29, u' ') + QStringLiteral("Investment Growth Comparisons"));
    EXPECT_TRUE(page[10].startsWith(QStringLiteral(" 25        $.00   $1,000.00  20.00%")));
    EXPECT_TRUE(page[13].startsWith(QStringLiteral(" 25  $30,000.00        $.00    .00%")));

    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("h")));
    click("SPrinter");
    ASSERT_EQ(m_ui.documents.size(), 2);
    // The first printout uses up the stored lines, so a second one has headings alone, even though
    // the two results are still counted.
    EXPECT_EQ(m_ui.documents[1].pages[0].size(), 11); // the headings and nothing below
    EXPECT_EQ(m_state.calc.ResultCount, 2);
}

TEST_F(SavingsCalcTest, ExitReleasesTheComparisonsAndTheMode)
{
    open(SavingsMode::Comparisons);
    click("SCalc");
    click("SExit");
    // Closing finishes in the event loop, so wait until the window is gone before checking that
    // the shared state is back to its defaults, where the next window will find it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_form.isNull(); }));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Portfolio);
    EXPECT_EQ(m_state.menu.SavingsMode, SavingsMode::Plan);
}

TEST_F(SavingsCalcTest, ComparisonsLeaveALoadedPortfolioAsItWas)
{
    PortfolioTables& p = m_state.portfolio;
    p.FundCount = 2;
    p.FundNames[1] = {QStringLiteral("Alpha Growth"), QStringLiteral(" 1")};
    p.FundNames[2] = {QStringLiteral("Beta Income"), QStringLiteral(" 2")};
    p.FundTotals[1][TotalsColumn::GainPercent] = figure("12.5");
    p.FundTotals[2][TotalsColumn::CurrentTotal] = figure("4000");
    // Taken before the window opens, so whatever the calculator does to the fund tables shows up
    // as a difference.
    const PortfolioTables before = p;

    open(SavingsMode::Comparisons);
    click("SCalc");
    click("SCalc");
    click("SGraphs");
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->session().chart().labels, (QStringList{"Row  1", "Row  2"}));
    click("SExit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_form.isNull(); }));

    EXPECT_EQ(p.FundCount, 2);
    // Goes over the unused rows as well as the two funds, since bar names and values written into
    // empty rows would otherwise pass unseen.
    for (int row = 0; row < kFundRows; ++row) {
        EXPECT_EQ(p.FundNames[row].name, before.FundNames[row].name) << "row " << row;
        EXPECT_EQ(p.FundTotals[row], before.FundTotals[row]) << "row " << row;
    }
}

// ---- the year dialog

class YearSaveCalcScript {
public:
    // Wraps the open dialog by reference, so an object of this class belongs inside the script
    // that received the dialog.
    explicit YearSaveCalcScript(QDialog& dialog)
        : m_dialog(dialog)
    {
    }

    QLineEdit* box(const char* name) const
    {
        auto* found = m_dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Reads the label as shown; an empty string means that no result stands at the moment.
    QString result() const
    {
        return m_dialog.findChild<QLabel*>(QStringLiteral("ResultAnt"))->text();
    }
    // Clicks a button; an option button on its circle, where a click always lands.
    void press(const char* name) const
    {
        auto* button = m_dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // The circle sits at the left end, so half the height serves as the distance from the left
        // as well as from the top. For other buttons the cast gives null and the middle is used.
        const QPoint at = qobject_cast<QRadioButton*>(button)
            ? QPoint(button->height() / 2, button->height() / 2)
            : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Types into the amount box and the rate box, moving on with Enter each time.
    void enter(const QString& deposit, const QString& rate) const
    {
        // Ends with the focus on YCalc, so the caller calculates with one more Return or a click.
        // The checks on the way confirm that Return leads from box to box.
        box("inDeposit")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box("inDeposit"), deposit);
        QTest::keyClick(box("inDeposit"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box("inRate"));
        QTest::keyClicks(box("inRate"), rate);
        QTest::keyClick(box("inRate"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(),
                  m_dialog.findChild<QPushButton*>(QStringLiteral("YCalc")));
    }

private:
    QDialog& m_dialog;
};

TEST_F(SavingsCalcTest, YearDialogCalculatesAndInsertsTheAnnualAmount)
{
    open(SavingsMode::Plan);
    click("SCalc");
    QStringList results;
    Fixed eachAmountMeanwhile;
    // The script runs inside the YearSavings click below, which returns once the dialog has
    // closed, so the locals captured by reference are still there.
    m_ui.dialogScripts.push_back([&](QDialog& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Investments made during each Year"));
        const YearSaveCalcScript y(dialog);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
        y.enter(QStringLiteral("100"), QStringLiteral("12"));
        EXPECT_EQ(y.box("inDeposit")->text(), QStringLiteral("      $100.00"));
        EXPECT_EQ(y.box("inRate")->text(), QStringLiteral("          12.00%"));
        // Monthly payments of 100 at 12 %, each earning simple interest of 1 % for the months
        // left: 1,200 + 100 x 1 % x (12 + 11 + ... + 1) = 1,200 + 78 = 1,278.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // presses Calculate
        results << y.result();
        // Four payments of 100 at 3 % a quarter: 400 + 100 x 3 % x (4 + 3 + 2 + 1) = 430. With 300
        // each, the third result is 1,200 + 90 = 1,290.
        y.press("Option2"); // recalculates at once with the same amount
        results << y.result();
        // A click on the chosen option commits the box being edited and recalculates.
        y.box("inDeposit")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(y.box("inDeposit"), QStringLiteral("300"));
        // Typing alone already blanks the old result, before the box is left.
        EXPECT_EQ(y.result(), QString());
        y.press("Option2");
        results << y.result();
        // Read while the dialog is open, because the slot is zero again once it has closed.
        eachAmountMeanwhile = m_state.calc.CalcInputs[8];
        y.press("YInsert");
        EXPECT_TRUE(dialog.isVisible()); // Insert leaves the dialog open
        y.press("YExit");
    });
    click("YearSavings");
    EXPECT_EQ(m_ui.dialogsShown, 1);
    EXPECT_EQ(results, (QStringList{"    $1,278.00", "      $430.00", "    $1,290.00"}));
    EXPECT_EQ(eachAmountMeanwhile, figure("300"));
    EXPECT_EQ(input(2), figure("1290"));
    EXPECT_EQ(text("InInvest"), QStringLiteral("    $1,290.00"));
    EXPECT_EQ(input(7), Fixed());
    EXPECT_EQ(input(8), Fixed());
    // The results were reset; leaving a box now keeps the inserted figure.
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(grid().cell(1, 1), QString());
    // Insert fills the box without marking it as edited, so passing through it afterwards leaves
    // 1,290 in place.
    EXPECT_EQ(m_form->InputEdited(), 0);
    box("InInvest")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box("InInvest"), Qt::Key_Tab);
    EXPECT_EQ(input(2), figure("1290"));
}

TEST_F(SavingsCalcTest, YearDialogInsertsOnlyTheAmountShown)
{
    open(SavingsMode::Plan);
    QStringList results;
    QList<Fixed> inserted;
    m_ui.dialogScripts.push_back([&](QDialog& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const YearSaveCalcScript y(dialog);
        // Notes what Insert put into the plan's yearly amount right after each press, as a later
        // press overwrites it.
        const auto insert = [&] {
            y.press("YInsert");
            inserted << m_state.calc.CalcInputs[2];
        };
        y.enter(QStringLiteral("100"), QStringLiteral("12"));
        y.press("YCalc");
        results << y.result();
        insert();
        // A changed figure takes the result away: Insert hands over nothing stale.
        y.box("inDeposit")->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(y.box("inDeposit"), QStringLiteral("250"));
        // The box is still being edited here, with no recalculation since, so Insert hands over
        // zero and not the old 1,278.
        insert();
        // A zero rate calculates nothing.
        y.enter(QStringLiteral("100"), QStringLiteral("0"));
        y.press("YCalc");
        results << y.result();
        insert();
        y.enter(QStringLiteral("900000000000000"), QStringLiteral("12"));
        y.press("YCalc");
        results << y.result();
        QTest::keyClick(&dialog, Qt::Key_Escape); // leaves as Exit does
    });
    click("YearSavings");
    EXPECT_EQ(results, (QStringList{"    $1,278.00", "", ""}));
    EXPECT_EQ(inserted, (QList<Fixed>{figure("1278"), Fixed(), Fixed()}));
    EXPECT_EQ(text("InInvest"), QStringLiteral("         $.00"));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, try again"));
    EXPECT_EQ(input(7), Fixed());
    EXPECT_EQ(input(8), Fixed());
}

TEST(SavingsParts, MenuButtonsOpenTheCalculatorInTheirMode)
{
    // The two buttons open the same class, so the window title is what tells the modes apart.
    test::expectMenuButtonsOpenWithTitles<SavingsCalc>(
        {{"Savings", "Investment Growth Calculations"},
         {"SavingComp", "Investment Growth Comparisons"}});
}

} // namespace
} // namespace tv
