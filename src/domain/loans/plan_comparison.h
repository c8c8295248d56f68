#pragma once

#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"
#include "domain/loans/amortization.h"
#include "domain/loans/mortgage_rules.h"
#include "domain/reports/graph_data.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tv {

class ShortDate;

// One way of paying off the form's loan: a frequency, with or without the form's additional
// payments, and an extra amount added to every payment (the debt-free plan).
struct PaymentPlan {
    QString name; // "Monthly" ... "Weekly(Acc)", "Monthly with your additional payments"
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    bool additionalPayments = false;
    Fixed extraPerPayment;
    bool operator==(const PaymentPlan&) const = default;
};

// The six frequencies in the form's order, then "Monthly with your additional payments" when
// the form has any.
QList<PaymentPlan> comparisonPlans(bool withAdditionalPayments);
// The name of a plan that pays extra each payment: "Monthly with $150.00 extra each payment".
QString extraPlanName(const PaymentPlan& base, Fixed extra, const QString& currencySymbol);

// The engine's figures of one plan, as the form would show them for its frequency.
struct PlanFigures {
    PaymentPlan plan;
    AmortizationResult engine;     // the Annual view: one row per year
    Fixed payment;                 // each regular payment, any extra included
    int payments = 0;              // the number of the final payment
    double timeToFinalPayment = 0; // years, or months for a personal loan
    QDate finalPaymentDate;        // only with a first payment date
    Fixed totalPaid;
    Fixed totalInterest;
    Fixed interestSaved; // the Monthly plan's total interest less this plan's
    Fixed balanceLeft;   // above zero when the plan does not retire the debt within the term
};

struct PlanComparison {
    enum class Status { Done, MissingPrincipal, TermBeyondLimit, Failed };
    Status status = Status::Done;
    MortgageMode kind = MortgageMode::Mortgage;
    Fixed principal;
    QList<PlanFigures> plans;

    bool ok() const { return status == Status::Done; }
    // The message the form gives for the status: the principal missing, "Wrong entry, 40 Years
    // limit." or "Wrong entry, try again".
    CalculatorMessage message() const;
};

// Every plan through the amortization engine with the form's principal, rate, term,
// compounding, days in the year and (for the plans that take them) additional payments; the
// form's frequency, view and dates play no part. Nothing borrowed is refused as the form
// refuses it. Interest saved is measured against the first
// Monthly plan without extras. A first payment date gives each plan its final payment date.
// Any plan the engine refuses refuses the whole comparison.
PlanComparison comparePlans(const MortgageFormInputs& form, const QList<PaymentPlan>& plans,
                            std::optional<QDate> firstPaymentDate = std::nullopt);
// One plan alone (the Monthly plan, when asked, is its own reference: nothing saved).
std::optional<PlanFigures> planFigures(const MortgageFormInputs& form, const PaymentPlan& plan,
                                       std::optional<QDate> firstPaymentDate = std::nullopt);

// The grid of the comparison window: headings and one row of texts per plan.
struct PlanTable {
    QStringList headings;
    QList<QStringList> rows;
    // Sentences under the grid and the printout for a plan that leaves a balance.
    QStringList notes;
};
// Amounts with thousands separators and two decimals (totals with the currency symbol), the
// final payment date column only when a first payment date is given.
PlanTable planTable(const PlanComparison& comparison, MortgageMode kind,
                    const QString& currencySymbol, const ShortDate* dates = nullptr);

// The remaining balance of every plan at the start of each year, from the principal at year 0
// to the year after the last plan's final payment: one line per plan.
ChartData planBalanceChart(const PlanComparison& comparison, const QString& currencySymbol);

} // namespace tv
