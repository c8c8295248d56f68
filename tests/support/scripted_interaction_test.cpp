/*
 * Makes the strict seam fail on purpose: EXPECT_NONFATAL_FAILURE intercepts what the seam reports
 * and passes only on exactly one failure whose text contains the given substring. One test covers
 * questions and dialogs without a script, the other scripts left unused. A strict seam has to
 * reach the end of its scope with both lists empty, or its destructor fails the test unless that
 * too is intercepted.
 */
#include "support/scripted_interaction.h"
#include "support/strict_interaction.h"

#include <QDialog>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

TEST(ScriptedInteraction, UnscriptedQuestionsFailTheTestUnlessAllowed)
{
    ScriptedInteraction lenient;
    lenient.allowUnscripted();
    EXPECT_EQ(lenient.message(nullptr, QStringLiteral("Printer"), QStringLiteral("Print?"),
                              MessageButtons::YesNo),
              MessageAnswer::Yes);
    QDialog unscriptedDialog;
    EXPECT_EQ(lenient.runModal(unscriptedDialog), QDialog::Rejected);
    // The question answered Yes above must fail from here on, so a lenient seam can be made strict
    // again.
    makeStrict(lenient);
    EXPECT_NONFATAL_FAILURE(lenient.message(nullptr, QStringLiteral("Printer"),
                                            QStringLiteral("Print?"), MessageButtons::YesNo),
                            "unscripted question");

    // The default is strict.
    ScriptedInteraction strict;
    // Starts as Yes, as result below starts as Accepted, so the No and Rejected checked later can
    // only come from the seam.
    MessageAnswer answer = MessageAnswer::Yes;
    EXPECT_NONFATAL_FAILURE(answer
                            = strict.message(nullptr, QStringLiteral("Changed File in Memory"),
                                             QStringLiteral("Save?"), MessageButtons::YesNo),
                            "unscripted question \"Changed File in Memory\": Save?");
    EXPECT_EQ(answer, MessageAnswer::No);
    EXPECT_NONFATAL_FAILURE(answer
                            = strict.message(nullptr, QStringLiteral("Printer"),
                                             QStringLiteral("Go on?"), MessageButtons::OkCancel),
                            "unscripted question");
    EXPECT_EQ(answer, MessageAnswer::Cancel);
    QDialog dialog;
    // The failure text identifies the dialog by this object name.
    dialog.setObjectName(QStringLiteral("FileDir"));
    int result = QDialog::Accepted;
    EXPECT_NONFATAL_FAILURE(result = strict.runModal(dialog), "unscripted dialog FileDir");
    EXPECT_EQ(result, QDialog::Rejected);

    // Scripted questions and plain messages pass in strict mode.
    strict.answers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(strict.message(nullptr, QString(), QStringLiteral("Save?"), MessageButtons::YesNo),
              MessageAnswer::Yes);
    EXPECT_EQ(strict.message(nullptr, QStringLiteral("Help"), QStringLiteral("Some help."),
                             MessageButtons::Ok),
              MessageAnswer::Ok);
    // The two refused questions count like the answered one and the plain message: 2 + 1 + 1 = 4.
    // The dialog adds none.
    EXPECT_EQ(strict.messages.size(), 4);
}

TEST(ScriptedInteraction, AnswersAndDialogScriptsNobodyAskedForFailTheTest)
{
    ScriptedInteraction ui;
    ui.answers.push_back(MessageAnswer::No);
    ui.dialogScripts.push_back(ScriptedInteraction::cancel);
    ui.dialogScripts.push_back(ScriptedInteraction::cancel);
    EXPECT_EQ(ui.message(nullptr, QStringLiteral("Changed File in Memory"), QStringLiteral("Save?"),
                         MessageButtons::YesNo),
              MessageAnswer::No);
    QDialog dialog;
    EXPECT_EQ(ui.runModal(dialog), QDialog::Rejected);
    // Of two queued dialog scripts runModal used one, and the only answer is used up, so a single
    // failure is raised.
    EXPECT_NONFATAL_FAILURE(ui.expectAllScriptsUsed(), "1 dialog script(s) left");
    ui.answers.push_back(MessageAnswer::Yes);
    // Had the previous call kept the leftover dialog script, two failures would be raised here and
    // the check would not pass.
    EXPECT_NONFATAL_FAILURE(ui.expectAllScriptsUsed(), "1 scripted answer(s) left");
    // What was reported is dropped: the seam going reports nothing more.
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_TRUE(ui.dialogScripts.empty());

    // The seam going reports what was left, as a test that ends early leaves it.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedInteraction left;
            left.answers.push_back(MessageAnswer::Yes);
        },
        "a question never asked");

    // Questions left to chance leave answers to chance too.
    ScriptedInteraction lenient;
    lenient.allowUnscripted();
    lenient.answers.push_back(MessageAnswer::Yes);
    // Not intercepted: a report here would fail this test, so the call may only clear the lists.
    lenient.expectAllScriptsUsed();
    EXPECT_TRUE(lenient.answers.empty());
}

} // namespace
} // namespace tv::test
