/*
 * Finds the smallest whole-cent extra per payment that clears a plan's debt within a target time,
 * and words the outcome for the user. solveDebtFree turns the target into a payment count, then
 * judges full schedules from planFigures with debtFreeWithin until the extra is pinned to one
 * cent. The status it leaves in DebtFreeAnswer is what debtFreeMessage turns into text.
 */
#include "domain/loans/debt_free.h"

#include "domain/common/number_format.h"

namespace tv {

namespace {
constexpr std::int64_t kCent = Fixed::Scale / 100;

// The payments N years allow the plan: N x k cut to a whole number, exactly.
std::int64_t paymentsWithin(Fixed years, PaymentFrequency frequency)
{
    // Multiplying before dividing keeps the fraction of a year: 2.5 years at 26 a year give 65,
    // while 0.05 years at 12 give 0.6, cut to 0.
    return years.raw() * frequencyRules(frequency).paymentsPerYear / Fixed::Scale;
}
} // namespace

bool debtFreeWithin(const PlanFigures& figures, int payments)
{
    // The balance is tested as well as the count, because a schedule can stop at its row cap with
    // money still owed.
    return figures.balanceLeft <= Fixed() && figures.payments <= payments;
}

DebtFreeAnswer solveDebtFree(const MortgageFormInputs& form, const PaymentPlan& plan,
                             Fixed targetYears)
{
    DebtFreeAnswer answer;
    if (form.principal <= Fixed()) {
        answer.status = DebtFreeAnswer::Status::MissingPrincipal;
        return answer;
    }
    if (form.termYears > Fixed::fromInt(kMaxTermYears)) {
        answer.status = DebtFreeAnswer::Status::TermBeyondLimit;
        return answer;
    }
    if (targetYears > Fixed::fromInt(kMaxTermYears)) {
        answer.status = DebtFreeAnswer::Status::TargetBeyondLimit;
        return answer;
    }
    // The target is at most 40 years here, so the count fits the int cast in works. A zero or
    // negative target ends below 1.
    const std::int64_t allowed = paymentsWithin(targetYears, plan.frequency);
    if (allowed < 1) {
        answer.status = DebtFreeAnswer::Status::ShorterThanOnePayment;
        return answer;
    }

    try {
        PaymentPlan trial = plan;
        const auto run = [&](std::int64_t cents) {
            ++answer.trials;
            // Replaces an extra the plan came with, so the search measures from none.
            trial.extraPerPayment = Fixed::fromRaw(cents * kCent);
            return planFigures(form, trial);
        };
        // A trial without figures counts as not debt-free, so in the bisection it raises low.
        const auto works = [&](const std::optional<PlanFigures>& f) {
            return f && debtFreeWithin(*f, int(allowed));
        };

        std::optional<PlanFigures> base = run(0);
        if (!base) {
            answer.status = DebtFreeAnswer::Status::Failed;
            return answer;
        }
        if (works(base)) {
            answer.status = DebtFreeAnswer::Status::NoExtraNeeded;
            answer.figures = std::move(*base);
            return answer;
        }
        // The whole principal on top of the first payment retires any loan at once.
        std::int64_t high = (form.principal.raw() + kCent - 1) / kCent;
        // The principal is rounded up to whole cents: 1000.005 gives 100001.
        std::optional<PlanFigures> best = run(high);
        if (!works(best)) {
            answer.status = DebtFreeAnswer::Status::NeedsMoreThanPrincipal;
            return answer;
        }
        // low never works, high always does.
        std::int64_t low = 0;
        // With high 8 and a true answer of 3: 4 works, 2 fails, 3 works, and the loop stops at low
        // 2, high 3. best follows high, so the answer needs no further run.
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            std::optional<PlanFigures> f = run(middle);
            if (works(f)) {
                high = middle;
                best = std::move(f);
            } else {
                low = middle;
            }
        }
        answer.status = DebtFreeAnswer::Status::Found;
        answer.extra = Fixed::fromRaw(high * kCent);
        answer.figures = std::move(*best);
    } catch (const FixedOverflow&) {
        answer.status = DebtFreeAnswer::Status::Failed;
    }
    return answer;
}

CalculatorMessage debtFreeMessage(const DebtFreeAnswer& answer, MortgageMode kind)
{
    const QString help = QStringLiteral("Help");
    switch (answer.status) {
    case DebtFreeAnswer::Status::Found:
        return {};
    case DebtFreeAnswer::Status::NoExtraNeeded: {
        const bool loan = kind == MortgageMode::PersonalLoan;
        // timeToFinalPayment is printed unconverted, so it must already be in months for a
        // personal loan.
        return {QStringLiteral("Advisory"),
                QStringLiteral("No extra is needed: %1 is debt-free after %2 %3.")
                    .arg(answer.figures.plan.name,
                         formatNumber(answer.figures.timeToFinalPayment, u"##0.00"),
                         loan ? QStringLiteral("months") : QStringLiteral("years"))};
    }
    case DebtFreeAnswer::Status::ShorterThanOnePayment:
        return {help,
                QStringLiteral("That is shorter than one payment period. Type a longer "
                               "time.")};
    case DebtFreeAnswer::Status::NeedsMoreThanPrincipal:
        return {help,
                QStringLiteral("Not even an extra of the whole principal each payment "
                               "is debt-free in that time.")};
    case DebtFreeAnswer::Status::TargetBeyondLimit:
    case DebtFreeAnswer::Status::TermBeyondLimit:
        return {help, QStringLiteral("Wrong entry, 40 Years limit.")};
    case DebtFreeAnswer::Status::MissingPrincipal:
        return missingPrincipalMessage(kind);
    case DebtFreeAnswer::Status::Failed:
        break;
    }
    return calculationFailedMessage();
}

} // namespace tv
