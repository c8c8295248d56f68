#pragma once

#include "common/fixed.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tv {

class ShortDate;

inline constexpr int kMaxFunds = 30;
inline constexpr int kMaxRecords = 1000;
inline constexpr int kAllRecordsRow = 31;     // FundNames row of the "All Records" pseudo-fund
inline constexpr int kTotalsRow = 31;         // FundTotals row of the totals
inline constexpr int kFundRows = 32;          // rows 0 to 31
inline constexpr int kRecordRows = 1003;      // rows 0 to 1002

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

enum class TransactionCode { B, S, C, D, F, U };
// "B", "s" ... as a code (case-insensitive, one letter); nothing for any other text.
std::optional<TransactionCode> parseCode(const QString& text);
QChar codeLetter(TransactionCode code);

struct FundNameRow {
    QString name;
    QString number; // the fund number as text with one leading blank: " 3"; "31" on row 31
};

// A record's date: a date when entered on the form or after a sort moved it, otherwise the
// text as read from a file, converted with the short date rules when compared or shown.
struct RecordDate {
    QDate date;
    QString text; // used when date is null

    static RecordDate fromDate(const QDate& d) { return {d, {}}; }
    static RecordDate fromText(const QString& t) { return {{}, t}; }
    std::optional<QDate> toDate(const ShortDate& dates) const;
    // The file and display text: the date in the short date format, or the text as read.
    QString toText(const ShortDate& dates) const;
    bool isEmpty() const { return date.isNull() && text.isEmpty(); }
};

struct RecordInfoRow {
    QString code; // one upper-case letter B, S, C, D, F or U; empty when the row is unused
    RecordDate date;
};

// The portfolio in memory: the investment manager's process-wide tables. Rows keep the
// numbering of the program's files: funds 1 to FundCount, records 1 to RecordCount; row 0 is
// never filled.
struct PortfolioTables {
    std::array<FundNameRow, kFundRows> FundNames;
    std::vector<std::array<Fixed, 6>> RecordFigures = std::vector<std::array<Fixed, 6>>(kRecordRows);
    std::vector<RecordInfoRow> RecordInfo = std::vector<RecordInfoRow>(kRecordRows);
    std::array<std::array<Fixed, kTotalsColumns>, kFundRows> FundTotals{};
    std::array<Fixed, 5> EntryValues{}; // 1 price, 2 shares (entered positive), 3 commission, 4 cash dividend

    int FundCount = 0;
    int RecordCount = 0;
    int FileChanged = 0;
    QString PortfolioFileName;

    // Empty tables with row 31 set to "All Records" / "31"; counts and flag cleared.
    void clear();
    void clearFundTotals();
};

// The stored figures of one record, computed from what was typed (the store rule: sold and
// unit-fee shares are stored negative so that sums give the holding; book value is cash paid
// out, negative for cash received, 0 for a non-cash transaction).
// Throws nothing; a product too large for a stored figure gives nothing.
std::optional<std::array<Fixed, 6>> storedFigures(int fund, TransactionCode code,
                                                  const std::array<Fixed, 5>& entry);
// Fills row r of RecordFigures and RecordInfo by the store rule. False (nothing changed) when
// a product does not fit.
bool storeRecord(PortfolioTables& tables, int row, int fund, TransactionCode code,
                 const QDate& date);

// True when the figures satisfy the code's validation rule.
bool recordIsValid(TransactionCode code, const std::array<Fixed, 5>& entry);

// The descriptive name of row r's code: "Bought  ", "Sold    ", "Cash Div.", "Div. Shares",
// "Fee Cash", "Unit Fee". Empty when the code or its extra condition does not hold.
QString TypeName(const PortfolioTables& tables, int row);

// Price x shares for codes D and U (negative for U), else 0.
Fixed dividendSharesValue(const PortfolioTables& tables, int row);
// Total book value / total shares rounded to four decimals when shares > 0.005, else 0; and
// 0 whenever the book value is below 0.005.
Fixed averageCostPerShare(Fixed totalShares, Fixed totalBookValue);

} // namespace tv
