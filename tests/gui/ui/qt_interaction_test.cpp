/*
 * Runs real message boxes and a modal dialog through QtInteraction and checks what they show and
 * return. The calls block, so a test queues its answer first with answerNextBox or a zero timer
 * and then makes the call. The event loop inside that call runs the queued step, which in the
 * message tests copies the box's looks into a SeenBox and then answers it. Once the call returns,
 * the test compares the answer and the record.
 */
#include "gui/ui/qt_interaction.h"

#include "gui/ui/window_placement.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tv {
namespace {

// A copy of what the box showed, taken while it was open, because the test can only compare after
// the call has returned.
struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    int width = 0;
    int titleBarWidth = 0;
};

// Answers the next message box from inside its own event loop, as a user would.
void answerNextBox(SeenBox& seen, const std::function<void(QMessageBox&)>& answer)
{
    // The timer fires only when an event loop runs, so this must be called before the blocking
    // call. The record is captured by reference and has to outlive that call; the answer is
    // captured by value.
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        // A button text can carry an & that marks its shortcut key; with it removed, "&Yes"
        // compares equal to "Yes".
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text().remove('&');
        // Platforms order the buttons differently, so the sorted list lets tests expect "No",
        // "Yes" everywhere.
        seen.buttons.sort();
        seen.width = box->frameGeometry().width();
        seen.titleBarWidth = WindowPlacement::titleBarWidth(box->windowTitle(), *box);
        answer(*box);
    });
}

class QtInteractionTest : public ::testing::Test {
protected:
    test::ScriptedInteraction m_printer; // only its printer side is used
    // Built from a reference to m_printer, so it must stay declared after it.
    QtInteraction m_interaction{m_printer};
};

TEST_F(QtInteractionTest, MessageShowsTitleTextWithLineBreaksAndTheButtons)
{
    SeenBox seen;
    answerNextBox(seen, [](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    const MessageAnswer answer = m_interaction.message(
        nullptr, "Changed File in Memory", "Save it?\r\nYes or no.", MessageButtons::YesNo);
    EXPECT_EQ(answer, MessageAnswer::No);
    EXPECT_EQ(seen.title, "Changed File in Memory");
    // The \r\n passed in must reach the box as a single \n.
    EXPECT_EQ(seen.text, "Save it?\nYes or no.");
    EXPECT_EQ(seen.buttons, (QStringList{"No", "Yes"}));
}

TEST_F(QtInteractionTest, EachButtonGivesItsAnswerAndEscapeTheSafeOne)
{
    struct Case {
        MessageButtons buttons;
        std::function<void(QMessageBox&)> act;
        MessageAnswer expected;
    };
    const auto press = [](QMessageBox::StandardButton b) {
        return [b](QMessageBox& box) { box.button(b)->click(); };
    };
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    // Escape gives Ok where that is the only button, No for YesNo and Cancel for OkCancel.
    const Case cases[] = {
        {MessageButtons::Ok, press(QMessageBox::Ok), MessageAnswer::Ok},
        {MessageButtons::Ok, escape, MessageAnswer::Ok},
        {MessageButtons::YesNo, press(QMessageBox::Yes), MessageAnswer::Yes},
        {MessageButtons::YesNo, escape, MessageAnswer::No},
        {MessageButtons::OkCancel, press(QMessageBox::Ok), MessageAnswer::Ok},
        {MessageButtons::OkCancel, press(QMessageBox::Cancel), MessageAnswer::Cancel},
        {MessageButtons::OkCancel, escape, MessageAnswer::Cancel},
    };
    int row = 0;
    for (const Case& c : cases) {
        SeenBox seen;
        answerNextBox(seen, c.act);
        EXPECT_EQ(m_interaction.message(nullptr, "Advisory", "Text", c.buttons), c.expected)
            << "row " << row;
        ++row;
    }
}

TEST_F(QtInteractionTest, EscapeOrClosingAQuestionAboutUnsavedWorkKeepsTheWork)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> act;
        MessageAnswer expected;
    };
    // The last argument of askKeepingWork is the answer for leaving without a button: Escape gives
    // Yes here, where message() gives No for the same buttons. A pressed No still counts as No.
    const Case cases[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
         MessageAnswer::Yes},
        {"title-bar close", [](QMessageBox& box) { box.close(); }, MessageAnswer::Yes},
        {"No pressed", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); },
         MessageAnswer::No},
        {"Yes pressed", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); },
         MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        answerNextBox(seen, c.act);
        EXPECT_EQ(m_interaction.askKeepingWork(nullptr, "Changed File in Memory", "Go back?",
                                               MessageButtons::YesNo, MessageAnswer::Yes),
                  c.expected)
            << c.name;
        EXPECT_EQ(seen.buttons, (QStringList{"No", "Yes"})) << c.name;
    }
}

TEST_F(QtInteractionTest, AnEmptyTitleStaysBlankInsteadOfTakingTheApplicationsName)
{
    // The platform replaces an empty window title with the application's name; a title of
    // blanks is shown as it is.
    SeenBox seen;
    answerNextBox(seen, [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    m_interaction.message(nullptr, QString(), "Wrong entry, 50 Years limit.");
    EXPECT_FALSE(seen.title.isEmpty());
    // Together the two checks accept only blanks: "" fails the first and a visible name fails the
    // second.
    EXPECT_EQ(seen.title.trimmed(), QString());
}

TEST_F(QtInteractionTest, AShortMessageIsWideEnoughForItsTitle)
{
    // The text is shorter than the second title, so a box sized by its text alone could cut that
    // title off.
    for (const QString& title : {QStringLiteral("File Name"),
                                 QStringLiteral("You have Added a Fund Name but no record")}) {
        SeenBox seen;
        answerNextBox(seen, [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        m_interaction.message(nullptr, title, "Must use .KXS");
        EXPECT_GE(seen.width, seen.titleBarWidth) << title.toStdString();
    }
}

TEST_F(QtInteractionTest, RunModalReturnsTheDialogsResultAndPrinterIsTheBackend)
{
    QDialog dialog;
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(m_interaction.runModal(dialog), QDialog::Accepted);
    // The cast makes both sides PrinterBackend pointers, so the test compares object identity: the
    // interaction hands back the very printer it was given.
    EXPECT_EQ(&m_interaction.printer(), static_cast<PrinterBackend*>(&m_printer));
}

} // namespace
} // namespace tv
