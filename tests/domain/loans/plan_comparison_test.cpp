/*
 * Checks the plan comparison, the debt-free solver and the printed comparison against the mortgage
 * form's own calculation. The tests build one set of form inputs, run them through `comparePlans`,
 * `solveDebtFree` or `planFigures`, and set the figures beside those of `calculateMortgage` or of
 * a second full run. Inputs are copied before a variant is changed, so the plans of one comparison
 * share the same starting loan. Results carry a status that has to be checked before their plans,
 * figures or messages are used. The last test chains the steps: solve an extra payment, add it as
 * a plan, compare, build the table and print it.
 */
#include "domain/loans/debt_free.h"
#include "domain/loans/plan_comparison.h"
#include "domain/loans/plan_printout.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/state/personal_settings.h"
#include "support/mortgage_form.h"
#include "support/test_helpers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::fx;

using test::formDefaults;
using test::usDates;

// Fills two slots that are not next to each other, so code that reads only the first
// `AdditionalPaymentCount` slots would miss both. The count is the number of filled slots, 2, and
// not the highest index, 7. It has to be changed along with the amounts.
void addPayments(MortgageFormInputs& in)
{
    in.options.AdditionalPayments[3].amount = fx("5000");
    in.options.AdditionalPayments[7].amount = fx("1200.50");
    in.options.AdditionalPaymentCount = 2;
}

// Finds the row by the text of its first cell, because its position depends on the view and the
// number of payments. `value(0)` gives an empty string for a row without cells, where `at(0)`
// would assert. When nothing matches, the failure is recorded and an empty list returned, so a
// caller's `value(4)` yields an empty text instead of a crash.
QStringList totalsRow(const MortgageFormResult& r)
{
    for (const ResultGridRow& row : r.calc.gridRows)
        if (row.cells.value(0) == QStringLiteral("Total:"))
            return row.cells;
    ADD_FAILURE() << "no totals row";
    return {};
}

// Returns a reference into `c`, so the comparison has to outlive it. An unknown name records a
// failure and falls back to the first plan, which needs a list that is not empty: check `c.ok()`
// before calling this.
const PlanFigures& planNamed(const PlanComparison& c, const QString& name)
{
    for (const PlanFigures& f : c.plans)
        if (f.plan.name == name)
            return f;
    ADD_FAILURE() << "no plan " << name.toStdString();
    return c.plans.front();
}

