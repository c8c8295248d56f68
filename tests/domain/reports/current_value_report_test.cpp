#include "domain/reports/current_value_report.h"

#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/print/print_job.h"
#include "domain/reports/current_value.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tv {
namespace {

using C = TransactionCode;

using test::fx;

const ShortDate& usDates()
{
    static const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    return dates;
}

void addFund(PortfolioTables& p, const QString& name)
{
    ++p.FundCount;
    p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
}

void add(PortfolioTables& p, int fund, C code, const QDate& date, const char* price,
         const char* shares, const char* commission = "0", const char* dividend = "0")
{
    p.EntryValues = {Fixed(), fx(price), fx(shares), fx(commission), fx(dividend)};
    ASSERT_NE(addRecord(p, fund, code, date), 0);
    p.EntryValues = {};
}

// Three funds: one bought for 50 and worth 60 (a fifth of the portfolio at the prices below),
// one bought twice and paying a dividend, one whose dividend shares cost nothing.
PortfolioTables threeFunds()
{
    PortfolioTables p;
    addFund(p, QStringLiteral("Maple Income"));
    addFund(p, QStringLiteral("Orchard Value"));
    addFund(p, QStringLiteral("Birch Shares"));
    add(p, 1, C::B, {2023, 2, 1}, "4.5", "10", "5");
    add(p, 2, C::B, {2023, 3, 15}, "10", "15");
    add(p, 2, C::C, {2023, 9, 30}, "0", "0", "0", "12.5");
    add(p, 3, C::D, {2024, 1, 10}, "10", "6");
    p.FundTotals[1][TotalsColumn::CurrentPrice] = fx("6");
    p.FundTotals[2][TotalsColumn::CurrentPrice] = fx("12");
    p.FundTotals[3][TotalsColumn::CurrentPrice] = fx("10");
    return p;
}

PrintDocument print(const std::function<void(PrintJob&)>& body, int fontChoice = 1)
{
    PersonalSettings settings;
    settings.PrinterFontChoice = fontChoice;
    auto job = PrintJob::startPrintout(settings, QStringLiteral("Test Portfolio"));
    body(*job);
    return job->EndPrintJob();
}

// The index of the page's first line that starts with the text, or -1.
qsizetype lineStarting(const QStringList& page, const QString& text)
{
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i].startsWith(text))
            return i;
    }
    return -1;
}

TEST(CurrentValueReport, AllFundsWithEachFundsShareOfThePortfolio)
{
    PortfolioTables p = threeFunds();
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    const PrintDocument document
        = print([&](PrintJob& job) { printAllFundsReport(job, p, QStringLiteral("$")); });
    EXPECT_EQ(document.toText(),
              test::golden(QStringLiteral("reports/current-value-all-funds.txt")));
}

TEST(CurrentValueReport, PricesBelowACentArePrintedWithTheirDecimals)
{
    PortfolioTables p;
    addFund(p, QStringLiteral("Split"));
    add(p, 1, C::B, {2024, 1, 2}, "10", "1000");
    add(p, 1, C::D, {2024, 3, 4}, "0.0001", "1000");
    p.FundTotals[1][TotalsColumn::CurrentPrice] = fx("0.0001");
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    const PrintDocument all
        = print([&](PrintJob& job) { printAllFundsReport(job, p, QStringLiteral("$")); });
    EXPECT_EQ(all.pages[0].filter(QStringLiteral(" .0001 ")).size(), 1)
        << all.toText().toStdString();
    const PrintDocument records = print([&](PrintJob& job) {
        EXPECT_TRUE(printRecordsReport(job, p, 1, usDates(), QStringLiteral("$"), QString()));
    });
    EXPECT_EQ(records.pages[0].filter(QStringLiteral("     0.0001")).size(), 1)
        << records.toText().toStdString();
}

TEST(CurrentValueReport, AllFundsBreaksPagesInBlocksOfFourUnderTheHeadingsAgain)
{
    PortfolioTables p;
    for (int f = 1; f <= kMaxFunds; ++f) {
        addFund(p, QStringLiteral("Fund %1").arg(f));
        add(p, f, C::B, {2024, 1, 2}, "1", "100");
        p.FundTotals[f][TotalsColumn::CurrentPrice] = fx("2");
    }
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    const PrintDocument document
        = print([&](PrintJob& job) { printAllFundsReport(job, p, QStringLiteral("$")); }, 0);
    // 53 lines a page: the counter starts at 10 and the block that brings it to 50 (50 to 53
    // holds 53) closes the first page after 10 funds; the next page starts at 3 plus its four
    // heading lines, and the block that brings it to 51 (51 to 54 holds 106 - 53) closes it
    // after 11 more.
    ASSERT_EQ(document.pages.size(), 3);
    EXPECT_EQ(document.pages[0].filter(QStringLiteral("(3.33%)")).size(), 10);
    EXPECT_EQ(document.pages[1].filter(QStringLiteral("(3.33%)")).size(), 11);
    EXPECT_EQ(document.pages[2].filter(QStringLiteral("(3.33%)")).size(), 9);
    EXPECT_EQ(document.pages[0].constLast(), QString(39, u' ') + QStringLiteral("Page 1"));
    for (const QStringList& page : document.pages)
        EXPECT_EQ(page.mid(lineStarting(page, QStringLiteral("   Name of")), 3),
                  document.pages[0].mid(5, 3));
    EXPECT_EQ(document.pages[2].filter(QStringLiteral("Total:")).size(), 1);
}

