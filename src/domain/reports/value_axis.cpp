/*
 * Fits a scale with round steps around chart values and formats figures for it. The step chosen in
 * forValues fixes low, high and decimals, and the tick count, tick texts and lengthened axis all
 * follow from those fields.
 */
#include "domain/reports/value_axis.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Five steps from the lowest to the highest value, before rounding the step up.
constexpr double kRoughSteps = 5;
constexpr int kMostDecimals = 4;
// Ticks that lie within this many steps of a whole step are taken as on it.
constexpr double kStepTolerance = 1e-9;

} // namespace

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

ValueAxis ValueAxis::forValues(const QList<double>& values)
{
    double lo = 0, hi = 0;
    for (double v : values) {
        lo = std::min(lo, finiteOrZero(v));
        hi = std::max(hi, finiteOrZero(v));
    }
    // An empty list or all zeros leaves no span; a span of 1 keeps log10 below from getting 0.
    if (hi - lo <= 0)
        hi = lo + 1;
    const double raw = (hi - lo) / kRoughSteps;
    // Values from 0 to 730 give raw 146, magnitude 100 and f 1.46, so the step is 200 and the axis
    // runs from 0 to 800.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
    ValueAxis axis;
    axis.step = nice * magnitude;
    axis.low = std::floor(lo / axis.step + kStepTolerance) * axis.step;
    axis.high = std::ceil(hi / axis.step - kStepTolerance) * axis.step;
    if (axis.high <= axis.low)
        axis.high = axis.low + axis.step;
    axis.decimals = 0;
    while (axis.decimals < kMostDecimals) {
        const double scaled = axis.step * std::pow(10.0, axis.decimals);
        // A step of 0.25 first becomes whole at 25, which gives 2 decimals.
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            break;
        ++axis.decimals;
    }
    return axis;
}

int ValueAxis::ticks() const
{
    return int(std::lround((high - low) / step));
}

QString ValueAxis::tickText(int i) const
{
    return chartValueText(tick(i), decimals);
}

ValueAxis ValueAxis::extendedBelow() const
{
    ValueAxis longer = *this;
    longer.low -= step;
    return longer;
}

QString chartValueText(double value, int decimals)
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // With 2 decimals, -0.004 is under the 0.005 limit and becomes a plain 0.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    return locale.toString(value, 'f', decimals);
}

} // namespace tv
