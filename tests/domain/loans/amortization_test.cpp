#include "domain/loans/amortization.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

Fixed figure(const char* text)
{
    return *Fixed::fromDecimalText(QString::fromLatin1(text));
}

// The mortgage form's defaults: 100,000.00 at 10.125 %, 25 years, monthly compounding, 365 days.
AmortizationInputs defaults(PaymentFrequency frequency = PaymentFrequency::Monthly)
{
    AmortizationInputs in;
    in.principal = figure("100000");
    in.rate = figure("10.125");
    in.termYears = figure("25");
    in.compounding = 12;
    in.frequency = frequency;
    in.days = daysInYear(1);
    in.view = ScheduleView::All;
    return in;
}

const ScheduleRow& lastRow(const AmortizationResult& r)
{
    return r.schedule.at(std::size_t(r.viewRowCount));
}

// The level monthly payment by the closed-form annuity formula, independent of the engine:
// the equivalent monthly rate i = (1 + r/c)^(c/12) - 1 from the exact decimal rate, and
// P i / (1 - (1 + i)^-N) over N = 12 n months, in long double.
long double annuityPayment(long double P, long double ratePercent, int c, long double years)
{
    const long double r = ratePercent / 100.0L;
    const long double i = std::pow(1.0L + r / c, c / 12.0L) - 1.0L;
    return P * i / (1.0L - std::pow(1.0L + i, -12.0L * years));
}

// The worked example for every frequency that retires the debt: Monthly exactly at the term
// with no saving; the accelerated kinds well before it; Semimonthly a little before the term;
// each early end saves interest.
TEST(Amortization, WorkedExampleByFrequency)
{
    struct Case {
        const char* name;
        PaymentFrequency frequency;
        double minYears, maxYears;
        bool saves;
    };
    const Case cases[] = {
        {"Monthly", PaymentFrequency::Monthly, 25, 25, false},
        {"Semimonthly", PaymentFrequency::Semimonthly, 24, 24.99, true},
        {"Biweekly(Acc)", PaymentFrequency::BiweeklyAcc, 18, 19, true},
        {"Weekly(Acc)", PaymentFrequency::WeeklyAcc, 18, 19, true},
    };
    double biweeklyYears = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AmortizationResult r = calculateAmortization(defaults(c.frequency));
        ASSERT_TRUE(r.ok());
        EXPECT_GE(r.yearsToFinalPayment, c.minYears);
        EXPECT_LE(r.yearsToFinalPayment, c.maxYears);
        EXPECT_EQ(r.viewRowCount, r.lastPayment);
        EXPECT_EQ(lastRow(r).balance, Fixed());
        // The closing row removes the overshoot: the whole principal is repaid, no more.
        EXPECT_EQ(lastRow(r).cumulativePrincipal, figure("100000"));
        EXPECT_EQ(r.totalPaid, lastRow(r).cumulativeInterest + figure("100000"));
        EXPECT_EQ(r.totalInterestSavings > Fixed(), c.saves);
        if (c.frequency == PaymentFrequency::BiweeklyAcc)
            biweeklyYears = r.yearsToFinalPayment;
        if (c.frequency == PaymentFrequency::WeeklyAcc) {
            EXPECT_LT(r.yearsToFinalPayment, biweeklyYears);
        }
    }

    const AmortizationResult monthly = calculateAmortization(defaults());
    EXPECT_EQ(monthly.lastPayment, 300);
    EXPECT_EQ(monthly.paymentsPerYear, 12);
    EXPECT_EQ(monthly.totalInterestSavings, Fixed());
    // Each payment is interest plus principal, the last one excepted.
    const ScheduleRow& row = monthly.schedule.at(100);
    EXPECT_EQ(row.interest + row.principal, monthly.payment);

    const AmortizationResult semi = calculateAmortization(defaults(PaymentFrequency::Semimonthly));
    EXPECT_NEAR(semi.payment.toDouble(), monthly.payment.toDouble() / 2, 0.0001);
    EXPECT_EQ(semi.paymentsPerYear, 24);
    const AmortizationResult biweekly
        = calculateAmortization(defaults(PaymentFrequency::BiweeklyAcc));
    // The accelerated saving is what twelve monthly payments a year would have cost more.
    EXPECT_EQ(biweekly.totalInterestSavings, biweekly.standardTotal - biweekly.totalPaid);
    EXPECT_EQ(biweekly.standardTotal, roundHalfEven(monthly.monthlyPayment.toDouble() * 300));
}

