// The calculators the main menu builds ahead while it waits: a spare opens exactly as a window
// built at the click would, also after the user changed everything in the window before it.
#include "domain/state/app_state.h"
#include "gui/app/bakgnd.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "gui/calculators/calculator_form.h"
#include "gui/ui/grid.h"
#include "gui/ui/undo_history.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// A program as it starts: its menu on the screen with every part registered.
struct Program {
    // Sets up in a fixed order: the home directory is in the state before the parts are registered
    // with the menu, and the menu starts before it is shown. Two programs in one test therefore
    // work in two different temporary directories.
    Program()
    {
        state.homeDirectory = home.path();
        registerParts(menu, state, ui);
        menu.startUp();
        menu.show();
    }

    // Clicks the named menu button and returns the part the menu then reports as open, or null
    // when there is none. The name must be the object name of a push button on the menu, since the
    // result of findChild goes straight to the click.
    QWidget* open(const char* button)
    {
        QTest::mouseClick(menu.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
        QWidget* part = menu.openPart();
        if (part) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(part));
            // What the window does once it is shown (its fitting to its contents) is done.
            QCoreApplication::processEvents();
        }
        return part;
    }

    void leave() { test::leaveOpenPart(menu); }

    // The order of these members matters. The menu is constructed from state, ui and backdrop, so
    // it stands after them: it is built last and destroyed first, while what it was given still
    // exists. The temporary directory outlives them all.
    QTemporaryDir home;
    AppState state;
    test::ScriptedInteraction ui;
    Backdrop backdrop;
    MenuMain menu{state, ui, backdrop};
};

// A user changing everything a calculator offers: a new figure typed into every box, the last
// entry of every list chosen, every check box and option turned, a calculation, and the Quick
// Help left open.
void changeEverything(QWidget& window, AppState& state)
{
    // Only lists without a text box are set here. An editable one holds a QLineEdit as its child,
    // so the next loop finds it and types into it.
    for (auto* list : window.findChildren<QComboBox*>()) {
        if (!list->isEditable() && list->isVisibleTo(&window))
            list->setCurrentIndex(list->count() - 1);
    }
    for (auto* box : window.findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(&window) || box->isReadOnly())
            continue;
        // The line edit of an editable combo box is a child of that combo box. Focus and keys go
        // to the combo box then, as they do for a user; a plain text box gets them itself. The Tab
        // at the end leaves the box, so the figure is committed and not just typed.
        QWidget* control
            = qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
        control->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(control, QStringLiteral("7"));
        QTest::keyClick(control, Qt::Key_Tab);
    }
    for (auto* check : window.findChildren<QCheckBox*>()) {
        if (check->isVisibleTo(&window))
            check->click();
    }
    // Checked options are passed over at the moment their turn comes. In an exclusive group of
    // three with the first one on, the second is clicked, then the third, and the third stays on.
    for (auto* option : window.findChildren<QRadioButton*>()) {
        if (option->isVisibleTo(&window) && !option->isChecked())
            option->click();
    }
    // These two values are written straight into the state, because the loops above reach only
    // controls inside the window. Both appear in the last line that opening() writes, so a value
    // carried over to the next window would show there.
    state.mortgage.DaysInYearChoice = 6;
    state.mortgage.AdditionalPayments[1].amount = Fixed::fromInt(500);
    // The grid's object name without its last four characters is the prefix of the calculator's
    // buttons: a grid named TGrid gives T, and so TCalc and THelp. Help is clicked last so that it
    // is still open when the window is left.
    const QString prefix = window.findChild<Grid*>()->objectName().chopped(4);
    window.findChild<QPushButton*>(prefix + QStringLiteral("Calc"))->click();
    window.findChild<QPushButton*>(prefix + QStringLiteral("Help"))->click();
}

// What a window shows and holds as it opens, and the program's values it gives them, a line
// each.
std::string opening(QWidget& window, const AppState& state)
{
    // Everything is gathered as text lines, so that one EXPECT_EQ compares two whole windows and
    // its failure output points at the differing lines.
    QStringList seen;
    seen << QStringLiteral("title %1, size %2x%3, focus %4")
                .arg(window.windowTitle())
                .arg(window.width())
                .arg(window.height())
                .arg(window.focusWidget() ? window.focusWidget()->objectName() : QString());
    // Two windows built in the same way list their children in the same order, so a child created
    // earlier or later also counts as a difference. Positions are relative to the child's parent,
    // and isVisibleTo answers for the child even if the window itself is not on the screen.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        QString shown
            = QStringLiteral("%1 %2 %3 at %4,%5 %6x%7")
                  .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                  .arg(child->isVisibleTo(&window) ? "shown" : "hidden")
                  .arg(child->x())
                  .arg(child->y())
                  .arg(child->width())
                  .arg(child->height());
        if (auto* box = qobject_cast<QLineEdit*>(child))
            shown += QStringLiteral(" text '%1'").arg(box->text());
        else if (auto* list = qobject_cast<QComboBox*>(child))
            shown += QStringLiteral(" entry %1 of %2").arg(list->currentIndex()).arg(list->count());
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            shown += QStringLiteral(" '%1' checked %2 enabled %3")
                         .arg(button->text())
                         .arg(button->isChecked())
                         .arg(button->isEnabled());
        else if (auto* label = qobject_cast<QLabel*>(child))
            shown += QStringLiteral(" '%1'").arg(label->text());
        else if (auto* text = qobject_cast<QPlainTextEdit*>(child))
            shown += QStringLiteral(" '%1'").arg(text->toPlainText());
        seen << shown;
    }
    // The main menu is passed to this function too; it is no CalculatorForm and skips this block.
    if (auto* form = qobject_cast<CalculatorForm*>(&window)) {
        const Grid& grid = form->grid();
        seen << QStringLiteral("grid %1x%2 at %3,%4")
                    .arg(grid.rowCount())
                    .arg(grid.columnCount())
                    .arg(grid.currentRow())
                    .arg(grid.currentColumn());
        // Counting starts at row 0, so the headings are compared along with the figures.
        for (int row = 0; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid.columnCount(); ++column)
                cells << grid.cell(row, column);
            seen << cells.join(u'|');
        }
        seen << QStringLiteral("undo steps %1, typing %2, help %3")
                    .arg(form->history().stack().count())
                    .arg(form->InputEdited())
                    .arg(form->HelpShown());
    }
    // The stored inputs are compared as well as the shown text, since a box could show the right
    // figure while the state holds another.
    QStringList inputs;
    for (const Fixed& figure : state.calc.CalcInputs)
        inputs << QString::number(figure.toDouble(), 'f', 4);
    seen << inputs.join(u' ');
    seen << QStringLiteral("results %1 '%2', days %3, additional %4, modes %5 %6")
                .arg(state.calc.ResultCount)
                .arg(state.calc.GraphTitle)
                .arg(state.mortgage.DaysInYearChoice)
                .arg(state.mortgage.AdditionalPayments[1].amount.toDouble())
                .arg(int(state.menu.MortgageMode))
                .arg(int(state.menu.SavingsMode));
    return seen.join(u'\n').toStdString();
}