// Each plan row is what the form itself shows after Calculate with that frequency (and its
// additional payments for the plan that takes them), in both views of the form, for every
// compounding, with 365 and 360 days, a mortgage and a loan.
TEST(PlanComparison, EveryRowIsTheFormsOwnResultForItsFrequency)
{
    // The loops give 2 x 2 x 5 x 2 x 2 = 80 sets of inputs. Half of them compare 6 plans and half
    // 7, which makes 520 plan rows, each checked against two runs of the form.
    for (const MortgageMode kind : {MortgageMode::Mortgage, MortgageMode::PersonalLoan}) {
        for (const char* rate : {"10.125", "0"}) {
            for (int compounding = 0; compounding < 5; ++compounding) {
                for (const int days : {1, 6}) {
                    for (const bool additional : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << "kind " << int(kind) << " compounding " << compounding
                                     << " days " << days << " additional " << additional);
                        MortgageFormInputs in = formDefaults(kind);
                        in.rate = fx(rate);
                        in.compoundingIndex = compounding;
                        in.daysInYearChoice = days;
                        if (additional)
                            addPayments(in);
                        // `in` keeps its additional payments for the whole comparison, so the six
                        // ordinary plans have to ignore them by themselves. Only the seventh plan
                        // takes them.
                        const PlanComparison c = comparePlans(in, comparisonPlans(additional));
                        ASSERT_TRUE(c.ok());
                        ASSERT_EQ(c.plans.size(), additional ? 7 : 6);
                        for (const PlanFigures& f : c.plans) {
                            SCOPED_TRACE(f.plan.name.toStdString());
                            MortgageFormInputs form = in;
                            form.frequencyIndex = int(f.plan.frequency);
                            // The form applies whatever payments its inputs hold. They are cleared
                            // on the copy for a plan that does not take them, otherwise the form
                            // would be calculating a different loan from the plan.
                            if (!f.plan.additionalPayments)
                                form.options.clearAdditionalPayments();
                            // The same inputs are calculated twice. The view with every payment
                            // supplies the engine's figures and the last balance, the annual one
                            // supplies the labels.
                            form.view = ScheduleView::All;
                            const MortgageFormResult all = calculateMortgage(form, usDates());
                            form.view = ScheduleView::Annual;
                            const MortgageFormResult annual = calculateMortgage(form, usDates());
                            ASSERT_EQ(all.calc.status, CalculationOutcome::Status::Done);
                            // Row 0 of the schedule is the starting point, so the last row shown
                            // sits at `viewRowCount` itself and not one before it.
                            const ScheduleRow& last
                                = all.engine.schedule.at(std::size_t(all.engine.viewRowCount));
                            EXPECT_EQ(f.payment, all.engine.payment);
                            // This is the number of the payment that ends the loan, which can be
                            // lower than the term allows when a plan pays the debt off early.
                            EXPECT_EQ(f.payments, all.engine.lastPayment);
                            // The form's labels are padded on the left to 12 characters, so the
                            // plan's figure gets the same format and padding before the texts are
                            // compared.
                            EXPECT_EQ(RightAlign(formatNumber(f.timeToFinalPayment, u"##0.00"), 12),
                                      annual.labels.EndMortYear);
                            EXPECT_EQ(f.totalPaid, all.engine.totalPaid);
                            EXPECT_EQ(f.balanceLeft, last.balance);
                            // The labels and the totals row of the grid, as the form shows them.
                            const QString money = QStringLiteral("$####,,##0.00");
                            EXPECT_EQ(RightAlign(formatNumber(f.payment, money), 12),
                                      annual.labels.InMonthPI);
                            EXPECT_EQ(RightAlign(formatNumber(f.totalPaid, money), 12),
                                      annual.labels.AllPayments);
                            // Cell 4 of the totals row carries the interest. Both views are
                            // checked because each builds its own rows, while the total has to
                            // stay the same.
                            for (const MortgageFormResult* r : {&all, &annual})
                                EXPECT_EQ(formatNumber(f.totalInterest, money),
                                          totalsRow(*r).value(4));
                        }
                    }
                }
            }
        }
    }
}

