/*
 * Opens the annual return window as a user would, from the current value table, and checks its
 * figures, date box, printout and graph. SetUp loads the sample portfolio, a test may add to it,
 * and openAtTwentyAShare then prices the funds, shows the table and clicks through to the window.
 * The window pointer is null until that helper has run. Messages, dialogs and printed documents go
 * through the scripted interaction ui, so a dialog's script is queued before the click that opens
 * it and the results are read afterwards.
 */
#include "gui/reports/fund_annual_return.h"

#include "domain/portfolio/portfolio_file.h"
#include "domain/reports/current_value.h"
#include "domain/state/app_state.h"
#include "gui/reports/fund_table.h"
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

using test::fx;

// The grid's columns.
enum Column { Name, FirstRecord, MoneyIn, MoneyOut, Value, GainOrLoss, Return, Over };

class FundAnnualReturnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed US locale keeps the expected date texts, such as 2/11/2019, independent of the
        // machine's settings.
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        std::optional<PortfolioTables> sample
            = readPortfolioFile(QStringLiteral(TV_SAMPLES_DIR "/DtaSampl.KXS"));
        // A fatal failure here keeps the test body from running, so no test works on an empty
        // portfolio.
        ASSERT_TRUE(sample.has_value());
        state.portfolio = std::move(*sample);
        // The window takes its first valuation date from this, so the date and the year-long
        // periods in the tests do not drift with the real clock.
        ui.todaysDate = QDate(2025, 12, 31);
    }

    // Every fund at 20.00 a share, as the guide's walk through the sample has it, then the
    // current value table and its "Annual &Return". A fund holding no shares may be left
    // without a price, as the current price form allows.
    void openAtTwentyAShare(int unpriced = 0)
    {
        // Funds are numbered from 1, so the default unpriced value of 0 matches no fund and all of
        // them get a price.
        for (int f = 1; f <= state.portfolio.FundCount; ++f)
            if (f != unpriced)
                state.portfolio.FundTotals[f][TotalsColumn::CurrentPrice] = fx("20");
        // Works out each fund's totals from the prices just set. It has to come before
        // ShowCurrentValues, which displays them.
        ASSERT_EQ(calculateCurrentPrices(state.portfolio), PricesCheck::Ok);
        table = std::make_unique<FundTable>(state, ui);
        table->show();
        ASSERT_TRUE(table->ShowCurrentValues());
        auto* annual = table->findChild<QPushButton*>(QStringLiteral("AnnRet"));
        ASSERT_NE(annual, nullptr);
        EXPECT_EQ(annual->text(), QStringLiteral("Annual &Return"));
        QTest::mouseClick(annual, Qt::LeftButton);
        // The pointer is borrowed from the table, so the window can be used only while the table
        // lives.
        window = table->annualReturnWindow();
        ASSERT_NE(window, nullptr);
    }

    QLineEdit* dateBox() const
    {
        return window->findChild<QLineEdit*>(QStringLiteral("InValDate"));
    }
    QString cell(int row, Column c) const { return window->grid().cell(row, c); }
    // Types a valuation date over the box's text and presses Enter.
    void typeDate(const QString& text)
    {
        // The existing text is selected first so that the typed keys replace it. Return is what
        // submits the date; until then the window keeps its old figures.
        QLineEdit* box = dateBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Collects one column as displayed, from row 1 down because row 0 holds the headings. The
    // blank and total rows are included, so comparing two such lists covers the whole column.
    QStringList column(Column c) const
    {
        QStringList texts;
        for (int r = 1; r < window->grid().rowCount(); ++r)
            texts << cell(r, c);
        return texts;
    }

    // Members are destroyed in reverse order, so the table goes before the state and the
    // interaction it was built on. Keep it declared after both.
    AppState state;
    test::ScriptedInteraction ui;
    std::unique_ptr<FundTable> table;
    FundAnnualReturn* window = nullptr;
};

