#pragma once

#include "gui/ui/key_filters.h"

#include <functional>

class QWidget;

namespace tv {

class Interaction;

// A help box shows text the user reads and never changes: a key that would type into it is
// refused with a beep, while the keys that type nothing (scrolling, paging) keep their meaning.
// which says what counts as typing; onEnter, when given, takes Enter instead of the beep (the
// calculators go back to their first box). The filter lives as long as the box.
void refuseTypingInHelpBox(QWidget& helpBox, Interaction& interaction, TypedKeys which,
                           std::function<void()> onEnter = {});

} // namespace tv
