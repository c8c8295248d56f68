/*
 * Lays out two fixed-column printouts in a PrintJob: the funds with their share of the portfolio,
 * and the records of one fund or of all with their average cost. The fund report only formats
 * figures already standing in FundTotals, so those must be computed first; the records report adds
 * up its own totals from RecordFigures. Both take number patterns from one shared set, and both
 * only read the tables.
 */
#include "domain/reports/current_value_report.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/print/print_job.h"
#include "domain/reports/current_value.h"

namespace tv {

namespace {

// A space and 78 underscores: printed at column 1, the line itself starts at column 2, where the
// texts begin.
const QString kRule = u' ' + QString(78, u'_');

struct Formats {
    NumberFormat f12_4{u"##,,###.0000"};
    NumberFormat f12_2{u"####,,###.00"};
    // Prices keep the decimals they hold beyond the cents, up to four: a split's 0.0001.
    NumberFormat price{u"###.00##"};
    NumberFormat recordPrice{u"##,,##0.00##"};
    NumberFormat f11_2{u"###,,###.00"};
    NumberFormat f10_2{u"##,,###.00"};
    NumberFormat percent{u"##.00"};
    NumberFormat percent0{u"##0.00"};
    NumberFormat f13_4{u"###,,###.0000"};
    NumberFormat zero2{u"##,,##0.00"};
    NumberFormat zero3{u"##,,##0.000"};
    NumberFormat zero2b{u"#,,##0.00"};
    NumberFormat zero2c{u"###,,##0.00"};
    NumberFormat f11_3{u"###,,###.000"};
};

const Formats& formats()
{
    // Built on the first call and kept, so both reports share one set.
    static const Formats f;
    return f;
}

} // namespace

void printAllFundsReport(PrintJob& job, const PortfolioTables& tables,
                         const QString& currencySymbol)
{
    using namespace TotalsColumn;
    const Formats& f = formats();
    job.printAt(30, QStringLiteral("Current Value of all Funds."));
    job.endLine();
    const auto headings = [&currencySymbol](PrintJob& j) {
        j.printAt(
            2,
            QStringLiteral(
                "  Name of     Number         Book    Current      Current       Gain/    Gain/"));
        j.printAt(
            2,
            QStringLiteral("     Fund     Shares         Cost      Price        Total      Loss ")
                + currencySymbol + QStringLiteral("   Loss %"));
        j.printAt(1, kRule);
        j.endLine();
    };
    headings(job);
    job.addToCounter(7);

    // fundRecordsView writes the totals of its records into this same row with other meanings
    // (column 4 then holds commission or fees, not the gain), so computeCurrentValues has to run
    // again before this report if a records view was built in between.
    const auto& sum = tables.FundTotals[kTotalsRow];
    for (int fund = 1; fund <= tables.FundCount; ++fund) {
        const auto& row = tables.FundTotals[fund];
        // The share is cut, not rounded: a current total of 2,500 out of 7,500 prints 33.33%.
        job.printAt(2,
                    tables.FundNames[fund].name + QStringLiteral(" (")
                        + portfolioShareText(row[CurrentTotal], sum[CurrentTotal])
                        + QStringLiteral("%)"));
        job.endLine();
        // Pieces that share a line pass true; the last one leaves it out. Start column and width
        // fix where a figure ends: 10 and 12 end at column 21, 47 and 12 at 58. Moving a field
        // means moving its heading and total too.
        job.printAt(10, RightAlign(f.f12_4.format(row[Shares]), 12), true);
        job.printAt(23, RightAlign(f.f12_2.format(row[BookCost]), 12), true);
        job.printAt(38, RightAlign(f.price.format(row[CurrentPrice]), 8), true);
        job.printAt(47, RightAlign(f.f11_2.format(row[CurrentTotal]), 12), true);
        job.printAt(60, RightAlign(f.f10_2.format(row[Gain]), 11), true);
        job.printAt(72, RightAlign(f.percent.format(row[GainPercent]), 7) + u'%');
        job.endLine();
        job.endBlock(4, headings);
    }

    job.printAt(1, kRule);
    job.endLine();
    job.printAt(2, QStringLiteral("Total: ") + RightAlign(f.f13_4.format(sum[Shares]), 11), true);
    job.printAt(23, RightAlign(currencySymbol + f.f11_2.format(sum[BookCost]), 12), true);
    job.printAt(47, RightAlign(currencySymbol + f.f11_2.format(sum[CurrentTotal]), 12), true);
    job.printAt(60, RightAlign(currencySymbol + f.f11_2.format(sum[Gain]), 11), true);
    job.printAt(72, RightAlign(f.percent0.format(sum[GainPercent]), 7) + u'%');
}

// A choice outside 1 to kAllRecordsRow returns false before anything is printed. When a figure
// does not fit, the headings and earlier lines are already in the job, so the caller must expect a
// half-filled one.
bool printRecordsReport(PrintJob& job, const PortfolioTables& tables, int chooserResult,
                        const ShortDate& dates, const QString& currencySymbol,
                        const QString& currentValueText)
{
    const int fund = chooserResult;
    if (fund < 1 || fund > kAllRecordsRow)
        return false;
    // Decided by the number text stored in the chosen row, not by chooserResult itself; without
    // "31" there, only records whose fund equals the chosen row are listed.
    const bool all = tables.FundNames[fund].number == QLatin1String("31");
    const Formats& f = formats();

    job.printAt(32, tables.FundNames[fund].name);
    job.emptyLines(2);
    // The trade date is printed from its column on, the figures end at their field's end:
    // the headings stand the same way.
    const auto headings = [](PrintJob& j) {
        j.printAt(
            2,
            QStringLiteral(
                "Trans-      Trade         Share   Number     Comm     Div.     Cash       Book"));
        j.printAt(
            2,
            QStringLiteral(
                "action      Date          Price   Shares     Fees   Shares     Div.      Value"));
        j.printAt(1, kRule);
        j.endLine();
    };
    headings(job);
    job.addToCounter(7);

    Fixed totalShares, totalBook, commission, cashDividends, dividendShares;
    int namedFund = 0; // the fund named last above the records of all funds
    try {
        for (int r = 1; r <= tables.RecordCount; ++r) {
            if (!all && tables.fundOfRecord(r) != fund)
                continue;
            // No column of the line is free: the fund is named above each run of its records.
            if (all && tables.fundOfRecord(r) != namedFund) {
                // A new run starts whenever the fund changes: records of funds 2, 2, 5, 2 print a
                // name line before the first, third and fourth.
                namedFund = tables.fundOfRecord(r);
                job.printAt(2, QStringLiteral("Fund: ") + tables.FundNames[namedFund].name);
                job.endBlock(1);
            }
            const auto& record = tables.RecordFigures[r];
            const std::optional<Fixed> value = dividendSharesValue(tables, r);
            if (!value)
                return false;
            job.printAt(2, TypeName(tables, r), true);
            job.printAt(14, tables.RecordInfo[r].date.toText(dates), true);
            // From here the fields stand edge to edge: 24 to 32, 33 to 41, 42 to 50, 51 to 59, 60
            // to 68 and 69 to 79. Widening one means moving those after it.
            job.printAt(24, RightAlign(f.recordPrice.format(record[RecordColumn::Price]), 9), true);
            job.printAt(33, RightAlign(f.zero3.format(record[RecordColumn::Shares]), 9), true);
            job.printAt(42, RightAlign(f.zero2.format(record[RecordColumn::Commission]), 9), true);
            job.printAt(51, RightAlign(f.zero2.format(*value), 9), true);
            job.printAt(60, RightAlign(f.zero2b.format(record[RecordColumn::CashDividend]), 9),
                        true);
            job.printAt(69, RightAlign(f.zero2c.format(record[RecordColumn::BookValue]), 11));
            job.endBlock(1, headings);
            // A sum that does not fit throws FixedOverflow, which the catch below turns into
            // false; this record's line is printed by then.
            totalShares += record[RecordColumn::Shares];
            totalBook += record[RecordColumn::BookValue];
            commission += record[RecordColumn::Commission];
            cashDividends += record[RecordColumn::CashDividend];
            dividendShares += *value;
        }
    } catch (const FixedOverflow&) {
        return false;
    }
    // Printed as book / shares also when the book value is below 0.005.
    Fixed average;
    // Raw 50 is 0.005, one raw unit being 0.0001. Up to 50, and for negative shares, nothing is
    // divided and the average stays 0. A book value of 1,000 over 80 shares gives 12.5000.
    if (totalShares > Fixed::fromRaw(50)) {
        const std::optional<Fixed> quotient
            = Fixed::fromDouble(totalBook.toDouble() / totalShares.toDouble());
        if (!quotient)
            return false;
        average = *quotient;
    }

    job.printAt(1, kRule);
    job.endLine();
    job.printAt(2, QStringLiteral("Total:"), true);
    job.printAt(30, RightAlign(f.f11_3.format(totalShares), 11), true);
    job.printAt(42, RightAlign(currencySymbol + f.f10_2.format(commission), 9), true);
    job.printAt(51, RightAlign(currencySymbol + f.f10_2.format(dividendShares), 9), true);
    job.printAt(60, RightAlign(currencySymbol + f.f10_2.format(cashDividends), 9), true);
    job.printAt(69, RightAlign(currencySymbol + f.f11_2.format(totalBook), 11));
    job.emptyLines(2);
    job.printAt(2, QStringLiteral("Average Cost per Share  ="), true);
    job.printAt(27, RightAlign(currencySymbol + formatNumber(average, u"##,,###.0000"), 10));
    // The block comes ready made from the caller; without one the report ends with the average
    // cost.
    if (!currentValueText.isEmpty())
        job.printAt(1, currentValueText);
    return true;
}

} // namespace tv
