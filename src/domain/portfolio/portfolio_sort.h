#pragma once

#include "domain/portfolio/portfolio_tables.h"

namespace tv {

class ShortDate;

inline constexpr char16_t kCannotSortMessage[] = u"Cannot sort file as dates are different format.";

enum class SortResult {
    Sorted,
    DatesDifferentFormat, // a date could not be converted; the rows stay as far as the sort got
};

// Both sorts are the same shell sort (gap = count \ 2, halved after each pass), whose exact
// steps fix the order of equal keys.

// Orders funds 1 to FundCount by name, comparing character codes (upper case before lower
// case, accented letters after both). Number texts stay with their rows and every record
// follows its fund to the new row.
void SortFunds(PortfolioTables& tables);

// Orders records 1 to RecordCount by date, ascending, dates converted with the short date
// rules; a date moved down by an exchange is stored as a date from then on.
SortResult SortRecords(PortfolioTables& tables, const ShortDate& dates);

// The Sort Records command: FileChanged = 1, FundTotals cleared, then SortFunds and
// SortRecords.
SortResult sortPortfolio(PortfolioTables& tables, const ShortDate& dates);

} // namespace tv
