/*
 * Types prices into the current price form and checks them in two places, the grid's text and the
 * CurrentPrice column of the portfolio's FundTotals. The form edits the portfolio directly, so
 * earlier prices must be set before it opens. Calculate either reports the first held fund without
 * a price and stays open, or fills the totals and emits calculated. The last test follows the same
 * form through the fund menu to the table and back.
 */
#include "gui/portfolio/fund_curr_value.h"

#include "domain/state/app_state.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/reports/fund_table.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using namespace TotalsColumn;
using test::fx;

class FundCurrValueTest : public ::testing::Test {
protected:
    // All trades are at price 2. They leave 10 shares of fund 1, 5 of fund 2 and 4 - 4 = 0 of fund
    // 3, which makes fund 3 the one that needs no price.
    void SetUp() override
    {
        addFund(QStringLiteral("Maple Income"));
        addFund(QStringLiteral("Orchard Value"));
        addFund(QStringLiteral("Sold Out"));
        trade(1, TransactionCode::B, "10");
        trade(2, TransactionCode::B, "5");
        trade(3, TransactionCode::B, "4");
        trade(3, TransactionCode::S, "4");
    }

    void addFund(const QString& name)
    {
        PortfolioTables& p = state.portfolio;
        p.FundCount += 1;
        p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
    }
    // EntryValues is the input addRecord reads: the second slot is the price, the third the
    // shares. It is cleared afterwards so that no test starts with a half-filled entry.
    void trade(int fund, TransactionCode code, const char* shares)
    {
        PortfolioTables& p = state.portfolio;
        p.EntryValues = {Fixed(), fx("2"), fx(shares), Fixed(), Fixed()};
        ASSERT_NE(addRecord(p, fund, code, QDate(2024, 1, 1)), 0);
        p.EntryValues = {};
    }

    // Prices and settings a test wants the form to find have to be in state before this call.
    void open()
    {
        form = std::make_unique<FundCurrValue>(state, ui);
        form->show();
    }
    Grid& grid() { return form->grid(); }
    // Row numbers here count the heading as row 0, while the model starts at the first data row.
    // Row 2 is therefore model row 1; columns are not shifted. Scrolling comes first because a row
    // out of view has no clickable point inside the viewport.
    void clickCell(int row, int column)
    {
        const QModelIndex index = grid().model()->index(row - 1, column);
        grid().scrollTo(index);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(index).center());
    }
    void type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(&grid(), *k);
    }
    void click(const char* name)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Reads the stored price, so a test can tell a value that was kept from one that is only
    // displayed.
    Fixed priceOf(int fund) const { return state.portfolio.FundTotals[fund][CurrentPrice]; }

    AppState state;
    test::ScriptedInteraction ui;
    // Declared last, so it is destroyed before the state and the interaction it was built on.
    std::unique_ptr<FundCurrValue> form;
};

TEST_F(FundCurrValueTest, OpensWithNamesAndThePricesOfAnEarlierVisit)
{
    state.portfolio.FundTotals[1][CurrentPrice] = fx("5");
    state.portfolio.FundTotals[2][CurrentPrice] = fx("1234.5");
    // Prices survive reopening but computed columns do not: this 99 has to be zero once the form
    // is open.
    state.portfolio.FundTotals[2][CurrentTotal] = fx("99"); // left over from a calculation
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Enter Current Price Per Share for Each Fund"));
    EXPECT_EQ(grid().rowCount(), 35);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("Name of Fund"));
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("Current Price"));
    EXPECT_EQ(grid().cell(2, 0), QStringLiteral("Orchard Value"));
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("$5.00"));
    EXPECT_EQ(grid().cell(2, 1), QStringLiteral("$1,234.50"));
    // A fund without a price shows an empty cell, not "$0.00".
    EXPECT_EQ(grid().cell(3, 1), QString());
    EXPECT_EQ(state.portfolio.FundTotals[2][CurrentTotal], Fixed());
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("CurValOK"))->text(),
              QStringLiteral("&Calculate"));
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("CancelBut"))->text(),
              QStringLiteral("E&xit to Menu"));
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("Help9"))->text(),
              QStringLiteral("Quick &Help"));

    // Without a price for fund 1 every earlier price is gone.
    form.reset();
    state.portfolio.FundTotals[1][CurrentPrice] = Fixed();
    open();
    EXPECT_EQ(priceOf(2), Fixed());
    EXPECT_EQ(grid().cell(2, 1), QString());
}

