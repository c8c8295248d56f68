/*
 * Runs the form's loan through several payment plans and sets their cost side by side, with
 * interest saved measured against plain monthly payments. comparePlans calls planFigures for each
 * plan, then finds or calculates the monthly reference and fills in the savings; planTable and
 * planBalanceChart turn the finished comparison into texts and lines. A plan that cannot be
 * calculated empties the whole comparison, so no partial list is returned. The figures rest on
 * annual schedules, whatever view the form shows.
 */
#include "domain/loans/plan_comparison.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
const QString kAmountPattern = QStringLiteral("####,,##0.00");

QString amount(Fixed figure)
{
    return formatNumber(figure, kAmountPattern);
}
} // namespace

QList<PaymentPlan> comparisonPlans(bool withAdditionalPayments)
{
    QList<PaymentPlan> plans;
    const QStringList names = frequencyTexts();
    // The list position serves as the frequency index. Names are trimmed because the list texts
    // are padded for their box, and the first must come out as exactly "Monthly" for comparePlans
    // to recognise its reference.
    for (int f = 0; f < names.size(); ++f)
        plans.append({names[f].trimmed(), frequencyAt(f), false, Fixed()});
    if (withAdditionalPayments)
        plans.append({QStringLiteral("Monthly with your additional payments"),
                      PaymentFrequency::Monthly, true, Fixed()});
    return plans;
}

// Monthly with an extra of 50 and the symbol $ gives "Monthly with $50.00 extra each payment".
QString extraPlanName(const PaymentPlan& base, Fixed extra, const QString& currencySymbol)
{
    return base.name + QStringLiteral(" with ") + currencySymbol + amount(extra)
        + QStringLiteral(" extra each payment");
}

CalculatorMessage PlanComparison::message() const
{
    switch (status) {
    case Status::MissingPrincipal:
        return missingPrincipalMessage(kind);
    case Status::TermBeyondLimit:
        return fortyYearsAtCalculateMessage();
    // Done has no message of its own and would give the failure text, so ask for a message only
    // after a comparison that did not finish.
    case Status::Done:
    case Status::Failed:
        break;
    }
    return calculationFailedMessage();
}

// Works on a copy of the form, so clearing payments or changing the view does not reach the
// caller. An engine status other than ok gives no value and no reason, which is why comparePlans
// checks principal and term beforehand.
std::optional<PlanFigures> planFigures(const MortgageFormInputs& form, const PaymentPlan& plan,
                                       std::optional<QDate> firstPaymentDate)
{
    MortgageFormInputs in = form;
    // The enum value doubles as the list index, which frequencyAt turns back into the same
    // frequency.
    in.frequencyIndex = int(plan.frequency);
    // With the annual view viewRowCount counts years, and planBalanceChart depends on that.
    in.view = ScheduleView::Annual;
    in.showDates = false;
    if (!plan.additionalPayments)
        in.options.clearAdditionalPayments();
    AmortizationInputs engine = amortizationInputs(in);
    // The form has no field for an extra on each payment, so it is set after the inputs have been
    // converted.
    engine.extraPerPayment = plan.extraPerPayment;

    PlanFigures f;
    f.plan = plan;
    f.engine = calculateAmortization(engine);
    if (!f.engine.ok())
        return std::nullopt;
    const AmortizationResult& r = f.engine;
    f.payment = r.payment;
    f.payments = r.lastPayment;
    f.timeToFinalPayment = timeToFinalPayment(form.kind, r);
    // Without a valid first date the final date keeps its default; the other figures do not need
    // it.
    if (firstPaymentDate && firstPaymentDate->isValid())
        f.finalPaymentDate = paymentDate(plan.frequency, *firstPaymentDate, r.lastPayment);
    f.totalPaid = r.totalPaid;
    f.totalInterest = r.schedule.at(std::size_t(r.viewRowCount)).cumulativeInterest;
    f.balanceLeft = r.balanceRemaining;
    return f;
}

