#pragma once

#include "support/scripted_seam.h"

#include <gtest/gtest.h>

namespace tv::test {

// The scripted seam of the window tests. It is strict: a question (Yes/No, OK/Cancel) or a
// modal dialog that the test did not script fails the test, and is answered No, Cancel or
// rejected, so a test that forgets "Changed File in Memory" cannot pass by throwing work away.
// A plain message (OK only) needs no script. An answer or dialog script the windows never
// asked for fails the test as well, when the seam goes or at expectAllScriptsUsed(). A test that
// means to leave questions to chance (a run of random input) calls allowUnscripted(): unscripted
// questions are then answered Ok / Yes and unscripted dialogs rejected, as if the user pressed
// Cancel.
class ScriptedInteraction : public ScriptedSeam {
public:
    ScriptedInteraction() { unscripted = failOnUnscripted; }
    ~ScriptedInteraction() override { expectAllScriptsUsed(); }

    // An answer or dialog script left over is a question or dialog the test expected and the
    // windows never brought: it fails the test (unless questions were left to chance) and is
    // dropped.
    void expectAllScriptsUsed()
    {
        if (unscripted != nullptr && !answers.empty())
            ADD_FAILURE() << answers.size() << " scripted answer(s) left: a question never asked";
        if (unscripted != nullptr && !dialogScripts.empty())
            ADD_FAILURE() << dialogScripts.size() << " dialog script(s) left: a dialog never shown";
        answers.clear();
        dialogScripts.clear();
    }

    void allowUnscripted() { unscripted = nullptr; }

    static void failOnUnscripted(const QString& what) { ADD_FAILURE() << what.toStdString(); }
};

} // namespace tv::test