TEST(CurrentValueReport, RecordsOfOneFundWithTheCurrentValueBlock)
{
    PortfolioTables p = threeFunds();
    add(p, 2, C::S, {2024, 5, 6}, "13.25", "5", "9.95");
    add(p, 2, C::F, {2024, 6, 1}, "0", "0", "25");
    add(p, 2, C::U, {2024, 7, 1}, "12.8", "0.75");
    const auto view = fundRecordsView(p, 2, usDates(), QStringLiteral("$"));
    ASSERT_TRUE(view);
    const auto value
        = fundCurrentValue(p.FundTotals[kTotalsRow], QStringLiteral("12"), QStringLiteral("$"));
    ASSERT_TRUE(value);
    const PrintDocument document = print([&](PrintJob& job) {
        EXPECT_TRUE(
            printRecordsReport(job, p, 2, usDates(), QStringLiteral("$"), value->CurrentValueText));
    });
    EXPECT_EQ(document.toText(),
              test::golden(QStringLiteral("reports/current-value-fund-records.txt")));
}

// The end columns of a line's words ("Cash Div." is two).
QList<qsizetype> wordEnds(const QString& line)
{
    QList<qsizetype> ends;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(line); it.hasNext();)
        ends.append(it.next().capturedEnd());
    return ends;
}

TEST(CurrentValueReport, RecordHeadingsStandOverTheirColumnsOnEveryPage)
{
    // Sixty records run onto a second page; the last two have a price, then shares, that fill
    // their fields.
    PortfolioTables p;
    addFund(p, QStringLiteral("Wide"));
    for (int day = 1; day <= 58; ++day)
        add(p, 1, C::C, QDate(2025, 1, 1).addDays(day), "0", "0", "0", "1.25");
    add(p, 1, C::B, {2025, 12, 15}, "12345.67", "12");
    add(p, 1, C::B, {2025, 12, 16}, "27.15", "1200");
    const PrintDocument document = print([&](PrintJob& job) {
        EXPECT_TRUE(printRecordsReport(job, p, 1, usDates(), QStringLiteral("$"), {}));
    });
    ASSERT_EQ(document.pages.size(), 2);
    for (const QStringList& page : document.pages) {
        SCOPED_TRACE(page.constFirst().toStdString());
        const qsizetype top = lineStarting(page, QStringLiteral(" Trans-"));
        ASSERT_GE(top, 0);
        const QString& first = page[top];
        const QString& second = page[top + 1];
        const QString& record = page[top + 4];
        // The date starts where "Trade" and "Date" start; each figure ends where both heading
        // words above it end.
        const qsizetype date = record.indexOf(QRegularExpression(QStringLiteral("\\d+/")));
        EXPECT_EQ(first.indexOf(QStringLiteral("Trade")), date) << record.toStdString();
        EXPECT_EQ(second.indexOf(QStringLiteral("Date")), date);
        EXPECT_EQ(wordEnds(first).mid(2), wordEnds(record).mid(wordEnds(record).size() - 6))
            << first.toStdString() << "\n"
            << record.toStdString();
        EXPECT_EQ(wordEnds(second).mid(2), wordEnds(first).mid(2));
    }
    // A full-width price keeps a blank from the date, full-width shares from the price.
    const QStringList& last = document.pages[1];
    EXPECT_EQ(last.filter(QStringLiteral(" 12/15/2025 12,345.67  12.000     0.00 ")).size(), 1)
        << document.toText().toStdString();
    EXPECT_EQ(last.filter(QStringLiteral(" 12/16/2025    27.15 1,200.000    0.00 ")).size(), 1)
        << document.toText().toStdString();
}

TEST(CurrentValueReport, PrintedAverageCostIsBookOverSharesEvenBelowACent)
{
    // Bought 10 for 20, then 40 of cash dividends: book value -20. The screen shows 0.
    PortfolioTables p;
    addFund(p, QStringLiteral("Cedar"));
    add(p, 1, C::B, {2024, 1, 2}, "2", "10");
    add(p, 1, C::C, {2024, 6, 1}, "0", "0", "0", "40");
    const auto view = fundRecordsView(p, 1, usDates(), QStringLiteral("$"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->averageCost, Fixed());
    const PrintDocument document = print([&](PrintJob& job) {
        EXPECT_TRUE(printRecordsReport(job, p, kAllRecordsRow, usDates(), QStringLiteral("$"), {}));
    });
    const QString text = document.toText();
    EXPECT_TRUE(text.contains(QStringLiteral(" Average Cost per Share  =  $-2.0000\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString(31, u' ') + QStringLiteral("All Records\n")));
}

TEST(CurrentValueReport, AFigureWiderThanItsColumnIsPrintedWhole)
{
    PortfolioTables p;
    addFund(p, QStringLiteral("Big"));
    add(p, 1, C::B, {2024, 1, 2}, "2", "1234567");
    p.FundTotals[1][TotalsColumn::CurrentPrice] = fx("3");
    ASSERT_EQ(calculateCurrentPrices(p), PricesCheck::Ok);
    const QString text
        = print([&](PrintJob& job) { printAllFundsReport(job, p, QStringLiteral("$")); }).toText();
    EXPECT_TRUE(text.contains(QStringLiteral("1,234,567.0000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("$2,469,134.00"))) << text.toStdString();
}

} // namespace
} // namespace tv