PlanComparison comparePlans(const MortgageFormInputs& form, const QList<PaymentPlan>& plans,
                            std::optional<QDate> firstPaymentDate)
{
    PlanComparison out;
    out.kind = form.kind;
    out.principal = form.principal;
    // Both refusals come before any plan is run, so message() can name the cause. A term of
    // exactly the limit is accepted.
    if (form.principal <= Fixed()) {
        out.status = PlanComparison::Status::MissingPrincipal;
        return out;
    }
    if (form.termYears > Fixed::fromInt(kMaxTermYears)) {
        out.status = PlanComparison::Status::TermBeyondLimit;
        return out;
    }
    try {
        for (const PaymentPlan& plan : plans) {
            std::optional<PlanFigures> f = planFigures(form, plan, firstPaymentDate);
            if (!f) {
                out.status = PlanComparison::Status::Failed;
                out.plans.clear();
                return out;
            }
            out.plans.append(std::move(*f));
        }
        // Must equal the first plan of comparisonPlans in name as well as in figures, or the
        // search below misses it and the same plan is calculated a second time.
        const PaymentPlan monthly{QStringLiteral("Monthly"), PaymentFrequency::Monthly, false,
                                  Fixed()};
        Fixed reference;
        const auto found = std::find_if(out.plans.cbegin(), out.plans.cend(),
                                        [&](const PlanFigures& f) { return f.plan == monthly; });
        if (found != out.plans.cend()) {
            reference = found->totalInterest;
        } else {
            // Reached when the caller's list has no plain monthly plan. The reference is
            // calculated but not added to the plans.
            const std::optional<PlanFigures> f = planFigures(form, monthly);
            if (!f) {
                out.status = PlanComparison::Status::Failed;
                out.plans.clear();
                return out;
            }
            reference = f->totalInterest;
        }
        // A second pass is needed because the reference may stand anywhere in the list. If monthly
        // costs 120,000 in interest and a plan 95,000, it saves 25,000; a dearer plan gets a
        // negative figure, and monthly itself 0.
        for (PlanFigures& f : out.plans)
            f.interestSaved = reference - f.totalInterest;
    } catch (const FixedOverflow&) {
        out.status = PlanComparison::Status::Failed;
        out.plans.clear();
    }
    return out;
}

// The kind chooses only the heading of the time column. The figures are already in months or
// years, so it must be the kind the comparison was made with. A null dates pointer leaves out the
// date column.
PlanTable planTable(const PlanComparison& comparison, MortgageMode kind,
                    const QString& currencySymbol, const ShortDate* dates)
{
    PlanTable table;
    const bool loan = kind == MortgageMode::PersonalLoan;
    table.headings
        = {QStringLiteral("Plan"), QStringLiteral("Payment"), QStringLiteral("No. of payments"),
           loan ? QStringLiteral("Months to final payment")
                : QStringLiteral("Years to final payment")};
    if (dates)
        table.headings.append(QStringLiteral("Final payment date"));
    table.headings += {QStringLiteral("Total paid"), QStringLiteral("Total interest"),
                       QStringLiteral("Interest saved against Monthly")};
    for (const PlanFigures& f : comparison.plans) {
        // Cells must follow the headings one for one: 7 columns, or 8 with the date, which stands
        // fifth in both.
        QStringList row{f.plan.name, amount(f.payment), QString::number(f.payments),
                        formatNumber(f.timeToFinalPayment, u"##0.00")};
        if (dates)
            row.append(dates->toText(f.finalPaymentDate));
        row += {currencySymbol + amount(f.totalPaid), currencySymbol + amount(f.totalInterest),
                f.balanceLeft > Fixed() ? QStringLiteral("Not paid off")
                                        : currencySymbol + amount(f.interestSaved)};
        table.rows.append(row);
        if (f.balanceLeft > Fixed())
            table.notes.append(f.plan.name
                               + QStringLiteral(": balance remaining after the last payment: ")
                               + currencySymbol + amount(f.balanceLeft));
    }
    return table;
}

ChartData planBalanceChart(const PlanComparison& comparison, const QString& currencySymbol)
{
    ChartData chart;
    chart.title = QStringLiteral("Remaining balance of each plan");
    chart.axisTitle = balanceAxisTitle(currencySymbol);
    chart.categoryTitle = yearAxisTitle();
    chart.kind = ChartKind::Lines;
    int years = 0;
    // The longest plan sets the axis, and year 0 is added: 25 years give 26 labels.
    for (const PlanFigures& f : comparison.plans)
        years = std::max(years, f.engine.viewRowCount);
    for (int y = 0; y <= years; ++y)
        chart.labels.append(QString::number(y));
    for (const PlanFigures& f : comparison.plans) {
        ChartSeries series{f.plan.name, {}};
        const AmortizationResult& r = f.engine;
        // Year 0 is the principal; year y the balance after the year's last payment, which
        // stays where the plan ended.
        series.values.append(comparison.principal.toDouble());
        // Each series gets as many values as there are labels. On a 25-year axis a plan of 20 rows
        // repeats row 20 for years 21 to 25, and the min keeps the index inside its shorter
        // schedule.
        for (int y = 1; y <= years; ++y)
            series.values.append(
                r.schedule.at(std::size_t(std::min(y, r.viewRowCount))).balance.toDouble());
        chart.series.append(series);
    }
    return chart;
}

} // namespace tv
