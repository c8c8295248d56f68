#pragma once

#include <QDate>
#include <QList>

namespace tv {

// One dated cash flow from the investor's side: positive for money received (a sale, a cash
// dividend, the value held at the end), negative for money paid out (a purchase, a fee).
struct CashFlow {
    QDate date;
    long double amount = 0;
};

// The money-weighted return of dated cash flows valued on endDate, as spreadsheets' XIRR
// works it out: the rate r with sum of amount / (1 + r)^(days / 365) = 0, days counted in
// actual days. Found in long double, in a bounded number of steps, by bracketing the root and
// refining it with Newton's method, bisecting whenever a Newton step would leave the bracket.
//
// Only a root within a sensible range counts: the whole period's growth factor between 10^-12
// and 10^12 (a trillionth or a trillion times the money), which for a year is a loss of
// 99.9999999999 % to a gain of 10^14 %. There must be exactly one there.
struct MoneyWeightedReturn {
    bool calculated = false;    // false: "Cannot calculate." (no sign change, or no unique root)
    long double annualRate = 0; // r, as a fraction (0.05 for 5 %)
    long double periodRate = 0; // the return over the whole period, (1 + r)^(days / 365) - 1
    qint64 days = 0;            // from the first flow to endDate
    // Under a year the period's return is shown, not an annual rate (investment performance
    // is never annualized over less than a year).
    bool annualized() const { return days >= 365; }
    // The rate to show: annual, or for the period under a year.
    long double shownRate() const { return annualized() ? annualRate : periodRate; }
};

// Flows dated after endDate must have been left out by the caller; a flow on endDate (the
// value held) takes part with its full amount. Flows of one day are added together first.
MoneyWeightedReturn moneyWeightedReturn(const QList<CashFlow>& flows, const QDate& endDate);

// XIRR as a spreadsheet has it: the flows valued on the date of the last of them.
MoneyWeightedReturn xirr(const QList<CashFlow>& flows);

} // namespace tv
