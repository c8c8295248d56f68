/*
 * Projects a retirement account year by year from an opening balance, contributions, return and
 * inflation, and prints the projection. plan401K fills growthTable and gridRows in one pass; each
 * year starts from the rounded value the year before left behind. The opening balance runs through
 * the whole layout: it shifts the grid rows, counts as money put in and gets a line of its own
 * above the totals. printPlan401K reads the finished table and repeats the same two balance
 * conditions, so grid and print have to be changed together.
 */
#include "domain/calculators/plan_401k.h"

#include "domain/calculators/year_interest.h"
#include "domain/common/number_format.h"
#include "domain/print/print_job.h"

#include <algorithm>

namespace tv {

namespace {
const QString kAmountPattern = QStringLiteral("####,,###.00");
const Fixed kOne = Fixed::fromInt(1);

// A balance of 1 or less has no row of its own in the grid and the printout.
bool showsBalance(Fixed balance)
{
    return balance > kOne;
}

// value less inflation at rate f
Fixed lessInflation(Fixed value, double f)
{
    // Inflation is taken as a share of the value, not divided out: 1,000 at 3 per cent becomes
    // 970, not 970.87.
    const double v = value.toDouble();
    return Fixed::roundDouble(v - v * f);
}

} // namespace

CalculatorResult plan401K(const Plan401KInputs& in, const QString& currencySymbol)
{
    const int n = wholeYears(in.years);
    if (yearsBeyondLimit(n))
        return CalculatorResult::yearsLimit();
    if (n <= 0)
        return CalculatorResult::failed(Plan401KInputs::kYearsIndex);
    const bool balanceRow = showsBalance(in.balance);
    // With a balance row in grid row 1, year y moves to grid row y + 1. The growth table is not
    // shifted: there row y stays year y.
    const int offset = balanceRow ? 1 : 0;
    CalculatorResult start = CalculatorResult::forYears(n);
    // A balance above 1 puts the totals in grid row n + 4, which together with the heading row
    // takes n + 5 rows. With 50 years that is the balance in row 1, the years in rows 2 to 51, the
    // opening balance line in row 53 and the totals in row 54.
    start.gridRowCount
        = n + 4 < kCalculatorGridRows ? kCalculatorGridRows : n + 4 + (in.balance.isZero() ? 0 : 1);
    return guardedResult(std::move(start), [&](CalculatorResult& result) {
        // Both contribution rates are shares of the same salary, so they are added up front: 6 and
        // 4 per cent of 50,000 make one contribution of 5,000.
        const double c = (in.contributionPercent.toDouble() + in.companyPercent.toDouble()) / 100.0;
        const double g = in.raisePercent.toDouble() / 100.0;
        // The return rate is narrowed to single precision before it goes to YearInterest. Keeping
        // it in double could change the last digits of the results.
        const float r = float(in.returnPercent.toDouble() / 100.0);
        const double f = in.inflationPercent.toDouble() / 100.0;

        result.growthTable.resize(std::size_t(n) + 2);
        // The balance is stored in row 0 even when it is too small for a grid row.
        result.growthTable[0][Plan401KColumn::Value] = in.balance;
        if (balanceRow)
            result.gridRows.append({1,
                                    {QString(), QString(), QString(), QString(),
                                     formatNumber(in.balance, kAmountPattern)}});

        // Year 1 takes the first contribution unrounded into its base.
        Fixed salary = in.salary;
        // This product stays a double because it is added to the balance twice below. Rounding it
        // first could move the base or the value of year 1 by the smallest unit of Fixed.
        const double firstContribution = salary.toDouble() * c;
        const Fixed firstBase = Fixed::roundDouble(in.balance.toDouble() + firstContribution);
        Fixed contribution = Fixed::roundDouble(firstContribution);
        Fixed interest = YearInterest(firstBase, r);
        Fixed value = lessInflation(
            Fixed::roundDouble(in.balance.toDouble() + firstContribution + interest.toDouble()), f);
        // The total put in starts with the opening balance. A balance of 1,000 with contributions
        // of 5,000 and 5,100 gives 11,100.
        Fixed total = firstBase;
        for (int y = 1;; ++y) {
            GrowthRow& row = result.growthTable[std::size_t(y)];
            row[Plan401KColumn::Salary] = salary;
            row[Plan401KColumn::Year] = Fixed::fromInt(y);
            row[Plan401KColumn::Contribution] = contribution;
            row[Plan401KColumn::Return] = interest;
            row[Plan401KColumn::Value] = value;
            result.gridRows.append(
                yearGridRow(y + offset, y, {salary, contribution, interest, value}));
            // Leaving in the middle of the loop keeps the raise and contribution of year n + 1 out
            // of the total. With one year the total is just the first base.
            if (y == n)
                break;
            // Salary and contribution are raised side by side, each from its own rounded figure.
            // At 2 per cent the 50,000 becomes 51,000 and the 5,000 becomes 5,100; over many years
            // the contribution may drift slightly from the exact share of the salary.
            salary = Fixed::roundDouble(salary.toDouble() + salary.toDouble() * g);
            contribution
                = Fixed::roundDouble(contribution.toDouble() + contribution.toDouble() * g);
            // The value carried over has already lost its inflation, so the reduction compounds
            // from year to year along with the return.
            const Fixed base = value + contribution;
            interest = YearInterest(base, r);
            value = lessInflation(base + interest, f);
            total += contribution;
        }
        GrowthRow& totals = result.growthTable[std::size_t(n) + 1];
        totals[Plan401KColumn::Year] = Fixed::fromInt(n);
        totals[Plan401KColumn::Contribution] = total;
        // What is left after the money put in counts as growth. It turns negative when inflation
        // takes more than the interest brings, and it is not the sum of the interest column when
        // inflation is above zero.
        totals[Plan401KColumn::Return] = value - total;
        totals[Plan401KColumn::Value] = value;
        // No salary total: the amounts start in the contributions column. The total put in
        // includes the opening balance, which the column does not list: a row of its own above
        // the totals shows it, so the column adds up.
        int totalsRow = n + 2 + offset;
        // This condition is wider than showsBalance: a balance of 0.50 gets no row at the top but
        // is part of the total, so it is listed here. The increment moves the totals one row
        // further down.
        if (!in.balance.isZero())
            result.gridRows.append({totalsRow++,
                                    {QStringLiteral("Opening"), QStringLiteral("balance:"),
                                     currencySymbol + formatNumber(in.balance, u"####,,##0.00")}});
        result.gridRows.append(
            totalsGridRow(totalsRow, {total, value - total, value}, currencySymbol, 2));
    });
}

void printPlan401K(PrintJob& job, const Plan401KInputs& in,
                   const std::vector<std::array<Fixed, 6>>& table, int resultCount,
                   const QString& currencySymbol)
{
    const auto amount = [&currencySymbol](Fixed figure) {
        return currencySymbol + formatNumber(figure, u"##,,###.00");
    };
    // Here the per cent sign stands inside the field, so the digits line up with the amounts.
    const auto percent = [](Fixed figure) { return formatNumber(figure, u"###.00") + u'%'; };

    CalculatorPrintout layout;
    layout.title = QStringLiteral("Investment Growth - 401K Plan");
    layout.titleColumn = 25;
    layout.inputs = {
        {QStringLiteral("Current balance in your 401K account"), amount(in.balance), 52, {}, 14},
        {QStringLiteral("Your current annual salary"), amount(in.salary), 52, {}, 14},
        {QStringLiteral("Your annual 401K rate of contribution"),
         percent(in.contributionPercent),
         53,
         {},
         14},
        {QStringLiteral("The company contribution rate"), percent(in.companyPercent), 53, {}, 14},
        {QStringLiteral("Estimated rate of annual salary raises"),
         percent(in.raisePercent),
         53,
         {},
         14},
        {QStringLiteral("Annual rate of return on your 401K"),
         percent(in.returnPercent),
         53,
         {},
         14},
        {QStringLiteral("Estimated rate of annual inflation"),
         percent(in.inflationPercent),
         53,
         {},
         14},
        {QStringLiteral("The number of years to retirement"),
         formatNumber(in.years, u"###"),
         52,
         {},
         14},
    };
    layout.emptyLinesAfterInputs = 1;
    layout.headings = {
        QStringLiteral(" Year   Annual Salary   Contributions   Interest/Growth    Current Value")};
    layout.underline = u' ' + QString(71, u'_');
    // The pairs run in the order of the row amounts: salary, contribution, return, value. The
    // totals have no salary, so their list repeats the last three pairs and must follow any change
    // to them.
    layout.columns = {{10, 12}, {25, 14}, {44, 13}, {61, 13}};
    layout.totalColumns = {{25, 14}, {44, 13}, {61, 13}};
    // A table without a calculation has fewer than two rows, which makes this negative and leaves
    // out rows and totals.
    const int last = std::min(resultCount, int(table.size()) - 2);
    for (int y = 1; y <= last; ++y) {
        const GrowthRow& row = table[std::size_t(y)];
        layout.rows.append({row[Plan401KColumn::Year],
                            {row[Plan401KColumn::Salary], row[Plan401KColumn::Contribution],
                             row[Plan401KColumn::Return], row[Plan401KColumn::Value]}});
    }
    if (last >= 0) {
        const GrowthRow& totals = table[std::size_t(last) + 1];
        layout.totals = {totals[Plan401KColumn::Contribution], totals[Plan401KColumn::Return],
                         totals[Plan401KColumn::Value]};
    }
    if (!in.balance.isZero())
        layout.linesBeforeTotals = {{QStringLiteral("Opening balance:"), {in.balance}}};

    // Head, rows and totals are printed by separate calls so that the balance line can go between
    // the headings and year 1.
    printCalculatorHead(job, layout);
    if (showsBalance(in.balance)) {
        // Column 61 and width 13 are those of the last amount column, which puts the balance above
        // the yearly values.
        job.printAt(61, RightAlign(formatNumber(in.balance, kAmountPattern), 13));
        // The balance line is printed outside printCalculatorRows, so it is added to the job's
        // counter here.
        job.addToCounter(1);
    }
    printCalculatorRows(job, layout);
    printCalculatorTotals(job, layout, currencySymbol);
}

QString plan401KHelpText()
{
    // Each sentence stands beside its box.
    const auto breaks = [](int count) { return QStringLiteral("\r\n").repeated(count); };
    // The runs of line breaks hold the sentences at the height of their boxes. A sentence that
    // grows by a line pushes down everything after it unless the next run is shortened.
    return QStringLiteral(" For results click Calculate.")
        + QStringLiteral(" Click any yellow box and type in your figures.") + breaks(2)
        + QStringLiteral(" If you have already have a plan, type the current balance. If none"
                         " type 0.")
        + breaks(3) + QStringLiteral(" Type in your current annual salary.") + breaks(4)
        + QStringLiteral(" Type in your annual contribution rate.") + breaks(4)
        + QStringLiteral(" Your company contribution rate. If none type 0.") + breaks(4)
        + QStringLiteral(" Type in the estimated percentage of annual salary increase.") + breaks(4)
        + QStringLiteral(" Type in the estimated annual income/growth rate of your plan.")
        + breaks(3)
        + QStringLiteral(" Leave at 0 unless you want to see the purchasing power in today's"
                         " dollars.")
        + breaks(1)
        + QStringLiteral(" Type in inflation rate. Current Value each year will be reduced at this"
                         " rate.")
        + breaks(4) + QStringLiteral(" Type in the estimated number of years to retirement.")
        + breaks(4) + QString(50, u' ') + QStringLiteral("End");
}

} // namespace tv
