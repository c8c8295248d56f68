#include "domain/loans/amortization.h"
#include "domain/loans/mortgage_printout.h"
#include "domain/loans/mortgage_rules.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/state/personal_settings.h"

#include "support/mortgage_form.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tv {
namespace {

using test::fx;

// The lender's schedule worked out here in whole cents with integers only, from the engine's
// period factor and payment: each row's interest is balance x factor rounded to the cent, halves
// up; principal = payment - interest (with a year's additional payment on its first payment,
// taken when it is below the balance less the payment before's principal); the payment that can
// pay what is left with its interest pays exactly that; at the row cap less than one payment
// left is taken by the last row.
struct CentRow {
    std::int64_t interest, principal, balance, cumulativeInterest, cumulativePrincipal;
};
struct CentSchedule {
    std::vector<CentRow> rows; // payment p at index p - 1
    std::int64_t payment = 0;
};

std::int64_t cents(Fixed figure)
{
    return figure.raw() / 100; // the figures fed in are whole cents
}

CentSchedule centLoop(const AmortizationInputs& in)
{
    const RateFactors factors = rateFactors(in);
    const LoanPayments payments = loanPayments(in, factors);
    const std::int64_t factor8 = std::llround(factors.schedule * 1e8);
    CentSchedule out;
    // The payment to the cent, halves up, from its four decimals.
    out.payment = (payments.payment.raw() + 50) / 100 + cents(in.extraPerPayment);
    const int k = frequencyRules(in.frequency).paymentsPerYear;
    const int cap = int(
        std::lround(in.termYears.toDouble() * frequencyRules(in.frequency).rowsPerYearOfTerm));
    std::int64_t balance = cents(in.principal), ci = 0, cp = 0, previousPrincipal = 0;
    for (int p = 1; p <= cap && balance > 0; ++p) {
        std::int64_t pays = out.payment;
        if ((p - 1) % k == 0) {
            const int year = (p - 1) / k + 1;
            const std::int64_t extra
                = year <= kMaxScheduleYears ? cents(in.additionalPayments[std::size_t(year)]) : 0;
            if (extra < balance - previousPrincipal)
                pays += extra;
        }
        // balance (cents) x factor (1e-8) is the interest in 1e-8 cents.
        const std::int64_t interest = (balance * factor8 + 50000000) / 100000000;
        std::int64_t principal = pays - interest;
        const std::int64_t after = balance - principal;
        if (after <= 0 || (p == cap && after < std::max<std::int64_t>(200, out.payment)))
            principal = balance;
        balance -= principal;
        ci += interest;
        cp += principal;
        out.rows.push_back({interest, principal, balance, ci, cp});
        previousPrincipal = principal;
    }
    return out;
}

AmortizationInputs inputs(const char* principal, const char* years, PaymentFrequency frequency)
{
    AmortizationInputs in;
    in.principal = fx(principal);
    in.rate = fx("10.125");
    in.termYears = fx(years);
    in.frequency = frequency;
    in.view = ScheduleView::All;
    in.lenderRounding = true;
    return in;
}

// Every row, the final payment and the totals to the cent, for the default mortgage and the
// default loan by every frequency, with and without additional payments, at 365 and 360 days
// (where 2 Weeks and 1 Week leave a balance at the row cap).
TEST(LenderRounding, EveryRowMatchesAnIndependentCentLoop)
{
    struct Case {
        const char* name;
        const char* principal;
        const char* years;
    };
    const Case cases[] = {{"mortgage", "100000", "25"}, {"loan", "20000", "4"}};
    for (const Case& c : cases) {
        for (int f = 0; f <= int(PaymentFrequency::WeeklyAcc); ++f) {
            for (const int days : {1, 6}) {
                for (const bool additional : {false, true}) {
                    SCOPED_TRACE(testing::Message() << c.name << " frequency " << f << " days "
                                                    << days << " additional " << additional);
                    AmortizationInputs in = inputs(c.principal, c.years, PaymentFrequency(f));
                    in.days = daysInYear(days);
                    if (additional) {
                        in.additionalPayments[1] = fx("1000");
                        in.additionalPayments[3] = fx("2500.55");
                    }
                    const CentSchedule expected = centLoop(in);
                    const AmortizationResult r = calculateAmortization(in);
                    ASSERT_TRUE(r.ok());
                    EXPECT_EQ(cents(r.payment), expected.payment);
                    ASSERT_EQ(r.lastPayment, int(expected.rows.size()));
                    for (int p = 1; p <= r.lastPayment; ++p) {
                        const ScheduleRow& row = r.schedule.at(std::size_t(p));
                        const CentRow& want = expected.rows[std::size_t(p - 1)];
                        ASSERT_EQ(row.interest.raw(), want.interest * 100) << "row " << p;
                        ASSERT_EQ(row.principal.raw(), want.principal * 100) << "row " << p;
                        ASSERT_EQ(row.balance.raw(), want.balance * 100) << "row " << p;
                        ASSERT_EQ(row.cumulativeInterest.raw(), want.cumulativeInterest * 100);
                        ASSERT_EQ(row.cumulativePrincipal.raw(), want.cumulativePrincipal * 100);
                    }
                    const CentRow& final = expected.rows.back();
                    EXPECT_EQ(r.finalPayment.raw(), (final.interest + final.principal) * 100);
                    EXPECT_EQ(r.totalPaid.raw(),
                              (final.cumulativeInterest + final.cumulativePrincipal) * 100);
                    EXPECT_EQ(r.balanceRemaining.raw(), final.balance * 100);
                }
            }
        }
    }
}

// What a borrower reads on the statement: every regular row is the payment exactly, the last
// one is what was left with its interest, the Annual view's years add up to the same cents,
// and the option off leaves the program's own schedule as it was.
TEST(LenderRounding, RegularRowsPayThePaymentAndTheLastOneWhatIsLeft)
{
    AmortizationInputs in = inputs("100000", "25", PaymentFrequency::Monthly);
    const AmortizationResult lender = calculateAmortization(in);
    ASSERT_TRUE(lender.ok());
    EXPECT_EQ(lender.payment, fx("917.53"));
    const int last = lender.lastPayment;
    for (int p = 1; p < last; ++p) {
        const ScheduleRow& row = lender.schedule.at(std::size_t(p));
        ASSERT_EQ(row.interest + row.principal, lender.payment) << p;
        ASSERT_EQ(row.interest.raw() % 100, 0) << p;
    }
    const ScheduleRow& final = lender.schedule.at(std::size_t(last));
    EXPECT_EQ(final.balance, Fixed());
    EXPECT_EQ(final.principal, lender.schedule.at(std::size_t(last - 1)).balance);
    EXPECT_EQ(lender.finalPayment, final.interest + final.principal);
    EXPECT_LE(lender.finalPayment, lender.payment);
    EXPECT_EQ(final.cumulativePrincipal, fx("100000"));

    in.view = ScheduleView::Annual;
    const AmortizationResult years = calculateAmortization(in);
    Fixed interest, principal;
    for (int y = 1; y <= years.viewRowCount; ++y) {
        interest += years.schedule.at(std::size_t(y)).interest;
        principal += years.schedule.at(std::size_t(y)).principal;
    }
    EXPECT_EQ(interest, final.cumulativeInterest);
    EXPECT_EQ(principal, final.cumulativePrincipal);
    EXPECT_EQ(years.finalPayment, lender.finalPayment);

    in.lenderRounding = false;
    in.view = ScheduleView::All;
    const AmortizationResult own = calculateAmortization(in);
    // Row 2 charges 99,926.22 x 0.0084375 = 843.127481...: four decimals off, cents on.
    EXPECT_EQ(own.schedule.at(2).interest, fx("843.1275"));
    EXPECT_EQ(lender.schedule.at(2).interest, fx("843.13"));
}

// The form with the option: the final payment in the results, under the grid's totals and in
// the printout; without it, none of them.
TEST(LenderRounding, TheFormShowsAndPrintsTheFinalPayment)
{
    const ShortDate& dates = test::usDates();
    MortgageFormInputs in = test::formDefaults(MortgageMode::PersonalLoan);
    in.lenderRounding = true;
    const MortgageFormResult result = calculateMortgage(in, dates);
    ASSERT_EQ(result.calc.status, CalculationOutcome::Status::Done);
    const QString final
        = QStringLiteral("$") + formatNumber(result.engine.finalPayment, u"####,,##0.00");
    EXPECT_EQ(result.labels.FinalPayment, RightAlign(final, 12));
    EXPECT_EQ(result.labels.InMonthPI, QStringLiteral("     $508.45"));
    const int years = result.engine.viewRowCount;
    bool shown = false;
    for (const ResultGridRow& row : result.calc.gridRows)
        if (row.row == years + 3) {
            EXPECT_EQ(row.cells, (QStringList{"Final payment", "", "", final}));
            shown = true;
        }
    EXPECT_TRUE(shown);

    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("$");
    MortgagePrintInputs print;
    print.kind = in.kind;
    print.principal = in.principal;
    print.rate = in.rate;
    print.termText = termBoxText(in.kind, in.termYears);
    print.compoundingText = compoundingTexts().at(0);
    print.frequencyText = frequencyTexts().at(0);
    print.lenderRounding = true;
    const auto document
        = mortgagePrintout(settings, QStringLiteral("Car loan"), print, result, dates);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->toText().toStdString(),
              test::golden(QStringLiteral("loans/loan-lender-rounding-annual.txt")).toStdString());

    in.lenderRounding = false;
    const MortgageFormResult own = calculateMortgage(in, dates);
    EXPECT_TRUE(own.labels.FinalPayment.isEmpty());
    for (const ResultGridRow& row : own.calc.gridRows)
        EXPECT_NE(row.cells.value(0), QStringLiteral("Final payment"));
}

} // namespace
} // namespace tv
