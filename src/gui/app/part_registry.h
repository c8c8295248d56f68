#pragma once

#include <functional>

namespace tv {

struct AppState;
class Interaction;
class MenuMain;

// Registers, on the main menu, the window each part button opens (see MenuMain).
void registerParts(MenuMain& menu, AppState& state, Interaction& interaction);

// Registers, on the main menu, the spare of each calculator (see MenuMain, Spares): built on
// the program's own values, which are kept as they were across the building, and given the
// calculator's opening values as the spare opens. Part of registerParts.
void registerSpares(MenuMain& menu, AppState& state, Interaction& interaction);

// Once the menu has painted, while the program waits for input: reads and lays out the guide
// for its window (MenuMain::prepareHelp), then builds each calculator once and paints it off
// the screen, one window a turn of the event loop, on a scratch state that holds only the
// settings, dates and menu values a window reads as it opens. A first opening then finds the
// fonts, the style's pictures and the code it needs ready, and opens as fast as a later one.
// The state itself is not touched. It stops once a part is open; finished is called when it
// ends either way.
void warmUpWhenIdle(MenuMain& menu, const AppState& state, Interaction& interaction,
                    std::function<void()> finished = {});

} // namespace tv