// Uses one comparison with a fixed start date to check savings, dates, table and chart together.
// The 360-day choice is what brings in plans that still owe money at the end of the term, next to
// plans that finish early.
TEST(PlanComparison, SavingsAgainstMonthlyDatesAndAPlanLeftUnpaid)
{
    MortgageFormInputs in = formDefaults();
    in.daysInYearChoice = 6; // 360 days: 2 Weeks does not retire the debt within 25 years
    addPayments(in);
    const PlanComparison c = comparePlans(in, comparisonPlans(true), QDate(2027, 1, 15));
    ASSERT_TRUE(c.ok());
    const PlanFigures& monthly = planNamed(c, QStringLiteral("Monthly"));
    EXPECT_EQ(monthly.interestSaved, Fixed());
    // The first payment falls on the start date itself, so payment 300 comes 299 months later: 24
    // years and 11 months after 15 January 2027.
    EXPECT_EQ(monthly.finalPaymentDate, QDate(2051, 12, 15)); // payment 300, 299 months on
    // The same rule in weeks: n payments span n - 1 intervals of 7 days.
    EXPECT_EQ(planNamed(c, QStringLiteral("Weekly(Acc)")).finalPaymentDate,
              QDate(2027, 1, 15).addDays(7 * (planNamed(c, "Weekly(Acc)").payments - 1)));
    // Savings are signed and measured against Monthly's interest, so a plan that costs more than
    // Monthly has a negative figure and Monthly's own is zero.
    for (const PlanFigures& f : c.plans)
        EXPECT_EQ(f.interestSaved, monthly.totalInterest - f.totalInterest)
            << f.plan.name.toStdString();
    const PlanFigures& extra
        = planNamed(c, QStringLiteral("Monthly with your additional payments"));
    EXPECT_GT(extra.interestSaved, Fixed());
    EXPECT_LT(extra.payments, 300);
    const PlanFigures& twoWeeks = planNamed(c, QStringLiteral("2 Weeks"));
    EXPECT_GT(twoWeeks.balanceLeft, fx("100"));

    // With a date format the mortgage table has eight columns, the date among them at index 4. The
    // loan table further down is built without one and has seven, so the columns after the date
    // move down by one there.
    const PlanTable table = planTable(c, MortgageMode::Mortgage, QStringLiteral("$"), &usDates());
    ASSERT_EQ(table.headings.size(), 8);
    EXPECT_EQ(table.headings.at(4), QStringLiteral("Final payment date"));
    EXPECT_EQ(table.rows.at(0).at(4), QStringLiteral("12/15/2051"));
    // Rows keep the order of the plans: 0 is Monthly and 2 is 2 Weeks. For a plan with a balance
    // left, the last column shows a text in place of the interest saved, since its interest is not
    // that of a loan repaid in full.
    EXPECT_EQ(table.rows.at(2).at(0), QStringLiteral("2 Weeks"));
    EXPECT_EQ(table.rows.at(2).at(7), QStringLiteral("Not paid off"));
    // 1 Week at 360 days is left unpaid too.
    ASSERT_EQ(table.notes.size(), 2);
    EXPECT_GT(planNamed(c, QStringLiteral("1 Week")).balanceLeft, Fixed());
    // Notes follow the order of the plans too, so 2 Weeks comes before 1 Week.
    EXPECT_EQ(table.notes.at(0),
              QStringLiteral("2 Weeks: balance remaining after the last payment: $")
                  + formatNumber(twoWeeks.balanceLeft, u"####,,##0.00"));
    EXPECT_EQ(planTable(c, MortgageMode::PersonalLoan, QStringLiteral("$")).headings,
              (QStringList{"Plan", "Payment", "No. of payments", "Months to final payment",
                           "Total paid", "Total interest", "Interest saved against Monthly"}));

    // One line per plan from the principal at year 0; a plan that ends stays at zero, one
    // left unpaid ends at its balance.
    const ChartData chart = planBalanceChart(c, QStringLiteral("$"));
    EXPECT_EQ(chart.kind, ChartKind::Lines);
    // Years 0 to 25 make 26 points. Every series needs the same number, whenever its plan ends, to
    // line up with the labels.
    EXPECT_EQ(chart.labels.size(), 26);
    ASSERT_EQ(chart.series.size(), 7);
    for (const ChartSeries& s : chart.series) {
        ASSERT_EQ(s.values.size(), 26);
        EXPECT_DOUBLE_EQ(s.values.front(), 100000.0);
    }
    // The schedule kept with a plan's figures has one row per year, with the principal in row 0,
    // so index 10 means the end of year 10 in both the schedule and the chart.
    EXPECT_DOUBLE_EQ(chart.series.at(0).values.at(10),
                     monthly.engine.schedule.at(10).balance.toDouble());
    EXPECT_DOUBLE_EQ(chart.series.at(0).values.back(), 0.0);
    EXPECT_DOUBLE_EQ(chart.series.at(2).values.back(), twoWeeks.balanceLeft.toDouble());
    EXPECT_DOUBLE_EQ(chart.series.at(5).values.at(20), 0.0); // Weekly(Acc), done after ~18 years
}

