#include "domain/reports/current_value.h"

#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "support/test_helpers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tv {
namespace {

using namespace TotalsColumn;
using C = TransactionCode;

using test::fx;

struct Entry {
    int fund;
    TransactionCode code;
    const char* price = "0";
    const char* shares = "0";
    const char* commission = "0";
    const char* dividend = "0";
};

// Funds named as given, records stored through the program's own store rule.
PortfolioTables portfolio(const QStringList& funds, const QList<Entry>& entries)
{
    PortfolioTables p;
    for (const QString& name : funds) {
        ++p.FundCount;
        p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
    }
    int day = 0;
    for (const Entry& e : entries) {
        p.EntryValues = {Fixed(), fx(e.price), fx(e.shares), fx(e.commission), fx(e.dividend)};
        EXPECT_NE(addRecord(p, e.fund, e.code, QDate(2024, 1, 1).addDays(day++)), 0);
    }
    p.EntryValues = {};
    return p;
}

void price(PortfolioTables& p, int fund, const char* value)
{
    p.FundTotals[fund][CurrentPrice] = fx(value);
}

const ShortDate& usDates()
{
    static const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    return dates;
}

TEST(CurrentValue, EachFundsTotalGainAndPerCent)
{
    struct Case {
        const char* name;
        QList<Entry> records;
        const char* price;
        const char *shares, *book, *total, *gain, *percent;
    };
    const Case cases[] = {
        // 10 bought at 4.50 with 5.00 commission cost 50 in all; priced at 6 they are worth 60.
        {"bought for 50, priced at 6",
         {{1, C::B, "4.5", "10", "5"}},
         "6",
         "10",
         "50",
         "60",
         "10",
         "20"},
        // Shares that cost nothing are all gain.
        {"all shares from dividend shares",
         {{1, C::D, "10", "10"}},
         "12",
         "10",
         "0",
         "120",
         "120",
         "100"},
        // Sold for more than was paid: book cost -30, measured against the 20 paid in.
        {"sale beyond the purchase",
         {{1, C::B, "2", "10"}, {1, C::S, "10", "5"}},
         "10",
         "5",
         "-30",
         "50",
         "80",
         "400"},
        // Cash dividends beyond the purchase: book cost -10 and the amount invested (every
        // record but sales) is -10 too, so the per cent comes out against it.
        {"cash dividends beyond the purchase",
         {{1, C::B, "2", "10"}, {1, C::C, "0", "0", "0", "30"}},
         "3",
         "10",
         "-10",
         "30",
         "40",
         "-400"},
        {"a fraction of a cent of book cost",
         {{1, C::B, "0.0001", "1"}, {1, C::D, "1", "100"}},
         "1",
         "101",
         "0.0001",
         "101",
         "100.9999",
         "100999900"},
        {"a loss",
         {{1, C::B, "20", "100", "9.95"}},
         "18.5",
         "100",
         "2009.95",
         "1850",
         "-159.95",
         "-7.9579"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortfolioTables p = portfolio({QStringLiteral("Fund")}, c.records);
        price(p, 1, c.price);
        ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
        const auto& row = p.FundTotals[1];
        EXPECT_EQ(row[Shares], fx(c.shares));
        EXPECT_EQ(row[BookCost], fx(c.book));
        EXPECT_EQ(row[CurrentTotal], fx(c.total));
        EXPECT_EQ(row[Gain], fx(c.gain));
        EXPECT_EQ(row[GainPercent], fx(c.percent));
    }
}

TEST(CurrentValue, TotalsAndTheTotalPerCent)
{
    PortfolioTables p = portfolio({QStringLiteral("A"), QStringLiteral("B")},
                                  {{1, C::B, "4.5", "10", "5"}, {2, C::B, "10", "15"}});
    price(p, 1, "6");
    price(p, 2, "12");
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    const auto& sum = p.FundTotals[kTotalsRow];
    EXPECT_EQ(sum[Shares], fx("25"));
    EXPECT_EQ(sum[BookCost], fx("200"));
    EXPECT_EQ(sum[CurrentTotal], fx("240"));
    EXPECT_EQ(sum[Gain], fx("40"));
    EXPECT_EQ(sum[GainPercent], fx("20"));
    EXPECT_EQ(sum[Invested], fx("200"));

    // Worked out again (the table window does), the totals are the same, not doubled.
    ASSERT_TRUE(computeCurrentValues(p));
    EXPECT_EQ(p.FundTotals[kTotalsRow][CurrentTotal], fx("240"));
}

TEST(CurrentValue, BookCostsSummingToZeroGiveATotalPerCentOfZero)
{
    // +20 for the first fund, -20 for the second (sold for 30 more than it cost).
    PortfolioTables p
        = portfolio({QStringLiteral("A"), QStringLiteral("B")},
                    {{1, C::B, "2", "10"}, {2, C::B, "1", "10"}, {2, C::S, "5", "6"}});
    price(p, 1, "3");
    price(p, 2, "3");
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    EXPECT_EQ(p.FundTotals[kTotalsRow][BookCost], Fixed());
    EXPECT_EQ(p.FundTotals[kTotalsRow][GainPercent], Fixed());
    const TableText table = currentValuesTable(p, QStringLiteral("$"));
    EXPECT_EQ(table.rows[4].value(6), QStringLiteral(".00%"));
}

TEST(CurrentValue, AFundHoldingSharesNeedsAPriceAndAllSoldNeedsNone)
{
    PortfolioTables p
        = portfolio({QStringLiteral("Held"), QStringLiteral("Sold out")},
                    {{1, C::B, "2", "10"}, {2, C::B, "2", "10"}, {2, C::S, "3", "10"}});
    price(p, 2, "5");
    EXPECT_EQ(calculateCurrentPrices(p), PricesCheck::MissingEntry);
    for (int f : {1, 2, kTotalsRow})
        for (int c : {Shares, BookCost, CurrentTotal, Gain, GainPercent, Invested})
            EXPECT_EQ(p.FundTotals[f][c], Fixed()) << f << ' ' << c;
    EXPECT_EQ(p.FundTotals[2][CurrentPrice], fx("5")); // prices stay for the next attempt

    p.FundTotals[2][CurrentPrice] = Fixed();
    price(p, 1, "2.5");
    EXPECT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    EXPECT_EQ(p.FundTotals[2][Gain], fx("10")); // sold for 30, bought for 20
}

TEST(CurrentValue, AFigureThatDoesNotFitCannotBeCalculated)
{
    PortfolioTables p = portfolio({QStringLiteral("A")}, {{1, C::B, "2", "10"}});
    price(p, 1, "900000000000000");
    EXPECT_EQ(calculateCurrentPrices(p), PricesCheck::CannotCalculate);
    EXPECT_EQ(p.FundTotals[1][Shares], Fixed());
}

TEST(CurrentValue, TableRowsAndTheTotalsRowTwoBelowTheLastFund)
{
    QStringList names;
    QList<Entry> records;
    for (int f = 1; f <= kMaxFunds; ++f) {
        names << QStringLiteral("Fund %1").arg(f);
        records.append({f, C::B, "1", "1000"});
    }
    PortfolioTables p = portfolio(names, records);
    for (int f = 1; f <= kMaxFunds; ++f)
        price(p, f, "1.5");
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    const TableText table = currentValuesTable(p, QStringLiteral("$"));
    EXPECT_EQ(table.rowCount, 35);
    ASSERT_EQ(table.rows.size(), 33); // grid rows 1 to 33
    EXPECT_EQ(table.rows[0],
              (QStringList{QStringLiteral("Fund 1"), QStringLiteral("1,000.0000"),
                           QStringLiteral("1,000.00"), QStringLiteral("$1.50"),
                           QStringLiteral("1,500.00"), QStringLiteral("500.00"),
                           QStringLiteral("50.00%")}));
    EXPECT_TRUE(table.rows[30].isEmpty());
    EXPECT_TRUE(table.rows[31].isEmpty());
    EXPECT_EQ(table.rows[32],
              (QStringList{QStringLiteral("Total:"), QStringLiteral("30,000.0000"),
                           QStringLiteral("$30,000.00"), QString(), QStringLiteral("$45,000.00"),
                           QStringLiteral("$15,000.00"), QStringLiteral("50.00%")}));
    EXPECT_EQ(table.headings.value(5), QStringLiteral("Gain or  Loss $"));
}

// 0.0001, the price the entry help suggests for a split, showed as "$.00".
TEST(CurrentValue, PricesKeepTheDecimalsTheyHoldUpToFour)
{
    const struct {
        const char* price;
        const char* shown;
    } cases[] = {
        {"0.0001", "$.0001"}, {"0.125", "$.125"},           {"12.5", "$12.50"},
        {"7", "$7.00"},       {"1234.5678", "$1,234.5678"}, {"0", "$.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(priceText(fx(c.price), QStringLiteral("$")), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(currentPriceText(fx("0.0001"), QStringLiteral("$")), QStringLiteral("$.0001"));
    EXPECT_TRUE(currentPriceText(Fixed(), QStringLiteral("$")).isEmpty());

    // The table of current values, and the one fund's value at a price.
    PortfolioTables p = portfolio({QStringLiteral("Split")}, {{1, C::B, "10", "1000"}});
    price(p, 1, "0.0001");
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    EXPECT_EQ(currentValuesTable(p, QStringLiteral("$")).rows.value(0).value(3),
              QStringLiteral("$.0001"));
    const auto value
        = fundCurrentValue(p.FundTotals[kTotalsRow], QStringLiteral("0.0001"), QStringLiteral("$"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->rows.value(3).value(0), QStringLiteral("$.0001"));
}

TEST(CurrentValue, ShareOfThePortfolioIsCutToTwoDecimalsAndWrittenPlain)
{
    struct Case {
        const char *fund, *portfolio, *text;
    };
    for (const Case c : {Case{"60", "300", "20"}, Case{"1", "3", "33.33"}, Case{"2", "3", "66.66"},
                         Case{"1", "200", ".5"}, Case{"29", "100", "29"}, Case{"0", "100", "0"},
                         Case{"-5", "100", "0"}, Case{"5", "0", "0"}}) {
        SCOPED_TRACE(c.fund);
        EXPECT_EQ(portfolioShareText(fx(c.fund), fx(c.portfolio)), QString::fromLatin1(c.text));
    }
}

TEST(RecordsView, RowCountsTotalsAndAverage)
{
    QList<Entry> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append({1, C::B, "2", "1"});
    struct Case {
        int records;
        int rows;
    };
    for (const Case c : {Case{20, 31}, Case{10, 25}, Case{14, 25}, Case{15, 26}}) {
        SCOPED_TRACE(c.records);
        PortfolioTables p = portfolio({QStringLiteral("A")}, twenty.mid(0, c.records));
        const auto view = fundRecordsView(p, 1, usDates(), QStringLiteral("$"));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->table.rowCount, c.rows);
        EXPECT_EQ(view->lastUsedRow, c.records + 4);
        EXPECT_EQ(view->table.rows.value(c.records + 1).value(0), QStringLiteral("Total:"));
        EXPECT_EQ(view->table.rows.value(c.records + 3).value(0), QStringLiteral("Average per"));
    }
}

TEST(RecordsView, OneFundsRecordsWithTheirFiguresAndTotals)
{
    PortfolioTables p = portfolio({QStringLiteral("Alpha"), QStringLiteral("Beta")},
                                  {{1, C::B, "10", "100", "50"},
                                   {2, C::B, "5", "10"},
                                   {1, C::D, "10", "10"},
                                   {1, C::U, "10", "5"},
                                   {1, C::C, "0", "0", "0", "40"},
                                   {1, C::F, "0", "0", "30"},
                                   {1, C::S, "12", "20", "10"}});
    const auto view = fundRecordsView(p, 1, usDates(), QStringLiteral("$"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->caption, QStringLiteral("Alpha"));
    EXPECT_FALSE(view->allRecords);
    const QList<QStringList>& rows = view->table.rows;
    EXPECT_EQ(
        rows[0],
        (QStringList{QStringLiteral("Bought  "), QStringLiteral("1/1/2024"),
                     QStringLiteral("10.0000"), QStringLiteral("100.0000"), QStringLiteral("50.00"),
                     QStringLiteral(".00"), QStringLiteral(".00"), QStringLiteral("1,050.00")}));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("Div. Shares"));
    EXPECT_EQ(rows[1].value(5), QStringLiteral("100.00"));
    EXPECT_EQ(rows[2].value(5), QStringLiteral("-50.00"));
    EXPECT_EQ(rows[3].value(6), QStringLiteral("40.00"));
    EXPECT_EQ(rows[5].value(7), QStringLiteral("-230.00"));
    // 100 + 10 - 5 - 20 shares; 1050 - 40 + 30 - 230 book value; 1040 of it paid in.
    EXPECT_EQ(
        rows[7],
        (QStringList{QStringLiteral("Total:"), QString(), QString(), QStringLiteral("85.0000"),
                     QStringLiteral("$90.00"), QStringLiteral("$50.00"), QStringLiteral("$40.00"),
                     QStringLiteral("$810.00")}));
    EXPECT_EQ(rows[9],
              (QStringList{QStringLiteral("Average per"), QStringLiteral("share cost = "),
                           QStringLiteral("$9.5294")}));
    const auto& sum = p.FundTotals[kTotalsRow];
    EXPECT_EQ(sum[Shares], fx("85"));
    EXPECT_EQ(sum[BookCost], fx("810"));
    EXPECT_EQ(sum[CurrentPrice], fx("1040")); // the amount invested, in the records view
}

TEST(RecordsView, AllRecordsSumsEveryFundAndOffersNoCurrentValue)
{
    PortfolioTables p = portfolio({QStringLiteral("Alpha"), QStringLiteral("Beta")},
                                  {{1, C::B, "2", "10"}, {2, C::B, "5", "3"}});
    const auto view = fundRecordsView(p, kAllRecordsRow, usDates(), QStringLiteral("$"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->allRecords);
    EXPECT_EQ(view->caption, QStringLiteral("All Records"));
    EXPECT_EQ(view->table.rows.value(3).value(3), QStringLiteral("13.0000"));
    EXPECT_EQ(view->table.rows.value(3).value(7), QStringLiteral("$35.00"));
}

TEST(RecordsView, ANegativeBookValueShowsNoAverageCost)
{
    PortfolioTables p
        = portfolio({QStringLiteral("A")}, {{1, C::B, "2", "10"}, {1, C::C, "0", "0", "0", "40"}});
    const auto view = fundRecordsView(p, 1, usDates(), QStringLiteral("$"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->averageCost, Fixed());
    EXPECT_EQ(view->table.rows.value(5).value(2), QStringLiteral("$.0000"));
}

TEST(FundCurrentValueAtAPrice, FiguresRowsAndPrintBlock)
{
    PortfolioTables p = portfolio({QStringLiteral("A")}, {{1, C::B, "4.5", "10", "5"}});
    ASSERT_TRUE(fundRecordsView(p, 1, usDates(), QStringLiteral("$")));
    const auto value
        = fundCurrentValue(p.FundTotals[kTotalsRow], QStringLiteral("6"), QStringLiteral("$"));
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->currentTotal, 60);
    EXPECT_DOUBLE_EQ(value->gain, 10);
    EXPECT_DOUBLE_EQ(value->gainPercent, 20);
    EXPECT_EQ(value->rows.value(3),
              (QStringList{QStringLiteral("$6.00"), QStringLiteral("$60.00"),
                           QStringLiteral("$10.00"), QStringLiteral("20.00%")}));
    EXPECT_EQ(
        value->CurrentValueText,
        QStringLiteral("\r\n\r\n\r\n   Current Price           Total Value        Gain or Loss $"
                       "    Gain or Loss %\r\n ")
            + QString(77, u'_') + QStringLiteral("\r\n\r\n") + QString(7, u' ')
            + QStringLiteral("$6.0000") + QString(18, u' ') + QStringLiteral("$60.00")
            + QString(16, u' ') + QStringLiteral("$10.00") + QString(12, u' ')
            + QStringLiteral("20.00%\r\n"));
}

TEST(FundCurrentValueAtAPrice, DivisorRule)
{
    struct Case {
        const char* name;
        QList<Entry> records;
        const char* price;
        std::optional<double> percent; // nothing: "Cannot calculate."
    };
    const Case cases[] = {
        {"a gain of exactly 0 is 0 per cent", {{1, C::B, "2", "10"}}, "2", 0.0},
        // Everything sold for 30 after paying 20: book value -10, so the 20 paid in divides.
        {"book value below 0.005 divides by the amount invested",
         {{1, C::B, "2", "10"}, {1, C::S, "3", "10"}},
         "5",
         50.0},
        {"nothing paid and nothing held cannot be measured",
         {{1, C::D, "1", "10"}},
         "3",
         std::nullopt},
        {"a typed text reads its leading number", {{1, C::B, "2", "10"}}, "3.5.1", 75.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortfolioTables p = portfolio({QStringLiteral("A")}, c.records);
        ASSERT_TRUE(fundRecordsView(p, 1, usDates(), QStringLiteral("$")));
        const auto value = fundCurrentValue(p.FundTotals[kTotalsRow], QString::fromLatin1(c.price),
                                            QStringLiteral("$"));
        ASSERT_EQ(value.has_value(), c.percent.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(value->gainPercent, *c.percent);
        }
    }
}

TEST(FundCurrentValueAtAPrice, NoValueShowsAPriceOfZero)
{
    // Every share sold: the typed price is shown as 0.
    PortfolioTables p
        = portfolio({QStringLiteral("A")}, {{1, C::B, "2", "10"}, {1, C::S, "3", "10"}});
    ASSERT_TRUE(fundRecordsView(p, 1, usDates(), QStringLiteral("$")));
    const auto value
        = fundCurrentValue(p.FundTotals[kTotalsRow], QStringLiteral("7"), QStringLiteral("$"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->price, 0);
    EXPECT_EQ(value->rows.value(3).value(0), QStringLiteral("$.00"));
}

} // namespace
} // namespace tv
