/*
 * Exercises the table window in its three views: current value of all funds, records of one fund,
 * and records of all funds together. SetUp builds a portfolio of two small funds whose figures can
 * be checked by hand, and a test then picks the view with showCurrentValues or showRecords. Both
 * views share the button named DrwGraph, which draws a graph in the first and asks for a price in
 * the second. Prompts are answered by scripts queued before the click that opens them, and
 * messages and printed pages are read back from ui.
 */
#include "gui/reports/fund_table.h"

#include "domain/reports/current_value.h"
#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using namespace TotalsColumn;
using test::fx;

// Types the text into a one-line dialog's box and presses its accept button.
std::function<void(QDialog&)> typeAndAccept(const char* box, const char* button, const char* text)
{
    // Captures by value because the script runs later, when the dialog opens. The arguments are
    // stored as pointers, so pass string literals, which outlive the call.
    return [=](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QString::fromLatin1(box)),
                         QString::fromLatin1(text));
        QTest::mouseClick(d.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    };
}

// The table works on the fixture's state rather than a copy, so a test can change the portfolio
// after SetUp has built the table and then show the result.
class FundTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        addFund(QStringLiteral("Maple Income"));
        addFund(QStringLiteral("Birch Shares"));
        // 10 shares at 4.50 make 45, and the commission of 5 brings the cost to 50.
        add(1, TransactionCode::B, "4.5", "10", "5"); // book cost 50
        // Six dividend shares with no money paid give a fund whose whole value is gain.
        add(2, TransactionCode::D, "10", "6");        // cost nothing
        table = std::make_unique<FundTable>(state, ui);
    }

    void addFund(const QString& name)
    {
        PortfolioTables& p = state.portfolio;
        p.FundCount += 1;
        // Names are stored from index 1, so the raised count is also the new fund's number.
        p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
    }
    void add(int fund, TransactionCode code, const char* price, const char* shares,
             const char* commission = "0")
    {
        PortfolioTables& p = state.portfolio;
        // The slots in use are 1 for the price, 2 for the shares and 3 for the commission.
        // addRecord takes the figures from here, so they must be set before the call.
        p.EntryValues = {Fixed(), fx(price), fx(shares), fx(commission), Fixed()};
        // A result of 0 would mean that no record was added.
        ASSERT_NE(addRecord(p, fund, code, QDate(2024, 1, 2)), 0);
        p.EntryValues = {};
    }
    void showCurrentValues()
    {
        // These prices make both funds worth 60: 10 shares at 6 and 6 shares at 10. They must be
        // in place before calculateCurrentPrices, whose totals ShowCurrentValues then displays.
        state.portfolio.FundTotals[1][CurrentPrice] = fx("6");
        state.portfolio.FundTotals[2][CurrentPrice] = fx("10");
        ASSERT_EQ(calculateCurrentPrices(state.portfolio), PricesCheck::Ok);
        table->show();
        ASSERT_TRUE(table->ShowCurrentValues());
    }
    // Needs no show() beforehand, unlike the current value view above: ShowFundRecords makes the
    // window visible.
    void showRecords(int fund) { table->ShowFundRecords(fund); }
    QPushButton* button(const char* name) const
    {
        return table->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    AppState state;
    test::ScriptedInteraction ui;
    std::unique_ptr<FundTable> table;
};

