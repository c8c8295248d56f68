#include "domain/loans/amortization.h"

#include <algorithm>
#include <cmath>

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

double checkedFinite(double value)
{
    if (!std::isfinite(value))
        throw AmortizationFailure();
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

// The term the arithmetic uses, in years: a loan's months / 12 exactly, otherwise termYears.
double termInYears(const AmortizationInputs& in)
{
    return in.termMonths > 0 ? double(in.termMonths) / 12.0 : in.termYears.toDouble();
}

Fixed at(const std::array<Fixed, kMaxScheduleYears + 1>& table, int year)
{
    return year >= 1 && year <= kMaxScheduleYears ? table[std::size_t(year)] : Fixed();
}

// Whether the additional payment of a year is taken with the year's first payment, owed being
// the balance before it and previousPrincipal the principal part of the payment before (zero
// for the first): it must leave something of the balance for this payment. A payment taken is
// counted, one refused is recorded with its reason.
bool takesAdditionalPayment(PaymentRun& run, int year, Fixed amount, Fixed owed,
                            Fixed previousPrincipal)
{
    if (amount < owed - previousPrincipal) {
        if (amount > Fixed()) {
            ++run.appliedAdditionalPayments;
            run.appliedAdditionalYears.append(year);
        }
        return true;
    }
    if (amount > Fixed()) {
        using Reason = SkippedAdditionalPayment::Reason;
        const Reason reason = owed <= Fixed() ? Reason::PaidOffBefore
            : amount >= owed                  ? Reason::NotBelowBalance
                                              : Reason::LeavesTooLittle;
        run.skippedAdditionalPayments.append({year, amount, reason});
    }
    return false;
}

} // namespace

Fixed reportedInterestSavings(Fixed saving)
{
    return saving < Fixed::fromInt(10) ? Fixed() : saving;
}

namespace {

// The years within the term whose first payment never came: the debt was retired before.
void skipYearsNeverReached(PaymentRun& run, const AmortizationInputs& in, int lastYearSeen, int cap,
                           int k)
{
    const int yearsInCap = (cap - 1) / k + 1;
    for (int year = lastYearSeen + 1; year <= std::min(yearsInCap, kMaxScheduleYears); ++year) {
        const Fixed A = at(in.additionalPayments, year);
        if (A > Fixed())
            run.skippedAdditionalPayments.append(
                {year, A, SkippedAdditionalPayment::Reason::PaidOffBefore});
    }
}

// The row cap: the term times the frequency's rows per year of term.
int rowCap(const AmortizationInputs& in)
{
    const int cap
        = int(std::nearbyint(termInYears(in) * frequencyRules(in.frequency).rowsPerYearOfTerm));
    if (cap < 1 || cap > kMaxScheduleRows)
        throw AmortizationFailure();
    return cap;
}

void calculate(const AmortizationInputs& in, AmortizationResult& out)
{
    const int k = frequencyRules(in.frequency).paymentsPerYear;
    out.paymentsPerYear = k;
    out.view = in.view;

    const RateFactors factors = rateFactors(in);
    out.rateFactor = factors.period;
    const LoanPayments payments = loanPayments(in, factors);
    out.monthlyPayment = payments.monthly;
    out.standardTotal = payments.standardTotal;
    out.payment = (in.lenderRounding ? roundToCent(payments.payment) : payments.payment)
        + in.extraPerPayment;

    PaymentRun run = in.lenderRounding ? runLenderPayments(in, factors.schedule, out.payment)
                                       : runPayments(in, factors.schedule, out.payment);
    const int last = run.lastPayment;
    out.appliedAdditionalPayments = run.appliedAdditionalPayments;
    out.appliedAdditionalYears = run.appliedAdditionalYears;
    out.skippedAdditionalPayments = run.skippedAdditionalPayments;
    out.lastPayment = last;
    out.yearsToFinalPayment = double(last) / double(k);
    const ScheduleRow& final = run.rows[std::size_t(last)];
    out.balanceRemaining = final.balance;
    out.finalPayment = final.interest + final.principal;
    out.totalPaid = final.cumulativeInterest + final.cumulativePrincipal;
    out.totalInterestSavings = reportedInterestSavings(out.standardTotal - out.totalPaid);

    if (in.view == ScheduleView::All) {
        if (in.showDates) {
            for (int p = 1; p <= last; ++p)
                run.rows[std::size_t(p)].date = paymentDate(in.frequency, in.firstPaymentDate, p);
        }
        out.schedule = std::move(run.rows);
        out.viewRowCount = last;
        return;
    }

    out.yearTotals = annualTotals(run.rows, last, k);
    const int years = int(out.yearTotals.size()) - 1;
    out.schedule.assign(std::size_t(years) + 1, ScheduleRow{});
    for (int y = 1; y <= years; ++y) {
        const YearTotals& total = out.yearTotals[std::size_t(y)];
        ScheduleRow& row = out.schedule[std::size_t(y)];
        row.paymentNumber = y;
        row.interest = total.interest;
        row.principal = total.principal;
        row.balance = total.balance;
        row.cumulativeInterest = total.cumulativeInterest;
        row.cumulativePrincipal = total.cumulativePrincipal;
        if (in.showDates)
            row.date = in.firstPaymentDate.addMonths(12 * (y - 1));
    }
    out.viewRowCount = years;
}

} // namespace

