/*
 * Checks how a one-line printout header is asked for and what then happens to the printout. The
 * dialog is tested alone first, then through askPrintHeader(), which returns the typed header or
 * nothing, and last through printWithHeader(), which hands that header to a layout callback and
 * prints the document it returns. Scripts queued in ScriptedInteraction play the user while the
 * dialog is up, so they have to be queued before the call.
 */
#include "gui/dialogs/printer_header_input.h"

#include "domain/print/print_document.h"

#include "support/scripted_interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace tv {
namespace {

QLineEdit* box(QDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("InFName"));
}
QPushButton* button(QDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}
// Focus checks need an active window, so this waits for activation. It returns void because
// ASSERT_TRUE can't be used in a function that returns a value.
void showActive(QDialog& d)
{
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

TEST(PrinterHeaderInput, DesignTimeTextsAndCallerTexts)
{
    PrinterHeaderInput dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("FName"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box(dialog), nullptr);
    EXPECT_EQ(label->text(), QStringLiteral(" Type in one line header information."));
    EXPECT_EQ(label->buddy(), box(dialog));
    EXPECT_EQ(button(dialog, "Acept")->text(), QStringLiteral("Continue &Printout"));
    EXPECT_EQ(button(dialog, "NAcept")->text(), QStringLiteral("&Cancel"));

    dialog.setPrompt(QStringLiteral("Name of the new fund"));
    dialog.setAcceptCaption(QStringLiteral("&Add Fund"));
    EXPECT_EQ(label->text(), QStringLiteral("Name of the new fund"));
    EXPECT_EQ(button(dialog, "Acept")->text(), QStringLiteral("&Add Fund"));
}

// One way of leaving the dialog and the result it must give. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct HeaderCase {
    const char* name;
    std::function<void(QDialog&)> script;
    std::optional<QString> header; // nothing: the printout is abandoned
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in its
// output instead of the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintHeaderResult : public ::testing::TestWithParam<HeaderCase> { };

TEST_P(PrintHeaderResult, GivesTheHeaderOrNothing)
{
    const HeaderCase& c = GetParam();
    test::ScriptedInteraction interaction;
    interaction.dialogScripts.push_back(c.script);

    // An optional holding an empty string and nullopt compare unequal, so an empty header can't
    // pass for a cancel.
    EXPECT_EQ(askPrintHeader(interaction, nullptr), c.header);
    EXPECT_EQ(interaction.dialogsShown, 1);
}

// Builds a script that types the text and clicks the accept button. The returned lambda keeps just
// the pointer, so the text must outlive it, as the string literals used here do. An empty text
// types nothing and leaves the click alone.
const auto typeAndContinue = [](const char* text) {
    return [text](QDialog& d) {
        QTest::keyClicks(box(d), QString::fromLatin1(text));
        QTest::mouseClick(button(d, "Acept"), Qt::LeftButton);
    };
};

// The last lambda names each test after its case. QString() in the empty case is a header that
// happens to be empty and still lets the printout go on, while nullopt stands for an abandoned
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintHeaderResult,
    ::testing::Values(HeaderCase{"typed_header", typeAndContinue("Portfolio 2024"),
                                 QStringLiteral("Portfolio 2024")},
                      HeaderCase{"typing_1_is_a_header", typeAndContinue("1"), QStringLiteral("1")},
                      HeaderCase{"empty_header_is_no_cancel", typeAndContinue(""), QString()},
                      HeaderCase{"double_quote_is_dropped", typeAndContinue("My \"big\" fund"),
                                 QStringLiteral("My big fund")},
                      HeaderCase{"double_quote_is_dropped_from_a_paste",
                                 [](QDialog& d) {
                                     QTest::keyClicks(box(d), QStringLiteral("ab"));
                                     // The quotes are stripped from the pasted text and the rest
                                     // is kept: ab followed by "x"y gives abxy.
                                     QApplication::clipboard()->setText(QStringLiteral("\"x\"y"));
                                     QTest::keyClick(box(d), Qt::Key_V, Qt::ControlModifier);
                                     QTest::mouseClick(button(d, "Acept"), Qt::LeftButton);
                                 },
                                 QStringLiteral("abxy")},
                      HeaderCase{"cancel_button",
                                 [](QDialog& d) {
                                     QTest::keyClicks(box(d), QStringLiteral("typed"));
                                     QTest::mouseClick(button(d, "NAcept"), Qt::LeftButton);
                                 },
                                 std::nullopt},
                      HeaderCase{"title_bar_close",
                                 [](QDialog& d) {
                                     // A dialog must be visible for close() to become a reject.
                                     showActive(d);
                                     QTest::keyClicks(box(d), QStringLiteral("typed"));
                                     d.close();
                                 },
                                 std::nullopt},
                      HeaderCase{"escape",
                                 [](QDialog& d) {
                                     showActive(d);
                                     QTest::keyClick(box(d), Qt::Key_Escape);
                                 },
                                 std::nullopt},
                      HeaderCase{"enter_moves_to_continue_and_a_second_enter_accepts",
                                 [](QDialog& d) {
                                     showActive(d);
                                     QTest::keyClicks(box(d), QStringLiteral("Header"));
                                     // The first Return just moves the focus to the accept button;
                                     // the second, sent to the focused widget, closes the dialog.
                                     QTest::keyClick(box(d), Qt::Key_Return);
                                     EXPECT_TRUE(d.isVisible());
                                     EXPECT_EQ(QApplication::focusWidget(), button(d, "Acept"));
                                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                     EXPECT_FALSE(d.isVisible());
                                 },
                                 QStringLiteral("Header")},
                      HeaderCase{"no_answer_at_all_is_a_cancel", [](QDialog&) {}, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// Every window prints through this flow: the pages are laid out from the header typed, under the
// busy cursor, and only a printout laid out reaches the printer.
TEST(PrintWithHeader, LaysThePagesOutUnderTheBusyCursorAndPrintsOnlyWhatWasLaidOut)
{
    // headerTyped tells whether the layout callback should run, laidOut whether it returns a
    // document, and printed what printWithHeader() should report.
    struct Case {
        const char* name;
        std::function<void(QDialog&)> script;
        bool headerTyped;
        bool laidOut;
        bool printed;
    };
    // In the cancelled case laidOut is true, so cancelling is the one reason left for printing
    // nothing.
    const Case cases[] = {
        {"header_typed_and_pages_laid_out", typeAndContinue("Header"), true, true, true},
        {"nothing_to_print", typeAndContinue("Header"), true, false, false},
        {"header_cancelled", test::ScriptedInteraction::cancel, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedInteraction interaction;
        interaction.dialogScripts.push_back(c.script);
        std::optional<QString> headerSeen;
        std::optional<Qt::CursorShape> cursorSeen;
        const bool sent = printWithHeader(
            interaction, nullptr, [&](const QString& header) -> std::optional<PrintDocument> {
                headerSeen = header;
                // The cursor has to be read inside the callback, because it is restored before
                // printWithHeader() returns. overrideCursor() gives null when none is set.
                if (const QCursor* cursor = QApplication::overrideCursor())
                    cursorSeen = cursor->shape();
                if (!c.laidOut)
                    return std::nullopt;
                PrintDocument document;
                // One page with one line, the header itself, so the printed document shows that
                // the typed text went through the callback.
                document.pages = {{header}};
                return document;
            });
        EXPECT_EQ(sent, c.printed);
        // Checked ahead of the branch below, so it also covers the cancelled run.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone afterwards";
        if (!c.headerTyped) {
            EXPECT_FALSE(headerSeen) << "nothing is laid out after Cancel";
            continue;
        }
        EXPECT_EQ(headerSeen, QStringLiteral("Header"));
        EXPECT_EQ(cursorSeen, Qt::WaitCursor);
        ASSERT_EQ(interaction.documents.size(), c.printed ? 1 : 0);
        if (c.printed) {
            EXPECT_EQ(interaction.documents[0].pages,
                      QList<QStringList>{{QStringLiteral("Header")}});
        }
    }
}

} // namespace
} // namespace tv
