#include "domain/reports/money_weighted_return.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace tv {

namespace {

constexpr long double kDaysPerYear = 365.0L;
// ln(10^12): the largest growth or shrinking of the money over the whole period that counts as
// a sensible result. It also keeps every term below 10^12 times its flow, so nothing overflows.
constexpr long double kLargestLogGrowth = 27.631021115928547420L;
// Samples of the sensible range searched for sign changes when the flows change sign more
// than once (then more than one root is possible).
constexpr int kScanIntervals = 256;
// Newton and bisection together; bisection alone halves the bracket below the precision of
// a long double within 128 steps.
constexpr int kMostSteps = 200;
// Where the search for y = ln(1 + r) stops: far below the 0.005 % the window shows.
constexpr long double kPrecision = 1e-15L;

// A flow as the value it grows to by the end date: amount x e^(y x years).
struct Term {
    long double years; // before the end date
    long double amount;
};

// The flows' value at the end date for y = ln(1 + r), and its slope in y.
long double endValue(const std::vector<Term>& terms, long double y, long double* slope = nullptr)
{
    long double value = 0;
    long double derivative = 0;
    for (const Term& t : terms) {
        const long double grown = t.amount * std::exp(y * t.years);
        value += grown;
        derivative += grown * t.years;
    }
    if (slope)
        *slope = derivative;
    return value;
}

int signOf(long double x)
{
    return (x > 0) - (x < 0);
}

// Newton's method on y inside [a, b], where the end value changes sign; a step that would leave
// the bracket or shrink it too slowly is replaced by bisection.
long double refine(const std::vector<Term>& terms, long double a, long double b)
{
    long double below = a; // end value < 0
    long double above = b; // end value > 0
    if (endValue(terms, a) > 0)
        std::swap(below, above);
    long double y = (a + b) / 2;
    long double step = std::fabs(b - a);
    long double lastStep = step;
    long double slope = 0;
    long double value = endValue(terms, y, &slope);
    for (int i = 0; i < kMostSteps && value != 0; ++i) {
        const bool newtonLeaves = ((y - above) * slope - value) * ((y - below) * slope - value) > 0;
        const bool newtonSlow = std::fabs(2 * value) > std::fabs(lastStep * slope);
        lastStep = step;
        if (newtonLeaves || newtonSlow) {
            step = (above - below) / 2;
            y = below + step;
        } else {
            step = value / slope;
            y -= step;
        }
        // Near the root the sum is rounding noise; a step this small is below anything shown.
        if (std::fabs(step) <= kPrecision * std::max(1.0L, std::fabs(y)))
            break;
        value = endValue(terms, y, &slope);
        if (value < 0)
            below = y;
        else
            above = y;
    }
    return y;
}

} // namespace

MoneyWeightedReturn moneyWeightedReturn(const QList<CashFlow>& flows, const QDate& endDate)
{
    MoneyWeightedReturn result;
    if (!endDate.isValid())
        return result;
    // Days before the end date -> the day's flows added together, latest day first.
    std::map<qint64, long double> byDay;
    for (const CashFlow& flow : flows) {
        if (!flow.date.isValid() || flow.date > endDate || !std::isfinite(flow.amount))
            return result;
        byDay[flow.date.daysTo(endDate)] += flow.amount;
    }
    if (byDay.empty())
        return result;
    result.days = byDay.rbegin()->first;
    if (result.days <= 0)
        return result;

    std::vector<Term> terms;
    int signChanges = 0;
    int lastSign = 0;
    for (auto day = byDay.rbegin(); day != byDay.rend(); ++day) { // in date order
        const int sign = signOf(day->second);
        if (sign == 0)
            continue;
        if (lastSign != 0 && sign != lastSign)
            ++signChanges;
        lastSign = sign;
        terms.push_back({(long double)day->first / kDaysPerYear, day->second});
    }
    // One sign change in date order allows exactly one root (Descartes' rule of signs for
    // the end value as a sum of powers of 1 + r); none allows none.
    if (signChanges == 0)
        return result;

    const long double years = (long double)result.days / kDaysPerYear;
    const long double lo = -kLargestLogGrowth / years;
    const long double hi = kLargestLogGrowth / years;
    long double a = lo;
    long double b = hi;
    std::optional<long double> exact;
    if (signChanges == 1) {
        const int atLo = signOf(endValue(terms, lo));
        const int atHi = signOf(endValue(terms, hi));
        if (atLo == 0)
            exact = lo;
        else if (atHi == 0)
            exact = hi;
        else if (atLo == atHi)
            return result; // the one root lies outside the sensible range
    } else {
        // Stepped through the range by multiplying each term by its growth over one step,
        // which spares an exponential per term and sample.
        const long double stepY = (hi - lo) / kScanIntervals;
        std::vector<long double> grown(terms.size());
        std::vector<long double> stepGrowth(terms.size());
        for (std::size_t i = 0; i < terms.size(); ++i) {
            grown[i] = terms[i].amount * std::exp(lo * terms[i].years);
            stepGrowth[i] = std::exp(stepY * terms[i].years);
        }
        int roots = 0;
        int lastSeen = signOf(endValue(terms, lo));
        long double lastY = lo;
        bool onZero = lastSeen == 0;
        if (onZero) {
            roots = 1;
            exact = lo;
        }
        for (int k = 1; k <= kScanIntervals; ++k) {
            const long double y = lo + stepY * k;
            long double value = 0;
            for (std::size_t i = 0; i < terms.size(); ++i) {
                grown[i] *= stepGrowth[i];
                value += grown[i];
            }
            const int sign = signOf(value);
            if (sign == 0) {
                if (!onZero) {
                    ++roots;
                    exact = y;
                }
                onZero = true;
                continue;
            }
            if (lastSeen != 0 && sign != lastSeen && !onZero) {
                ++roots;
                a = lastY;
                b = y;
            }
            onZero = false;
            lastSeen = sign;
            lastY = y;
        }
        if (roots != 1)
            return result;
    }

    const long double y = exact ? *exact : refine(terms, a, b);
    result.annualRate = std::expm1(y);
    result.periodRate = std::expm1(y * years);
    result.calculated = std::isfinite(result.annualRate) && std::isfinite(result.periodRate);
    return result;
}

MoneyWeightedReturn xirr(const QList<CashFlow>& flows)
{
    QDate last;
    for (const CashFlow& flow : flows)
        if (flow.date.isValid() && (last.isNull() || flow.date > last))
            last = flow.date;
    return moneyWeightedReturn(flows, last);
}

} // namespace tv