RateFactors rateFactors(const AmortizationInputs& in)
{
    // The rate fraction is held in single precision; everything else in double.
    const float rateFraction = float(in.rate.toDouble() / 100.0);
    const double r = double(rateFraction);
    const double c = double(in.compounding);
    const double n = termInYears(in);
    const double f = ratePeriods(in.frequency, in.days);
    if (in.compounding <= 0 || n <= 0)
        throw AmortizationFailure();

    RateFactors factors;
    factors.monthly = checkedFinite(std::pow(1.0 + r / c, c / 12.0) - 1.0);
    factors.period = checkedFinite(std::pow(1.0 + r / c, c / f) - 1.0);
    factors.schedule = roundHalfEvenTo8Decimals(
        in.frequency == PaymentFrequency::Monthly ? factors.monthly : factors.period);
    const double discount = 1.0 / checkedFinite(std::pow(1.0 + r / c, n * c));
    factors.discount = in.termMonths > 0 ? discount : roundHalfEvenTo8Decimals(discount);
    return factors;
}

LoanPayments loanPayments(const AmortizationInputs& in, const RateFactors& factors)
{
    const double P = in.principal.toDouble();
    const double iM = factors.monthly;
    const double d = factors.discount;
    const double n = termInYears(in);
    LoanPayments payments;
    if (in.rate.isZero()) {
        // Interest free: the principal in equal parts, which is where iM / (1 - d) tends to
        // as the rate goes to zero. The formula itself would divide zero by zero.
        if (n <= 0)
            throw AmortizationFailure();
        payments.monthly = roundHalfEven(P / (12.0 * n));
        payments.payment = roundHalfEven(P * paymentMultiple(in.frequency) / (12.0 * n));
    } else {
        // A rate so small that the discount rounds to 1 divides by zero here.
        payments.monthly = roundHalfEven(checkedFinite(P * iM / (1.0 - d)));
        const double scaled = iM * paymentMultiple(in.frequency);
        payments.payment = roundHalfEven(checkedFinite(P * scaled / (1.0 - d)));
    }
    payments.standardTotal = roundHalfEven(payments.monthly.toDouble() * 12.0 * n);
    return payments;
}

