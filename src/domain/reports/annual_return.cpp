/*
 * Turns dated records into cash flows and works out a money-weighted return for each fund and for
 * the portfolio as a whole, then writes the result as a grid, notes or a printout.
 * computeAnnualReturns feeds each counted record to two Working objects, its fund's and the
 * total's, and closes them with value() once the records are read. The total's return thus comes
 * from the combined flows and is no average of the funds' returns. The table and print functions
 * only format the finished AnnualReturns, sharing returnText and returnBasisText so that both show
 * the same wording.
 */
#include "domain/reports/annual_return.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/print/print_job.h"

#include <algorithm>
#include <vector>

namespace tv {

namespace {

const QString kCannotCalculate = QStringLiteral("Cannot calculate.");
// One blank and 78 underscores: printed at column 1, the rule runs from column 2 to column 79.
const QString kRule = u' ' + QString(78, u'_');
constexpr std::u16string_view kMoney = u"####,,###.00";

long double asLongDouble(Fixed figure)
{
    // Divides the raw count in long double, so the figure is not rounded to a double on its way to
    // the return calculation.
    return (long double)figure.raw() / (long double)Fixed::Scale;
}

// A fund's or the portfolio's flows and sums while the records are read.
struct Working {
    FundReturn result;
    QList<CashFlow> flows;
    Fixed shares;

    void add(const QDate& date, const RecordFigureRow& record)
    {
        // The book value (RecordFigures column 5) is the cash the investor paid for the record:
        // price x shares + commission for a purchase, price x (negative) shares + commission
        // for a sale, the fee for a cash fee, minus the dividend for a cash dividend, 0 for
        // dividend and fee shares. The investor's flow is the book value with its sign turned.
        const Fixed book = record[RecordColumn::BookValue];
        // Example: buying 10 shares at 20 with a commission of 5 has a book value of 205, so
        // moneyIn grows by 205 and the flow is -205. Selling 4 at 25 with the same commission has
        // -95, so moneyOut grows by 95 and the flow is +95. A book value of 0 adds a zero flow,
        // but the record still counts for firstDate and shares.
        if (book > Fixed())
            result.moneyIn += book;
        else
            result.moneyOut -= book;
        shares += record[RecordColumn::Shares];
        if (result.firstDate.isNull() || date < result.firstDate)
            result.firstDate = date;
        flows.append({date, -asLongDouble(book)});
    }