TEST_F(FundTableTest, AllFundsViewShowsEachFundAndTheTotals)
{
    showCurrentValues();
    const Grid& grid = table->grid();
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Current Value of all Funds"));
    EXPECT_EQ(table->AllFundsShown(), 1);
    // The grid has a fixed height well beyond the two funds, so the unused rows are simply blank.
    EXPECT_EQ(grid.rowCount(), 35);
    EXPECT_EQ(grid.columnCount(), 7);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("         Name of       Fund/Company"));
    // A value of 60 against a cost of 50 is a gain of 10, or 20% of the cost.
    EXPECT_EQ(grid.cell(1, 6), QStringLiteral("20.00%"));
    // A fund that cost nothing has no cost to divide by; this view shows its gain as 100%.
    EXPECT_EQ(grid.cell(2, 6), QStringLiteral("100.00%"));
    EXPECT_EQ(grid.cell(2, 3), QStringLiteral("$10.00"));
    EXPECT_EQ(grid.cell(5, 0), QStringLiteral("Total:"));
    // 60 for each of the two funds.
    EXPECT_EQ(grid.cell(5, 4), QStringLiteral("$120.00"));
    EXPECT_EQ(grid.columnAlignment(1), Qt::AlignRight);
    EXPECT_EQ(button("DrwGraph")->text(), QStringLiteral("&Show Graph"));
    EXPECT_TRUE(button("DrwGraph")->isVisible());
    EXPECT_EQ(button("Printr")->text(), QStringLiteral("To &Printer"));
    EXPECT_EQ(button("ExitBut")->text(), QStringLiteral("E&xit to Menu"));
    // Column widths: the grid's default plus the widening, at 15 twips a pixel.
    EXPECT_GE(grid.columnWidth(0), (1200 + 2030) / 15);
}

TEST_F(FundTableTest, ShowGraphDrawsTheGainsInPlaceOfTheTable)
{
    showCurrentValues();
    state.calc.GraphSelector = GraphSelector::RetirementAtYearStart; // left by a calculator: the
                                                                     // table draws the portfolio
    click("DrwGraph");
    GraphsAll* graphs = table->graphWindow();
    ASSERT_NE(graphs, nullptr);
    EXPECT_TRUE(graphs->isVisible());
    EXPECT_FALSE(table->isVisible());
    const ChartData& chart = graphs->session().chart();
    EXPECT_EQ(chart.title, QStringLiteral("Current Value "));
    EXPECT_EQ(chart.labels,
              (QStringList{QStringLiteral("Maple Income"), QStringLiteral("Birch Shares")}));
    // The first chart plots the gain percentages from the table's last column.
    EXPECT_EQ(chart.values, (QList<double>{20, 100}));

    QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("Pie2d")), Qt::LeftButton);
    // The pie plots current values instead, 60 for each fund. The chart is fetched again because
    // the click changed it.
    EXPECT_EQ(graphs->session().chart().values, (QList<double>{60, 60}));
    QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("ThreeDee")), Qt::LeftButton);
    EXPECT_EQ(graphs->session().chart().kind, ChartKind::Bar3D);

    QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("ExitBut")), Qt::LeftButton);
    EXPECT_TRUE(table->isVisible());
}

