#pragma once

#include "domain/common/fixed.h"
#include "domain/common/number_format.h" // fundNumberText names the funds and counts

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tv {

class ShortDate;

inline constexpr int kMaxFunds = 30;
inline constexpr int kMaxRecords = 1000;
inline constexpr int kAllRecordsRow = 31; // FundNames row of the "All Records" pseudo-fund
inline constexpr int kTotalsRow = 31;     // FundTotals row of the totals
inline constexpr int kFundRows = 32;      // rows 0 to 31
inline constexpr int kRecordRows = 1003;  // rows 0 to 1002

// Columns of RecordFigures.
namespace RecordColumn {
inline constexpr int Fund = 0, Price = 1, Shares = 2, Commission = 3, CashDividend = 4,
                     BookValue = 5;
}
// Columns of FundTotals.
namespace TotalsColumn {
inline constexpr int Shares = 0, BookCost = 1, CurrentPrice = 2, CurrentTotal = 3, Gain = 4,
                     GainPercent = 5, Invested = 6;
}
inline constexpr int kTotalsColumns = 9;
// Indexes of EntryValues (index 0 is unused).
namespace EntryIndex {
inline constexpr int Price = 1, Shares = 2, Commission = 3, CashDividend = 4;
inline constexpr int First = Price, Last = CashDividend;
} // namespace EntryIndex

// The largest size of a record's price, shares, commission and cash dividend, and of its
// price x shares and book value. With them a full portfolio of 1,000 records sums to at most
// 10^14 in every column (shares to 10^12), well inside a figure's 9.2 x 10^14, so no total,
// gain or dividend shares value of records the program holds can overflow.
inline constexpr Fixed kLargestRecordFigure = Fixed::fromRaw(1'000'000'000LL * Fixed::Scale);
inline constexpr Fixed kLargestRecordValue = Fixed::fromRaw(100'000'000'000LL * Fixed::Scale);

enum class TransactionCode { B, S, C, D, F, U };
// "B", "s" ... as a code (case-insensitive, one letter, surrounding blanks ignored); nothing
// for any other text.
std::optional<TransactionCode> parseCode(const QString& text);
QChar codeLetter(TransactionCode code);

struct FundNameRow {
    QString name;
    QString number; // the fund number as text with one leading blank: " 3"; "31" on row 31
    bool operator==(const FundNameRow&) const = default;
};

// A record's date: a date when entered on the form or after a sort moved it, otherwise the
// text as read from a file, shown and written as read. A text is read as a date in whichever
// computer's short date form wrote it; a file whose own dates tell the order of its slash dates
// has them read at loading (date and text both set), the others are read with the short date
// rules' order when compared.
struct RecordDate {
    QDate date;   // null for a text no form reads, or one read only when compared
    QString text; // as read from a file; empty for a date entered or moved

    static RecordDate fromDate(const QDate& d) { return {d, {}}; }
    static RecordDate fromText(const QString& t) { return {{}, t}; }
    // The date itself, or the text read as a written date (ShortDate::fromWrittenText);
    // nothing when no form reads the text.
    std::optional<QDate> toDate(const ShortDate& dates) const;
    // The file and display text: the text as read, or the date in the short date format.
    QString toText(const ShortDate& dates) const;
    bool isEmpty() const { return date.isNull() && text.isEmpty(); }
    bool operator==(const RecordDate&) const = default;
};

struct RecordInfoRow {
    QString code; // one upper-case letter B, S, C, D, F or U; empty when the row is unused
    RecordDate date;
    bool operator==(const RecordInfoRow&) const = default;
};

using RecordFigureRow = std::array<Fixed, 6>;
using EntryFigures = std::array<Fixed, 5>; // EntryValues: index 1 to 4, index 0 unused
// One flag per EntryValues index (index 0 unused).
using EntryCellsUsed = std::array<bool, 5>;

// The portfolio in memory: the investment manager's process-wide tables. Rows keep the
// numbering of the program's files: funds 1 to FundCount, records 1 to RecordCount; row 0 is
// never filled. Every record's fund number is between 1 and FundCount, and row f of FundNames
// holds the number text of f.
struct PortfolioTables {
    std::array<FundNameRow, kFundRows> FundNames;
    std::vector<RecordFigureRow> RecordFigures = std::vector<RecordFigureRow>(kRecordRows);
    std::vector<RecordInfoRow> RecordInfo = std::vector<RecordInfoRow>(kRecordRows);
    std::array<std::array<Fixed, kTotalsColumns>, kFundRows> FundTotals{};
    EntryFigures
        EntryValues{}; // 1 price, 2 shares (entered positive), 3 commission, 4 cash dividend

    int FundCount = 0;
    int RecordCount = 0;
    int FileChanged = 0;
    QString PortfolioFileName;

    PortfolioTables() { clear(); }

    // Empties the portfolio: blank tables with row 31 set to "All Records" / "31", counts 0,
    // FileChanged 0, no file name, EntryValues 0.
    void clear();
    void clearFundTotals();

    // The fund number stored in a record row (column 0 as a whole number).
    int fundOfRecord(int row) const;
    // Records of fund f among rows 1 to RecordCount.
    int recordCountOfFund(int fund) const;
    // The first fund 1 to FundCount with a name but no record; 0 when every fund has one.
    int firstFundWithoutRecords() const;

    // Removes record row r (1 to RecordCount); later rows move up one and RecordCount drops.
    // False (nothing changed) for a row outside 1 to RecordCount.
    bool deleteRecord(int row);
    // Removes fund f, which must have no records: later funds move up one row, keep number
    // texts equal to their new rows, and their records' fund numbers are lowered to match.
    // FundTotals is cleared, since its rows belong to fund rows. False (nothing changed) when
    // f is outside 1 to FundCount or still has records.
    bool deleteFund(int fund);
};

// The stored figures of one record, computed from what was typed in the order of the store
// rule: sold and unit-fee shares are stored negative so that sums give the holding; book value
// is cash paid out (price x shares + commission for trades, the fee for F), negative for cash
// received (C), 0 for a non-cash transaction (D, U). Products are rounded to four decimals.
// Nothing when a figure does not fit or breaks the bounds of recordFiguresInBounds.
std::optional<RecordFigureRow> storedFigures(int fund, TransactionCode code,
                                             const EntryFigures& entry);
// Fills row r (1 to 1002) of RecordFigures and RecordInfo from EntryValues by the store rule.
// RecordCount is left to the caller. False (nothing changed) when a figure does not fit or r is
// outside the table.
bool storeRecord(PortfolioTables& tables, int row, int fund, TransactionCode code,
                 const QDate& date);
// The same with the figures given rather than taken from EntryValues.
bool storeRecord(PortfolioTables& tables, int row, int fund, TransactionCode code,
                 const QDate& date, const EntryFigures& entry);
// Appends a record as row RecordCount + 1 (see storeRecord) and returns that row; 0 (nothing
// changed) when the portfolio already holds 1000 records or a figure does not fit.
int addRecord(PortfolioTables& tables, int fund, TransactionCode code, const QDate& date);

// True when the figures satisfy the code's rule: B, S price > 0, shares > 0, cash dividend 0;
// C price, shares, commission 0, cash dividend > 0; D, U price > 0, shares > 0, commission 0,
// cash dividend 0; F price, shares, cash dividend 0, commission > 0.
bool recordIsValid(TransactionCode code, const EntryFigures& entry);
// The figures a code's record is entered with, besides the date: B and S price, shares and
// commission; C the cash dividend; D and U price and shares; F the commission. The record entry
// form enables and shows only these cells.
EntryCellsUsed cellsUsedBy(TransactionCode code);
// True when price, shares, commission and cash dividend are each at most kLargestRecordFigure
// in size, and price x shares and the book value at most kLargestRecordValue.
bool recordFiguresInBounds(const RecordFigureRow& figures);

// The descriptive name of row r's code: "Bought  ", "Sold    ", "Cash Div.", "Div. Shares",
// "Fee Cash", "Unit Fee". C and F name only a record with price 0, U one with price > 0 and D
// one with book value 0, which every record stored by the program satisfies. Empty for an empty
// or unknown code and for a record read from a foreign file that breaks its code's condition.
QString TypeName(const PortfolioTables& tables, int row);

// Price x shares for codes D and U (negative for U, whose shares are stored negative), 0 for
// any other code. Nothing when the product does not fit (possible only for foreign files).
std::optional<Fixed> dividendSharesValue(const PortfolioTables& tables, int row);
// Total book value / total shares (divided in 64-bit floating point, rounded to four
// decimals) when shares > 0.005, else 0; and 0 whenever the book value is below 0.005.
// Nothing when the quotient does not fit.
std::optional<Fixed> averageCostPerShare(Fixed totalShares, Fixed totalBookValue);

} // namespace tv
