/*
 * Shows how savings last in retirement, either for a given number of years with a percentage taken
 * out yearly, or with a fixed monthly amount until the money or the year limit runs out.
 * retirementIncome checks the inputs, starts an empty result and hands it to percentageTable or
 * fixedAmountTable. Both feed their years through Table, which writes table and grid rows together
 * and keeps the totals. Table::finish has to be the last step, because it adds the totals row and
 * sets the counts that retirementPrintout and the grid depend on.
 */
#include "domain/calculators/retirement_income.h"

#include "domain/common/number_format.h"
#include "domain/common/rounding.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
const QString kAmountPattern = QStringLiteral("####,,###.00");
constexpr int kMonths = 12;

// The year rows as they are made, and their totals.
struct Table {
    explicit Table(CalculatorResult& r)
        : result(r)
    {
    }

    // The caller's result is filled in place, so it has to outlive this object.
    CalculatorResult& result;
    Fixed totalGrowth, totalIncome, lastValue;
    int years = 0;

    void addYear(Fixed growth, Fixed income, Fixed value)
    {
        // The year number is simply the count of calls, so years have to be added in order. It
        // equals the index in growthTable as long as startTable has put in row 0.
        ++years;
        GrowthRow row{};
        row[RetireColumn::Year] = Fixed::fromInt(years);
        row[RetireColumn::Growth] = growth;
        row[RetireColumn::Income] = income;
        row[RetireColumn::Value] = value;
        result.growthTable.push_back(row);
        result.gridRows.append(yearGridRow(years, years, {growth, income, value}));
        totalGrowth += growth;
        totalIncome += income;
        // The value is a state, not a flow: the totals show the latest one, while growth and
        // income are summed.
        lastValue = value;
    }

    void finish(const QString& currencySymbol)
    {
        // The totals land at index years + 1, directly behind the last year, where
        // retirementPrintout looks for them.
        GrowthRow totals{};
        totals[RetireColumn::Year] = Fixed::fromInt(years);
        totals[RetireColumn::Growth] = totalGrowth;
        totals[RetireColumn::Income] = totalIncome;
        totals[RetireColumn::Value] = lastValue;
        result.growthTable.push_back(totals);
        result.gridRows.append(
            totalsGridRow(years + 2, {totalGrowth, totalIncome, lastValue}, currencySymbol));
        // The counts are set at the end because the fixed amount mode learns the number of years
        // only by running through them.
        result.gridRowCount = resultGridRows(years);
        result.resultCount = years;
    }
};

CalculatorResult startTable(WithdrawalMode mode)
{
    CalculatorResult result;
    // Has to agree with retirementGraphSelector, which makes the same choice between values at the
    // end and at the start of a year.
    result.graphTitle = mode == WithdrawalMode::Percentage
        ? QStringLiteral("Retirement value at end of each Year")
        : QStringLiteral("Retirement value at start of each Year");
    // Without this row year 1 would land at index 0 and the printout, which starts reading at
    // index 1, would skip it.
    result.growthTable.emplace_back(); // row 0 is not a year
    return result;
}

void percentageTable(const RetirementInputs& in, const QString& currencySymbol,
                     CalculatorResult& result)
{
    const float r = float(in.ratePercent.toDouble() / 100.0);
    const double w = in.withdrawal.toDouble() / 100.0;
    const int n = wholeYears(in.years);
    Table table(result);
    Fixed value = in.value;
    for (int y = 1; y <= n; ++y) {
        const double v = value.toDouble();
        // The test uses the income cut without the offset, so a rate of 100 per cent passes. With
        // 1,000 in savings, 100 per cent takes out 1,000, while 101 per cent asks for 1,010 and
        // stops.
        const double cutIncome = cutToCent(v * w);
        // Withdrawing the whole value is allowed; only the 0.05 cent offset would exceed it.
        if (cutIncome > v) {
            // Assigning a new result also throws away the rows already added, so a stopped
            // calculation leaves no partial table behind.
            result = CalculatorResult::stopped(cannotWithdrawMessage());
            return;
        }
        const Fixed income = cutToCentWithOffset(v * w);
        // The end value comes straight from the start value, not from the two figures shown beside
        // it, so a row can be a cent off when added up. With 100,000 at 20 per cent and 15 per
        // cent taken out, growth is 20,000, income 15,000 and the end value 105,000; the next year
        // starts from there.
        const Fixed end = cutToCentWithOffset(v * (double(r) - w) + v);
        table.addYear(Fixed::roundDouble(v * double(r)), income, end);
        value = end;
    }
    table.finish(currencySymbol);
}

