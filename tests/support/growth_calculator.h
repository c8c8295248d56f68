#pragma once

#include "domain/calculators/calculator_result.h"

#include <algorithm>

namespace tv::test {

// The arithmetic of a small calculator used to try the shared calculator frame: an amount
// (CalcInputs 1) grows at a yearly rate in per cent (2), compounded once a year, for a number
// of years (3). GrowthTable row y: the year, the value at its start, the growth of the year,
// the value at its end; the row after the last year holds the totals.
inline CalculatorResult growthResult(const CalculatorInputs& inputs, const QString& currencySymbol)
{
    const Fixed amount = inputs[1];
    if (amount == Fixed())
        return CalculatorResult::stopped(
            {QStringLiteral("Help"), QStringLiteral("Nothing to grow.")});
    const int years = wholeYears(inputs[3]);
    return guardedResult(CalculatorResult::forYears(years), [&](CalculatorResult& r) {
        const double rate = inputs[2].toDouble() / 100.0;
        r.growthTable.resize(std::size_t(std::max(years, 0)) + 2);
        Fixed value = amount;
        Fixed growthTotal;
        for (int y = 1; y <= years; ++y) {
            const Fixed growth = Fixed::roundDouble(value.toDouble() * rate); // throws on overflow
            const Fixed end = value + growth;
            r.growthTable.at(std::size_t(y))
                = {Fixed(), Fixed::fromInt(y), value, growth, end, Fixed()};
            r.gridRows.append(yearGridRow(y, y, {value, growth, end}));
            value = end;
            growthTotal += growth;
        }
        r.growthTable.at(std::size_t(years + 1))
            = {Fixed(), Fixed::fromInt(years), amount, growthTotal, value, Fixed()};
        r.gridRows.append(totalsGridRow(years + 2, {amount, growthTotal, value}, currencySymbol));
    });
}

} // namespace tv::test