// The parameter is the object name of a calculator's button on the main menu.
class SpareWindowsTest : public ::testing::TestWithParam<const char*> { };

// Runs two programs through the same steps. Only kept builds spares; built creates its windows at
// the click and so supplies the expected text. Whatever differs between them comes from the spare.
TEST_P(SpareWindowsTest, ASpareOpensAsANewWindowWouldAfterTheLastWasChanged)
{
    const char* button = GetParam();
    Program kept;
    Program built;
    kept.menu.keepSpares();
    // Waiting runs the event loop, which gives the menu the idle time to build in. spare() gives
    // null until the window for this button is ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.menu.spare(QString::fromLatin1(button)); }));
    // Building the spare left the program's values as they were.
    EXPECT_EQ(opening(kept.menu, kept.state), opening(built.menu, built.state));

    for (Program* program : {&kept, &built}) {
        QWidget* window = program->open(button);
        ASSERT_NE(window, nullptr);
        changeEverything(*window, program->state);
        program->leave();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.menu.spare(QString::fromLatin1(button)); }));
    // The pointer is noted before the click so that the check below can tell that the window
    // opened is this very object and not a new one.
    const QPointer<QWidget> spare = kept.menu.spare(QString::fromLatin1(button));

    QWidget* fromSpare = kept.open(button);
    QWidget* fresh = built.open(button);
    ASSERT_NE(fromSpare, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fromSpare, spare.data());
    // Opening uses the spare up: right afterwards the menu holds none for this button.
    EXPECT_EQ(kept.menu.spare(QString::fromLatin1(button)), nullptr);
    EXPECT_EQ(opening(*fromSpare, kept.state), opening(*fresh, built.state));
    kept.leave();
    built.leave();
}

// Eight buttons give eight runs, numbered 0 to 7 in the test names.
INSTANTIATE_TEST_SUITE_P(Calculators, SpareWindowsTest,
                         ::testing::Values("Canadian", "LoanPmt", "Savings", "SavingComp",
                                           "Compound", "Retirement", "HowMuch", "Plan401K"));

// Personalize Settings may change what a spare shows (its currency): the spares built before are
// dropped, and the one opened next shows the new symbol.
TEST(SpareWindows, PersonalizeSettingsDropsTheSpares)
{
    Program kept;
    kept.menu.keepSpares();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.menu.spare(QStringLiteral("Canadian")); }));
    // A QPointer turns null when its window is destroyed, which is how the test later sees that
    // the old spare was deleted and not merely forgotten.
    const QPointer<QWidget> before = kept.menu.spare(QStringLiteral("Canadian"));
    // The script has to be queued before the click below, because it answers the settings dialog
    // while that click is still being handled.
    kept.ui.dialogScripts.push_back([](QDialog& dialog) {
        auto* currency = dialog.findChild<QLineEdit*>(QStringLiteral("InCurrency"));
        ASSERT_NE(currency, nullptr);
        currency->setText(QStringLiteral("£"));
        QTest::keyClick(dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts")), Qt::Key_Space);
    });
    QTest::mouseClick(kept.menu.findChild<QPushButton*>(QStringLiteral("PTrFnt")), Qt::LeftButton);
    // If the new symbol had not reached the settings, the checks after this would say nothing
    // about the spares, so the test stops here.
    ASSERT_EQ(kept.state.settings.CurrencySymbol, QStringLiteral("£"));
    EXPECT_TRUE(before.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.menu.spare(QStringLiteral("Canadian")); }));
    QWidget* window = kept.open("Canadian");
    ASSERT_NE(window, nullptr);
    // The text is padded with blanks in front of the symbol. Checking only its beginning keeps the
    // amount itself out of this test.
    EXPECT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("InPrincipal"))
                    ->text()
                    .startsWith(QStringLiteral("   £")));
    kept.leave();
}

} // namespace
} // namespace tv
