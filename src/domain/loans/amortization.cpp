#include "domain/loans/amortization.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>

namespace tv {

namespace {

const DaysInYear kDaysInYear[kDaysInYearChoices] = {
    {QStringLiteral("365.25"), 365.25, 26.08928571, 52.17857143},
    {QStringLiteral("365"), 365, 26.07142857, 52.14285714},
    {QStringLiteral("364"), 364, 26, 52},
    {QStringLiteral("363"), 363, 25.92857143, 51.85714286},
    {QStringLiteral("362"), 362, 25.85714286, 51.71428571},
    {QStringLiteral("361"), 361, 25.78571429, 51.57142857},
    {QStringLiteral("360"), 360, 25.71428571, 51.42857143},
};

// The figure rounded to places decimals, halves to even, as a count of 10^-places. The double
// is taken as the decimal it stands for, so 0.00015 is a tie and 2.00005 one too.
std::int64_t roundedHalfEven(double value, int places)
{
    // Stored figures stay below 9.3e14; the rate factors below 1. Larger values fail.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e14)
        throw FixedOverflow();
    char buffer[64];
    const auto written
        = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
    if (written.ec != std::errc())
        throw FixedOverflow();
    const char* p = buffer;
    const char* end = written.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::int64_t units = 0;
    for (; p != end && *p != '.'; ++p)
        units = units * 10 + (*p - '0');
    if (p != end)
        ++p; // the point
    for (int i = 0; i < places; ++i) {
        const int digit = p != end ? *p++ - '0' : 0;
        units = units * 10 + digit;
    }
    if (p != end) {
        const int first = *p++ - '0';
        bool beyondHalf = false;
        for (; p != end; ++p)
            beyondHalf = beyondHalf || *p != '0';
        if (first > 5 || (first == 5 && (beyondHalf || units % 2 != 0)))
            ++units;
    }
    return negative ? -units : units;
}

// What stops a calculation midway; caught at the boundary.
struct ArithmeticFailure : std::exception { };

double checkedFinite(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticFailure();
    return value;
}

// The multiple of the monthly payment each payment is.
double paymentMultiple(PaymentFrequency frequency)
{
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return 1;
    case PaymentFrequency::Semimonthly:
    case PaymentFrequency::BiweeklyAcc:
        return 0.5;
    case PaymentFrequency::TwoWeeks:
        return 12.0 / 26.0;
    case PaymentFrequency::OneWeek:
        return 12.0 / 52.0;
    case PaymentFrequency::WeeklyAcc:
        return 0.25;
    }
    return 1;
}

// Rate periods per year: the per-payment interest factor compounds over these.
double ratePeriods(PaymentFrequency frequency, const DaysInYear& days)
{
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return 12;
    case PaymentFrequency::Semimonthly:
        return 24;
    case PaymentFrequency::TwoWeeks:
    case PaymentFrequency::BiweeklyAcc:
        return days.biweeklyPeriods;
    case PaymentFrequency::OneWeek:
    case PaymentFrequency::WeeklyAcc:
        return days.weeklyPeriods;
    }
    return 12;
}

Fixed at(const std::array<Fixed, kMaxScheduleYears + 1>& table, int year)
{
    return year >= 1 && year <= kMaxScheduleYears ? table[std::size_t(year)] : Fixed();
}

