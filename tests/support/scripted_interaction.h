#pragma once

#include "support/scripted_seam.h"

#include <gtest/gtest.h>

namespace tv::test {

// The scripted seam of the window tests. It is strict: a question (Yes/No, OK/Cancel) or a
// modal dialog that the test did not script fails the test, and is answered No, Cancel or
// rejected, so a test that forgets "Changed File in Memory" cannot pass by throwing work away.
// A plain message (OK only) needs no script. A test that means to leave questions to chance
// (a run of random input) calls allowUnscripted(): unscripted questions are then answered
// Ok / Yes and unscripted dialogs rejected, as if the user pressed Cancel.
class ScriptedInteraction : public ScriptedSeam {
public:
    ScriptedInteraction() { unscripted = failOnUnscripted; }

    void allowUnscripted() { unscripted = nullptr; }

    static void failOnUnscripted(const QString& what) { ADD_FAILURE() << what.toStdString(); }
};

} // namespace tv::test
