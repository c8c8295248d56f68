#include "domain/loans/amortization.h"

#include "domain/common/number_format.h"
#include "domain/common/rounding.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace tv {
namespace {

using test::figure;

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

// The default mortgage, pinned to the cent. The figures come from the written rules worked
// through on their own, in decimal arithmetic outside this program, with the rate fraction held in
// single precision and every amount to four decimals: the monthly factor (1 + r/12)^(12/12) - 1 and
// the period factor for the 365-day periods (26.07142857 and 52.14285714 a year), each cut to eight
// decimals for the schedule; the discount 1 / (1 + r/12)^300 to eight decimals; the payment P (iM
// g) / (1 - d) with g = 1, 1/2 or 1/4; the loop storing four decimals and the closing row; the
// saving T - total paid with T = 300 M. A payment that grows by a cent, a year that ends one
// payment late or a saving that moves by a cent fails here.
TEST(Amortization, DefaultMortgagePinnedToTheCentByFrequency)
{
    struct Case {
        const char* name;
        PaymentFrequency frequency;
        const char* payment;
        int lastPayment;
        double years; // lastPayment / payments per year
        const char* savings;
    };
    const Case cases[] = {
        {"Monthly", PaymentFrequency::Monthly, "917.53", 300, 25.0, "0"},
        {"Semimonthly", PaymentFrequency::Semimonthly, "458.76", 595, 595 / 24.0, "2591.80"},
        {"Biweekly(Acc)", PaymentFrequency::BiweeklyAcc, "458.76", 482, 482 / 26.0, "54396.49"},
        {"Weekly(Acc)", PaymentFrequency::WeeklyAcc, "229.38", 961, 961 / 52.0, "55017.68"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AmortizationResult r = calculateAmortization(defaults(c.frequency));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(roundToCent(r.payment), figure(c.payment));
        EXPECT_EQ(r.lastPayment, c.lastPayment);
        EXPECT_DOUBLE_EQ(r.yearsToFinalPayment, c.years);
        EXPECT_EQ(roundToCent(r.totalInterestSavings), figure(c.savings));
        EXPECT_EQ(lastRow(r).balance, Fixed());
    }
}

// A saving below 10.00, a negative one included, is reported as 0; from 10.00 on as it is.
TEST(Amortization, SavingsBelowTenAreReportedAsZero)
{
    struct Case {
        const char* saving;
        const char* reported;
    };
    const Case cases[] = {
        {"-250", "0"},      {"0", "0"},
        {"0.99", "0"},      {"1", "0"},
        {"9.99", "0"},      {"9.9999", "0"},
        {"10", "10"},       {"10.0001", "10.0001"},
        {"10.01", "10.01"}, {"54396.46", "54396.46"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saving);
        EXPECT_EQ(reportedInterestSavings(figure(c.saving)), figure(c.reported));
    }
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
    // Each year row carries the state after its last payment, its cumulative figures in the
    // cents they are shown in; its interest and principal are what those cents rose by in the
    // year, so the year rows add up to their cumulative columns. The last year is partial
    // (payments 37 to 45).
    Fixed interestSoFar, principalSoFar;
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        Fixed interest;
        const int to = std::min(12 * y, 45);
        for (int p = 12 * (y - 1) + 1; p <= to; ++p)
            interest += all.schedule[std::size_t(p)].interest;
        const ScheduleRow& year = annual.schedule[std::size_t(y)];
        const ScheduleRow& lastOfYear = all.schedule[std::size_t(to)];
        EXPECT_EQ(year.paymentNumber, y);
        EXPECT_EQ(year.balance, lastOfYear.balance);
        EXPECT_EQ(year.cumulativeInterest, roundToCent(lastOfYear.cumulativeInterest));
        EXPECT_EQ(year.cumulativePrincipal, roundToCent(lastOfYear.cumulativePrincipal));
        interestSoFar += year.interest;
        principalSoFar += year.principal;
        EXPECT_EQ(year.cumulativeInterest, interestSoFar);
        EXPECT_EQ(year.cumulativePrincipal, principalSoFar);
        // The year's own payments add up to within a cent of it.
        EXPECT_NEAR(year.interest.toDouble(), interest.toDouble(), 0.01);
        EXPECT_EQ(annual.yearTotals[std::size_t(y)].interest, year.interest);
    }
    EXPECT_EQ(principalSoFar, figure("20000"));
    EXPECT_EQ(annual.totalPaid, all.totalPaid);

    // The personal loan's defaults, 20,000.00 over 48 months: year 1 showed interest 1,830.40
    // beside cumulative interest 1,830.41.
    in.termYears = figure("4");
    in.termMonths = 48;
    const ScheduleRow year1 = calculateAmortization(in).schedule.at(1);
    EXPECT_EQ(formatNumber(year1.interest, u"####,,###.00"), QStringLiteral("1,830.41"));
    EXPECT_EQ(year1.interest, year1.cumulativeInterest);
}

// What the last payment leaves. A plan whose eight-decimal schedule factor is a little above
// the payment's own rate reached its last row a few dollars short (the figures below were
// left); the last payment takes them. 2 Weeks at 360 to 362 days leaves far more than one
// payment at the cap: that balance stays and is reported.
TEST(Amortization, WhatTheLastPaymentLeaves)
{
    struct Case {
        const char* name;
        const char* principal;
        const char* rate;
        int years;
        PaymentFrequency frequency;
        int daysIndex;
        int rows;
        const char* remaining; // "0" when the plan ends paid off
    };
    const Case cases[] = {
        {"250,000 at 19.5 % over 30 years left 4.09", "250000", "19.5", 30,
         PaymentFrequency::Monthly, 1, 360, "0"},
        {"9,999,999 at 3.2 % over 35 years left 16.88", "9999999", "3.2", 35,
         PaymentFrequency::Monthly, 1, 420, "0"},
        {"2 Weeks at 365 days ends before the cap", "100000", "10.125", 25,
         PaymentFrequency::TwoWeeks, 1, 638, "0"},
        {"2 Weeks at 360 days", "100000", "10.125", 25, PaymentFrequency::TwoWeeks, 6, 650,
         "8153.3116"},
        {"2 Weeks at 361 days", "100000", "10.125", 25, PaymentFrequency::TwoWeeks, 5, 650, ""},
        {"2 Weeks at 362 days", "100000", "10.125", 25, PaymentFrequency::TwoWeeks, 4, 650, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AmortizationInputs in = defaults(c.frequency);
        in.principal = figure(c.principal);
        in.rate = figure(c.rate);
        in.termYears = Fixed::fromInt(c.years);
        in.days = daysInYear(c.daysIndex);
        const AmortizationResult r = calculateAmortization(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.lastPayment, c.rows);
        const ScheduleRow& last = lastRow(r);
        EXPECT_EQ(r.balanceRemaining, last.balance);
        EXPECT_EQ(last.cumulativePrincipal + last.balance, in.principal);
        if (std::string(c.remaining) == "0") {
            EXPECT_EQ(last.balance, Fixed());
            // At the cap the last payment is the regular one and what was left, less than a
            // second one.
            const Fixed paid = last.interest + last.principal;
            if (r.lastPayment == 12 * c.years) {
                EXPECT_GE(paid, r.payment);
                EXPECT_LT(paid, r.payment + r.payment);
            }
            EXPECT_EQ(r.totalPaid, last.cumulativeInterest + in.principal);
        } else {
            EXPECT_GT(r.balanceRemaining, r.payment);
            if (*c.remaining) {
                EXPECT_EQ(formatNumber(r.balanceRemaining, u"####,,###.00"),
                          QStringLiteral("8,153.31"));
            }
        }
    }
}

// Every monthly plan at 1 % to 25 %, principals up to 10,000,000, 5 to 40 years ends at zero
// within its term. The payment is compared with the closed-form annuity; the scan prints how
// close it comes and the most a last payment took beyond a regular one.
TEST(Amortization, MonthlyPlansEndAtZero)
{
    double worstPayment = 0;
    double worstExtra = 0;
    std::string worstExtraPlan;
    for (const char* principal : {"1000", "20000", "250000", "1000000", "9999999", "10000000"}) {
        for (int rate = 1; rate <= 25; ++rate) {
            for (int years = 5; years <= 40; ++years) {
                AmortizationInputs in = defaults();
                in.principal = figure(principal);
                in.rate = Fixed::fromInt(rate);
                in.termYears = Fixed::fromInt(years);
                const AmortizationResult r = calculateAmortization(in);
                SCOPED_TRACE(std::string(principal) + " at " + std::to_string(rate) + " % over "
                             + std::to_string(years) + " years");
                ASSERT_TRUE(r.ok());
                const ScheduleRow& last = lastRow(r);
                ASSERT_EQ(last.balance, Fixed());
                ASSERT_EQ(r.balanceRemaining, Fixed());
                ASSERT_EQ(last.cumulativePrincipal, in.principal);
                ASSERT_LE(r.lastPayment, 12 * years);
                const double closed
                    = double(annuityPayment(in.principal.toDouble(), rate, 12, years));
                worstPayment = std::max(worstPayment, std::fabs(r.payment.toDouble() - closed));
                const double extra = (last.interest + last.principal - r.payment).toDouble();
                if (extra > worstExtra) {
                    worstExtra = extra;
                    worstExtraPlan = std::string(principal) + " at " + std::to_string(rate)
                        + " % over " + std::to_string(years) + " years, payment "
                        + std::to_string(r.payment.toDouble());
                }
            }
        }
    }
    // The eight-decimal discount of a mortgage moves a 10,000,000 payment by cents at most.
    EXPECT_LT(worstPayment, 0.05);
    std::printf("monthly plans: payment within %.4f of the annuity; a last payment took at most "
                "%.2f more than a regular one (%s)\n",
                worstPayment, worstExtra, worstExtraPlan.c_str());
}

// A loan's discount comes from its months exactly: 250,000 at 18 % over 5 months pays
// 52,272.33 (the closed form), not 52,268.30 from a term of 0.4167 years that left 20.77
// unpaid, and saves nothing against itself.
TEST(Amortization, LoansOfMonthsThatAreNotWholeYears)
{
    double worst = 0;
    for (const auto& [principal, rate] :
         {std::pair{"20000", "10.125"}, std::pair{"250000", "18"}}) {
        for (int months = 1; months <= 60; ++months) {
            SCOPED_TRACE(std::string(principal) + " at " + rate + " % over "
                         + std::to_string(months) + " months");
            AmortizationInputs in = defaults();
            in.principal = figure(principal);
            in.rate = figure(rate);
            in.termYears = roundHalfEven(months / 12.0); // as the term box keeps it
            in.termMonths = months;
            const AmortizationResult r = calculateAmortization(in);
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(r.lastPayment, months);
            EXPECT_EQ(lastRow(r).balance, Fixed());
            EXPECT_EQ(lastRow(r).cumulativePrincipal, in.principal);
            EXPECT_EQ(r.totalInterestSavings, Fixed());
            // The closed form at the exact monthly rate over exactly this many months.
            const long double i = std::stold(rate) / 1200.0L;
            const long double closed
                = std::stold(principal) * i / (1.0L - std::pow(1.0L + i, -months));
            const double apart = std::fabs(r.payment.toDouble() - double(closed));
            EXPECT_LT(apart, 0.01);
            worst = std::max(worst, apart);
        }
    }
    AmortizationInputs five = defaults();
    five.principal = figure("250000");
    five.rate = figure("18");
    five.termYears = figure("0.4167");
    five.termMonths = 5;
    EXPECT_EQ(formatNumber(calculateAmortization(five).payment, u"####,,###.00"),
              QStringLiteral("52,272.33"));
    std::printf("loans of 1 to 60 months: payment within %.4f of the annuity\n", worst);
}

TEST(Amortization, SkippedAdditionalPaymentsAreListedWithTheirReason)
{
    using Reason = SkippedAdditionalPayment::Reason;
    AmortizationInputs in = defaults(PaymentFrequency::BiweeklyAcc);
    in.additionalPayments[2] = figure("1000");   // applied
    in.additionalPayments[5] = figure("200000"); // more than is owed
    in.additionalPayments[20] = figure("500");   // the debt is retired in year 19
    in.additionalPayments[30] = figure("500");   // beyond the term: not a year of the plan
    const AmortizationResult r = calculateAmortization(in);
    ASSERT_TRUE(r.ok());
    ASSERT_LT(r.lastPayment, 19 * 26);
    EXPECT_EQ(r.appliedAdditionalYears, QList<int>{2});
    EXPECT_EQ(r.skippedAdditionalPayments,
              (QList<SkippedAdditionalPayment>{{5, figure("200000"), Reason::NotBelowBalance},
                                               {20, figure("500"), Reason::PaidOffBefore}}));

    // Below the balance, but not below it less the payment before: the rule refuses it.
    AmortizationInputs monthly = defaults();
    const Fixed owed = calculateAmortization(monthly).schedule[12].balance;
    monthly.additionalPayments[2] = owed - figure("1");
    EXPECT_EQ(calculateAmortization(monthly).skippedAdditionalPayments,
              (QList<SkippedAdditionalPayment>{{2, owed - figure("1"), Reason::LeavesTooLittle}}));
}

// An interest-free loan pays the principal in equal parts, the principal divided by the number
// of payments of the frequency; the accelerated kinds pay it off early; nothing is interest.
TEST(Amortization, ZeroRateIsFreeOfInterest)
{
    struct Case {
        const char* name;
        PaymentFrequency frequency;
        int paymentsOfTheTerm; // the payments a year that make up twelve monthly ones, x 25
        int rows;
    };
    const Case cases[] = {
        {"Monthly", PaymentFrequency::Monthly, 300, 300},
        {"Semimonthly", PaymentFrequency::Semimonthly, 600, 600},
        {"2 Weeks", PaymentFrequency::TwoWeeks, 650, 650},
        {"1 Week", PaymentFrequency::OneWeek, 1300, 1300},
        {"Biweekly(Acc), half the monthly payment", PaymentFrequency::BiweeklyAcc, 600, 600},
        // 1,200 payments of 83.3333 leave 0.04, which a last payment takes.
        {"Weekly(Acc), a quarter of it", PaymentFrequency::WeeklyAcc, 1200, 1201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AmortizationInputs in = defaults(c.frequency);
        in.rate = Fixed();
        const AmortizationResult r = calculateAmortization(in);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.payment, roundHalfEven(100000.0 / c.paymentsOfTheTerm));
        EXPECT_EQ(r.rateFactor, 0.0);
        EXPECT_EQ(r.lastPayment, c.rows);
        const ScheduleRow& last = lastRow(r);
        EXPECT_EQ(last.cumulativeInterest, Fixed());
        EXPECT_EQ(last.balance, Fixed());
        EXPECT_EQ(last.cumulativePrincipal, figure("100000"));
        EXPECT_EQ(r.totalPaid, figure("100000"));
        EXPECT_EQ(r.totalInterestSavings, Fixed());
        EXPECT_EQ(r.balanceRemaining, Fixed());
    }
    // An interest-free car loan of 20,000.00 over 48 months: 416.67 a month.
    AmortizationInputs car = defaults();
    car.principal = figure("20000");
    car.rate = Fixed();
    car.termYears = figure("4");
    car.termMonths = 48;
    car.view = ScheduleView::Annual;
    const AmortizationResult r = calculateAmortization(car);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(formatNumber(r.payment, u"####,,###.00"), QStringLiteral("416.67"));
    ASSERT_EQ(r.viewRowCount, 4);
    EXPECT_EQ(r.schedule[4].balance, Fixed());
    EXPECT_EQ(r.schedule[4].cumulativePrincipal, figure("20000"));
    EXPECT_EQ(r.schedule[1].interest, Fixed());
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
        {"a zero rate is free of interest", "100000", "0", "25", AmortizationResult::Status::Done},
        {"zero rate and zero term", "100000", "0", "0", AmortizationResult::Status::Failed},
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
