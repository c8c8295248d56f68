#pragma once

#include "domain/common/date_forms.h"
#include "domain/imports/csv_reader.h"
#include "domain/imports/import_amount.h"
#include "domain/imports/import_row.h"

#include <QString>

#include <array>
#include <vector>

namespace tv {

// The figures a column of a CSV file can give.
enum class ImportField { Date, Fund, Action, Price, Shares, Commission, Amount };
inline constexpr int kImportFieldCount = 7;
inline constexpr ImportField kImportFields[kImportFieldCount]
    = {ImportField::Date,   ImportField::Fund,       ImportField::Action, ImportField::Price,
       ImportField::Shares, ImportField::Commission, ImportField::Amount};
// "Date", "Fund", "Action", "Price", "Shares", "Commission", "Amount".
QString importFieldName(ImportField field);

// Which column gives which figure (columns from 0; kNoColumn for none), and how the dates and
// amounts of the file are written.
inline constexpr int kNoColumn = -1;
struct ColumnMapping {
    std::array<int, kImportFieldCount> columns{kNoColumn, kNoColumn, kNoColumn, kNoColumn,
                                               kNoColumn, kNoColumn, kNoColumn};
    DateOrder dateOrder = DateOrder::YearMonthDay;
    DecimalMark decimalMark = DecimalMark::Period;

    int& column(ImportField field) { return columns[int(field)]; }
    int column(ImportField field) const { return columns[int(field)]; }
    bool operator==(const ColumnMapping&) const = default;
};

// A first mapping for a file: columns by the words of the header ("Date", "Trade Date";
// "Fund", "Security", "Symbol", "Name"; "Action", "Type", "Transaction"; "Price"; "Shares",
// "Quantity", "Units"; "Commission", "Fees"; "Amount", "Total", "Value"), the date order the
// dates allow (preferredDateOrder) and the decimal mark the figures show; without a header, no
// columns.
ColumnMapping guessColumnMapping(const CsvTable& table);

// The rows of the table as the mapping reads them; a column the mapping does not name, or a
// row does not reach, gives an empty text.
std::vector<ImportRow> csvImportRows(const CsvTable& table, const ColumnMapping& mapping);

// What a remembered mapping is kept under: the header's fields joined by tabs (double quotes
// dropped, so the key can be stored), or "*" and the number of columns for a file without a
// header.
QString headerLayoutKey(const CsvTable& table);

} // namespace tv
