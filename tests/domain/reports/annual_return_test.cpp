/*
 * Checks the money-weighted returns of small portfolios, from the stored records to the text,
 * table and printout made of them. portfolio() stores entries as records, the test sets current
 * prices, and computeAnnualReturns turns both into amounts and a rate for each fund and for the
 * total, or into a title and message when it refuses. Expected rates come from xirr over flows
 * written out by hand, so the tests check which flows are built, not how the root is found.
 */
#include "domain/reports/annual_return.h"

#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::fx;
using C = TransactionCode;

// The locale is fixed, so texts such as 1/1/2020 do not depend on the machine's settings. The
// object is built on the first call and shared by the later ones.
const ShortDate& usDates()
{
    static const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    return dates;
}

// One record to store. The amounts default to "0", so a row spells out values only up to the last
// one it needs.
struct Entry {
    int fund;
    TransactionCode code;
    QDate date;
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
        // The count goes up before it is used as an index, so funds are numbered from 1, as in
        // Entry::fund and FundTotals.
        ++p.FundCount;
        p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
    }
    for (const Entry& e : entries) {
        // addRecord takes the amounts from EntryValues, not from its arguments, so they must be
        // set before each call. They are cleared after the loop so that the last entry's amounts
        // do not stay behind.
        p.EntryValues = {Fixed(), fx(e.price), fx(e.shares), fx(e.commission), fx(e.dividend)};
        EXPECT_NE(addRecord(p, e.fund, e.code, e.date), 0);
    }
    p.EntryValues = {};
    return p;
}

// Every code once for Oak, a purchase under a year old for Elm and one after the valuation
// date.
PortfolioTables oakAndElm()
{
    PortfolioTables p = portfolio({QStringLiteral("Oak"), QStringLiteral("Elm")},
                                  {
                                      {1, C::B, QDate(2020, 1, 1), "10", "100", "5"},
                                      {1, C::C, QDate(2020, 12, 31), "0", "0", "0", "40"},
                                      {1, C::F, QDate(2021, 6, 30), "0", "0", "10"},
                                      {1, C::S, QDate(2021, 12, 31), "12", "50", "5"},
                                      {1, C::D, QDate(2022, 3, 1), "12", "5"},
                                      {1, C::U, QDate(2022, 6, 1), "12", "2"},
                                      {2, C::B, QDate(2022, 9, 1), "20", "10"},
                                      {2, C::B, QDate(2023, 2, 1), "21", "10"},
                                  });
    p.FundTotals[1][TotalsColumn::CurrentPrice] = fx("13");
    p.FundTotals[2][TotalsColumn::CurrentPrice] = fx("21");
    return p;
}

const QDate kValuation(2023, 1, 1);

// A failed ASSERT leaves only this helper, not the test that called it. Both rates must be
// calculated before their numbers are compared.
void expectSameRate(const MoneyWeightedReturn& actual, const MoneyWeightedReturn& expected)
{
    ASSERT_TRUE(actual.calculated);
    ASSERT_TRUE(expected.calculated);
    EXPECT_NEAR(double(actual.annualRate), double(expected.annualRate), 1e-12);
    EXPECT_EQ(actual.days, expected.days);
}

