/*
 * Works out shares, cost, value and gain per fund in the FundTotals rows of the tables, and
 * formats them for display. calculateCurrentPrices clears the derived columns, rebuilds the
 * holdings from the records and then computes the values; computeCurrentValues repeats only the
 * last step, so it needs the holdings already in place. fundRecordsView borrows the totals row and
 * gives some of its columns other meanings, and fundCurrentValue expects a row in that form. After
 * a records view the values must therefore be computed again before currentValuesTable reads that
 * row.
 */
#include "domain/reports/current_value.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/common/typed_figure.h"

#include <cmath>

namespace tv {

namespace {

constexpr Fixed kZero{};
// The limit below which a book value counts as nothing.
constexpr Fixed kCent = Fixed::fromRaw(50); // 0.005
constexpr int kCurrentValueRows = 35;
constexpr int kMinimumRecordRows = 25;

// Built once on first use and shared by every later call.
const NumberFormat& money()
{
    static const NumberFormat format(u"####,,###.00");
    return format;
}
const NumberFormat& shares()
{
    static const NumberFormat format(u"####,,###.0000");
    return format;
}

using TotalsRow = std::array<Fixed, kTotalsColumns>;

// part / whole x 100, rounded to four decimals; nothing when it does not fit.
std::optional<Fixed> percentOf(Fixed part, Fixed whole)
{
    // whole must not be zero; the callers test for that first. Example: 50 of 200 gives 25, and 1
    // of 3 gives 33.3333.
    return Fixed::fromDouble(part.toDouble() / whole.toDouble() * 100.0);
}

bool isS(const PortfolioTables& tables, int row)
{
    return parseCode(tables.RecordInfo[row].code) == TransactionCode::S;
}

// Steps 1 and 2 of Calculate; throws FixedOverflow.
PricesCheck addHoldings(PortfolioTables& tables, int* missingFund)
{
    using namespace TotalsColumn;
    // The sums are added to what the rows hold, so zeroDerivedTotals must have run first;
    // otherwise a second calculation would double the holdings.
    auto& totals = tables.FundTotals;
    for (int r = 1; r <= tables.RecordCount; ++r) {
        const int f = tables.fundOfRecord(r);
        if (f < 1 || f > tables.FundCount)
            continue;
        const auto& record = tables.RecordFigures[r];
        totals[f][Shares] += record[RecordColumn::Shares];
        totals[f][BookCost] += record[RecordColumn::BookValue];
        // Records coded S count in BookCost but not in Invested: book values of 205 and, coded S,
        // -95 leave a BookCost of 110 and an Invested of 205.
        if (!isS(tables, r))
            totals[f][Invested] += record[RecordColumn::BookValue];
    }
    for (int f = 1; f <= tables.FundCount; ++f) {
        if (tables.FundNames[f].name.isEmpty())
            continue;
        // A fund whose shares were all sold needs no price.
        if (totals[f][CurrentPrice] <= kZero && !totals[f][Shares].isZero()) {
            // The first such fund ends the check, so missingFund gets the lowest-numbered one; it
            // is left untouched on every other outcome.
            if (missingFund)
                *missingFund = f;
            return PricesCheck::MissingEntry;
        }
    }
    return PricesCheck::Ok;
}

// The current value arithmetic; throws FixedOverflow.
bool addCurrentValues(PortfolioTables& tables)
{
    using namespace TotalsColumn;
    TotalsRow& sum = tables.FundTotals[kTotalsRow];
    for (int c : {Shares, BookCost, CurrentTotal, Gain, GainPercent, Invested})
        sum[c] = kZero;
    for (int f = 1; f <= tables.FundCount; ++f) {
        TotalsRow& row = tables.FundTotals[f];
        // Example: 10 shares at 25 with a book cost of 200 are worth 250, a gain of 50 or 25
        // percent. With a book cost of -20 and 500 invested, 10 shares at 5 are worth 50, the gain
        // is 70, and 70 of 500 gives 14 percent.
        row[CurrentTotal] = row[Shares] * row[CurrentPrice];
        row[Gain] = row[CurrentTotal] - row[BookCost];
        // Shares that cost nothing (all from dividend shares) are all gain.
        std::optional<Fixed> percent
            = row[BookCost].isZero() ? Fixed::fromInt(100) : percentOf(row[Gain], row[BookCost]);
        // Cash received beyond the purchases leaves no book cost to measure against; the
        // amount paid in is used instead.
        if (row[BookCost] < kCent && !row[Invested].isZero())
            percent = percentOf(row[Gain], row[Invested]);
        // Leaving here, or by an exception, leaves the rows partly updated; both callers then
        // clear the computed columns.
        if (!percent)
            return false;
        row[GainPercent] = *percent;
        for (int c : {CurrentTotal, Shares, BookCost, Gain, Invested})
            sum[c] += row[c];
    }
    // The total follows the fund rule with one difference: a book cost of exactly zero gives 0
    // percent, whatever was invested.
    std::optional<Fixed> total = kZero;
    if (sum[BookCost].isZero())
        total = kZero;
    else if (sum[BookCost] < kCent && !sum[Invested].isZero())
        total = percentOf(sum[Gain], sum[Invested]);
    else
        total = percentOf(sum[Gain], sum[BookCost]);
    if (!total)
        return false;
    sum[GainPercent] = *total;
    return true;
}

QString plainShare(Fixed share)
{
    QString text = share.toPlainText();
    // "0.25" becomes ".25"; a text without a decimal point, such as "0", is left alone.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

} // namespace

// Clears the fund rows and the totals row but keeps CurrentPrice, which is the input the next
// calculation reads.
void zeroDerivedTotals(PortfolioTables& tables)
{
    using namespace TotalsColumn;
    for (int f = 1; f <= kTotalsRow; ++f)
        for (int c : {Shares, BookCost, CurrentTotal, Gain, GainPercent, Invested})
            tables.FundTotals[f][c] = kZero;
}

const NumberFormat& priceFormat()
{
    static const NumberFormat format(u"####,,###.00##");
    return format;
}

QString priceText(Fixed price, const QString& currencySymbol)
{
    return currencySymbol + priceFormat().format(price);
}

QString priceText(double price, const QString& currencySymbol)
{
    return currencySymbol + priceFormat().format(price);
}

QString currentPriceText(Fixed price, const QString& currencySymbol)
{
    return price.isZero() ? QString() : priceText(price, currencySymbol);
}

PricesCheck calculateCurrentPrices(PortfolioTables& tables, int* missingFund)
{
    zeroDerivedTotals(tables);
    PricesCheck check = PricesCheck::CannotCalculate;
    try {
        check = addHoldings(tables, missingFund);
        if (check == PricesCheck::Ok && !addCurrentValues(tables))
            check = PricesCheck::CannotCalculate;
    } catch (const FixedOverflow&) {
        check = PricesCheck::CannotCalculate;
    }
    // A failure wipes whatever was computed before it, so the rows hold either a full result or
    // zeros beside the kept prices.
    if (check != PricesCheck::Ok)
        zeroDerivedTotals(tables);
    return check;
}

bool computeCurrentValues(PortfolioTables& tables)
{
    bool done = false;
    try {
        done = addCurrentValues(tables);
    } catch (const FixedOverflow&) {
        done = false;
    }
    if (!done) {
        using namespace TotalsColumn;
        // Only the computed columns are cleared. The holdings are input here, and the calculation
        // could not be repeated without them.
        for (int f = 1; f <= kTotalsRow; ++f)
            for (int c : {CurrentTotal, Gain, GainPercent})
                tables.FundTotals[f][c] = kZero;
    }
    return done;
}

TableText currentValuesTable(const PortfolioTables& tables, const QString& currencySymbol)
{
    using namespace TotalsColumn;
    TableText table;
    table.rowCount = kCurrentValueRows;
    table.headings = {QStringLiteral("         Name of       Fund/Company"),
                      QStringLiteral("Number of Shares"),
                      QStringLiteral("   Book    Cost "),
                      QStringLiteral("  Current     Price "),
                      QStringLiteral("  Current    Total "),
                      QStringLiteral("Gain or  Loss ") + currencySymbol,
                      QStringLiteral("Gain or  Loss %")};
    for (int f = 1; f <= tables.FundCount; ++f) {
        const TotalsRow& row = tables.FundTotals[f];
        table.rows.append(
            {tables.FundNames[f].name, shares().format(row[Shares]), money().format(row[BookCost]),
             priceText(row[CurrentPrice], currencySymbol), money().format(row[CurrentTotal]),
             money().format(row[Gain]), money().format(row[GainPercent]) + u'%'});
    }
    // Two empty rows put the total at row FundCount + 3. It has no price, since the prices of
    // different funds do not add up to anything.
    table.rows.append(QStringList());
    table.rows.append(QStringList());
    const TotalsRow& sum = tables.FundTotals[kTotalsRow];
    table.rows.append({QStringLiteral("Total:"), shares().format(sum[Shares]),
                       currencySymbol + money().format(sum[BookCost]), QString(),
                       currencySymbol + money().format(sum[CurrentTotal]),
                       currencySymbol + money().format(sum[Gain]),
                       money().format(sum[GainPercent]) + u'%'});
    return table;
}

QString portfolioShareText(Fixed fundTotal, Fixed portfolioTotal)
{
    if (fundTotal <= kZero || portfolioTotal.isZero())
        return QStringLiteral("0");
    // Rounded to four decimals first, so that a share of exactly 20 is not cut to 19.99.
    const std::optional<Fixed> share = percentOf(fundTotal, portfolioTotal);
    if (!share)
        return QStringLiteral("0");
    // The raw value counts ten-thousandths, so integer division by 100 cuts to two decimals:
    // 33.3333 is raw 333333, then 333300, shown as 33.33.
    return plainShare(Fixed::fromRaw(share->raw() / 100 * 100));
}

std::optional<RecordsView> fundRecordsView(PortfolioTables& tables, int chooserResult,
                                           const ShortDate& dates, const QString& currencySymbol)
{
    const int f = chooserResult;
    if (f < 1 || f > kAllRecordsRow)
        return std::nullopt;
    RecordsView view;
    // The number stored in the row decides, not the row chosen.
    view.allRecords = tables.FundNames[f].number == QLatin1String("31");
    view.caption = tables.FundNames[f].name;
    // n must match the rows the loop below adds, because lastUsedRow is n + 4: the records, an
    // empty row, the total, an empty row and the average.
    const int n = view.allRecords ? tables.RecordCount : tables.recordCountOfFund(f);

    TableText& table = view.table;
    // Ten records give the minimum of 25 rows, 20 give 31.
    table.rowCount = std::max(n + 11, kMinimumRecordRows);
    table.headings = {QStringLiteral("Type of Transaction"), QStringLiteral("Date of Transaction"),
                      QStringLiteral("Price of Each Share"), QStringLiteral("Number of Shares"),
                      QStringLiteral("Commission or Fees"),  QStringLiteral("Div. Shares Value"),
                      QStringLiteral("Cash Dividend"),       QStringLiteral("  Book    Value")};
    // All records tell their funds apart in a last column.
    if (view.allRecords)
        table.headings.append(QStringLiteral("Fund"));
    table.rows.reserve(n + 4);

    using namespace TotalsColumn;
    // The same row holds the sums of the current values table, so this overwrites them, also when
    // the function later returns nothing.
    TotalsRow& sum = tables.FundTotals[kTotalsRow];
    for (int c : {Shares, BookCost, CurrentPrice, Gain, GainPercent})
        sum[c] = kZero;
    // Row 31 of the records view: 0 shares, 1 book value, 2 amount invested, 4 commission,
    // 5 cash dividends.
    constexpr int kInvested = CurrentPrice, kCommission = Gain, kCashDividend = GainPercent;
    try {
        for (int r = 1; r <= tables.RecordCount; ++r) {
            if (!view.allRecords && tables.fundOfRecord(r) != f)
                continue;
            const auto& record = tables.RecordFigures[r];
            // One record without a value refuses the whole view, since the totals would otherwise
            // leave it out.
            const std::optional<Fixed> dividendShares = dividendSharesValue(tables, r);
            if (!dividendShares)
                return std::nullopt;
            table.rows.append({TypeName(tables, r), tables.RecordInfo[r].date.toText(dates),
                               shares().format(record[RecordColumn::Price]),
                               shares().format(record[RecordColumn::Shares]),
                               money().format(record[RecordColumn::Commission]),
                               money().format(*dividendShares),
                               money().format(record[RecordColumn::CashDividend]),
                               money().format(record[RecordColumn::BookValue])});
            // Keeps the cells in step with the extra heading added above.
            if (view.allRecords)
                table.rows.last().append(tables.FundNames[tables.fundOfRecord(r)].name);
            view.dividendSharesTotal += *dividendShares;
            sum[kCommission] += record[RecordColumn::Commission];
            sum[kCashDividend] += record[RecordColumn::CashDividend];
            sum[Shares] += record[RecordColumn::Shares];
            sum[BookCost] += record[RecordColumn::BookValue];
            if (!isS(tables, r))
                sum[kInvested] += record[RecordColumn::BookValue];
        }
    } catch (const FixedOverflow&) {
        return std::nullopt;
    }
    const std::optional<Fixed> average = averageCostPerShare(sum[Shares], sum[BookCost]);
    if (!average)
        return std::nullopt;
    view.averageCost = *average;

    table.rows.append(QStringList());
    table.rows.append({QStringLiteral("Total:"), QString(), QString(), shares().format(sum[Shares]),
                       currencySymbol + money().format(sum[kCommission]),
                       currencySymbol + money().format(view.dividendSharesTotal),
                       currencySymbol + money().format(sum[kCashDividend]),
                       currencySymbol + money().format(sum[BookCost])});
    table.rows.append(QStringList());
    table.rows.append({QStringLiteral("Average per"), QStringLiteral("share cost = "),
                       currencySymbol + shares().format(view.averageCost)});
    view.lastUsedRow = n + 4;
    return view;
}

std::optional<FundCurrentValue> fundCurrentValue(const std::array<Fixed, kTotalsColumns>& totals,
                                                 const QString& valueInputText,
                                                 const QString& currencySymbol)
{
    using namespace TotalsColumn;
    // Expects the totals row as fundRecordsView leaves it. In a row left by addCurrentValues, the
    // column read below as the amount invested does not hold that amount.
    const Fixed book = totals[BookCost];
    // The records view keeps the amount invested in column 2.
    const Fixed invested = totals[CurrentPrice];

    FundCurrentValue value;
    value.price = leadingNumberValue(valueInputText);
    value.currentTotal = totals[Shares].toDouble() * value.price;
    value.gain = value.currentTotal - book.toDouble();
    // A gain of exactly zero skips the division, so a fund with no shares, no book value and
    // nothing invested is not refused.
    if (value.gain != 0) {
        // Never divided by a book value of nothing: below 0.005 the amount invested is used.
        const Fixed divisor = book < kCent ? invested : book;
        if (divisor.isZero())
            return std::nullopt;
        value.gainPercent = value.gain / divisor.toDouble() * 100.0;
    }
    // A very large typed price can exceed what a double holds; the resulting infinity or NaN is
    // caught here before it is formatted.
    if (!std::isfinite(value.currentTotal) || !std::isfinite(value.gain)
        || !std::isfinite(value.gainPercent))
        return std::nullopt;
    // Cleared only after the arithmetic: with no shares held, a typed 25 is shown as a price of 0.
    if (value.currentTotal == 0)
        value.price = 0;

    const QString symbol = currencySymbol;
    // Two heading lines, the rule and the figures, one list per grid row.
    value.rows = {
        {QStringLiteral("Current   "), QStringLiteral("Total      "), QStringLiteral("Gain or   "),
         QStringLiteral("Gain or   ")},
        {QStringLiteral("Price    "), QStringLiteral("Value     "),
         QStringLiteral("Loss ") + symbol + QStringLiteral("   "), QStringLiteral("Loss %   ")},
        {QStringLiteral("___________"), QStringLiteral("___________"),
         QStringLiteral("___________"), QStringLiteral("__________")},
        {priceText(value.price, symbol), symbol + money().format(value.currentTotal),
         symbol + money().format(value.gain), formatNumber(value.gainPercent, u"###.00") + u'%'},
    };

    const QString crlf = QStringLiteral("\r\n");
    // When each figure fits its width, the figures end at columns 14, 38, 60 and 78, and the rule,
    // a blank and 77 underscores, ends at 78 too. The currency symbol counts toward the width, and
    // a changed width needs the blanks beside it changed as well.
    value.CurrentValueText
        = crlf + crlf + crlf
        + QStringLiteral(
              "   Current Price           Total Value        Gain or Loss $    Gain or Loss %")
        + crlf + u' ' + QString(77, u'_') + crlf + crlf + QString(5, u' ')
        + RightAlign(symbol + formatNumber(value.price, u"#,,###.0000"), 9) + QString(12, u' ')
        + RightAlign(symbol + money().format(value.currentTotal), 12) + QString(12, u' ')
        + RightAlign(symbol + formatNumber(value.gain, u"###,,###.00"), 10) + QString(11, u' ')
        + RightAlign(formatNumber(value.gainPercent, u"##0.00"), 6) + u'%' + crlf;
    return value;
}

} // namespace tv