    // Closes the fund with the value held on the valuation date.
    void value(const QDate& valuationDate, Fixed currentValue)
    {
        result.currentValue = currentValue;
        // Continuing that example, the 6 shares left at 30 are worth 180: 180 + 95 - 205 gives a
        // gain of 70.
        result.gain = currentValue + result.moneyOut - result.moneyIn;
        // The value held enters as if sold on the valuation date. This flow must be in the list
        // before the return is worked out, and value() may run only once for each Working.
        flows.append({valuationDate, asLongDouble(currentValue)});
        result.rate = moneyWeightedReturn(flows, valuationDate);
    }
};

AnnualReturnsOutcome refused(const QString& title, const QString& message)
{
    return {std::nullopt, title, message};
}

QStringList tableRow(const FundReturn& fund, const ShortDate& dates, const QString& symbol)
{
    const NumberFormat money(kMoney);
    return {fund.name,
            fund.firstDate.isNull() ? QString() : dates.toText(fund.firstDate),
            symbol + money.format(fund.moneyIn),
            symbol + money.format(fund.moneyOut),
            symbol + money.format(fund.currentValue),
            symbol + money.format(fund.gain),
            returnText(fund.rate),
            returnBasisText(fund.rate)};
}

// The figures line of a fund's block in the printout.
void printFigures(PrintJob& job, const FundReturn& fund, const ShortDate& dates,
                  const QString& symbol)
{
    const NumberFormat money(kMoney);
    if (!fund.firstDate.isNull())
        job.printAt(2, dates.toText(fund.firstDate), true);
    // Each 11-wide field ends one column short of the next: 13 to 23, 25 to 35, 37 to 47, 49 to
    // 59. printHeadings uses the same columns, so change both together.
    job.printAt(13, RightAlign(symbol + money.format(fund.moneyIn), 11), true);
    job.printAt(25, RightAlign(symbol + money.format(fund.moneyOut), 11), true);
    job.printAt(37, RightAlign(symbol + money.format(fund.currentValue), 11), true);
    job.printAt(49, RightAlign(symbol + money.format(fund.gain), 11), true);
    // Both branches print their last item not open, so the figures line has ended on return and a
    // following endLine() gives an empty line.
    if (fund.rate.calculated) {
        job.printAt(61, RightAlign(returnText(fund.rate), 9), true);
        job.printAt(71, returnBasisText(fund.rate));
    } else {
        job.printAt(61, kCannotCalculate);
    }
}

// Prints four lines: two of headings, the rule and an empty one. printAnnualReturns counts them in
// its 8 for the first page; as the callback of endBlock they are measured instead.
void printHeadings(PrintJob& job)
{
    job.printAt(2, QStringLiteral("First"), true);
    job.printAt(13, RightAlign(QStringLiteral("Money"), 11), true);
    job.printAt(25, RightAlign(QStringLiteral("Money"), 11), true);
    job.printAt(37, RightAlign(QStringLiteral("Current"), 11), true);
    job.printAt(49, RightAlign(QStringLiteral("Gain or"), 11), true);
    job.printAt(61, RightAlign(QStringLiteral("Return"), 9), true);
    job.printAt(71, QStringLiteral("Over"));
    job.printAt(2, QStringLiteral("Record"), true);
    job.printAt(13, RightAlign(QStringLiteral("Put In"), 11), true);
    job.printAt(25, RightAlign(QStringLiteral("Taken Out"), 11), true);
    job.printAt(37, RightAlign(QStringLiteral("Value"), 11), true);
    job.printAt(49, RightAlign(QStringLiteral("Loss"), 11), true);
    job.printAt(61, RightAlign(QStringLiteral("%"), 9));
    job.printAt(1, kRule);
    job.endLine();
}

} // namespace

AnnualReturnsOutcome computeAnnualReturns(const PortfolioTables& tables, const ShortDate& dates,
                                          const QDate& valuationDate)
{
    const QString entryError = QStringLiteral("Entry Error");
    if (!valuationDate.isValid())
        return refused(entryError, QStringLiteral("Not a valid date, try again. "));

    AnnualReturns returns;
    returns.valuationDate = valuationDate;
    // Indexed by fund number from 1; element 0 stays unused.
    std::vector<Working> funds(std::size_t(tables.FundCount) + 1);
    Working total;
    total.result.name = QStringLiteral("Total:");
    try {
        for (int r = 1; r <= tables.RecordCount; ++r) {
            const int fund = tables.fundOfRecord(r);
            // Checked before the date, so an unreadable date on a record outside the listed funds
            // refuses nothing.
            if (fund < 1 || fund > tables.FundCount)
                continue;
            const std::optional<QDate> date = tables.RecordInfo[r].date.toDate(dates);
            if (!date)
                return refused(QStringLiteral("Error"),
                               QStringLiteral("Cannot calculate as dates are different format."));
            if (*date > valuationDate) {
                ++returns.recordsLeftOut;
                continue;
            }
            funds[std::size_t(fund)].add(*date, tables.RecordFigures[r]);
            total.add(*date, tables.RecordFigures[r]);
        }
        // Tested before value() runs, since the closing flow would make the list non-empty.
        if (total.flows.isEmpty())
            return refused(entryError,
                           QStringLiteral("The valuation date is before every record. Choose a "
                                          "later date."));

        Fixed totalValue;
        for (int f = 1; f <= tables.FundCount; ++f) {
            Working& fund = funds[std::size_t(f)];
            fund.result.name = tables.FundNames[f].name;
            const Fixed price = tables.FundTotals[f][TotalsColumn::CurrentPrice];
            // A fund with no shares left passes without a price: its value is then 0 and only its
            // past flows count.
            if (!fund.shares.isZero() && price <= Fixed())
                return refused(entryError,
                               fund.result.name
                                   + QStringLiteral(" holds shares on the valuation date but has "
                                                    "no current price."));
            // checkedMul reports an overflow as an empty result, while the sums throw
            // FixedOverflow; both end in the same refusal.
            const std::optional<Fixed> value = fund.shares.checkedMul(price);
            if (!value)
                return refused(QStringLiteral("Error"), kCannotCalculate);
            fund.value(valuationDate, *value);
            totalValue += *value;
            returns.funds.append(fund.result);
        }
        total.value(valuationDate, totalValue);
    } catch (const FixedOverflow&) {
        return refused(QStringLiteral("Error"), kCannotCalculate);
    }
    returns.total = total.result;
    return {returns, {}, {}};
}

QString returnText(const MoneyWeightedReturn& rate)
{
    if (!rate.calculated)
        return kCannotCalculate;
    return formatNumber(double(rate.shownRate() * 100), u"####,,##0.00") + u'%';
}

QString returnBasisText(const MoneyWeightedReturn& rate)
{
    if (!rate.calculated)
        return {};
    if (rate.annualized())
        return QStringLiteral("a year");
    return rate.days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(rate.days);
}

TableText annualReturnsTable(const AnnualReturns& returns, const ShortDate& dates,
                             const QString& currencySymbol)
{
    TableText table;
    const int funds = int(returns.funds.size());
    // The rows filled are the funds, an empty one and the total: 5 funds fill 7 of 12 rows, 10
    // funds fill 12 of 14.
    table.rowCount = std::max(funds + 4, 12);
    table.headings = {QStringLiteral("Name of Fund/Company"),
                      QStringLiteral("First Record"),
                      QStringLiteral("Money Put In"),
                      QStringLiteral("Money Taken Out"),
                      QStringLiteral("Current Value"),
                      QStringLiteral("Gain or Loss"),
                      QStringLiteral("Return %"),
                      QStringLiteral("Return Over")};
    for (const FundReturn& fund : returns.funds)
        table.rows.append(tableRow(fund, dates, QString()));
    table.rows.append(QStringList());
    table.rows.append(tableRow(returns.total, dates, currencySymbol));
    return table;
}

QStringList annualReturnsNotes(const AnnualReturns& returns, const ShortDate& dates)
{
    QStringList notes;
    const QString after = dates.toText(returns.valuationDate);
    if (returns.recordsLeftOut == 1)
        notes << QStringLiteral("1 record dated after %1 is left out.").arg(after);
    else if (returns.recordsLeftOut > 1)
        notes << QStringLiteral("%1 records dated after %2 are left out.")
                     .arg(returns.recordsLeftOut)
                     .arg(after);
    const auto isPeriod
        = [](const FundReturn& f) { return f.rate.calculated && !f.rate.annualized(); };
    if (isPeriod(returns.total)
        || std::any_of(returns.funds.begin(), returns.funds.end(), isPeriod))
        notes << QStringLiteral("A return over less than a year is the return for that period, "
                                "not a yearly rate.");
    return notes;
}

void printAnnualReturns(PrintJob& job, const AnnualReturns& returns, const ShortDate& dates,
                        const QString& currencySymbol)
{
    job.printAt(26, QStringLiteral("Annual Return on Each Fund."));
    job.endLine();
    job.printAt(2, QStringLiteral("Valuation date ") + dates.toText(returns.valuationDate));
    job.endLine();
    printHeadings(job);
    // Title, empty line, date, empty line and four heading lines. From the 3 that startPrintout
    // sets this gives 11; at 53 lines per page the 14th fund brings the counter to 53 and closes
    // the page.
    job.addToCounter(8);

    for (const FundReturn& fund : returns.funds) {
        job.printAt(2, fund.name);
        printFigures(job, fund, dates, QString());
        job.endLine();
        job.endBlock(3, printHeadings);
    }

    // The closing lines are not added to the counter. When the last fund closed a page, they
    // follow the headings printed again.
    job.printAt(1, kRule);
    job.endLine();
    job.printAt(2, returns.total.name);
    printFigures(job, returns.total, dates, currencySymbol);
    const QStringList notes = annualReturnsNotes(returns, dates);
    if (!notes.isEmpty())
        job.endLine();
    for (const QString& note : notes)
        job.printAt(2, note);
}

} // namespace tv