TEST_F(FundAnnualReturnTest, TheSamplePortfolioAtTwentyAShareAndItsPrintout)
{
    // With every fund priced and today's date as the valuation date, no record is left out, which
    // is why the notes label is expected to stay hidden.
    openAtTwentyAShare();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Annual Return on Each Fund"));
    EXPECT_EQ(dateBox()->text(), QStringLiteral("12/31/2025"));
    const Grid& grid = window->grid();
    EXPECT_EQ(grid.cell(0, MoneyIn), QStringLiteral("Money Put In"));

    // Each fund's value is the current value table's, and what it put in less what it took
    // out is its book cost there.
    const PortfolioTables& p = state.portfolio;
    for (int f = 1; f <= p.FundCount; ++f) {
        EXPECT_EQ(cell(f, Name), p.FundNames[f].name);
        // The returns list counts from 0 while the portfolio tables and grid rows count from 1,
        // hence f - 1.
        const FundReturn& fund = window->returns().funds[f - 1];
        EXPECT_EQ(fund.currentValue, p.FundTotals[f][TotalsColumn::CurrentTotal]) << f;
        EXPECT_EQ(fund.moneyIn - fund.moneyOut, p.FundTotals[f][TotalsColumn::BookCost]) << f;
        EXPECT_EQ(fund.gain, p.FundTotals[f][TotalsColumn::Gain]) << f;
        // Each sample fund's first record is at least a year before 12/31/2025, so the return is a
        // yearly rate. A shorter period shows its days instead, as the next test checks.
        EXPECT_EQ(cell(f, Over), QStringLiteral("a year")) << f;
        EXPECT_TRUE(cell(f, Return).endsWith(u'%')) << cell(f, Return).toStdString();
    }
    EXPECT_EQ(cell(1, FirstRecord), QStringLiteral("2/11/2019"));
    EXPECT_EQ(cell(1, MoneyIn), QStringLiteral("11,964.00"));
    // Funds fill rows 1 to FundCount and the total stands two rows below the last one, leaving a
    // row between.
    EXPECT_EQ(cell(p.FundCount + 2, Name), QStringLiteral("Total:"));
    // The total starts from the earliest record of the whole portfolio, which is older than fund
    // 1's 2/11/2019.
    EXPECT_EQ(cell(p.FundCount + 2, FirstRecord), QStringLiteral("1/15/2019"));
    EXPECT_EQ(cell(p.FundCount + 2, Value), QStringLiteral("$66,225.74"));
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("Notes"))->isVisible());

    // The header prompt opens and closes within the click on the print button, so its script must
    // already be queued by then.
    ui.dialogScripts.push_back([](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("InFName")),
                         QStringLiteral("Sample at 20.00"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Printr")), Qt::LeftButton);
    // Fatal, because the next check indexes the first document.
    ASSERT_EQ(ui.documents.size(), 1);
    EXPECT_EQ(ui.documents[0].toText(),
              test::golden(QStringLiteral("reports/annual-return-sample.txt")));
    EXPECT_TRUE(ui.messages.isEmpty());

    // Closing it shows the current value table again.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ExitBut")), Qt::LeftButton);
    EXPECT_TRUE(table->isVisible());
}

TEST_F(FundAnnualReturnTest, AnEarlierValuationDateLeavesLaterRecordsOutAndSaysSo)
{
    openAtTwentyAShare();
    typeDate(QStringLiteral("6/30/2019"));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(window->valuationDate(), QDate(2019, 6, 30));
    EXPECT_EQ(dateBox()->text(), QStringLiteral("6/30/2019"));
    // Four purchases by then, none a year old: period returns.
    EXPECT_EQ(cell(1, MoneyIn), QStringLiteral("7,710.00"));
    // Fund 5 has no record by 6/30/2019, so its date cell is empty and there is nothing to work a
    // return out from.
    EXPECT_EQ(cell(5, FirstRecord), QString());
    EXPECT_EQ(cell(5, Return), QStringLiteral("Cannot calculate."));
    // From 2/11/2019 to 6/30/2019 is 17 days left in February, then 31, 30, 31 and 30, which makes
    // 139.
    EXPECT_EQ(cell(1, Over), QStringLiteral("139 days"));
    auto* notes = window->findChild<QLabel*>(QStringLiteral("Notes"));
    EXPECT_TRUE(notes->isVisible());
    EXPECT_TRUE(
        notes->text().startsWith(QStringLiteral("50 records dated after 6/30/2019 are left out.")))
        << notes->text().toStdString();
    // An accepted date moves the focus out of the box; a refused one leaves it there, as the next
    // test shows.
    EXPECT_TRUE(window->focusWidget() != dateBox());
}

TEST_F(FundAnnualReturnTest, BadInputIsRefusedAndNothingChanges)
{
    // Willow was sold out, so the current price form did not ask for its price; it held
    // shares in 2021.
    PortfolioTables& p = state.portfolio;
    // The count goes up first because the new fund's number is the new count.
    p.FundCount += 1;
    p.FundNames[p.FundCount] = {QStringLiteral("Willow"), fundNumberText(p.FundCount)};
    // addRecord reads its figures from EntryValues: here a price of 10 and 100 shares. The
    // purchase and the sale share them, so the sale brings the holding back to zero.
    p.EntryValues = {Fixed(), fx("10"), fx("100"), Fixed(), Fixed()};
    ASSERT_NE(addRecord(p, p.FundCount, TransactionCode::B, QDate(2020, 3, 2)), 0);
    ASSERT_NE(addRecord(p, p.FundCount, TransactionCode::S, QDate(2023, 3, 1)), 0);
    // Cleared so that the entry figures do not linger in the state the window is opened on.
    p.EntryValues = {};
    // Willow stays unpriced. That is accepted for 12/31/2025, when it holds nothing, but not for
    // 6/30/2021, between its purchase and its sale.
    openAtTwentyAShare(p.FundCount);
    const QStringList returns = column(Return);

    struct Bad {
        const char* typed;
        const char* message;
    };
    // The cases fail for different reasons: a day that does not exist, a date before the earliest
    // record of 1/15/2019, and a date on which an unpriced fund still held 100 shares.
    const std::vector<Bad> cases{
        {"2/30/2022", "Not a valid date, try again. Correct date format is 12/31/2025"},
        {"12/31/2018", "The valuation date is before every record. Choose a later date."},
        {"6/30/2021", "Willow holds shares on the valuation date but has no current price."},
    };
    for (const Bad& c : cases) {
        // Emptied for each case so that a count of one means this date alone raised a message.
        ui.messages.clear();
        typeDate(QString::fromLatin1(c.typed));
        ASSERT_EQ(ui.messages.size(), 1) << c.typed;
        EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Entry Error"));
        EXPECT_EQ(window->valuationDate(), QDate(2025, 12, 31)) << c.typed;
        EXPECT_EQ(dateBox()->text(), QStringLiteral("12/31/2025")) << c.typed;
        EXPECT_EQ(column(Return), returns) << c.typed;
        EXPECT_EQ(window->focusWidget(), dateBox()) << c.typed;
    }

    // Escape in the box gives back the date the figures are for.
    dateBox()->selectAll();
    // This text is never submitted with Return, so Escape has something to discard and no message
    // is involved.
    QTest::keyClicks(dateBox(), QStringLiteral("1/1/20"));
    QTest::keyClick(dateBox(), Qt::Key_Escape);
    EXPECT_EQ(dateBox()->text(), QStringLiteral("12/31/2025"));
}

TEST_F(FundAnnualReturnTest, ShowGraphDrawsABarPerFundInPlaceOfTheWindow)
{
    openAtTwentyAShare();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("DrwGraph")), Qt::LeftButton);
    GraphsAll* graphs = window->graphWindow();
    ASSERT_NE(graphs, nullptr);
    EXPECT_FALSE(window->isVisible());
    const ChartData& chart = graphs->session().chart();
    EXPECT_EQ(chart.title, QStringLiteral("Annual Return"));
    ASSERT_EQ(chart.labels.size(), state.portfolio.FundCount);
    for (int f = 1; f <= state.portfolio.FundCount; ++f) {
        // Chart labels and values count from 0, funds from 1.
        EXPECT_EQ(chart.labels[f - 1], state.portfolio.FundNames[f].name);
        const QString shown = cell(f, Return);
        EXPECT_NEAR(chart.values[f - 1], shown.chopped(1).remove(u',').toDouble(), 0.005);
    }
    QTest::mouseClick(graphs->findChild<QPushButton*>(QStringLiteral("ExitBut")), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FundAnnualReturnTest, OnlyTheCurrentValueViewOffersIt)
{
    // The table is built here rather than through openAtTwentyAShare, which would switch it to the
    // current value view. ShowFundRecords puts the window on screen itself, so the hidden button
    // is a result of the view.
    table = std::make_unique<FundTable>(state, ui);
    table->ShowFundRecords(1);
    EXPECT_FALSE(table->findChild<QPushButton*>(QStringLiteral("AnnRet"))->isVisible());
}

} // namespace
} // namespace tv