void calculate(const AmortizationInputs& in, AmortizationResult& out)
{
    const FrequencyRules rules = frequencyRules(in.frequency);
    const int k = rules.paymentsPerYear;
    out.paymentsPerYear = k;
    out.view = in.view;

    const double P = in.principal.toDouble();
    // The rate fraction is held in single precision; everything else in double.
    const float rateFraction = float(in.rate.toDouble() / 100.0);
    const double r = double(rateFraction);
    const double c = double(in.compounding);
    const double n = in.termYears.toDouble();
    const double f = ratePeriods(in.frequency, in.days);
    if (in.compounding <= 0 || n <= 0)
        throw ArithmeticFailure();

    const double iM = checkedFinite(std::pow(1.0 + r / c, c / 12.0) - 1.0);
    const double iM8 = roundTo8Decimals(iM);
    const double iP = checkedFinite(std::pow(1.0 + r / c, c / f) - 1.0);
    const double iP8 = roundTo8Decimals(iP);
    out.rateFactor = iP;
    const double d = roundTo8Decimals(1.0 / checkedFinite(std::pow(1.0 + r / c, n * c)));

    // A zero rate (or one so small that the discount rounds to 1) divides zero by zero here.
    out.monthlyPayment = amountHalfEven(checkedFinite(P * iM / (1.0 - d)));
    out.standardTotal = amountHalfEven(out.monthlyPayment.toDouble() * 12.0 * n);
    const double scaled = iM * paymentMultiple(in.frequency);
    out.payment = amountHalfEven(checkedFinite(P * scaled / (1.0 - d)));
    const double payment = out.payment.toDouble();
    const double iS = in.frequency == PaymentFrequency::Monthly ? iM8 : iP8;

    const int cap = int(std::nearbyint(n * rules.rowsPerYearOfTerm));
    if (cap < 1 || cap > kMaxScheduleRows)
        throw ArithmeticFailure();

    AmortizationSchedule& rows = out.schedule;
    rows.assign(std::size_t(cap) + 1, ScheduleRow{});

    double B = P;
    double I = iS * P;
    double Q = payment - I;
    double CI = 0;
    double CP = 0;
    int last = 0;
    Fixed yearNumber;
    for (int p = 1; p <= cap; ++p) {
        if ((p - 1) % k == 0) {
            const int year = (p - 1) / k + 1;
            const Fixed A = at(in.additionalPayments, year);
            // An additional payment must leave something of the balance for this payment.
            if (A < amountHalfEven(B) - rows[std::size_t(p - 1)].principal) {
                Q = amountHalfEven(Q).toDouble() + A.toDouble();
                if (A > Fixed()) {
                    ++out.appliedAdditionalPayments;
                    out.appliedAdditionalYears.append(year);
                }
            }
            yearNumber = amountHalfEven(double(p) / double(k) + 1.0);
        }
        const double interest = I;
        const double principal = Q;
        B -= Q;
        I = iS * B;
        Q = payment - I;
        if (interest < 0)
            break; // the payment before retired the debt
        CI += interest;
        CP += principal;
        ScheduleRow& row = rows[std::size_t(p)];
        row.paymentNumber = p;
        row.interest = amountHalfEven(interest);
        row.principal = amountHalfEven(principal);
        row.balance = amountHalfEven(B);
        row.cumulativeInterest = amountHalfEven(CI);
        row.cumulativePrincipal = amountHalfEven(CP);
        if (in.view == ScheduleView::All && !in.showDates)
            row.yearNumber = yearNumber;
        last = p;
    }
    if (last == 0)
        throw ArithmeticFailure(); // not even the first payment has a positive interest
    rows.resize(std::size_t(last) + 1);

    if (B < 2.0) {
        // The last payment pays exactly what was left. Before the first payment the balance
        // is the principal.
        ScheduleRow& final = rows[std::size_t(last)];
        const ScheduleRow& before = rows[std::size_t(last - 1)];
        const Fixed balanceBefore = last > 1 ? before.balance : in.principal;
        final.principal = balanceBefore;
        final.cumulativeInterest = final.interest + before.cumulativeInterest;
        final.cumulativePrincipal = final.cumulativePrincipal + final.balance;
        final.balance = balanceBefore - final.principal;
    }

    out.lastPayment = last;
    out.yearsToFinalPayment = double(last) / double(k);
    const ScheduleRow& final = rows[std::size_t(last)];
    out.totalPaid = final.cumulativeInterest + final.cumulativePrincipal;
    out.totalInterestSavings = out.standardTotal - out.totalPaid;
    if (out.totalInterestSavings < Fixed::fromInt(10))
        out.totalInterestSavings = Fixed();

    if (in.showDates && in.view == ScheduleView::All) {
        for (int p = 1; p <= last; ++p)
            rows[std::size_t(p)].date = paymentDate(in.frequency, in.firstPaymentDate, p);
    }

    if (in.view == ScheduleView::All) {
        out.viewRowCount = last;
        return;
    }

    const int years = int(std::nearbyint(out.yearsToFinalPayment + 0.49));
    out.yearTotals.assign(std::size_t(years) + 1, YearTotals{});
    for (int y = 1; y <= years; ++y)
        out.yearTotals[std::size_t(y)].year = y;
    bool exhausted = false;
    for (int y = 1; y <= years && !exhausted; ++y) {
        YearTotals& total = out.yearTotals[std::size_t(y)];
        for (int p = (y - 1) * k + 1; p <= y * k && p <= last; ++p) {
            const ScheduleRow& row = rows[std::size_t(p)];
            total.interest += row.interest;
            total.principal += row.principal;
            total.balance = row.balance;
            total.cumulativeInterest = row.cumulativeInterest;
            total.cumulativePrincipal = row.cumulativePrincipal;
            if (row.balance <= Fixed()) {
                exhausted = true;
                break;
            }
        }
    }
    rows.resize(std::size_t(years) + 1);
    for (int y = 1; y <= years; ++y) {
        const YearTotals& total = out.yearTotals[std::size_t(y)];
        ScheduleRow row;
        row.paymentNumber = y;
        row.interest = total.interest;
        row.principal = total.principal;
        row.balance = total.balance;
        row.cumulativeInterest = total.cumulativeInterest;
        row.cumulativePrincipal = total.cumulativePrincipal;
        if (in.showDates)
            row.date = in.firstPaymentDate.addMonths(12 * (y - 1));
        rows[std::size_t(y)] = row;
    }
    out.viewRowCount = years;
}

} // namespace