TEST_F(FundTableTest, RecordsOfOneFundAndItsCurrentValueAtATypedPrice)
{
    showRecords(1);
    const Grid& grid = table->grid();
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Maple Income"));
    EXPECT_EQ(grid.rowCount(), 25);
    EXPECT_EQ(grid.columnCount(), 8);
    EXPECT_EQ(grid.columnAlignment(1), Qt::AlignHCenter);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1/2/2024"));
    // With one record in row 1, the totals stand in row 3 and the averages in row 5.
    EXPECT_EQ(grid.cell(3, 7), QStringLiteral("$50.00"));
    // The average price includes the commission: 50 paid for 10 shares is 5, not the 4.50 quoted.
    EXPECT_EQ(grid.cell(5, 2), QStringLiteral("$5.0000"));
    // The same button that shows the graph in the other view, with another caption and action.
    QPushButton* current = button("DrwGraph");
    EXPECT_EQ(current->text(), QStringLiteral("&Current Value"));
    EXPECT_TRUE(current->isVisible());
    EXPECT_EQ(table->focusWidget(), current);

    // Wrapped in its own lambda so that the label can be read while the dialog is open;
    // typeAndAccept builds a script that is run at once on the same dialog.
    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("   Current Price per         Share"));
        typeAndAccept("CurVal", "Accept", "6")(d);
    });
    click("DrwGraph");
    // Rows L + 2 to L + 5 below "Average per" in row L = 5.
    EXPECT_EQ(grid.cell(7, 2), QStringLiteral("Current   "));
    EXPECT_EQ(grid.cell(9, 5), QStringLiteral("__________"));
    // 10 shares at the typed price of 6 are worth 60, which is 10 more than the cost of 50 and so
    // gives the 20% in the same row.
    EXPECT_EQ(grid.cell(10, 3), QStringLiteral("$60.00"));
    EXPECT_EQ(grid.cell(10, 5), QStringLiteral("20.00%"));
    EXPECT_TRUE(table->CurrentValueText().contains(QStringLiteral("$60.00")));

    // The printout ends with the block.
    ui.dialogScripts.push_back(typeAndAccept("InFName", "Acept", "Mine"));
    click("Printr");
    ASSERT_EQ(ui.documents.size(), 1);
    // The block follows the records, so it is looked for on the last page.
    const QStringList& page = ui.documents[0].pages.constLast();
    EXPECT_EQ(page.value(1), QStringLiteral(" Mine"));
    // filter keeps the lines containing the text, so this also catches the block being printed
    // twice.
    EXPECT_TRUE(page.filter(QStringLiteral("$60.00")).size() == 1)
        << page.join(u'\n').toStdString();
    EXPECT_EQ(page.constLast(), QString());

    // Cancelling the price prompt changes nothing.
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("DrwGraph");
    EXPECT_EQ(grid.cell(10, 3), QStringLiteral("$60.00"));
    EXPECT_FALSE(table->CurrentValueText().isEmpty());
}

TEST_F(FundTableTest, CurrentValueScrollsTheRecordsToTheBlockItWrote)
{
    // Together with the record from SetUp this makes 61 rows, enough to push the block out of
    // view.
    for (int i = 0; i < 60; ++i)
        add(1, TransactionCode::B, "4.5", "1");
    showRecords(1);
    Grid& grid = table->grid();
    // Rows L + 2 to L + 5 below "Average per" in row L = 61 + 4.
    const auto shown = [&grid](int row) {
        // The model does not count the heading row, so grid row 67 is model row 66. A row counts
        // as shown even if it is only partly inside the viewport.
        return grid.visualRect(grid.model()->index(row - 1, 3)).intersects(grid.viewport()->rect());
    };
    // Without this the test could pass on a window tall enough to need no scrolling.
    ASSERT_FALSE(shown(67));
    ui.dialogScripts.push_back(typeAndAccept("CurVal", "Accept", "6"));
    click("DrwGraph");
    // 10 shares from SetUp and 60 more make 70, and 70 at 6 is 420.
    EXPECT_EQ(grid.cell(70, 3), QStringLiteral("$420.00"));
    // Allows up to two seconds for the scrolling to settle. Waiting for both ends of the block
    // first lets the loop below report exactly which row is missing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(67) && shown(70); }, 2000));
    for (int row = 67; row <= 70; ++row)
        EXPECT_TRUE(shown(row)) << "row " << row;
}

TEST_F(FundTableTest, AValueThatCannotBeMeasuredIsNotCalculated)
{
    showRecords(2); // dividend shares only: nothing paid, nothing invested
    // Six shares at 3 would be worth 18, but with a cost of zero there is no percentage to give.
    // This view refuses where the all funds view shows 100%.
    ui.dialogScripts.push_back(typeAndAccept("CurVal", "Accept", "3"));
    click("DrwGraph");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Cannot calculate."));
    EXPECT_EQ(table->CurrentValueText(), QString());
    // With a single record the value would have gone in this cell, so it must still be empty.
    EXPECT_EQ(table->grid().cell(10, 3), QString());
}

