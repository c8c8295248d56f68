#pragma once

#include "domain/common/fixed.h"
#include "domain/portfolio/portfolio_tables.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tv {

class ShortDate;

// The texts of a table window's grid: its row count (the heading row included), the headings
// and the data rows from grid row 1 on (rows[0] is grid row 1; a row may be shorter than the
// grid or empty, its missing cells stay empty).
struct TableText {
    int rowCount = 0;
    QStringList headings;
    QList<QStringList> rows;
};

// ---- the current price form

// Zeroes what Calculate and the current value table derive: columns 0, 1, 3, 4, 5 and 6 of
// FundTotals rows 1 to 31. The current prices (column 2) stay.
void zeroDerivedTotals(PortfolioTables& tables);

// A price as the windows show it: the currency symbol, then two decimals, or as many as the
// price holds up to four, since a price below a cent (0.0001 for a split) is not nothing:
// "$12.50", "$.0001", "$1,234.5678".
QString priceText(Fixed price, const QString& currencySymbol);
QString priceText(double price, const QString& currencySymbol);
// The price cell of fund f: priceText, empty while the price is 0.
QString currentPriceText(Fixed price, const QString& currencySymbol);

enum class PricesCheck {
    Ok,             // every fund still holding shares has a price; the table may open
    MissingEntry,   // "Check missing entry": a fund holding shares has no price
    CannotCalculate // a figure does not fit
};

// Calculate on the current price form: adds each fund's record shares into FundTotals
// column 0, book values into column 1 and the book values of its records other than code S
// (the amount invested) into column 6, then checks that every named fund whose shares do not
// total 0 has a price above 0, and works out the current values (computeCurrentValues). On any
// outcome but Ok the derived columns are zeroed again for a new attempt. On MissingEntry,
// missingFund (when given) is set to the first fund that holds shares but has no price.
PricesCheck calculateCurrentPrices(PortfolioTables& tables, int* missingFund = nullptr);

// ---- the current value of all funds

// For each fund: current total (3) = shares x price, gain (4) = current total - book cost,
// gain per cent (5) = gain / book cost x 100 (100 for a book cost of 0), and, when the book
// cost is below 0.005 and the amount invested is not 0, gain / amount invested x 100 instead.
// Row 31 gets the sums of columns 0, 1, 3, 4 and 6 and the total gain per cent (0 for a total
// book cost of 0). False when a figure does not fit; the derived columns are then zeroed.
bool computeCurrentValues(PortfolioTables& tables);

// The grid of the all-funds view from the figures computeCurrentValues left: 35 rows, one per
// fund, the totals two rows below the last fund.
TableText currentValuesTable(const PortfolioTables& tables, const QString& currencySymbol);

// A fund's share of the portfolio for the report's name line: its current total / the total
// current value x 100, cut (not rounded) to two decimals; 0 when the fund's total is not above
// 0 or the portfolio has no value. Written plain: 20, 33.33, .5, 0.
QString portfolioShareText(Fixed fundTotal, Fixed portfolioTotal);

// ---- the records of one fund or of all

// The records view of fund f, or of every record for 31 (ChooserResult). Also leaves the
// totals of the shown records in FundTotals row 31: 0 shares, 1 book value, 2 amount invested,
// 4 commission or fees, 5 cash dividends.
struct RecordsView {
    QString caption; // the fund's name, or "All Records"
    TableText table;
    int lastUsedRow = 0;     // grid row of "Average per"
    bool allRecords = false; // no per-fund current value for all records
    Fixed dividendSharesTotal;
    Fixed averageCost; // 0 for a book value below 0.005 (the printout differs)
};
// Nothing when a figure does not fit.
std::optional<RecordsView> fundRecordsView(PortfolioTables& tables, int chooserResult,
                                           const ShortDate& dates, const QString& currencySymbol);

// The current value of the shown fund at a typed price, from the totals of its records
// (FundTotals row 31 as fundRecordsView left it). Worked in floating point: current total =
// shares x price, gain = current total - book value, gain per cent = gain / book value x 100,
// divided by the amount invested instead when the book value is below 0.005. A gain of 0 is
// 0 per cent without dividing.
struct FundCurrentValue {
    double price = 0; // 0 when the current total is 0
    double currentTotal = 0;
    double gain = 0;
    double gainPercent = 0;
    QList<QStringList> rows;  // grid rows lastUsedRow + 2 to + 5, columns 2 to 5
    QString CurrentValueText; // the block the records report prints at its end
};
// Nothing ("Cannot calculate.") when the divisor is 0 or a result is not a finite number.
std::optional<FundCurrentValue> fundCurrentValue(const std::array<Fixed, kTotalsColumns>& totals,
                                                 const QString& valueInputText,
                                                 const QString& currencySymbol);

} // namespace tv
