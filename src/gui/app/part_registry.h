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
// for its window (MenuMain::prepareHelp), so that its first opening finds it ready. Nothing is
// prepared once a part is open; finished is called when it ends either way. The program keeps
// its calculators' spares from then on (MenuMain::keepSpares), each painted off the screen as
// it is built, so that a first opening also finds the fonts and the style's pictures ready.
void warmUpWhenIdle(MenuMain& menu, std::function<void()> finished = {});

} // namespace tv
