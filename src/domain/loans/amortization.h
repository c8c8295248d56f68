#pragma once

#include "domain/common/fixed.h"
#include "domain/common/rounding.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <exception>
#include <optional>
#include <vector>

namespace tv {

// How often a payment is made, and how much of the monthly payment it is.
enum class PaymentFrequency {
    Monthly,     // 12 a year, the monthly payment
    Semimonthly, // 24 a year, half of it
    TwoWeeks,    // 26 a year, twelve monthly payments spread over 26
    OneWeek,     // 52 a year, twelve monthly payments spread over 52
    BiweeklyAcc, // 26 a year, half of it: retires the debt early
    WeeklyAcc,   // 52 a year, a quarter of it: retires the debt early
};

// The schedule by payment (All) or by year (Annual).
enum class ScheduleView { Annual, All };

// The days in the year that fix the per-payment interest factor of the weekly and biweekly
// frequencies. The period counts are stored constants (days / 14 and days / 7 to eight
// decimals), not recomputed, so that every calculation uses the same factor.
struct DaysInYear {
    QString caption; // "365.25", "365" ... "360"
    double days = 365;
    double biweeklyPeriods = 26.07142857;
    double weeklyPeriods = 52.14285714;
};

inline constexpr int kDaysInYearChoices = 7;
// The choices by index: 0 "365.25", 1 "365", 2 "364" ... 6 "360". An index outside the
// table gives the default choice 1.
const DaysInYear& daysInYear(int index);

struct FrequencyRules {
    int paymentsPerYear;   // k: year boundaries and the figure shown
    int rowsPerYearOfTerm; // bounds the schedule: term x this
};
FrequencyRules frequencyRules(PaymentFrequency frequency);

inline constexpr int kMaxScheduleRows = 2100; // 40 years of weekly payments need 2080
inline constexpr int kMaxTermYears = 40;
inline constexpr int kMaxScheduleYears = 45;

struct ScheduleRow {
    Fixed yearNumber;      // All view without dates: payment / k + 1 at the year's first payment
    int paymentNumber = 0; // the year in the Annual view
    Fixed interest;
    Fixed principal; // an additional payment applied to it included
    Fixed balance;   // after this payment
    Fixed cumulativeInterest;
    Fixed cumulativePrincipal;
    QDate date; // only when dates are shown
    bool operator==(const ScheduleRow&) const = default;
};

// Row 0 holds zeros (the state before the first payment); rows 1 to the view's row count
// follow. In the Annual view rows 1 to Y hold the years.
using AmortizationSchedule = std::vector<ScheduleRow>;

struct YearTotals {
    int year = 0;
    Fixed interest;  // paid in the year
    Fixed principal; // paid in the year
    Fixed balance;   // at the year's last payment
    Fixed cumulativeInterest;
    Fixed cumulativePrincipal;
    bool operator==(const YearTotals&) const = default;
};

struct AmortizationInputs {
    Fixed principal;
    Fixed rate;      // annual percent: 10.125 means 10.125 %
    Fixed termYears; // a loan's months / 12, four decimals
    // A loan's term as typed, in months; 0 for a term in years. When set, the arithmetic uses
    // months / 12 exactly instead of the four-decimal termYears.
    int termMonths = 0;
    int compounding = 12; // interest compounding periods per year: 12, 6, 3, 2 or 1
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    DaysInYear days = daysInYear(1);
    // Amount per year, index 1 to 45 (index 0 unused); zero means none.
    std::array<Fixed, kMaxScheduleYears + 1> additionalPayments{};
    ScheduleView view = ScheduleView::Annual;
    bool showDates = false;
    QDate firstPaymentDate;
    // Added to every payment of the frequency (a plan that pays more than the form's
    // payment); zero for the form itself.
    Fixed extraPerPayment;
    // As lenders round: the payment and each payment's interest in whole cents, the final
    // payment what is left with its interest (runLenderPayments).
    bool lenderRounding = false;
};

// An additional payment the schedule could not take, and why.
struct SkippedAdditionalPayment {
    enum class Reason {
        NotBelowBalance, // at or above the balance owed at the start of its year
        LeavesTooLittle, // below that balance, but not below it less the payment before
        PaidOffBefore,   // the debt was retired before its year began
    };
    int year = 0;
    Fixed amount;
    Reason reason = Reason::NotBelowBalance;
    bool operator==(const SkippedAdditionalPayment&) const = default;
};

struct AmortizationResult {
    enum class Status {
        Done,
        TermBeyondLimit, // "Wrong entry, 40 Years limit."
        Failed,          // an arithmetic failure: "Wrong entry, try again"
    };
    Status status = Status::Done;