TEST(Amortization, MonthlyFactorOfEveryCompoundingAgreesWithTheAnnuityFormula)
{
    // Closed form of the monthly factor and the level payment from the exact rate; the engine
    // holds the rate fraction in single precision and rounds the discount to eight decimals,
    // which moves the payment by less than a hundredth of a cent.
    for (const int c : {12, 6, 3, 2, 1}) {
        SCOPED_TRACE(c);
        AmortizationInputs in = defaults();
        in.compounding = c;
        const AmortizationResult r = calculateAmortization(in);
        ASSERT_TRUE(r.ok());
        const long double exactFactor = std::pow(1.0L + 0.10125L / c, c / 12.0L) - 1.0L;
        EXPECT_NEAR(r.rateFactor, double(exactFactor), 1e-9);
        const long double closed = annuityPayment(100000, 10.125L, c, 25);
        EXPECT_NEAR(r.payment.toDouble(), double(closed), 0.0001);
        EXPECT_NEAR(r.monthlyPayment.toDouble(), double(closed), 0.0001);
        // The level payment retires the debt in exactly the term.
        EXPECT_EQ(r.lastPayment, 300);
        EXPECT_EQ(r.totalInterestSavings, Fixed());
    }
    // Monthly compounding: the factor is the rate / 1200; semiannual compounding: not r / 12.
    AmortizationInputs in = defaults();
    EXPECT_NEAR(calculateAmortization(in).rateFactor, 10.125 / 1200, 1e-10);
    in.compounding = 2;
    const double semiannual = calculateAmortization(in).rateFactor;
    EXPECT_NEAR(semiannual, std::pow(1 + 0.10125 / 2, 1.0 / 6) - 1, 1e-9);
    EXPECT_GT(std::fabs(semiannual - 0.10125 / 12), 1e-5);
}

TEST(Amortization, DaysInYearFixTheWeeklyAndBiweeklyFactor)
{
    // With 364 days the periods are exactly 26 and 52: the plain factor.
    AmortizationInputs in = defaults(PaymentFrequency::TwoWeeks);
    in.days = daysInYear(2);
    EXPECT_NEAR(calculateAmortization(in).rateFactor, std::pow(1 + 0.10125 / 12, 12.0 / 26) - 1,
                1e-9);
    in.frequency = PaymentFrequency::WeeklyAcc;
    EXPECT_NEAR(calculateAmortization(in).rateFactor, std::pow(1 + 0.10125 / 12, 12.0 / 52) - 1,
                1e-9);
    // Monthly ignores the days.
    in.frequency = PaymentFrequency::Monthly;
    in.days = daysInYear(6);
    EXPECT_NEAR(calculateAmortization(in).rateFactor, 10.125 / 1200, 1e-10);

    // With 360 days, 2 Weeks pays more interest per payment than twelve monthly payments
    // spread over 26 retire: the schedule stops at the cap with a balance left, not closed.
    in.frequency = PaymentFrequency::TwoWeeks;
    const AmortizationResult r = calculateAmortization(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lastPayment, 26 * 25);
    EXPECT_DOUBLE_EQ(r.yearsToFinalPayment, 25.0);
    EXPECT_GT(lastRow(r).balance, Fixed::fromInt(2));
    EXPECT_EQ(lastRow(r).cumulativePrincipal + lastRow(r).balance, figure("100000"));
}

