/*
 * Drives the FundCurValInput dialog with simulated keys and clicks and checks its prompt, its key
 * filter and the answer it leaves. The ValueQuestion given at construction, blank line or current
 * price, decides the prompt, the text offered and what Return does. Widgets are reached by object
 * name, so the tests depend on those names. ScriptedInteraction counts the beeps for refused keys,
 * and answer() is read once the dialog has been accepted or rejected.
 */
#include "gui/dialogs/fund_cur_val_input.h"

#include "support/scripted_interaction.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

QLineEdit* box(QDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("CurVal"));
}
QPushButton* button(QDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(FundCurValInput, PromptFollowsTheQuestion)
{
    // The runs of blanks inside the prompts are compared exactly, and two line numbers show that
    // the number comes from the question.
    struct Case {
        ValueQuestion question;
        QString prompt;
    };
    for (const Case& c : {
             Case{BlankLineQuestion{7},
                  QStringLiteral("   Insert a blank line       at line number 7 ?")},
             Case{BlankLineQuestion{12},
                  QStringLiteral("   Insert a blank line       at line number 12 ?")},
             Case{CurrentPriceQuestion{}, QStringLiteral("   Current Price per         Share")},
         }) {
        SCOPED_TRACE(c.prompt.toStdString());
        test::ScriptedInteraction interaction;
        FundCurValInput dialog(c.question, interaction);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.prompt);
        EXPECT_EQ(label->buddy(), box(dialog));
    }
}

TEST(FundCurValInput, ControlsAndCaption)
{
    test::ScriptedInteraction interaction;
    FundCurValInput dialog(CurrentPriceQuestion{}, interaction);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input "));
    ASSERT_NE(box(dialog), nullptr);
    EXPECT_EQ(button(dialog, "Accept")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(button(dialog, "NoAccept")->text(), QStringLiteral("&Cancel"));
}

TEST(FundCurValInput, OnlyFigureKeysAreTakenAndOthersBeep)
{
    test::ScriptedInteraction interaction;
    FundCurValInput dialog(CurrentPriceQuestion{}, interaction);
    // Six keys go in: 3, the point and 5 stay, the other three are dropped one at a time, and the
    // text closes up to 3.5.
    QTest::keyClicks(box(dialog), QStringLiteral("3a.5 x"));
    EXPECT_EQ(box(dialog)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(interaction.beeps, 3); // "a", the blank and "x"
    // Backspace is an editing key and must pass the filter without a beep, so the count stays at
    // 3.
    QTest::keyClick(box(dialog), Qt::Key_Backspace);
    EXPECT_EQ(box(dialog)->text(), QStringLiteral("3."));
    EXPECT_EQ(interaction.beeps, 3);

    // A paste gets no further than typed keys.
    box(dialog)->clear();
    // insert() puts the text in as one piece without key events, so the resulting text has to be
    // checked too.
    box(dialog)->insert(QStringLiteral("abc"));
    EXPECT_EQ(box(dialog)->text(), QString());

    QTest::keyClicks(box(dialog), QStringLiteral("12.25"));
    QTest::mouseClick(button(dialog, "Accept"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer(), QStringLiteral("12.25"));
}

TEST(FundCurValInput, CancelAndTitleBarCloseGiveAnEmptyText)
{
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar);
        test::ScriptedInteraction interaction;
        FundCurValInput dialog(CurrentPriceQuestion{}, interaction);
        // QDialog turns close() into a reject only while it is visible, so the dialog has to be
        // shown first.
        dialog.show();
        QTest::keyClicks(box(dialog), QStringLiteral("9"));
        if (titleBar)
            dialog.close();
        else
            QTest::mouseClick(button(dialog, "NoAccept"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Cancelling leaves no value at all: the typed 9 is lost, and nullopt stays distinct from
        // an empty string.
        EXPECT_EQ(dialog.answer(), std::nullopt);
    }
}

TEST(FundCurValInput, TheLinePromptOffersItsLineAndEnterInsertsThere)
{
    test::ScriptedInteraction interaction;
    FundCurValInput dialog(BlankLineQuestion{4}, interaction);
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus needs an active window, hence the wait before the selection and the Return
    // key are tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(box(dialog)->text(), QStringLiteral("4"));
    EXPECT_EQ(box(dialog)->selectedText(), QStringLiteral("4"));
    QTest::keyClick(box(dialog), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer(), QStringLiteral("4"));

    // A number typed replaces the one offered.
    FundCurValInput other(BlankLineQuestion{4}, interaction);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClicks(box(other), QStringLiteral("9"));
    QTest::keyClick(box(other), Qt::Key_Return);
    EXPECT_EQ(other.answer(), QStringLiteral("9"));
    // The price prompt starts empty.
    FundCurValInput price(CurrentPriceQuestion{}, interaction);
    EXPECT_EQ(box(price)->text(), QString());
}

TEST(FundCurValInput, EnterMovesToOkAndASecondEnterAccepts)
{
    test::ScriptedInteraction interaction;
    FundCurValInput dialog(CurrentPriceQuestion{}, interaction);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(box(dialog), QStringLiteral("20"));
    QTest::keyClick(box(dialog), Qt::Key_Return);
    // Unlike the line prompt, the price prompt uses the first Return just to move the focus to OK.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), button(dialog, "Accept"));
    EXPECT_EQ(interaction.beeps, 0);
    // Sent to the focused widget, not to the box, so the second Return lands where the first one
    // left the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.answer(), QStringLiteral("20"));
}

} // namespace
} // namespace tv