TEST_F(FundCurrValueTest, TypingPricesEachNewSelectionStartsANewNumber)
{
    open();
    type("3.5"); // fund 1's price cell is selected on opening
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("$3.50"));
    EXPECT_EQ(priceOf(1), fx("3.5"));

    clickCell(2, 1);
    type("12");
    EXPECT_EQ(grid().cell(2, 1), QStringLiteral("$12.00"));
    // Selecting the cell again drops what was typed before: the result is 4, where carrying on
    // from 3.5 would give 3.54.
    clickCell(1, 1);
    type("4");
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("$4.00"));
    EXPECT_EQ(priceOf(1), fx("4"));

    // Enter moves one row down and the next digits belong to that row.
    QTest::keyClick(&grid(), Qt::Key_Return);
    // Row 2 held 12 from before. The 7 replaces it and does not extend it to 127, so moving by
    // Enter counts as a new selection just as a click does.
    type("7");
    EXPECT_EQ(form->selectedRow(), 2);
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_EQ(priceOf(2), fx("7"));
    EXPECT_EQ(priceOf(1), fx("4"));
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(FundCurrValueTest, RefusedKeysNamesAndRowsBeyondThirty)
{
    open();
    type("x");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(grid().cell(1, 1), QString());

    // Keys in the name column are ignored in silence: the beep count stays at the 1 that "x"
    // caused.
    clickCell(1, 0);
    type("5");
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("Maple Income"));
    EXPECT_EQ(priceOf(1), Fixed());
    EXPECT_EQ(ui.beeps, 1);

    // Row 31 is past the last fund row. Two keys there, a digit and Delete, give one message
    // between them and no beep.
    clickCell(31, 1);
    type("5");
    QTest::keyClick(&grid(), Qt::Key_Delete);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("30 Row limit."));
    EXPECT_EQ(grid().cell(31, 1), QString());
    // Nothing typed beyond the fund rows may leak into the row that holds the sums.
    EXPECT_EQ(state.portfolio.FundTotals[kTotalsRow][CurrentPrice], Fixed());

    // A figure too large to hold refuses the digits that would overflow it.
    clickCell(2, 1);
    // Sixteen nines are typed and fourteen fit. The two refused ones beep, which takes the count
    // from 1 to 3, and the fourteen already accepted stay.
    type("9999999999999999");
    EXPECT_EQ(priceOf(2), fx("99999999999999"));
    EXPECT_EQ(ui.beeps, 3);
}

TEST_F(FundCurrValueTest, BackspaceOrDeleteClearThePriceAndCalculateAsksForIt)
{
    state.portfolio.FundTotals[1][CurrentPrice] = fx("5");
    state.portfolio.FundTotals[2][CurrentPrice] = fx("6");
    open();
    QSignalSpy calculated(form.get(), &FundCurrValue::calculated);
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    EXPECT_EQ(grid().cell(1, 1), QString());
    EXPECT_EQ(priceOf(1), Fixed());
    clickCell(2, 1);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(priceOf(2), Fixed());

    // Funds 1 and 2 both lack a price now, yet only the first is named; the second comes up on the
    // next attempt.
    click("CurValOK");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Entry Error"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Check missing entry\r\n\r\nNo current price for Maple Income."));
    EXPECT_EQ(calculated.count(), 0);
    EXPECT_TRUE(form->isVisible());
    // Shares is a computed column, so zero here shows that the refused Calculate stopped before
    // working out totals.
    EXPECT_EQ(state.portfolio.FundTotals[1][Shares], Fixed());

    // The cursor waits in the first missing price: what is typed next is that fund's price.
    EXPECT_EQ(form->selectedRow(), 1);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(form->focusWidget(), &grid());
    type("8");
    EXPECT_EQ(priceOf(1), fx("8"));
    click("CurValOK");
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("Check missing entry\r\n\r\nNo current price for Orchard Value."));
    EXPECT_EQ(form->selectedRow(), 2);
    // The 6 goes to fund 2 because the refusal moved the selection there; fund 1 keeps its 8.
    type("6");
    EXPECT_EQ(priceOf(2), fx("6"));
    EXPECT_EQ(priceOf(1), fx("8"));
}