void fixedAmountTable(const RetirementInputs& in, const QString& currencySymbol,
                      CalculatorResult& result)
{
    const Fixed monthly = in.withdrawal;
    // The yearly amount is twelve times the monthly one and is the income shown for each full
    // year.
    const Fixed annual = monthly * Fixed::fromInt(kMonths);
    const float r = float(in.ratePercent.toDouble() / 100.0);
    // Twelve months at this rate compound to the yearly rate: 10 per cent a year gives about
    // 0.7974 per cent a month, not 0.8333. Both rates are narrowed to float, which affects the
    // last digits of the growth.
    const float q = float(std::pow(1.0 + double(r), 1.0 / kMonths) - 1.0);
    Fixed value = in.value;
    // Savings equal to one year's withdrawals are still accepted.
    if (annual > value) {
        result = CalculatorResult::stopped(cannotWithdrawMessage());
        return;
    }

    Table table(result);
    // One month: the growth at the monthly rate is added and the amount taken out.
    const auto month = [&](Fixed& yearGrowth) {
        // Growth is earned on the value before the month's withdrawal. The lambda changes the
        // shared value, so each call carries on from the month before.
        const Fixed growth = Fixed::roundDouble(value.toDouble() * double(q));
        value = growth + value - monthly;
        yearGrowth += growth;
    };
    for (;;) {
        Fixed yearGrowth;
        for (int m = 0; m < kMonths; ++m)
            month(yearGrowth);
        // A full year is run before the limit and the remaining value are looked at; the check
        // above has made sure that the savings cover the first one.
        table.addYear(yearGrowth, annual, value);
        // Reaching the limit comes first: the table then ends with the money still there as its
        // last value and no closing payout. This also ends the loop when growth keeps up with the
        // withdrawals.
        if (table.years == kCalculatorYearsLimit) {
            table.finish(currencySymbol);
            return;
        }
        // A value exactly equal to one year's withdrawals leaves the loop too and is paid out
        // below over twelve months.
        if (!(value > annual))
            break;
    }
    // The last year: the whole months the value still pays, then everything left is paid out.
    if (monthly.isZero()) {
        result.fail();
        return;
    }
    const Fixed start = value;
    // Rounded down to whole months: 5,300 left at 1,000 a month pays five of them. Less than one
    // month's amount gives 0, so it earns no further growth and is paid out as it stands.
    const auto months = std::int64_t(std::floor(value.toDouble() / monthly.toDouble()));
    Fixed yearGrowth;
    for (std::int64_t m = 0; m < months; ++m)
        month(yearGrowth);
    // The income is the value at the start of this year plus the growth of its months, and the end
    // value is set to zero. At 10 per cent a year the 5,300 earns about 134 in five months, so
    // about 5,434 is paid out. What the month steps leave in value is already part of that sum.
    table.addYear(yearGrowth, start + yearGrowth, Fixed());
    table.finish(currencySymbol);
}
} // namespace

GraphSelector retirementGraphSelector(WithdrawalMode mode)
{
    return mode == WithdrawalMode::Percentage ? GraphSelector::Retirement
                                              : GraphSelector::RetirementAtYearStart;
}

CalculatorMessage cannotWithdrawMessage()
{
    return {QString(), QStringLiteral("Cannot withdraw Annually more than you have in Savings.")};
}

CalculatorResult retirementIncome(const RetirementInputs& inputs, const QString& currencySymbol)
{
    // The years are checked for the percentage mode alone, because fixedAmountTable does not read
    // them.
    if (inputs.mode == WithdrawalMode::Percentage) {
        const int n = wholeYears(inputs.years);
        if (yearsBeyondLimit(n))
            return CalculatorResult::yearsLimit();
        if (n <= 0)
            return CalculatorResult::failed(RetirementInputs::kYearsIndex);
    }
    // The result comes with its graph title and row 0 in place, as Table expects. A stopped
    // calculation replaces it as a whole, title included.
    return guardedResult(startTable(inputs.mode), [&](CalculatorResult& result) {
        if (inputs.mode == WithdrawalMode::Percentage)
            percentageTable(inputs, currencySymbol, result);
        else
            fixedAmountTable(inputs, currencySymbol, result);
    });
}