TEST(Amortization, AdditionalPaymentsAtTheStartOfTheirYear)
{
    const AmortizationResult plain = calculateAmortization(defaults());

    AmortizationInputs in = defaults();
    in.additionalPayments[1] = figure("5000");
    in.additionalPayments[3] = figure("2500");
    const AmortizationResult r = calculateAmortization(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.appliedAdditionalPayments, 2);
    EXPECT_EQ(r.appliedAdditionalYears, (QList<int>{1, 3}));
    // Year 1 goes to payment 1, year 3 of a monthly schedule to payment 25.
    EXPECT_EQ(r.schedule[1].principal - plain.schedule[1].principal, figure("5000"));
    const ScheduleRow& p25 = r.schedule[25];
    EXPECT_NEAR((p25.interest + p25.principal - r.payment).toDouble(), 2500, 0.0002);
    const ScheduleRow& p24 = r.schedule[24];
    EXPECT_EQ(p24.interest + p24.principal, r.payment);
    EXPECT_LT(r.lastPayment, 300);
    EXPECT_GT(r.totalInterestSavings, Fixed());

    // One too large for the balance is skipped without a word; a later smaller one applies.
    in.additionalPayments[1] = figure("200000");
    in.additionalPayments[3] = figure("1000");
    const AmortizationResult skipped = calculateAmortization(in);
    ASSERT_TRUE(skipped.ok());
    EXPECT_EQ(skipped.appliedAdditionalPayments, 1);
    EXPECT_EQ(skipped.appliedAdditionalYears, QList<int>{3});
    EXPECT_EQ(skipped.schedule[1], plain.schedule[1]);
    EXPECT_NEAR((skipped.schedule[25].interest + skipped.schedule[25].principal - skipped.payment)
                    .toDouble(),
                1000, 0.0002);
}

TEST(Amortization, AdditionalPaymentThatRetiresTheDebtInTheFirstPayment)
{
    // The first payment overshoots the balance: the next one would carry negative interest,
    // so the schedule has one row, closed against the principal.
    AmortizationInputs in = defaults();
    in.additionalPayments[1] = figure("99990");
    const AmortizationResult r = calculateAmortization(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lastPayment, 1);
    EXPECT_EQ(r.schedule[1].principal, figure("100000"));
    EXPECT_EQ(r.schedule[1].balance, Fixed());
    EXPECT_EQ(r.schedule[1].cumulativePrincipal, figure("100000"));
}

TEST(Amortization, FortyFiveMonthLoanInTheAnnualView)
{
    AmortizationInputs in = defaults();
    in.principal = figure("20000");
    in.termYears = figure("3.75");
    const AmortizationResult all = calculateAmortization(in);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.lastPayment, 45);
    EXPECT_EQ(lastRow(all).balance, Fixed());
    EXPECT_DOUBLE_EQ(all.yearsToFinalPayment, 3.75);

    in.view = ScheduleView::Annual;
    const AmortizationResult annual = calculateAmortization(in);
    ASSERT_TRUE(annual.ok());
    ASSERT_EQ(annual.viewRowCount, 4);
    // Each year row sums its payments and carries the state after its last payment; the
    // last year is partial (payments 37 to 45).
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        Fixed interest, principal;
        const int to = std::min(12 * y, 45);
        for (int p = 12 * (y - 1) + 1; p <= to; ++p) {
            interest += all.schedule[std::size_t(p)].interest;
            principal += all.schedule[std::size_t(p)].principal;
        }
        const ScheduleRow& year = annual.schedule[std::size_t(y)];
        EXPECT_EQ(year.paymentNumber, y);
        EXPECT_EQ(year.interest, interest);
        EXPECT_EQ(year.principal, principal);
        EXPECT_EQ(year.balance, all.schedule[std::size_t(to)].balance);
        EXPECT_EQ(year.cumulativeInterest, all.schedule[std::size_t(to)].cumulativeInterest);
        EXPECT_EQ(annual.yearTotals[std::size_t(y)].interest, interest);
    }
    EXPECT_EQ(annual.totalPaid, all.totalPaid);
}