// Only funds 1 and 2 get a price. Fund 3 has no shares left, so Calculate goes ahead without one
// and the sums hold 10 + 5 + 0 = 15 shares.
TEST_F(FundCurrValueTest, CalculateNeedsNoPriceForAFundSoldOut)
{
    open();
    QSignalSpy calculated(form.get(), &FundCurrValue::calculated);
    type("6");
    QTest::keyClick(&grid(), Qt::Key_Return);
    type("3");
    click("CurValOK");
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(calculated.count(), 1);
    EXPECT_FALSE(form->isVisible());
    const auto& sum = state.portfolio.FundTotals[kTotalsRow];
    EXPECT_EQ(sum[Shares], fx("15"));
    EXPECT_EQ(sum[CurrentTotal], fx("75")); // 10 x 6 + 5 x 3
}

TEST_F(FundCurrValueTest, QuickHelpNamesTheSamplePrice)
{
    // A symbol other than the dollar shows that the help text takes it from the settings; it is
    // set before the form opens.
    state.settings.CurrencySymbol = QStringLiteral("£");
    open();
    click("Help9");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(
        ui.messages[0].text,
        QStringLiteral("Select Current Price cell by clicking on it or by using arrow keys to "
                       "move around. Selected cell will have dotted lines around it.\r\n\r\n"
                       "Cell will only accept input from number and period or decimal keys. "
                       "Delete entries with Backspace key.\r\n\r\n"
                       "For DtaSampl enter £20.00 for all Current Price inputs. "));
}

TEST_F(FundCurrValueTest, TheMenuOpensPricesThenTheTableAndComesBackAfterIt)
{
    FundMenu menu(state, ui);
    menu.show();
    SetUp(); // the menu starts an empty portfolio of its own
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("CompCurr")), Qt::LeftButton);
    FundCurrValue* prices = menu.currentPrices();
    ASSERT_NE(prices, nullptr);
    EXPECT_TRUE(prices->isVisible());
    EXPECT_FALSE(menu.isVisible());

    // "\r" stands for the Enter key, which is sent as a key code; the other strings are typed as
    // text. The result is 6 for fund 1 and 3 for fund 2.
    for (const char* keys : {"6", "\r", "3"}) {
        if (*keys == '\r')
            QTest::keyClick(&prices->grid(), Qt::Key_Return);
        else
            QTest::keyClicks(&prices->grid(), QString::fromLatin1(keys));
    }
    QTest::mouseClick(prices->findChild<QPushButton*>(QStringLiteral("CurValOK")), Qt::LeftButton);
    // Deferred deletes are requested by type because processEvents alone would leave them pending
    // at this loop level. The closed form has to be gone before the menu's pointer to it is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.currentPrices(), nullptr);
    FundTable* table = menu.table();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Current Value of all Funds"));
    // The same sum as on the totals row: 10 x 6 + 5 x 3.
    EXPECT_EQ(table->grid().cell(6, 4), QStringLiteral("$75.00"));

    QTest::mouseClick(table->findChild<QPushButton*>(QStringLiteral("ExitBut")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.table(), nullptr);
    EXPECT_TRUE(menu.isVisible());

    // Display Data opens the table on the chosen fund's records.
    ui.dialogScripts.push_back([](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("AllRec")), Qt::LeftButton);
    });
    // Display runs the chooser inside this click, so the script that presses All Records had to be
    // queued beforehand.
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("Display")), Qt::LeftButton);
    ASSERT_NE(menu.table(), nullptr);
    EXPECT_EQ(menu.table()->windowTitle(), QStringLiteral("All Records"));
    EXPECT_FALSE(menu.isVisible());

    // Leaving the investment manager closes the table first.
    state.portfolio.FileChanged = 0;
    // With FileChanged cleared there is no question to answer, so close() succeeds and takes the
    // open table with it.
    EXPECT_TRUE(menu.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu.table(), nullptr);
}

} // namespace
} // namespace tv