    Fixed monthlyPayment;  // M
    Fixed standardTotal;   // M x 12 x term: the plain monthly payments over the term
    Fixed payment;         // the amount of each payment of the frequency, any extra included
    double rateFactor = 0; // interest factor per payment, iP
    int paymentsPerYear = 12;
    int lastPayment = 0;            // L, the number of payment rows
    double yearsToFinalPayment = 0; // L / k
    Fixed totalPaid;
    Fixed totalInterestSavings; // against plain monthly payments; below 10.00 shown as 0
    int appliedAdditionalPayments = 0;
    QList<int> appliedAdditionalYears; // the years whose additional payment was applied
    QList<SkippedAdditionalPayment> skippedAdditionalPayments; // in year order
    // What is still owed after the last payment: zero unless the row cap ended the schedule
    // with a balance of one regular payment or more.
    Fixed balanceRemaining;
    Fixed finalPayment; // the last payment's interest and principal together
    ScheduleView view = ScheduleView::Annual;
    int viewRowCount = 0;          // schedule rows of the view: L, or Y years
    AmortizationSchedule schedule; // rows 0 to viewRowCount
    // Annual view only: rows 1 to Y (row 0 unused).
    std::vector<YearTotals> yearTotals;

    bool ok() const { return status == Status::Done; }
};

// The saving against plain monthly payments as it is reported: below 10.00, a negative one
// included, it is 0 (so small a difference comes from the rounding of the payments, not from
// paying sooner).
Fixed reportedInterestSavings(Fixed saving);

// One whole calculation: the payment, the schedule in the view asked for and the summary
// figures. A term above 40 years is refused; any arithmetic failure (a zero term, which makes
// the payment formula divide by zero, or a figure too large to store) gives Failed. A zero
// rate is a loan free of interest: the principal paid in equal parts. Never throws.
AmortizationResult calculateAmortization(const AmortizationInputs& inputs);

// The steps of calculateAmortization, each usable on its own. They throw AmortizationFailure
// (or FixedOverflow) where the whole calculation reports Failed. Amounts are rounded half to
// even (roundHalfEven), the factors' copies to eight decimals (roundHalfEvenTo8Decimals).
struct AmortizationFailure : std::exception { };

struct RateFactors {
    double monthly = 0;  // iM = (1 + r/c)^(c/12) - 1, r the rate fraction in single precision
    double period = 0;   // iP = (1 + r/c)^(c/f) - 1: the factor shown; iM for Monthly
    double schedule = 0; // iS: the eight-decimal copy of iM (Monthly) or iP charged each payment
    // d = 1 / (1 + r/c)^(n c), eight decimals; a loan's, over its months exactly, unrounded,
    // since eight decimals of a short loan's discount move its payment by cents.
    double discount = 0;
};
// A zero compounding or term, and factors that are not finite, fail.
RateFactors rateFactors(const AmortizationInputs& inputs);

struct LoanPayments {
    Fixed monthly;       // M = P iM / (1 - d)
    Fixed standardTotal; // M x 12 x n
    Fixed payment;       // the payment of the frequency: P (iM g) / (1 - d)
};
// A zero rate pays the principal in equal parts: P g / (12 n). A rate so small that the
// discount rounds to 1 fails.
LoanPayments loanPayments(const AmortizationInputs& inputs, const RateFactors& factors);

struct PaymentRun {
    AmortizationSchedule rows; // rows 0 to lastPayment, the final row closed
    int lastPayment = 0;
    int appliedAdditionalPayments = 0;
    QList<int> appliedAdditionalYears;
    QList<SkippedAdditionalPayment> skippedAdditionalPayments; // years within the row cap
};
// The payment loop: each payment charges the schedule factor on the balance before it, adds
// a year's additional payment to the first payment of that year, and stops when the interest
// would go below zero or at the row cap (term x rows per year of term). A balance left after
// the loop that is below one regular payment (or below 2.00) is taken by the final row, which
// then ends at zero; a larger one stays in it. Payment dates are not set here.
PaymentRun runPayments(const AmortizationInputs& inputs, double scheduleFactor, Fixed payment);

// The payment loop as lenders keep it, in exact cents: each payment's interest is the balance
// before it times the schedule factor in whole cents, halves up (centsOfProduct); its principal
// is the payment less that interest, a year's additional payment added to the first payment of
// the year by the same rule as runPayments. The payment that can pay what is left with its
// interest is the final payment and pays exactly that; so does the last row of the row cap when
// less than one regular payment would be left. Every figure, the cumulative ones included, is
// an exact sum of cents (with a principal in cents). Payment dates are not set here.
PaymentRun runLenderPayments(const AmortizationInputs& inputs, double scheduleFactor,
                             Fixed payment);

// The annual roll-up of payment rows 1 to lastPayment: rows 1 to Y, Y being lastPayment / k
// + 0.49 rounded (row 0 unused). Each year takes the balance of its last row and that row's
// cumulative figures in whole cents (roundToCent, as they are shown); its interest and
// principal are what those cents rose by in the year, so the year rows add up to their
// cumulative columns to the cent. The roll-up ends at the first row whose balance is zero or
// below.
std::vector<YearTotals> annualTotals(const AmortizationSchedule& rows, int lastPayment,
                                     int paymentsPerYear);

// The date of payment number p (from 1) when the first payment falls on first.
QDate paymentDate(PaymentFrequency frequency, const QDate& first, int payment);

} // namespace tv
