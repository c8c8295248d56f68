#pragma once

#include "support/scripted_interaction.h"

namespace tv::test {

// Makes a question or modal dialog the test did not script fail the test again, after
// allowUnscripted(). It is the scripted seam's default.
inline void makeStrict(ScriptedInteraction& interaction)
{
    interaction.unscripted = ScriptedInteraction::failOnUnscripted;
}

} // namespace tv::test
