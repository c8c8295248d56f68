#pragma once

#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

namespace tv::test {

// Puts the scripted seam in strict mode: a question or modal dialog the test did not script
// fails the test.
inline void makeStrict(ScriptedInteraction& interaction)
{
    interaction.unscripted = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

} // namespace tv::test
