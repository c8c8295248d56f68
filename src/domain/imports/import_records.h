#pragma once

#include "domain/common/date_forms.h"
#include "domain/imports/import_amount.h"
#include "domain/imports/import_row.h"
#include "domain/portfolio/portfolio_tables.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tv {

// What a line of a broker's file or a QIF file does, before it is a record.
enum class ImportAction {
    Buy,            // B: shares bought
    Sell,           // S: shares sold
    CashDividend,   // C: a dividend paid in cash
    DividendShares, // D: shares received without paying (reinvested dividends, shares moved in)
    Fee,            // F: a fee charged outside a trade
    UnitFee,        // U: shares given up without cash (a unit fee, shares moved out)
    Split,          // D or U at 0.0001 with the shares added or removed
    StockSplitRatio // QIF's StkSplit: a ratio, not a number of shares; no record code
};

// The action a text names, case and surrounding blanks ignored: the record codes (B, S, C, D,
// F, U) and their type names ("Bought", "Div. Shares" ...); the QIF actions Buy, BuyX, Sell,
// SellX, Div, DivX, ReinvDiv, ReinvLg, ReinvSh, MiscExp, ShrsIn, ShrsOut, StkSplit; and the
// words brokers use (Purchase, Sale, Dividend, Reinvestment, Fee, Split ...). Nothing for any
// other text.
std::optional<ImportAction> importActionOf(const QString& text);

// An imported date: the numeric forms of dateInOrder, and QIF's forms that write the year
// after an apostrophe ("1/15'24", " 1/ 5' 4"), which is a year from 2000.
std::optional<QDate> importDate(QStringView text, DateOrder order);
// The orders in which every row's date reads (see dateOrdersFitting).
QList<DateOrder> importDateOrdersFitting(const std::vector<ImportRow>& rows);
// The order offered first among those that fit: day first when the dates are written with
// periods (5.3.2024), else month first; year first whenever it fits.
DateOrder preferredDateOrder(const QList<DateOrder>& fitting, const std::vector<ImportRow>& rows);

// A line that became a record: its fund as the file names it (empty when it names none), and
// the record as the record entry form would store it.
struct ImportedRecord {
    int line = 0;
    QString fund;
    TransactionCode code = TransactionCode::B;
    QDate date;
    EntryFigures entry{};    // what would be typed: price, shares (positive), commission, dividend
    RecordFigureRow figures; // stored by the store rule, with fund number 0
    bool operator==(const ImportedRecord&) const = default;
};

// A line that did not become a record, and why.
struct RefusedLine {
    int line = 0;
    QString reason;
    bool operator==(const RefusedLine&) const = default;
};

struct MappedImport {
    std::vector<ImportedRecord> records;
    std::vector<RefusedLine> refused;
};

// Each row becomes one record by the rules of record entry (recordIsValid, the store rule and
// its bounds), or is refused with its line and the reason: no date or one that does not read
// in the order chosen, an action with no record code, a missing figure, a text that is no
// amount, figures that break the code's rule, a figure too large for a record. Shares,
// commission and amounts are taken by size (brokers sign them by the cash flow); a negative
// price is refused. A trade without a price gets amount less (for a sale plus) commission
// divided by the shares, rounded to four decimals. A row with no action is a purchase when its
// shares are positive and a sale when they are negative.
MappedImport mapImportRows(const std::vector<ImportRow>& rows, DateOrder order, DecimalMark mark);

} // namespace tv