TEST(AnnualReturn, EachFundsFlowsComeFromItsRecordsAndItsValue)
{
    const AnnualReturnsOutcome outcome = computeAnnualReturns(oakAndElm(), usDates(), kValuation);
    ASSERT_TRUE(outcome.returns.has_value()) << outcome.message.toStdString();
    const AnnualReturns& r = *outcome.returns;
    ASSERT_EQ(r.funds.size(), 2);
    EXPECT_EQ(r.recordsLeftOut, 1);

    // Oak from the investor's side: the purchase with its commission out, the dividend in,
    // the fee out, the sale less its commission in, the dividend and fee shares no cash, and
    // 53 shares at 13 in on the valuation date.
    const FundReturn& oak = r.funds[0];
    EXPECT_EQ(oak.firstDate, QDate(2020, 1, 1));
    // In: 100 x 10 + 5 for the purchase and 10 for the fee. Out: 40 and 50 x 12 - 5 = 595. Shares:
    // 100 - 50 + 5 - 2 = 53, worth 689 at 13. Gain: 689 + 635 - 1015 = 309.
    EXPECT_EQ(oak.moneyIn, fx("1015"));
    EXPECT_EQ(oak.moneyOut, fx("635"));
    EXPECT_EQ(oak.currentValue, fx("689"));
    EXPECT_EQ(oak.gain, fx("309"));
    const QList<CashFlow> oakFlows{{QDate(2020, 1, 1), -1005},
                                   {QDate(2020, 12, 31), 40},
                                   {QDate(2021, 6, 30), -10},
                                   {QDate(2021, 12, 31), 595},
                                   {kValuation, 689}};
    expectSameRate(oak.rate, xirr(oakFlows));
    EXPECT_EQ(returnBasisText(oak.rate), QStringLiteral("a year"));

    // Elm's purchase of February 2023 is left out; 122 days is a period return.
    const FundReturn& elm = r.funds[1];
    EXPECT_EQ(elm.currentValue, fx("210"));
    const QList<CashFlow> elmFlows{{QDate(2022, 9, 1), -200}, {kValuation, 210}};
    expectSameRate(elm.rate, xirr(elmFlows));
    EXPECT_FALSE(elm.rate.annualized());
    // 200 paid and 210 held give 10 / 200 = 5% for the 122 days, shown as it is and not raised to
    // a yearly rate.
    EXPECT_NEAR(double(elm.rate.periodRate), 0.05, 1e-12);
    EXPECT_EQ(returnText(elm.rate), QStringLiteral("5.00%"));
    EXPECT_EQ(returnBasisText(elm.rate), QStringLiteral("122 days"));

    // The portfolio: every fund's flows together.
    EXPECT_EQ(r.total.moneyIn, fx("1215"));
    EXPECT_EQ(r.total.currentValue, fx("899"));
    // The joined list is not in date order: Elm's purchase follows Oak's value, and the valuation
    // date occurs twice.
    expectSameRate(r.total.rate, xirr(oakFlows + elmFlows));

    EXPECT_EQ(annualReturnsNotes(r, usDates()),
              (QStringList{QStringLiteral("1 record dated after 1/1/2023 is left out."),
                           QStringLiteral("A return over less than a year is the return for "
                                          "that period, not a yearly rate.")}));
    const TableText table = annualReturnsTable(r, usDates(), QStringLiteral("$"));
    EXPECT_EQ(table.rows[0][1], QStringLiteral("1/1/2020"));
    EXPECT_EQ(table.rows[0][5], QStringLiteral("309.00"));
    // The two funds fill rows 0 and 1, and the total stands in row 3. Its value carries the
    // currency sign, while the fund's gain above is plain.
    EXPECT_EQ(table.rows[3][0], QStringLiteral("Total:"));
    EXPECT_EQ(table.rows[3][4], QStringLiteral("$899.00"));
}

TEST(AnnualReturn, AFundWithoutARootSaysCannotCalculate)
{
    // Bought and valued on the same day: no time has passed, there is no rate.
    PortfolioTables p = portfolio({QStringLiteral("Pine")}, {{1, C::B, kValuation, "10", "10"}});
    // The price differs from the cost, so there is a gain but no time for it. The outcome still
    // holds returns; only this fund's rate is reported as not calculated.
    p.FundTotals[1][TotalsColumn::CurrentPrice] = fx("11");
    const AnnualReturnsOutcome outcome = computeAnnualReturns(p, usDates(), kValuation);
    ASSERT_TRUE(outcome.returns.has_value());
    EXPECT_EQ(returnText(outcome.returns->funds[0].rate), QStringLiteral("Cannot calculate."));
    EXPECT_EQ(returnBasisText(outcome.returns->funds[0].rate), QString());
}

