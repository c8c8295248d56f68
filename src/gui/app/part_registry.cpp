#include "gui/app/part_registry.h"

#include "domain/state/app_state.h"
#include "gui/app/menu_main.h"
#include "gui/calculators/capital_reqd_calc.h"
#include "gui/calculators/find_compound_calc.h"
#include "gui/calculators/plan401k_calc.h"
#include "gui/calculators/retire_calc.h"
#include "gui/calculators/savings_calc.h"
#include "gui/loans/mortgage_calc.h"
#include "gui/networth/net_worth_calc.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/ui/interaction.h"

namespace tv {

void registerParts([[maybe_unused]] MenuMain& menu, [[maybe_unused]] AppState& state,
                   [[maybe_unused]] Interaction& interaction)
{
    // One line per part, for example:
    //   menu.setPartFactory(QStringLiteral("Manager"),
    //                       [&] { return std::make_unique<FundMenu>(state, interaction); });
    // Buttons whose part is not registered here do nothing yet.
    menu.setPartFactory(QStringLiteral("Manager"), [&state, &interaction] {
        return std::make_unique<FundMenu>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("NetWorth"), [&state, &interaction] {
        return std::make_unique<NetWorthCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Savings"), [&state, &interaction] {
        return std::make_unique<SavingsCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("SavingComp"), [&state, &interaction] {
        return std::make_unique<SavingsCalc>(state, interaction);
    });
    // The menu sets MortgageMode before it opens the form.
    menu.setPartFactory(QStringLiteral("Canadian"), [&state, &interaction] {
        return std::make_unique<MortgageCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("LoanPmt"), [&state, &interaction] {
        return std::make_unique<MortgageCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("HowMuch"), [&state, &interaction] {
        return std::make_unique<CapitalReqdCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Plan401K"), [&state, &interaction] {
        return std::make_unique<Plan401KCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Retirement"), [&state, &interaction] {
        return std::make_unique<RetireCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Compound"), [&state, &interaction] {
        return std::make_unique<FindCompoundCalc>(state, interaction);
    });
}

} // namespace tv
