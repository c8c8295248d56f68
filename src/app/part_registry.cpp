#include "app/part_registry.h"

#include "app/app_state.h"
#include "app/menu_main.h"
#include "ui/interaction.h"

namespace tv {

void registerParts([[maybe_unused]] MenuMain& menu, [[maybe_unused]] AppState& state,
                   [[maybe_unused]] Interaction& interaction)
{
    // One line per part, for example:
    //   menu.setPartFactory(QStringLiteral("Manager"),
    //                       [&] { return std::make_unique<FundMenu>(state, interaction); });
    // Buttons whose part is not registered here do nothing yet.
}

} // namespace tv
