#pragma once

#include <QString>

namespace tv {

class PrintJob;
class ShortDate;
struct PortfolioTables;

// The two printouts of the current value table, printed into a job that startPrintout began
// (header and empty line done, counter 3); the caller ends the job. Neither re-prints its
// headings after a page break.

// "Current Value of all Funds.": a block of four lines per fund (its name with its share of
// the portfolio, then its figures), then the totals. Reads the figures computeCurrentValues
// left in FundTotals.
void printAllFundsReport(PrintJob& job, const PortfolioTables& tables,
                         const QString& currencySymbol);

// The records of fund f, or of all records for 31, one line each, their totals, the average
// cost per share (book value / shares whenever the shares exceed 0.005, also for a book value
// below 0.005, which the screen shows as 0) and, when not empty, the current value block.
// False when a figure does not fit.
bool printRecordsReport(PrintJob& job, const PortfolioTables& tables, int chooserResult,
                        const ShortDate& dates, const QString& currencySymbol,
                        const QString& currentValueText);

} // namespace tv
