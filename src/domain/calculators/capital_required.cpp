/*
 * Works out the equal yearly payment that grows to a wanted capital, and lays the result out for
 * printing. capitalRequired turns away unusable year counts, derives the payment, then runs
 * through the years and fills two outputs side by side: growthTable, indexed by year with the
 * totals behind the last year, and gridRows for the screen. capitalRequiredPrintout recalculates
 * nothing; it reads the table of a finished calculation and relies on that row layout, so the
 * inputs passed to it have to be the ones the table was made from.
 */
#include "domain/calculators/capital_required.h"

#include "domain/common/number_format.h"
#include "domain/common/rounding.h"

#include <algorithm>
#include <cmath>

namespace tv {

CalculatorResult capitalRequired(const CapitalRequiredInputs& inputs, const QString& currencySymbol)
{
    const int n = wholeYears(inputs.years);
    if (yearsBeyondLimit(n))
        return CalculatorResult::yearsLimit();
    if (n <= 0)
        return CalculatorResult::failed(CapitalRequiredInputs::kYearsIndex);
    const double c = inputs.capital.toDouble();
    // For a capital of 1,000 at 10 per cent over 2 years the divisor below is (1.21 - 1) / 0.1 *
    // 1.1 = 2.31, so the yearly payment a is about 432.90.
    const double r = inputs.ratePercent.toDouble() / 100.0;
    // Without growth the capital is saved in equal parts; the level-payment formula would
    // divide zero by zero.
    const double a = r == 0 ? c / n : c / ((std::pow(1.0 + r, n) - 1.0) / r * (1.0 + r));
    // A rate of -100 per cent makes the divisor 0 and a infinite or not a number. That has to end
    // here, before a reaches the rounding to Fixed.
    if (n <= 0 || !std::isfinite(a))
        return CalculatorResult::failed();

    return guardedResult(CalculatorResult::forYears(n), [&](CalculatorResult& result) {
        // Row 0 is left blank so that a row's index is its year: 25 years need 27 rows, with the
        // totals in row 26.
        result.growthTable.resize(std::size_t(n) + 2);
        // Both start as the growth of year 1, earned by the first payment alone. The unrounded one
        // feeds the running value and must stay unrounded, or cent errors would pile up over the
        // years.
        double growth = a * r;      // I(y), added to the value
        double shownGrowth = a * r; // D(y)
        double value = 0, invested = 0, totalGrowth = 0;
        for (int y = 1; y <= n; ++y) {
            value += a + growth;
            invested += a;
            totalGrowth += growth;
            GrowthRow& row = result.growthTable[std::size_t(y)];
            row[CapitalColumn::Year] = Fixed::fromInt(y);
            row[CapitalColumn::Investment] = Fixed::roundDouble(a);
            row[CapitalColumn::Growth] = Fixed::roundDouble(shownGrowth);
            row[CapitalColumn::Value] = Fixed::roundDouble(value);
            result.gridRows.append(
                yearGridRow(y, y,
                            {row[CapitalColumn::Investment], row[CapitalColumn::Growth],
                             row[CapitalColumn::Value]}));
            // Next year's payment is in place from the start of that year, so it earns growth
            // together with the value carried over. In the example (476.19 + 432.90) * 0.1 gives
            // 90.91, and year 2 ends at 1,000.00.
            growth = (value + a) * r;
            shownGrowth = roundToCentHalfUp((value + a) * r);
        }
        GrowthRow& totals = result.growthTable[std::size_t(n) + 1];
        totals[CapitalColumn::Year] = Fixed::fromInt(n + 1);
        totals[CapitalColumn::Investment] = Fixed::roundDouble(invested);
        totals[CapitalColumn::Growth] = Fixed::roundDouble(totalGrowth);
        totals[CapitalColumn::Value] = Fixed::roundDouble(value);
        // Nothing is appended for grid row n + 1, which leaves a gap between the last year and the
        // totals.
        result.gridRows.append(
            totalsGridRow(n + 2,
                          {totals[CapitalColumn::Investment], totals[CapitalColumn::Growth],
                           totals[CapitalColumn::Value]},
                          currencySymbol));
    });
}

CalculatorPrintout capitalRequiredPrintout(const CapitalRequiredInputs& inputs,
                                           const std::vector<std::array<Fixed, 6>>& table,
                                           int resultCount, const QString& currencySymbol)
{
    CalculatorPrintout layout;
    layout.title = QStringLiteral("Amount of Annual Investment Required");
    layout.titleColumn = 22;
    layout.inputs = {
        {QStringLiteral("Amount of Capital I want on Retirement."),
         currencySymbol + formatNumber(inputs.capital, u"##,,###.00"), 52, QString(), 14},
        // The per cent sign stands inside the field, so the figure's digits line up with the
        // amounts above and below it.
        {QStringLiteral("Annual Interest/Growth Rate(%)."),
         formatNumber(inputs.ratePercent, u"###.00") + u'%', 53, QString(), 14},
        {QStringLiteral("At the end of how many Years."), formatNumber(inputs.years, u"###"), 52,
         QString(), 14},
    };
    layout.emptyLinesAfterInputs = 2;
    layout.headings = {
        QStringLiteral("Year        Annual Investment      Interest/Growth         Current Value")};
    layout.underline = QString(72, u'_');
    layout.counterAtFirstRow = 18;
    // The size is cast to int before the subtraction: an empty table then gives -2, which skips
    // both the rows and the totals, where an unsigned size would wrap round to a huge count.
    const int last = std::min(resultCount, int(table.size()) - 2);
    for (int y = 1; y <= last; ++y) {
        const GrowthRow& row = table[std::size_t(y)];
        layout.rows.append({row[CapitalColumn::Year],
                            {row[CapitalColumn::Investment], row[CapitalColumn::Growth],
                             row[CapitalColumn::Value]}});
    }
    if (last >= 0) {
        const GrowthRow& totals = table[std::size_t(last) + 1];
        layout.totals = {totals[CapitalColumn::Investment], totals[CapitalColumn::Growth],
                         totals[CapitalColumn::Value]};
    }
    return layout;
}

QString capitalRequiredHelpText(const QString& currencySymbol)
{
    // The three figures stand level with the three boxes beside the help box.
    const auto breaks = [](int count) { return QStringLiteral("\r\n").repeated(count); };
    return breaks(3) + QStringLiteral("100,000.00") + breaks(5) + QStringLiteral("            20%")
        + breaks(5) + QStringLiteral("             25") + breaks(3)
        + QStringLiteral(" Example. Will show how much annual savings are required to build"
                         " your Capital")
        + breaks(1) + QStringLiteral(" to ") + currencySymbol
        + QStringLiteral("100,000.00 at 20% compounded over 25 Years.");
}

} // namespace tv