PaymentRun runPayments(const AmortizationInputs& in, double iS, Fixed paymentAmount)
{
    const int k = frequencyRules(in.frequency).paymentsPerYear;
    const int cap = rowCap(in);

    PaymentRun run;
    AmortizationSchedule& rows = run.rows;
    rows.assign(std::size_t(cap) + 1, ScheduleRow{});

    const double P = in.principal.toDouble();
    const double payment = paymentAmount.toDouble();
    double B = P;
    double I = iS * P;
    double Q = payment - I;
    double CI = 0;
    double CP = 0;
    int last = 0;
    int lastYearSeen = 0;
    Fixed yearNumber;
    for (int p = 1; p <= cap; ++p) {
        if ((p - 1) % k == 0) {
            const int year = (p - 1) / k + 1;
            lastYearSeen = year;
            const Fixed A = at(in.additionalPayments, year);
            if (takesAdditionalPayment(run, year, A, roundHalfEven(B),
                                       rows[std::size_t(p - 1)].principal))
                Q = roundHalfEven(Q).toDouble() + A.toDouble();
            yearNumber = roundHalfEven(double(p) / double(k) + 1.0);
        }
        const double interest = I;
        const double principal = Q;
        // The payment before retired the debt: with a rate, the interest on what it overpaid
        // is below zero; without one, nothing is owed.
        const bool retired = interest < 0 || (iS == 0 && roundHalfEven(B) <= Fixed());
        B -= Q;
        I = iS * B;
        Q = payment - I;
        if (retired)
            break;
        CI += interest;
        CP += principal;
        ScheduleRow& row = rows[std::size_t(p)];
        row.paymentNumber = p;
        row.interest = roundHalfEven(interest);
        row.principal = roundHalfEven(principal);
        row.balance = roundHalfEven(B);
        row.cumulativeInterest = roundHalfEven(CI);
        row.cumulativePrincipal = roundHalfEven(CP);
        if (in.view == ScheduleView::All && !in.showDates)
            row.yearNumber = yearNumber;
        last = p;
    }
    if (last == 0)
        throw AmortizationFailure(); // not even the first payment has a positive interest
    rows.resize(std::size_t(last) + 1);
    run.lastPayment = last;
    skipYearsNeverReached(run, in, lastYearSeen, cap, k);

    // The eight-decimal schedule factor is a little above the payment's own rate, so a plan
    // that should end at zero can reach its last row a few dollars short: the last payment
    // takes what is left while that is less than a regular payment.
    if (B < std::max(2.0, payment)) {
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
    return run;
}

PaymentRun runLenderPayments(const AmortizationInputs& in, double iS, Fixed paymentAmount)
{
    const int k = frequencyRules(in.frequency).paymentsPerYear;
    const int cap = rowCap(in);

    PaymentRun run;
    AmortizationSchedule& rows = run.rows;
    rows.assign(std::size_t(cap) + 1, ScheduleRow{});
    // Less than this left at the row cap is taken by its last row, as runPayments does.
    const Fixed smallest = std::max(Fixed::fromInt(2), paymentAmount);
    Fixed balance = in.principal;
    Fixed cumulativeInterest;
    Fixed cumulativePrincipal;
    int last = 0;
    int lastYearSeen = 0;
    Fixed yearNumber;
    for (int p = 1; p <= cap && balance > Fixed(); ++p) {
        Fixed pays = paymentAmount;
        if ((p - 1) % k == 0) {
            const int year = (p - 1) / k + 1;
            lastYearSeen = year;
            const Fixed A = at(in.additionalPayments, year);
            if (takesAdditionalPayment(run, year, A, balance, rows[std::size_t(p - 1)].principal))
                pays += A;
            yearNumber = roundHalfEven(double(p) / double(k) + 1.0);
        }
        const Fixed interest = centsOfProduct(balance, iS);
        Fixed principal = pays - interest;
        const Fixed owedAfter = balance - principal;
        // The final payment: what is left and its interest.
        if (owedAfter <= Fixed() || (p == cap && owedAfter < smallest))
            principal = balance;
        balance -= principal;
        cumulativeInterest += interest;
        cumulativePrincipal += principal;
        ScheduleRow& row = rows[std::size_t(p)];
        row.paymentNumber = p;
        row.interest = interest;
        row.principal = principal;
        row.balance = balance;
        row.cumulativeInterest = cumulativeInterest;
        row.cumulativePrincipal = cumulativePrincipal;
        if (in.view == ScheduleView::All && !in.showDates)
            row.yearNumber = yearNumber;
        last = p;
    }
    if (last == 0)
        throw AmortizationFailure(); // nothing was owed
    rows.resize(std::size_t(last) + 1);
    run.lastPayment = last;
    skipYearsNeverReached(run, in, lastYearSeen, cap, k);
    return run;
}

std::vector<YearTotals> annualTotals(const AmortizationSchedule& rows, int last, int k)
{
    const int years = int(std::nearbyint(double(last) / double(k) + 0.49));
    std::vector<YearTotals> totals(std::size_t(years) + 1, YearTotals{});
    for (int y = 1; y <= years; ++y)
        totals[std::size_t(y)].year = y;
    Fixed interestBefore, principalBefore; // the cumulative cents at the end of the year before
    for (int y = 1; y <= years; ++y) {
        YearTotals& total = totals[std::size_t(y)];
        bool exhausted = false;
        for (int p = (y - 1) * k + 1; p <= y * k && p <= last && !exhausted; ++p) {
            const ScheduleRow& row = rows.at(std::size_t(p));
            total.balance = row.balance;
            total.cumulativeInterest = roundToCent(row.cumulativeInterest);
            total.cumulativePrincipal = roundToCent(row.cumulativePrincipal);
            exhausted = row.balance <= Fixed();
        }
        total.interest = total.cumulativeInterest - interestBefore;
        total.principal = total.cumulativePrincipal - principalBefore;
        interestBefore = total.cumulativeInterest;
        principalBefore = total.cumulativePrincipal;
        if (exhausted)
            break;
    }
    return totals;
}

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
    } catch (const AmortizationFailure&) {
        result = AmortizationResult{};
        result.status = AmortizationResult::Status::Failed;
    }
    return result;
}

} // namespace tv