TEST(AnnualReturn, RefusesWhatItCannotWorkOut)
{
    // Each bad table is the good portfolio with one value changed. Clearing the price leaves Oak's
    // records as they are, so its 53 shares on kValuation cannot be valued. The other gets a date
    // text with a month 13.
    PortfolioTables soldOut = oakAndElm();
    // Oak sold out later: no price is needed today, but it held shares a year ago.
    soldOut.FundTotals[1][TotalsColumn::CurrentPrice] = Fixed();
    PortfolioTables foreignDate = oakAndElm();
    foreignDate.RecordInfo[3].date = RecordDate::fromText(QStringLiteral("31.13.2020"));

    struct Refusal {
        const char* name;
        PortfolioTables tables;
        QDate date;
        const char* message;
    };
    const std::vector<Refusal> cases{
        {"a valuation date before every record", oakAndElm(), QDate(2019, 12, 31),
         "The valuation date is before every record. Choose a later date."},
        {"no date", oakAndElm(), QDate(), "Not a valid date, try again. "},
        {"a fund with no price", soldOut, kValuation,
         "Oak holds shares on the valuation date but has no current price."},
        {"a record date that cannot be read", foreignDate, kValuation,
         "Cannot calculate as dates are different format."},
    };
    for (const Refusal& c : cases) {
        // A refusal is reported through the outcome: no returns, a title and a message. The
        // message is compared exactly, including the blank that ends the one for a missing date.
        const AnnualReturnsOutcome outcome = computeAnnualReturns(c.tables, usDates(), c.date);
        EXPECT_FALSE(outcome.returns.has_value()) << c.name;
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message)) << c.name;
        EXPECT_FALSE(outcome.title.isEmpty()) << c.name;
    }
}

TEST(AnnualReturn, APrintoutOfThirtyFundsPrintsItsHeadingsOnEveryPage)
{
    QStringList names;
    QList<Entry> entries;
    for (int f = 1; f <= 30; ++f) {
        names << QStringLiteral("Fund %1").arg(f);
        // The fund number is also the day of purchase, which works as January has room for 30
        // funds.
        entries << Entry{f, C::B, QDate(2020, 1, f), "10", "10"};
    }
    PortfolioTables p = portfolio(names, entries);
    for (int f = 1; f <= 30; ++f)
        p.FundTotals[f][TotalsColumn::CurrentPrice] = fx("12");
    const AnnualReturnsOutcome outcome = computeAnnualReturns(p, usDates(), kValuation);
    ASSERT_TRUE(outcome.returns.has_value());

    PersonalSettings settings;
    // Choice 1 sets 58 lines per page, the length on which the split of the funds below depends.
    settings.PrinterFontChoice = 1;
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, QStringLiteral("Header"));
    ASSERT_TRUE(job.has_value());
    printAnnualReturns(*job, *outcome.returns, usDates(), QStringLiteral("$"));
    const PrintDocument document = job->EndPrintJob();
    // The counter starts the funds at 11 and adds 3 a fund; the block that brings it to 56
    // closes the page (56, 57 or 58 holds 58): 15 funds on the first page.
    ASSERT_EQ(document.pages.size(), 2);
    for (const QStringList& page : document.pages) {
        EXPECT_TRUE(page.join(u'\n').contains(QStringLiteral("Taken Out")));
        for (const QString& line : page)
            EXPECT_LE(line.size(), 80) << line.toStdString();
    }
    // join puts a line break between the lines, so these matches also need the fund's name to end
    // its line.
    EXPECT_TRUE(document.pages[0].join(u'\n').contains(QStringLiteral("Fund 15\n")));
    EXPECT_TRUE(document.pages[1].join(u'\n').contains(QStringLiteral("Fund 16\n")));
}

} // namespace
} // namespace tv
