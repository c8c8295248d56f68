#pragma once

namespace tv {

struct AppState;
class Interaction;
class MenuMain;

// Registers, on the main menu, the window each part button opens (see MenuMain).
void registerParts(MenuMain& menu, AppState& state, Interaction& interaction);

} // namespace tv