CalculatorPrintout retirementPrintout(const RetirementInputs& inputs,
                                      const std::vector<std::array<Fixed, 6>>& table,
                                      int resultCount, const QString& currencySymbol)
{
    const bool percentage = inputs.mode == WithdrawalMode::Percentage;
    const auto amount = [&currencySymbol](Fixed figure) {
        return currencySymbol + formatNumber(figure, kAmountPattern);
    };
    // The per cent sign stands inside the field, one column further on, so the digits line
    // up with the amounts.
    const auto percent = [](Fixed figure) { return formatNumber(figure, u"###.00") + u'%'; };

    CalculatorPrintout layout;
    layout.title = QStringLiteral("Retirement Income Calculation");
    layout.titleColumn = 27;
    layout.inputs = {
        {QStringLiteral("Current Value of your Investments on Retirement"), amount(inputs.value),
         51, QString(), 14},
        {QStringLiteral("Annual Interest/Growth Rate (%)"), percent(inputs.ratePercent), 52,
         QString(), 14},
    };
    // The withdrawal is one input with two meanings: a percentage of the value here, an amount of
    // money a month in the other mode. Its label and format have to follow the mode.
    if (percentage) {
        layout.inputs.append({QStringLiteral("Annual Income Withdrawn as a (%) of Current Value"),
                              percent(inputs.withdrawal), 52, QString(), 14});
        layout.inputs.append({QStringLiteral("Time in Years"), formatNumber(inputs.years, u"###"),
                              51, QString(), 14});
    } else {
        layout.inputs.append({QStringLiteral("Monthly Amount of Cash Withdrawn"),
                              amount(inputs.withdrawal), 51, QString(), 14});
    }
    layout.emptyLinesAfterInputs = 1;
    layout.headings = {
        QStringLiteral("Year         Interest/Growth         Annual Income         Current Value")};
    layout.underline = QString(72, u'_');
    // One pair for each amount of a row, in the order growth, income, value.
    layout.columns = {{17, 13}, {39, 14}, {61, 13}};
    layout.counterAtFirstRow = percentage ? 20 : 18;
    // Two rows of the table are not years, row 0 and the totals. An empty table gives a negative
    // number here and prints neither rows nor totals.
    const int last = std::min(resultCount, int(table.size()) - 2);
    for (int y = 1; y <= last; ++y) {
        const GrowthRow& row = table[std::size_t(y)];
        layout.rows.append(
            {row[RetireColumn::Year],
             {row[RetireColumn::Growth], row[RetireColumn::Income], row[RetireColumn::Value]}});
    }
    if (last >= 0) {
        const GrowthRow& totals = table[std::size_t(last) + 1];
        layout.totals = {totals[RetireColumn::Growth], totals[RetireColumn::Income],
                         totals[RetireColumn::Value]};
    }
    return layout;
}

QString retirementHelpText(WithdrawalMode mode, const QString& currencySymbol)
{
    // Each piece is followed by its number of line breaks; the first figures stand level with
    // the boxes beside the help box.
    const QString& cs = currencySymbol;
    // The figures match the calculation: 20 per cent growth less 15 per cent taken out is the
    // yearly increase of 5 per cent named in the text. The break counts keep the sample figures
    // beside their boxes, so they depend on the number of lines before them.
    const QList<std::pair<QString, int>> pieces = mode == WithdrawalMode::Percentage
        ? QList<std::pair<QString, int>>{
              {QStringLiteral("                    With Percentage Option highlighted."), 3},
              {QStringLiteral("100,000.00"), 6},
              {QStringLiteral("         20%"), 5},
              {QStringLiteral("         15%"), 5},
              {QStringLiteral("          25"), 2},
              {QStringLiteral(" Shows ") + cs
                   + QStringLiteral("100,000.00 lump sum invested on retirement at 20% Interest/"),
               1},
              {QStringLiteral(" Growth rate compounded annually for 25 years and taking out 15% at"),
               1},
              {QStringLiteral(" the end of each year from the Current Value at the start of Year."),
               2},
              {QStringLiteral(" Notice that both the Annual Income and the Current Value each"
                              " increase"),
               1},
              {QStringLiteral(" by 5% annually."), 2},
              {QStringLiteral(" Annual Income Withdrawn is defined as being made up of Annual"
                              " Interest/"),
               1},
              {QStringLiteral(" Growth and the sale of some of your investments if necessary to"
                              " give the"),
               1},
              {QStringLiteral(" income you require."), 0},
          }
        : QList<std::pair<QString, int>>{
              {QStringLiteral("                    With Fixed Amount Option highlighted."), 3},
              {QStringLiteral("100,000.00"), 6},
              {QStringLiteral("        10%"), 5},
              {QStringLiteral("  1,000.00"), 2},
              {QStringLiteral(" Shows taking out a fixed amount monthly."), 2},
              {QStringLiteral(" If you are taking out more cash annually than is being generated"
                              " by the"),
               1},
              {QStringLiteral(" Interest/Growth rate, shows number of years before Capital is"
                              " gone."),
               2},
              {QStringLiteral(" If the Annual Income is less than the Interest/Growth rate then"
                              " the"),
               1},
              {QStringLiteral(" calculation ends at 50 years."), 2},
              {QStringLiteral(" Table shows annual totals based on monthly calculation of Annual"
                              " Income,"),
               1},
              {QStringLiteral(" Interest/Growth and Current Value."), 2},
              {QStringLiteral(" Annual Amount of Cash Withdrawn is defined as being made up of"
                              " Annual"),
               1},
              {QStringLiteral(" Interest/Growth and the sale of some of your investments if"
                              " necessary."),
               2},
              {QStringLiteral(" Read 'How to use the Program' for more complex retirement"
                              " planning."),
               0},
          };
    QString text;
    for (const auto& [piece, breaks] : pieces)
        text += piece + QStringLiteral("\r\n").repeated(breaks);
    // The last piece in both lists has no breaks of its own, so the one added here puts the
    // closing word on the next line.
    return text + QStringLiteral("\r\n") + QString(50, u' ') + QStringLiteral("End");
}

} // namespace tv