const DaysInYear& daysInYear(int index)
{
    if (index < 0 || index >= kDaysInYearChoices)
        index = 1;
    return kDaysInYear[index];
}

FrequencyRules frequencyRules(PaymentFrequency frequency)
{
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return {12, 12};
    case PaymentFrequency::Semimonthly:
        return {24, 26};
    case PaymentFrequency::TwoWeeks:
    case PaymentFrequency::BiweeklyAcc:
        return {26, 26};
    case PaymentFrequency::OneWeek:
    case PaymentFrequency::WeeklyAcc:
        return {52, 52};
    }
    return {12, 12};
}

Fixed amountHalfEven(double value)
{
    return Fixed::fromRaw(roundedHalfEven(value, 4));
}

double roundTo8Decimals(double value)
{
    return double(roundedHalfEven(value, 8)) / 1e8;
}

QDate paymentDate(PaymentFrequency frequency, const QDate& first, int payment)
{
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return first.addMonths(payment - 1);
    case PaymentFrequency::Semimonthly:
        // Odd payments fall on the first date's day of a month, even ones 14 days later.
        if (payment % 2 == 1)
            return first.addMonths((payment - 1) / 2);
        return first.addMonths((payment - 2) / 2).addDays(14);
    case PaymentFrequency::TwoWeeks:
    case PaymentFrequency::BiweeklyAcc:
        return first.addDays(14LL * (payment - 1));
    case PaymentFrequency::OneWeek:
    case PaymentFrequency::WeeklyAcc:
        return first.addDays(7LL * (payment - 1));
    }
    return first;
}

AmortizationResult calculateAmortization(const AmortizationInputs& inputs)
{
    AmortizationResult result;
    if (inputs.termYears > Fixed::fromInt(kMaxTermYears)) {
        result.status = AmortizationResult::Status::TermBeyondLimit;
        return result;
    }
    try {
        calculate(inputs, result);
    } catch (const FixedOverflow&) {
        result = AmortizationResult{};
        result.status = AmortizationResult::Status::Failed;
    } catch (const ArithmeticFailure&) {
        result = AmortizationResult{};
        result.status = AmortizationResult::Status::Failed;
    }
    return result;
}

} // namespace tv
