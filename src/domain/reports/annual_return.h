#pragma once

#include "domain/common/fixed.h"
#include "domain/reports/current_value.h"
#include "domain/reports/money_weighted_return.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tv {

class PrintJob;
class ShortDate;
struct PortfolioTables;

// The money-weighted return of one fund, or of the whole portfolio, from its dated records up
// to the valuation date.
struct FundReturn {
    QString name;
    QDate firstDate;    // the earliest record counted; null when none is
    Fixed moneyIn;      // paid in: purchases with their commission, cash fees
    Fixed moneyOut;     // taken out: sales less their commission, cash dividends
    Fixed currentValue; // shares held on the valuation date x the current price
    Fixed gain;         // current value + money out - money in
    MoneyWeightedReturn rate;
};

struct AnnualReturns {
    QDate valuationDate;
    QList<FundReturn> funds; // funds 1 to FundCount
    FundReturn total;        // every fund's flows together
    int recordsLeftOut = 0;  // dated after the valuation date
};

// What the window shows, or why it refuses the valuation date; the message names the trouble.
struct AnnualReturnsOutcome {
    std::optional<AnnualReturns> returns;
    QString title;
    QString message;
};

// Each fund's flows are its records' book values with the sign turned (the book value is cash
// paid out by the investor, negative for cash received), plus its current value as money in on
// the valuation date. Records dated after the valuation date are left out and counted. Refused:
// a valuation date that is no date or comes before every record, a record date that cannot be
// read, a fund holding shares on the valuation date without a current price, a figure that does
// not fit. The prices are FundTotals column 2.
AnnualReturnsOutcome computeAnnualReturns(const PortfolioTables& tables, const ShortDate& dates,
                                          const QDate& valuationDate);

// "12.34%", or "Cannot calculate.".
QString returnText(const MoneyWeightedReturn& rate);
// "a year" for an annual rate, "120 days" for a period under a year; empty when not calculated.
QString returnBasisText(const MoneyWeightedReturn& rate);

// The window's grid: one row per fund, the total two rows below the last fund.
TableText annualReturnsTable(const AnnualReturns& returns, const ShortDate& dates,
                             const QString& currencySymbol);
// The lines under the table: how many records are left out, and what a period return is when
// one is shown. Empty when neither applies.
QStringList annualReturnsNotes(const AnnualReturns& returns, const ShortDate& dates);

// "Annual Return on Each Fund.", printed into a job that startPrintout began (the caller ends
// it): a block of three lines per fund (its name, its figures, an empty line), the headings
// printed again on each new page, then the total and the notes.
void printAnnualReturns(PrintJob& job, const AnnualReturns& returns, const ShortDate& dates,
                        const QString& currencySymbol);

} // namespace tv