TEST_F(FundTableTest, AllRecordsOffersNoCurrentValue)
{
    showRecords(kAllRecordsRow);
    EXPECT_EQ(table->windowTitle(), QStringLiteral("All Records"));
    EXPECT_FALSE(button("DrwGraph")->isVisible());
    // With two records the totals are in row 4: 10 shares bought and 6 from the dividend.
    EXPECT_EQ(table->grid().cell(4, 3), QStringLiteral("16.0000"));
    // Each row names its fund, on the screen and on paper.
    const Grid& grid = table->grid();
    ASSERT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(grid.cell(0, 8), QStringLiteral("Fund"));
    EXPECT_EQ(grid.cell(1, 8), QStringLiteral("Maple Income"));
    EXPECT_EQ(grid.cell(2, 8), QStringLiteral("Birch Shares"));
    EXPECT_EQ(grid.cell(4, 8), QString()); // the totals row
    ui.dialogScripts.push_back(typeAndAccept("InFName", "Acept", "Mine"));
    click("Printr");
    ASSERT_EQ(ui.documents.size(), 1);
    const QStringList& page = ui.documents[0].pages.constFirst();
    // indexOf compares whole lines and gives -1 when there is no match, which the assertion after
    // it rules out before the positions are compared.
    const qsizetype maple = page.indexOf(QStringLiteral(" Fund: Maple Income"));
    const qsizetype birch = page.indexOf(QStringLiteral(" Fund: Birch Shares"));
    ASSERT_GE(maple, 0) << page.join(u'\n').toStdString();
    // Each record prints as two lines, the fund's name and then the transaction, so the second
    // name comes two lines after the first.
    EXPECT_EQ(birch, maple + 2);
    EXPECT_TRUE(page.value(maple + 1).startsWith(QStringLiteral(" Bought")));
}

TEST_F(FundTableTest, PrintingTheAllFundsViewAndCancellingTheHeader)
{
    showCurrentValues();
    // Cancelling the prompt must stop the printout altogether, not print it without a header.
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel); // the header prompt
    click("Printr");
    EXPECT_TRUE(ui.documents.isEmpty());
    ui.dialogScripts.push_back(typeAndAccept("InFName", "Acept", "Year end"));
    click("Printr");
    ASSERT_EQ(ui.documents.size(), 1);
    const QStringList& page = ui.documents[0].pages.constFirst();
    EXPECT_EQ(page.value(3), QString(29, u' ') + QStringLiteral("Current Value of all Funds."));
    // The percentage is the fund's share of the total value, 60 of 120, not its gain.
    EXPECT_EQ(page.value(9), QStringLiteral(" Maple Income (50%)"));
}

TEST_F(FundTableTest, ExitResetsTheHandOverValues)
{
    showRecords(1);
    // Set to something other than Portfolio so that the reset on exit can be seen.
    state.calc.GraphSelector = GraphSelector::Mortgage;
    click("ExitBut");
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(state.calc.GraphSelector, GraphSelector::Portfolio);
    EXPECT_EQ(table->AllFundsShown(), 0);
    // isVisible would be false for any child of the closed table. isVisibleTo asks whether the
    // button would show if the table did.
    EXPECT_TRUE(button("DrwGraph")->isVisibleTo(table.get()));
}

TEST_F(FundTableTest, AFigureWiderThanItsColumnWidensTheColumn)
{
    // Drops the funds from SetUp so that the new one becomes fund 1.
    state.portfolio.clear();
    addFund(QStringLiteral("Big"));
    add(1, TransactionCode::B, "1000", "24691357.802");
    showRecords(1);
    const Grid& grid = table->grid();
    const QString text = grid.cell(1, 7);
    // 24,691,357.802 shares at 1000 with no commission, a figure chosen to be wider than a normal
    // column.
    EXPECT_EQ(text, QStringLiteral("24,691,357,802.00"));
    EXPECT_GT(grid.columnWidth(7), grid.fontMetrics().horizontalAdvance(text));
}

} // namespace
} // namespace tv
