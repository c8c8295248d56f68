#pragma once

#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"
#include "domain/loans/mortgage_rules.h"
#include "domain/loans/plan_comparison.h"

#include <optional>

namespace tv {

// The answer to "Debt-free after N years": the extra amount each payment of a plan must carry
// so that the plan's schedule ends at a zero balance within N years.
struct DebtFreeAnswer {
    enum class Status {
        Found,                  // extra > 0 retires the debt in time, one cent less does not
        NoExtraNeeded,          // the plan alone is debt-free in time
        ShorterThanOnePayment,  // N years hold not one payment of the plan
        NeedsMoreThanPrincipal, // not even an extra of the whole principal does it
        TargetBeyondLimit,      // N above 40 years
        TermBeyondLimit,        // the form's term above 40 years
        MissingPrincipal,       // nothing borrowed
        Failed,                 // the engine refuses the form's figures
    };
    Status status = Status::Failed;
    Fixed extra; // whole cents; zero unless Found
    PlanFigures
        figures;    // the plan as it runs: with the extra when Found, alone when none is needed
    int trials = 0; // full schedules the search ran

    bool found() const { return status == Status::Found; }
};

// Bisection over whole cents between no extra and the whole principal, each trial a full
// schedule of the engine (so every rule of the engine, additional payments and skips
// included, holds for the answer). Debt-free within N years means a zero balance after at
// most N x (payments per year) payments, that product cut to a whole number.
DebtFreeAnswer solveDebtFree(const MortgageFormInputs& form, const PaymentPlan& plan,
                             Fixed targetYears);

// Whether a plan's run is debt-free within so many payments.
bool debtFreeWithin(const PlanFigures& figures, int payments);

// The message for an answer that is not Found (title "Help", or "Advisory" when no extra is
// needed); the plan's name and the time it takes are in it where they help.
CalculatorMessage debtFreeMessage(const DebtFreeAnswer& answer, MortgageMode kind);

} // namespace tv