TEST(Amortization, YearNumbersAndDates)
{
    AmortizationInputs in = defaults();
    const AmortizationResult numbers = calculateAmortization(in);
    // The year number is p / k + 1 at the year's first payment: shown as a whole number it
    // is the year.
    EXPECT_EQ(numbers.schedule[1].yearNumber, figure("1.0833"));
    EXPECT_EQ(numbers.schedule[12].yearNumber, figure("1.0833"));
    EXPECT_EQ(numbers.schedule[13].yearNumber, figure("2.0833"));
    EXPECT_EQ(numbers.schedule[300].yearNumber, figure("25.0833"));
    EXPECT_FALSE(numbers.schedule[1].date.isValid());

    const QDate first(2027, 1, 31);
    in.showDates = true;
    in.firstPaymentDate = first;
    struct Case {
        const char* name;
        PaymentFrequency frequency;
        QDate second, third;
    };
    const Case cases[] = {
        {"Monthly", PaymentFrequency::Monthly, QDate(2027, 2, 28), QDate(2027, 3, 31)},
        {"Semimonthly", PaymentFrequency::Semimonthly, QDate(2027, 2, 14), QDate(2027, 2, 28)},
        {"2 Weeks", PaymentFrequency::TwoWeeks, QDate(2027, 2, 14), QDate(2027, 2, 28)},
        {"1 Week", PaymentFrequency::OneWeek, QDate(2027, 2, 7), QDate(2027, 2, 14)},
        {"Biweekly(Acc)", PaymentFrequency::BiweeklyAcc, QDate(2027, 2, 14), QDate(2027, 2, 28)},
        {"Weekly(Acc)", PaymentFrequency::WeeklyAcc, QDate(2027, 2, 7), QDate(2027, 2, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.frequency = c.frequency;
        const AmortizationResult r = calculateAmortization(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.schedule[1].date, first);
        EXPECT_EQ(r.schedule[2].date, c.second);
        EXPECT_EQ(r.schedule[3].date, c.third);
        EXPECT_EQ(r.schedule[1].yearNumber, Fixed()); // dates take the place of years
    }
    // Semimonthly: the month is added to the first date, not chained from the day after the
    // 14-day step: payment 5 falls on 31 March.
    in.frequency = PaymentFrequency::Semimonthly;
    EXPECT_EQ(calculateAmortization(in).schedule[5].date, QDate(2027, 3, 31));
    in.frequency = PaymentFrequency::Monthly;
    in.view = ScheduleView::Annual;
    const AmortizationResult annual = calculateAmortization(in);
    EXPECT_EQ(annual.schedule[1].date, first);
    EXPECT_EQ(annual.schedule[3].date, QDate(2029, 1, 31));
}

TEST(Amortization, FortyYearsWeeklyFillsTwoThousandEightyRows)
{
    // 360 days: 1 Week does not retire the debt, so every row of the cap is used.
    AmortizationInputs in = defaults(PaymentFrequency::OneWeek);
    in.termYears = figure("40");
    in.days = daysInYear(6);
    in.showDates = true;
    in.firstPaymentDate = QDate(2027, 1, 4);
    const AmortizationResult r = calculateAmortization(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.lastPayment, 2080);
    EXPECT_EQ(r.schedule.size(), 2081u);
    EXPECT_EQ(r.schedule[2080].date, QDate(2027, 1, 4).addDays(7 * 2079));
}

// The steps of the calculation, each on its own.
TEST(AmortizationSteps, RateFactorsOfSemiannualCompounding)
{
    AmortizationInputs in = defaults(PaymentFrequency::OneWeek);
    in.compounding = 2;
    const RateFactors f = rateFactors(in);
    // (1 + r/2)^(2/12) - 1 and (1 + r/2)^(2/52.14285714) - 1, r the single-precision fraction.
    const double r = double(0.10125f);
    EXPECT_DOUBLE_EQ(f.monthly, std::pow(1 + r / 2, 2.0 / 12) - 1);
    EXPECT_DOUBLE_EQ(f.period, std::pow(1 + r / 2, 2.0 / 52.14285714) - 1);
    EXPECT_DOUBLE_EQ(f.schedule, roundHalfEvenTo8Decimals(f.period));
    EXPECT_DOUBLE_EQ(f.discount, roundHalfEvenTo8Decimals(1.0 / std::pow(1 + r / 2, 50.0)));
    in.termYears = Fixed();
    EXPECT_THROW(rateFactors(in), AmortizationFailure);
}

TEST(AmortizationSteps, PaymentsFromGivenFactors)
{
    AmortizationInputs in = defaults(PaymentFrequency::WeeklyAcc);
    RateFactors f;
    f.monthly = 0.01;
    f.discount = 0.5;
    // 100,000 x 0.01 / 0.5 = 2,000 a month; a quarter of it each week; 2,000 x 12 x 25.
    const LoanPayments p = loanPayments(in, f);
    EXPECT_EQ(p.monthly, figure("2000"));
    EXPECT_EQ(p.payment, figure("500"));
    EXPECT_EQ(p.standardTotal, figure("600000"));
    f.monthly = 0;
    f.discount = 1;
    EXPECT_THROW(loanPayments(in, f), AmortizationFailure);
}

TEST(AmortizationSteps, PaymentLoopOnARoundFactor)
{
    // 1,000 at 1 % a payment, 300 a payment: 10.00 interest and 290.00 principal first, then
    // 7.10 and 292.90; the fourth payment takes the 121.27 left, closed to zero.
    AmortizationInputs in = defaults();
    in.principal = figure("1000");
    in.termYears = figure("1");
    const PaymentRun run = runPayments(in, 0.01, figure("300"));
    ASSERT_EQ(run.lastPayment, 4);
    EXPECT_EQ(run.rows[1].interest, figure("10"));
    EXPECT_EQ(run.rows[1].principal, figure("290"));
    EXPECT_EQ(run.rows[2].interest, figure("7.1"));
    EXPECT_EQ(run.rows[2].balance, figure("417.1"));
    EXPECT_EQ(run.rows[4].balance, Fixed());
    EXPECT_EQ(run.rows[4].cumulativePrincipal, figure("1000"));
    EXPECT_EQ(run.rows[4].principal, run.rows[3].balance);
}

TEST(AmortizationSteps, AnnualRollUpOfAGivenSchedule)
{
    // Five payments at two a year: years of two, two and one payments.
    AmortizationSchedule rows(6);
    Fixed ci, cp, balance = figure("50");
    for (int p = 1; p <= 5; ++p) {
        ScheduleRow& row = rows[std::size_t(p)];
        row.paymentNumber = p;
        row.interest = Fixed::fromInt(p);
        row.principal = figure("10");
        balance -= row.principal;
        row.balance = balance;
        ci += row.interest;
        cp += row.principal;
        row.cumulativeInterest = ci;
        row.cumulativePrincipal = cp;
    }
    const std::vector<YearTotals> years = annualTotals(rows, 5, 2);
    ASSERT_EQ(years.size(), 4u);
    EXPECT_EQ(years[1],
              (YearTotals{1, figure("3"), figure("20"), figure("30"), figure("3"), figure("20")}));
    EXPECT_EQ(years[2],
              (YearTotals{2, figure("7"), figure("20"), figure("10"), figure("10"), figure("40")}));
    EXPECT_EQ(years[3],
              (YearTotals{3, figure("5"), figure("10"), Fixed(), figure("15"), figure("50")}));
}

TEST(Amortization, FailuresAreReportedNotComputed)
{
    struct Case {
        const char* name;
        const char* principal;
        const char* rate;
        const char* term;
        AmortizationResult::Status status;
    };
    const Case cases[] = {
        {"41 years", "100000", "10.125", "41", AmortizationResult::Status::TermBeyondLimit},
        {"40 years is accepted", "100000", "10.125", "40", AmortizationResult::Status::Done},
        {"zero rate divides zero by zero", "100000", "0", "25", AmortizationResult::Status::Failed},
        {"zero term", "100000", "10.125", "0", AmortizationResult::Status::Failed},
        {"a tiny rate still computes", "100000", "0.0001", "1", AmortizationResult::Status::Done},
        {"a discount that rounds to 1", "100000", "0.0001", "0.0001",
         AmortizationResult::Status::Failed},
        {"a principal too large to store the totals", "900000000000000", "50", "40",
         AmortizationResult::Status::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AmortizationInputs in = defaults();
        in.principal = figure(c.principal);
        in.rate = figure(c.rate);
        in.termYears = figure(c.term);
        const AmortizationResult r = calculateAmortization(in);
        EXPECT_EQ(r.status, c.status);
        if (!r.ok()) {
            EXPECT_TRUE(r.schedule.empty());
        }
    }
}

} // namespace
} // namespace tv