// Each refusal is the form's own: the same message as its Calculate gives.
TEST(PlanComparison, RefusesWhatTheFormRefuses)
{
    // The amounts are kept as text so that `fx` turns them into exact fixed-point values without
    // passing through a double.
    struct Case {
        const char* name;
        const char* principal;
        int termYears;
        PlanComparison::Status status;
    };
    const Case cases[] = {
        {"nothing borrowed", "0", 25, PlanComparison::Status::MissingPrincipal},
        {"a term of 41 years", "100000", 41, PlanComparison::Status::TermBeyondLimit},
        {"totals beyond the figure's range", "500000000000000", 25, PlanComparison::Status::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MortgageFormInputs in = formDefaults();
        in.principal = fx(c.principal);
        in.termYears = Fixed::fromInt(c.termYears);
        const PlanComparison comparison = comparePlans(in, comparisonPlans(false));
        EXPECT_EQ(comparison.status, c.status);
        // A refusal leaves no partial plans behind, so `plans.front()` may not be used unless the
        // status is good.
        EXPECT_TRUE(comparison.plans.isEmpty());
        const MortgageFormResult form = calculateMortgage(in, usDates());
        // Has to stop the case here, because the next line dereferences the optional message.
        ASSERT_TRUE(form.calc.message.has_value());
        EXPECT_EQ(comparison.message(), *form.calc.message);
    }
}

// The solved extra is debt-free within the target and one cent less is not, by full
// schedules of the engine.
TEST(DebtFree, SolvedExtraRetiresTheDebtInTimeAndOneCentLessDoesNot)
{
    // `plan` is a position in the list with additional payments, where index 6 is the plan that
    // takes them. A change in the order of `comparisonPlans` would silently pair these case names
    // with other plans.
    struct Case {
        const char* name;
        MortgageMode kind;
        int plan; // in comparisonPlans(true)
        const char* years;
        bool additional;
    };
    const Case cases[] = {
        {"mortgage monthly in 15 years", MortgageMode::Mortgage, 0, "15", false},
        {"mortgage biweekly(acc) in 10.5 years", MortgageMode::Mortgage, 4, "10.5", false},
        {"mortgage weekly in 1 year", MortgageMode::Mortgage, 3, "1", false},
        {"mortgage with additional payments in 12 years", MortgageMode::Mortgage, 6, "12", true},
        {"loan monthly in 2 years", MortgageMode::PersonalLoan, 0, "2", false},
        {"loan semimonthly in one month", MortgageMode::PersonalLoan, 1, "0.0834", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MortgageFormInputs in = formDefaults(c.kind);
        if (c.additional)
            addPayments(in);
        const PaymentPlan plan = comparisonPlans(true).at(c.plan);
        const Fixed target = fx(c.years);
        // The solver gets the plan without an extra and returns the smallest whole-cent amount to
        // add to each payment. The rest of the loop proves both halves of that: the amount is
        // enough, and one cent less is not.
        const DebtFreeAnswer answer = solveDebtFree(in, plan, target);
        ASSERT_EQ(answer.status, DebtFreeAnswer::Status::Found);
        EXPECT_GT(answer.extra, Fixed());
        // A raw value has four decimals, so one cent is 100 raw units and any remainder would be a
        // fraction of a cent.
        EXPECT_EQ(answer.extra.raw() % 100, 0); // whole cents
        // Bounds the cost of the search, as a trial means calculating the loan again. Stepping up
        // cent by cent would go past 40 as soon as the extra exceeded 40 cents.
        EXPECT_LE(answer.trials, 40);

        // The target is turned into whole payments, rounding down: 15 years monthly gives 180. One
        // month is typed as 0.0834 because 0.0834 x 24 = 2.0016 allows two semimonthly payments,
        // while 0.0833 x 24 = 1.9992 would allow one. The 1e-9 keeps a product that lands just
        // under a whole number from losing a payment.
        const int allowed
            = int(target.toDouble() * frequencyRules(plan.frequency).paymentsPerYear + 1e-9);
        PaymentPlan with = plan;
        with.extraPerPayment = answer.extra;
        const std::optional<PlanFigures> paid = planFigures(in, with);
        ASSERT_TRUE(paid.has_value());
        EXPECT_EQ(paid->balanceLeft, Fixed());
        // Fewer payments than allowed are accepted, since a target need not fall exactly on the
        // plan's last payment.
        EXPECT_LE(paid->payments, allowed);
        EXPECT_EQ(paid->payments, answer.figures.payments);
        EXPECT_EQ(paid->payment, answer.figures.payment);

        with.extraPerPayment = answer.extra - fx("0.01");
        const std::optional<PlanFigures> short_ = planFigures(in, with);
        ASSERT_TRUE(short_.has_value());
        // Being late can show in two ways: the debt ends after the allowed payment, or the
        // schedule reaches the term with money still owed.
        EXPECT_TRUE(short_->payments > allowed || short_->balanceLeft > Fixed());
    }
}

// Covers the answers that carry no extra, with both sides of each limit. A target of exactly 40
// years is accepted and 40.0001, one raw unit more, is refused. 0.08 years is 0.96 of a monthly
// period and so too short. When no extra is needed, the message names the plan's own 25.00 years,
// not the target typed.
TEST(DebtFree, TargetsThatNeedNoExtraOrCannotBeMet)
{
    const MortgageFormInputs in = formDefaults();
    const PaymentPlan monthly = comparisonPlans(false).at(0);
    struct Case {
        const char* years;
        DebtFreeAnswer::Status status;
        CalculatorMessage message;
    };
    const Case cases[] = {
        {"25",
         DebtFreeAnswer::Status::NoExtraNeeded,
         {"Advisory", "No extra is needed: Monthly is debt-free after 25.00 years."}},
        {"40",
         DebtFreeAnswer::Status::NoExtraNeeded,
         {"Advisory", "No extra is needed: Monthly is debt-free after 25.00 years."}},
        {"0",
         DebtFreeAnswer::Status::ShorterThanOnePayment,
         {"Help", "That is shorter than one payment period. Type a longer time."}},
        {"0.08",
         DebtFreeAnswer::Status::ShorterThanOnePayment, // 0.96 of a month
         {"Help", "That is shorter than one payment period. Type a longer time."}},
        {"40.0001",
         DebtFreeAnswer::Status::TargetBeyondLimit,
         {"Help", "Wrong entry, 40 Years limit."}},
        {"99999999",
         DebtFreeAnswer::Status::TargetBeyondLimit,
         {"Help", "Wrong entry, 40 Years limit."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        const DebtFreeAnswer answer = solveDebtFree(in, monthly, fx(c.years));
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.extra, Fixed());
        EXPECT_EQ(debtFreeMessage(answer, MortgageMode::Mortgage), c.message);
    }
    // A plan that leaves a balance at the term needs an extra even for a target of the term.
    MortgageFormInputs days360 = in;
    days360.daysInYearChoice = 6;
    EXPECT_EQ(solveDebtFree(days360, comparisonPlans(false).at(2), fx("25")).status,
              DebtFreeAnswer::Status::Found);
    // An interest-free loan is solved like any other.
    MortgageFormInputs zeroRate = in;
    zeroRate.rate = Fixed();
    const DebtFreeAnswer free = solveDebtFree(zeroRate, monthly, fx("10"));
    ASSERT_EQ(free.status, DebtFreeAnswer::Status::Found);
    // 100,000 in 120 payments without interest takes about 833.34 each, some 500 more than over
    // the 300 payments of the term. Finishing in 119 would need about 840.34, so the smallest
    // extra lands on 120 exactly.
    EXPECT_EQ(free.figures.payments, 120);
    MortgageFormInputs huge = in;
    huge.principal = fx("500000000000000");
    const DebtFreeAnswer failed = solveDebtFree(huge, monthly, fx("10"));
    EXPECT_EQ(failed.status, DebtFreeAnswer::Status::Failed);
    EXPECT_EQ(debtFreeMessage(failed, MortgageMode::Mortgage), calculationFailedMessage());
}

TEST(PlanPrintout, MatchesGoldenText)
{
    MortgageFormInputs in = formDefaults();
    addPayments(in);
    QList<PaymentPlan> plans = comparisonPlans(true);
    const DebtFreeAnswer answer = solveDebtFree(in, plans.at(0), fx("15"));
    ASSERT_TRUE(answer.found());
    // The extra plan is a copy of Monthly with the solved amount and a name that states it. It is
    // appended, so it becomes the last row of the table and the other plans keep their places.
    PaymentPlan extra = plans.at(0);
    extra.extraPerPayment = answer.extra;
    extra.name = extraPlanName(plans.at(0), answer.extra, QStringLiteral("$"));
    plans.append(extra);
    // The start date is fixed because the golden text contains the dates counted from it.
    const PlanComparison c = comparePlans(in, plans, QDate(2027, 1, 15));
    ASSERT_TRUE(c.ok());

    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("$");
    PlanPrintInputs print;
    // The printout receives the loan's terms apart from the table, so these have to describe the
    // same loan that `in` was calculated with.
    print.principal = in.principal;
    print.rate = in.rate;
    print.termText = termBoxText(MortgageMode::Mortgage, in.termYears);
    print.compoundingText = compoundingTexts().at(0);
    print.daysInYear = QStringLiteral("365");
    const auto document = planComparisonPrintout(
        settings, QStringLiteral("Our house"), print,
        planTable(c, MortgageMode::Mortgage, QStringLiteral("$"), &usDates()));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->toText().toStdString(),
              test::golden(QStringLiteral("loans/compare-plans-with-extra.txt")).toStdString());
    // Without a title and with an empty table there is no document at all, rather than a blank
    // page.
    EXPECT_FALSE(planComparisonPrintout(settings, std::nullopt, print, PlanTable{}));
}

} // namespace
} // namespace tv
