/*
 * Builds a small growth calculator on CalculatorForm and drives it with keys and clicks, checking
 * boxes, grid, stored inputs and messages. Typing marks a box as edited, leaving it commits the
 * figure to CalcInputs, and Calculate turns those inputs into grid rows, GrowthTable and
 * ResultCount, which the graph and the printout depend on. The form works on the state and the
 * scripted interaction of the test, so a test can plant inputs directly and read beeps, messages
 * and printed documents afterwards. HandedResultCalc replaces the arithmetic where only the
 * writing of a result matters.
 */
#include "gui/calculators/calculator_form.h"

#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/growth_calculator.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

// A small calculator on the shared base: an amount grows at a yearly rate, compounded once a
// year. Row y: the value at the start of year y, the growth of the year, the value at its end.
class GrowthCalc : public CalculatorForm {
public:
    // plainBoxes: plain text boxes without lists, Delete empties a box and the rate takes a
    // leading minus sign, as some calculators have them.
    GrowthCalc(AppState& state, Interaction& interaction, bool plainBoxes = false)
        : CalculatorForm(state, interaction, u'T', GraphSelector::CapitalRequired)
    {
        // An empty list is what makes an input a plain text box: in that form no QComboBox exists
        // at all, which the test of the plain boxes checks.
        const auto samples
            = [plainBoxes](QStringList list) { return plainBoxes ? QStringList() : list; };
        setWindowTitle(QStringLiteral("Growth"));
        // The number after the caption is the place of the figure in CalcInputs: 1 for the amount,
        // 2 for the rate, 3 for the years. The tests read and plant figures by these numbers. The
        // Fixed after it is the figure the box opens with.
        addInput(CalculatorInput::amount(
            QStringLiteral("InAmount"), QStringLiteral(" Amount invested."), 1,
            Fixed::fromInt(1000), samples({QStringLiteral("1000"), QStringLiteral("2500")})));
        CalculatorInput rate = CalculatorInput::percent(
            QStringLiteral("InRate"), QStringLiteral(" Growth rate (%)."), 2, Fixed::fromInt(10),
            samples({QStringLiteral("5"), QStringLiteral("10")}));
        if (plainBoxes)
            rate.keys = CalculatorInput::Keys::SignedNumeric;
        addInput(rate);
        addInput(CalculatorInput::years(
            QStringLiteral("InTerm"), QStringLiteral(" Years."), 3, Fixed::fromInt(3),
            samples({QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("25")})));
        setDeleteEmptiesBox(plainBoxes);
        // The widths are in twips and are added to the grid's default column width, as the opening
        // test checks for column 1 with the default plus 1400.
        SetUpGrid({4,
                   {300, 1400, 1400, 1470},
                   {QStringLiteral("Year"), QStringLiteral("Start Value"), QStringLiteral("Growth"),
                    QStringLiteral("End Value")}});
    }

protected:
    // The line ends are written as carriage return and line feed, but the help box gives the text
    // back with a plain line feed, which is what the help test compares with.
    QString helpText() const override
    {
        return QStringLiteral(" How an amount grows.\r\n Type your own figures.");
    }

    // Works on the inputs stored in the state, not on the text in the boxes, so a figure counts
    // only once its box has been left. It is const and only returns the result; the base class
    // writes it to the grid and the state.
    CalculatorResult computeResult() const override
    {
        return test::growthResult(state().calc.CalcInputs, currencySymbol());
    }

    // The three input lines are fixed text for the opening figures 1,000, 10 and 3. A comparison
    // with the stored printout therefore holds only if the test calculates without typing anything
    // first.
    CalculatorPrintout printLayout() const override
    {
        const CalculatorValues& calc = state().calc;
        CalculatorPrintout layout;
        layout.title = QStringLiteral("Growth of an Amount");
        layout.titleColumn = 25;
        layout.inputs = {
            {QStringLiteral("Amount invested"), currencySymbol() + QStringLiteral("1,000.00"), 52,
             QString(), 14},
            {QStringLiteral("Growth rate(%)"), QStringLiteral("10.00"), 52, QStringLiteral("%"),
             14},
            {QStringLiteral("Time in Years"), QStringLiteral("3"), 52, QString(), 14},
        };
        layout.headings
            = {QStringLiteral("Year        Start Value            Growth             End Value")};
        layout.underline = QString(72, u'_');
        // Row 0 of GrowthTable is not used. In a row, element 1 is the year, 2 the value at its
        // start, 3 the growth and 4 the value at its end.
        for (int y = 1; y <= calc.ResultCount; ++y) {
            const auto& row = calc.GrowthTable.at(std::size_t(y));
            layout.rows.append({row[1], {row[2], row[3], row[4]}});
        }
        // The totals stand in the row right after the last year: with 3 years the rows are 1 to 3
        // and the totals are in row 4. The grid places them differently, with a blank row between.
        const auto& totals = calc.GrowthTable.at(std::size_t(calc.ResultCount) + 1);
        layout.totals = {totals[2], totals[3], totals[4]};
        return layout;
    }
};

// The fixture opens a GrowthCalc and gives the tests its window, state and scripted interaction.
// The helpers find controls by object name and act on them with real key and mouse events.
class CalculatorFormTest : public test::OpenCalculatorTest<GrowthCalc> {
protected:
    QComboBox* box(const char* name) const
    {
        // A name that is not found is reported here with the name itself, which the failure at the
        // caller would not show.
        auto* found = m_form->findChild<QComboBox*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) const
    {
        auto* found = m_form->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return box(name)->currentText(); }
    Fixed input(int index) const { return m_state.calc.CalcInputs[std::size_t(index)]; }

    // Clicks into a box, as the user does before typing.
    void enter(const char* name)
    {
        // With the mouse as the reason, a line edit does not select its text as it does when Tab
        // brings the focus. If the first key then replaces the figure, it is the form that does it
        // and not Qt's selection.
        box(name)->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box(name)->hasFocus());
    }
    // Nothing is committed by typing alone. A test must call leave() afterwards, or click a
    // button, which takes the focus out of the box as well.
    void type(const char* name, const QString& keys)
    {
        enter(name);
        QTest::keyClicks(box(name), keys);
    }
    // Leaves the box with Tab, to the next control.
    void leave(const char* name) { QTest::keyClick(box(name), Qt::Key_Tab); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // The grid is fetched from the form at the time of the call, so the form must still be open.
    Grid& grid() const { return m_form->grid(); }
};

TEST_F(CalculatorFormTest, OpensWithSampleFiguresAndEmptyResults)
{
    // Figures are padded with blanks on the left, and the tests compare the exact text including
    // the blanks.
    EXPECT_EQ(text("InAmount"), QStringLiteral("    $1,000.00"));
    EXPECT_EQ(text("InRate"), QStringLiteral("         10.00%"));
    EXPECT_EQ(text("InTerm"), QStringLiteral("                3"));
    EXPECT_EQ(input(1), Fixed::fromInt(1000));
    EXPECT_EQ(box("InAmount")->count(), 2);
    EXPECT_EQ(m_form->InputEdited(), 0);
    EXPECT_EQ(m_form->HelpShown(), 0);
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    // One heading row and 25 rows below it, the least the grid shows however short the term is.
    EXPECT_EQ(grid().rowCount(), 26);
    EXPECT_EQ(grid().columnCount(), 4);
    EXPECT_EQ(grid().cell(0, 2), QStringLiteral("Growth"));
    EXPECT_EQ(grid().columnAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid().columnAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The width is kept in whole pixels, so reading it back in twips can be off by up to one
    // pixel.
    EXPECT_NEAR(grid().columnWidthTwips(1), Grid::kDefaultColumnWidthTwips + 1400,
                Grid::kTwipsPerPixel);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_FALSE(m_form->helpBox().isVisible());
    for (const char* name : {"TCalc", "THelp", "TGraphs", "TPrinter", "TExit"})
        EXPECT_NE(m_form->findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(button("THelp")->text(), QStringLiteral("Quick &Help"));
    EXPECT_EQ(button("TExit")->text(), QStringLiteral("E&xit to Menu"));
}

TEST_F(CalculatorFormTest, OpensInTheFirstBoxAndTabFollowsTheScreen)
{
    // The window opens ready for the first figure; Tab then goes down the boxes, to the
    // results and along the buttons.
    QWidget* first = QApplication::focusWidget();
    // In an editable combo box the focus may sit in the line edit inside it, so a box also counts
    // as focused when it contains the focused widget.
    EXPECT_TRUE(first == box("InAmount") || box("InAmount")->isAncestorOf(first))
        << (first ? first->objectName().toStdString() : std::string("nothing"));
    // The list ends with the box the window opened in: nine Tabs must bring the focus all the way
    // round.
    const QList<QWidget*> expected
        = {box("InRate"),     box("InTerm"),      &grid(),         button("TCalc"), button("THelp"),
           button("TGraphs"), button("TPrinter"), button("TExit"), box("InAmount")};
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus at that moment, not to the expected control, so a
        // wrong step is followed and reported at the place where it happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(now == next || next->isAncestorOf(now))
            << "expected " << next->objectName().toStdString() << ", got "
            << (now ? now->objectName().toStdString() : std::string("nothing"));
    }
}

TEST_F(CalculatorFormTest, FirstKeyReplacesTheFigureAndLeavingCommitsIt)
{
    // The box holds $1,000.00 and the first key clears it, so 9 stands alone. The keys after it
    // are added: 9 and 5.5 make 95.5, stored on leaving and only then written with symbol and two
    // decimals.
    type("InAmount", QStringLiteral("9"));
    EXPECT_EQ(text("InAmount"), QStringLiteral("9"));
    EXPECT_EQ(m_form->InputEdited(), 1);
    QTest::keyClicks(box("InAmount"), QStringLiteral("5.5")); // later keys extend the figure
    leave("InAmount");
    EXPECT_EQ(input(1), figure("95.5"));
    EXPECT_EQ(text("InAmount"), QStringLiteral("       $95.50"));
    EXPECT_EQ(m_form->InputEdited(), 0);
    EXPECT_EQ(m_ui.beeps, 0);

    // Leaving ended the typing, so the first key of the next visit replaces again: the result is
    // 9.00 and not something added to 95.50.
    type("InAmount", QStringLiteral("9"));
    leave("InAmount");
    EXPECT_EQ(input(1), Fixed::fromInt(9));
    EXPECT_EQ(text("InAmount"), QStringLiteral("        $9.00"));
}

TEST_F(CalculatorFormTest, AFigureTooLargeToStoreIsRefusedWithTheWindowsMessage)
{
    // Twenty nines never wrap: the box keeps the figure it held and the window says why.
    type("InAmount", QStringLiteral("99999999999999999999"));
    leave("InAmount");
    // The refusal comes on leaving the box, not while typing. Both the stored input and the shown
    // text are then as they were before the first nine.
    EXPECT_EQ(input(1), Fixed::fromInt(1000));
    EXPECT_EQ(text("InAmount"), QStringLiteral("    $1,000.00"));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, try again"));
}

TEST_F(CalculatorFormTest, ARefusedKeyLeavesTheBoxAsItWasAndTheFirstKeptKeyReplaces)
{
    struct Case {
        const char* name;
        QString keys;
        int beeps;
        const char* stored;
        const char* shown;
    };
    // The stored figure is read from what the box kept: 4x2 loses the x and gives 42, and a box
    // emptied by Backspace reads as 0, shown as $.00. Escape and Backspace are handled as commands
    // and do not beep.
    const Case cases[] = {
        {"a refused letter beeps and changes nothing", QStringLiteral("a"), 1, "1000",
         "    $1,000.00"},
        {"a refused letter, then digits", QStringLiteral("x42"), 1, "42", "       $42.00"},
        {"a letter between digits", QStringLiteral("4x2"), 1, "42", "       $42.00"},
        {"Escape before any typing changes nothing", QStringLiteral("\x1b"), 0, "1000",
         "    $1,000.00"},
        {"Backspace first empties the whole box", QStringLiteral("\b"), 0, "0", "         $.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.beeps = 0;
        // The cases share one window, so the stored figure and the text are put back by hand
        // before each. Setting the text from code does not make the line edit report typing, so
        // the next key is a first key again.
        m_state.calc.CalcInputs[1] = Fixed::fromInt(1000);
        enter("InAmount");
        box("InAmount")->lineEdit()->setText(QStringLiteral("    $1,000.00"));
        QTest::keyClicks(box("InAmount"), c.keys);
        leave("InAmount");
        EXPECT_EQ(m_ui.beeps, c.beeps);
        EXPECT_EQ(input(1), figure(c.stored));
        EXPECT_EQ(text("InAmount"), QString::fromLatin1(c.shown));
    }
    // A refused first key neither empties the box nor stores 0 on leaving.
    const QString rate = text("InRate");
    // The percent sign is among the refused keys too, although the box shows one after its figure.
    type("InRate", QStringLiteral("%"));
    EXPECT_EQ(text("InRate"), rate);
    EXPECT_EQ(m_form->InputEdited(), 0);
    leave("InRate");
    EXPECT_EQ(input(2), Fixed::fromInt(10));

    // The years box takes no period.
    type("InTerm", QStringLiteral("1.2"));
    leave("InTerm");
    EXPECT_EQ(input(3), Fixed::fromInt(12));
}

TEST_F(CalculatorFormTest, TheCommaKeyIsTheDecimalPointWhereTheLocaleWritesDecimalsWithIt)
{
    const struct {
        QLocale locale;
        const char* stored;
        int beeps;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "10.5", 0},
        {QLocale(QLocale::French, QLocale::France), "10.5", 0},
        // Elsewhere the comma is a thousands separator, which a figure box refuses.
        {QLocale(QLocale::English, QLocale::UnitedStates), "105", 1},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "105", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The object lives for one pass of the loop, so a case's locale is gone before the next
        // one makes its own.
        const test::UserLocale locale(c.locale);
        m_ui.beeps = 0;
        // With a decimal comma the keys give 10.5. Elsewhere the comma is refused with one beep
        // and the digits around it close up to 105.
        type("InRate", QStringLiteral("10,5"));
        leave("InRate");
        EXPECT_EQ(input(2), figure(c.stored));
        EXPECT_EQ(m_ui.beeps, c.beeps);
    }
    // Shown with the period, as every figure is, and the years box takes no decimal comma.
    const test::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    type("InRate", QStringLiteral("2,25"));
    leave("InRate");
    EXPECT_EQ(text("InRate"), QStringLiteral("          2.25%"));
    // Even in a German locale the comma is dropped from a years figure: 1 and 2 remain and read as
    // 12.
    type("InTerm", QStringLiteral("1,2"));
    leave("InTerm");
    EXPECT_EQ(input(3), Fixed::fromInt(12));
}

TEST_F(CalculatorFormTest, EscapeGivesBackTheFigureTheBoxShowedBeforeTheTyping)
{
    const QString shown = text("InAmount");
    type("InAmount", QStringLiteral("250"));
    QTest::keyClick(box("InAmount"), Qt::Key_Escape);
    EXPECT_EQ(text("InAmount"), shown);
    // Escape ends the typing as well, so leaving the box afterwards has nothing to commit.
    EXPECT_EQ(m_form->InputEdited(), 0);
    leave("InAmount");
    EXPECT_EQ(input(1), Fixed::fromInt(1000));
    EXPECT_EQ(text("InAmount"), shown);

    // After Delete too; and a second Escape changes nothing more.
    enter("InTerm");
    // With the cursor at the start, Delete takes away one leading blank. Escape must bring back
    // the text from before that deletion, not the one the 7 was typed into.
    box("InTerm")->lineEdit()->setCursorPosition(0);
    QTest::keyClick(box("InTerm"), Qt::Key_Delete);
    QTest::keyClicks(box("InTerm"), QStringLiteral("7"));
    QTest::keyClick(box("InTerm"), Qt::Key_Escape);
    QTest::keyClick(box("InTerm"), Qt::Key_Escape);
    leave("InTerm");
    EXPECT_EQ(input(3), Fixed::fromInt(3));
    EXPECT_EQ(m_ui.beeps, 0);

    // Once left, the figure is committed: Escape in the box later gives back nothing older.
    type("InRate", QStringLiteral("7"));
    leave("InRate");
    const QString committed = text("InRate");
    EXPECT_TRUE(committed.endsWith(QStringLiteral("7.00%"))) << committed.toStdString();
    enter("InRate");
    QTest::keyClick(box("InRate"), Qt::Key_Escape);
    EXPECT_EQ(text("InRate"), committed);
}

TEST_F(CalculatorFormTest, ARefusedYearsFigurePutsTheFocusOnItsBoxSelected)
{
    m_state.calc.CalcInputs[3] = Fixed::fromInt(51); // a box left with 51 becomes 50 first
    click("TCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, 50 Years limit."));
    EXPECT_TRUE(box("InTerm")->hasFocus());
    // The whole text is selected, so the keys typed next replace it and 20 is stored, without the
    // user clearing the box first.
    EXPECT_EQ(box("InTerm")->lineEdit()->selectedText(), text("InTerm"));
    QTest::keyClicks(box("InTerm"), QStringLiteral("20"));
    leave("InTerm");
    EXPECT_EQ(input(3), Fixed::fromInt(20));
}

TEST_F(CalculatorFormTest, DeleteKeepsTheCurrencySymbolSoTheFigureReadsAsZero)
{
    // The box shows "    $1,000.00": four blanks, then the symbol.
    struct Case {
        const char* name;
        int deletes;
        const char* stored;
    };
    // The text is read from its beginning. After one deletion three blanks and the symbol are in
    // front, and no number can be read: 0. After five, the blanks and the symbol are gone and
    // 1,000.00 is left, of which only the 1 before the comma counts.
    const Case cases[] = {
        {"a blank deleted: the text still begins with the symbol", 1, "0"},
        {"the symbol deleted: reading stops at the comma", 5, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter("InAmount");
        box("InAmount")->lineEdit()->setText(QStringLiteral("    $1,000.00"));
        // This form was built without plain boxes, so Delete removes a single character at the
        // cursor and does not empty the box.
        QTest::keyClick(box("InAmount"), Qt::Key_Home);
        for (int i = 0; i < c.deletes; ++i)
            QTest::keyClick(box("InAmount"), Qt::Key_Delete);
        EXPECT_EQ(m_form->InputEdited(), 1);
        leave("InAmount");
        EXPECT_EQ(input(1), figure(c.stored));
    }
}

TEST_F(CalculatorFormTest, PickingAListEntryResetsAndLeavingCommitsIt)
{
    click("TCalc");
    ASSERT_GT(m_state.calc.ResultCount, 0);
    enter("InAmount");
    // The entries are 1000 and 2500 and the box stands at the first, so Down picks the second. The
    // text stays as the list has it until the box is left.
    QTest::keyClick(box("InAmount"), Qt::Key_Down); // to the next entry of the list
    EXPECT_EQ(text("InAmount"), QStringLiteral("2500"));
    // The pick itself takes the results away, before the box is left: the old rows no longer
    // belong to the figure shown.
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(grid().cell(1, 1), QString());
    leave("InAmount");
    EXPECT_EQ(input(1), Fixed::fromInt(2500));
    EXPECT_EQ(text("InAmount"), QStringLiteral("    $2,500.00"));
}

TEST_F(CalculatorFormTest, EnterMovesAlongTheBoxesToCalculate)
{
    // The carriage return at the end of the text is sent as the Enter key.
    type("InAmount", QStringLiteral("7\r"));
    EXPECT_TRUE(box("InRate")->hasFocus());
    EXPECT_EQ(input(1), Fixed::fromInt(7)); // leaving by Enter commits too
    EXPECT_EQ(text("InAmount"), QStringLiteral("        $7.00"));
    QTest::keyClick(box("InRate"), Qt::Key_Return);
    EXPECT_TRUE(box("InTerm")->hasFocus());
    EXPECT_EQ(text("InRate"), QStringLiteral("         10.00%")); // Enter inserts nothing
    QTest::keyClick(box("InTerm"), Qt::Key_Return);
    EXPECT_TRUE(button("TCalc")->hasFocus());
    // Coming to the Calculate button with Enter only moves the focus; it takes another Enter on
    // the button to calculate.
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    QTest::keyClick(button("TCalc"), Qt::Key_Return); // Enter on the button calculates
    EXPECT_EQ(m_state.calc.ResultCount, 3);
}

TEST_F(CalculatorFormTest, YearsAboveFiftyBecomeFiftyOnLeaving)
{
    // The limit includes 50 itself: 50 is stored without a message, 51 is lowered to 50 with one.
    type("InTerm", QStringLiteral("50"));
    leave("InTerm");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    EXPECT_EQ(input(3), Fixed::fromInt(50));

    type("InTerm", QStringLiteral("51"));
    leave("InTerm");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    // This wording belongs to leaving the box. Calculate checks the years again and has its own
    // message, "Wrong entry, 50 Years limit."
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, 50 year limit."));
    EXPECT_EQ(input(3), Fixed::fromInt(50));
    EXPECT_EQ(text("InTerm"), QStringLiteral("               50"));
}

TEST_F(CalculatorFormTest, CalculateFillsTheGrid)
{
    click("TCalc");
    // 1,000 at 10%: 100.00, 110.00 and 121.00 of growth.
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(grid().cell(3, 2), QStringLiteral("121.00"));
    EXPECT_EQ(grid().cell(3, 3), QStringLiteral("1,331.00"));
    EXPECT_EQ(grid().cell(4, 0), QString());
    EXPECT_EQ(grid().cell(5, 0), QStringLiteral("Total:"));
    // The total of the growth is 100 + 110 + 121 = 331. It stands two rows below the last year, so
    // with 3 years in row 5, with row 4 left blank.
    EXPECT_EQ(grid().cell(5, 2), QStringLiteral("$331.00"));
    EXPECT_EQ(grid().cell(5, 3), QStringLiteral("$1,331.00"));
    EXPECT_EQ(m_state.calc.ResultCount, 3);
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Investment value at end of each Year"));
    // After a calculation the grid stands at the first year, not at the row it was filled to last.
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), 0);
    EXPECT_EQ(grid().rowCount(), 26);

    // 40 years need 44 rows; a later short calculation empties what was below.
    type("InTerm", QStringLiteral("40"));
    // Clicking the button leaves the years box first, so the 40 is committed before the
    // calculation reads it.
    click("TCalc");
    // The grid has four rows more than there are years, but no fewer than 26: 40 years give 44,
    // while 3 years would give 7 and get 26. The totals are at 40 + 2 = 42.
    EXPECT_EQ(grid().rowCount(), 44);
    EXPECT_EQ(grid().cell(42, 0), QStringLiteral("Total:"));
    type("InTerm", QStringLiteral("2"));
    click("TCalc");
    EXPECT_EQ(grid().rowCount(), 26);
    EXPECT_EQ(grid().cell(4, 0), QStringLiteral("Total:"));
    // In the 40-year table this row held year 5; the shorter result has to empty it and not just
    // leave it below the totals.
    EXPECT_EQ(grid().cell(5, 0), QString());
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(CalculatorFormTest, CalculateFailuresLeaveNoResults)
{
    // Growing elevenfold a year, the value outgrows a stored figure in year 3.
    type("InAmount", QStringLiteral("900000000000"));
    type("InRate", QStringLiteral("1000"));
    click("TCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, try again"));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(grid().cell(2, 1), QStringLiteral("9,900,000,000,000.00")); // kept
    // The rows worked out before the failure stay in the grid, but ResultCount is 0, so graph and
    // printout treat them as no result.
    EXPECT_EQ(grid().cell(3, 1), QString());

    // A years figure that got past the box stops the calculation before anything is shown.
    m_state.calc.CalcInputs[3] = Fixed::fromInt(51);
    click("TCalc");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[1].title, QString());
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("Wrong entry, 50 Years limit."));
    EXPECT_EQ(grid().cell(1, 1), QString());
    EXPECT_EQ(grid().rowCount(), 26);
    EXPECT_EQ(m_state.calc.ResultCount, 0);
}

// A calculator whose arithmetic gives back whatever the test hands it, to see how the base
// writes each kind of result.
class HandedResultCalc : public GrowthCalc {
public:
    using GrowthCalc::GrowthCalc;
    // Must be set before Calculate is clicked: computeResult() hands it over unchanged and takes
    // no notice of the inputs.
    CalculatorResult next;
    // True makes the base leave the grid's rows in place instead of emptying them at the next
    // result.
    bool keepRows = false;
    // Collects the status of the results in the order in which the base reports them as written.
    QList<CalculationOutcome::Status> written;

protected:
    CalculatorResult computeResult() const override { return next; }
    bool keepsResultRows() const override { return keepRows; }
    void resultWritten(const CalculatorResult& result) override { written.append(result.status); }
};

// Feeds three results through one form and checks what lands in the state, the grid and the
// messages. The form is never shown; clicking its button works without that.
TEST(CalculatorFormResult, EachStatusIsWrittenAsItSays)
{
    AppState state;
    test::ScriptedInteraction ui;
    HandedResultCalc form(state, ui);
    const CalculatorMessage advisory{QStringLiteral("Advisory"),
                                     QStringLiteral("Rate looks high.")};
    struct Case {
        const char* name;
        CalculatorResult result;
        int resultCount;
        QString graphTitle;
        QString cellTwoOne; // what the grid shows at row 2, column 1
        int gridRows;
        std::optional<CalculatorMessage> message;
    };
    // A term of 30 years gives a grid of 34 rows by the rule of four more than the years.
    CalculatorResult done = CalculatorResult::forYears(30);
    done.graphTitle = QStringLiteral("Balance");
    done.gridRows = {yearGridRow(2, 2, {Fixed::fromInt(7)})};
    done.growthTable = {GrowthRow{}, GrowthRow{Fixed(), Fixed::fromInt(1)}};
    done.message = advisory;
    // The 4 is the number of results that still count although the calculation stopped, so graph
    // and printout have them to work with. No graph title comes with it.
    CalculatorResult stopped = CalculatorResult::stopped(advisory, 4);
    stopped.gridRows = done.gridRows;
    // Three years give 26 rows, numbered 0 to 25, so row 40 has no place. Row 2 is written before
    // that is found and stays, while ResultCount becomes 0.
    CalculatorResult outOfRange = CalculatorResult::forYears(3);
    outOfRange.gridRows = {yearGridRow(2, 2, {Fixed::fromInt(7)}), yearGridRow(40, 40, {})};
    const Case cases[] = {
        {"an advisory beside the results keeps them", done, 30, QStringLiteral("Balance"),
         QStringLiteral("7.00"), 34, advisory},
        {"a stop keeps its rows for graph and printout", stopped, 4, QString(),
         QStringLiteral("7.00"), 26, advisory},
        {"a row beyond the grid fails, keeping the rows before", outOfRange, 0, QString(),
         QStringLiteral("7.00"), 26, calculationFailedMessage()},
    };
    auto* calc = form.findChild<QPushButton*>(QStringLiteral("TCalc"));
    ASSERT_NE(calc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Title, table entry and messages are set or cleared before each case, so that nothing
        // left by the case before can make a check pass.
        state.calc.GraphTitle.clear();
        state.calc.GrowthTable[5][1] = Fixed::fromInt(9); // left over: emptied by every result
        ui.messages.clear();
        form.next = c.result;
        QTest::mouseClick(calc, Qt::LeftButton);
        EXPECT_EQ(state.calc.ResultCount, c.resultCount);
        EXPECT_EQ(state.calc.GraphTitle, c.graphTitle);
        EXPECT_EQ(form.grid().cell(2, 1), c.cellTwoOne);
        EXPECT_EQ(form.grid().rowCount(), c.gridRows);
        EXPECT_EQ(state.calc.GrowthTable[5][1], Fixed());
        ASSERT_EQ(ui.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(ui.messages[0].title, c.message->title);
            EXPECT_EQ(ui.messages[0].text, c.message->text);
        }
    }
    EXPECT_EQ(state.calc.GrowthTable[1][1], Fixed()); // the last result had no table
    // The hook ran once for each of the three cases, the failing one included.
    EXPECT_EQ(form.written.size(), 3);
}

TEST(CalculatorFormResult, KeptRowsStayAndTheNewRowGoesBelowThem)
{
    AppState state;
    test::ScriptedInteraction ui;
    HandedResultCalc form(state, ui);
    auto* calc = form.findChild<QPushButton*>(QStringLiteral("TCalc"));
    ASSERT_NE(calc, nullptr);
    // Makes a result with a single row at the given place, numbered ten higher so that its origin
    // can be told: row 1 shows 11, row 2 shows 12. The explicit row count of 25 takes the place of
    // the usual 26.
    const auto comparison = [](int row) {
        CalculatorResult r = CalculatorResult::forYears(row);
        r.gridRowCount = 25;
        r.gridRows = {yearGridRow(row, 10 + row, {Fixed::fromInt(row)})};
        return r;
    };
    form.next = comparison(1);
    QTest::mouseClick(calc, Qt::LeftButton); // nothing kept yet: sized and emptied
    EXPECT_EQ(form.grid().rowCount(), 25);
    // Switched on only after the first result, which had to size and empty the grid before there
    // was anything to keep.
    form.keepRows = true;
    form.next = comparison(2);
    form.ResetResults(); // an input change leaves the rows too
    QTest::mouseClick(calc, Qt::LeftButton);
    EXPECT_EQ(form.grid().cell(1, 0), QStringLiteral("11"));
    EXPECT_EQ(form.grid().cell(2, 0), QStringLiteral("12"));
    EXPECT_EQ(state.calc.ResultCount, 2);
    EXPECT_EQ(form.grid().rowCount(), 25);
}

// Records whether the busy cursor was up while each message was shown.
class CursorWatchingInteraction : public test::ScriptedInteraction {
public:
    // Looks at the cursor before passing the call on, as it is at the moment the user would see
    // the message. Without an override cursor the pointer is null and false is recorded.
    MessageAnswer message(QWidget* parent, const QString& title, const QString& text,
                          MessageButtons buttons) override
    {
        const QCursor* cursor = QApplication::overrideCursor();
        busyWhileShown.append(cursor && cursor->shape() == Qt::WaitCursor);
        return ScriptedInteraction::message(parent, title, text, buttons);
    }
    QList<bool> busyWhileShown;
};

TEST(CalculatorFormCursor, MessagesOfCalculateShowTheNormalCursor)
{
    AppState state;
    CursorWatchingInteraction ui;
    GrowthCalc form(state, ui);
    auto* calc = form.findChild<QPushButton*>(QStringLiteral("TCalc"));
    ASSERT_NE(calc, nullptr);

    // The inputs are planted in the state, since only Calculate matters here. The three clicks
    // take three different ways to a message: a failed calculation, the years limit and the
    // calculator's own text.
    state.calc.CalcInputs[1] = figure("900000000000");
    state.calc.CalcInputs[2] = Fixed::fromInt(1000);
    QTest::mouseClick(calc, Qt::LeftButton); // fails: "Wrong entry, try again"
    state.calc.CalcInputs[3] = Fixed::fromInt(51);
    QTest::mouseClick(calc, Qt::LeftButton); // "Wrong entry, 50 Years limit."
    // An amount of 0 makes the calculator itself refuse. The years go back to 3 first, or the
    // limit would be reported again.
    state.calc.CalcInputs[1] = Fixed();
    state.calc.CalcInputs[3] = Fixed::fromInt(3);
    QTest::mouseClick(calc, Qt::LeftButton); // the calculator's own message
    ASSERT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(ui.messages[2].text, QStringLiteral("Nothing to grow."));
    EXPECT_EQ(ui.busyWhileShown, (QList<bool>{false, false, false}));
    // Override cursors are stacked, so null here means that each one set during the three
    // calculations was also taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CalculatorFormTest, QuickHelpTakesTheGridsPlaceAndClosingEmptiesTheGrid)
{
    // The calculation comes first so that there are results and rows for the closing of the help
    // to remove.
    click("TCalc");
    click("THelp");
    EXPECT_EQ(m_form->HelpShown(), 1);
    EXPECT_EQ(button("THelp")->text(), QStringLiteral("Close &Help"));
    EXPECT_FALSE(grid().isVisible());
    EXPECT_TRUE(m_form->helpBox().isVisible());
    EXPECT_EQ(m_form->helpBox().geometry(), grid().geometry());
    EXPECT_TRUE(m_form->helpBox().hasFocus());
    EXPECT_EQ(m_form->helpBox().toPlainText(),
              QStringLiteral(" How an amount grows.\n Type your own figures."));
    EXPECT_FALSE(button("TGraphs")->isEnabled());
    EXPECT_FALSE(button("TPrinter")->isEnabled());

    // The text cannot be changed: typed keys beep; Enter goes to the first box.
    QTest::keyClicks(&m_form->helpBox(), QStringLiteral("ab"));
    QTest::keyClick(&m_form->helpBox(), Qt::Key_Backspace);
    // One beep each for a, b and Backspace, three in all.
    EXPECT_EQ(m_ui.beeps, 3);
    EXPECT_EQ(m_form->helpBox().toPlainText(),
              QStringLiteral(" How an amount grows.\n Type your own figures."));
    QTest::keyClick(&m_form->helpBox(), Qt::Key_Return);
    EXPECT_TRUE(box("InAmount")->hasFocus());

    click("THelp");
    EXPECT_EQ(m_form->HelpShown(), 0);
    EXPECT_EQ(button("THelp")->text(), QStringLiteral("Quick &Help"));
    EXPECT_TRUE(grid().isVisible());
    EXPECT_FALSE(m_form->helpBox().isVisible());
    EXPECT_TRUE(button("TGraphs")->isEnabled());
    EXPECT_TRUE(button("TPrinter")->isEnabled());
    EXPECT_EQ(m_form->helpBox().toPlainText(), QString());
    // Closing the help leaves an empty grid with ResultCount 0, so the user must calculate again.
    // Only the heading row keeps its text.
    EXPECT_EQ(grid().cell(1, 1), QString());
    EXPECT_EQ(grid().cell(5, 0), QString());
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("Start Value"));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(m_form->InputEdited(), 0);
}

TEST_F(CalculatorFormTest, CalculateWhileHelpIsShownClosesIt)
{
    // One click both closes the help and calculates. The results are there afterwards, so the
    // emptying that goes with closing must come before the new rows are written.
    click("THelp");
    click("TCalc");
    EXPECT_EQ(m_form->HelpShown(), 0);
    EXPECT_EQ(button("THelp")->text(), QStringLiteral("Quick &Help"));
    EXPECT_TRUE(grid().isVisible());
    EXPECT_EQ(m_state.calc.ResultCount, 3);
}

TEST_F(CalculatorFormTest, GraphAndPrinterNeedResults)
{
    click("TGraphs");
    click("TPrinter");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Advisory"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("No Data to work with. Calculate."));
    EXPECT_EQ(m_ui.messages[1].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("No data to print. Calculate."));
    // Both buttons stop at their message: no graph or header prompt was opened and nothing went to
    // the printer.
    EXPECT_EQ(m_ui.dialogsShown, 0);
    EXPECT_TRUE(m_ui.documents.isEmpty());
    EXPECT_TRUE(m_form->isVisible());

    // A change of input takes the results away again.
    click("TCalc");
    // Changing the rate makes the table out of date, so printing is refused again with a third
    // message instead of printing figures for 10%.
    type("InRate", QStringLiteral("5"));
    click("TPrinter");
    EXPECT_EQ(m_ui.messages.size(), 3);
    EXPECT_EQ(m_ui.dialogsShown, 0);
}

TEST_F(CalculatorFormTest, ShowGraphHidesTheCalculatorUntilTheGraphCloses)
{
    click("TCalc");
    click("TGraphs");
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::CapitalRequired);
    // The graph is a window of its own but a child of the calculator, which is why it can be found
    // from the form.
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    EXPECT_FALSE(m_form->isVisible());
    // Taken before closing, because the graph is deleted some time after close() returns. The wait
    // lets the event loop do that, and only then is the calculator expected back.
    QPointer<GraphsAll> watch(graph);
    graph->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }));
    EXPECT_TRUE(m_form->isVisible());
}

TEST(CalculatorFormPlainBoxes, DeleteEmptiesTheBoxAndAMinusSignStandsFirst)
{
    AppState state;
    test::ScriptedInteraction ui;
    GrowthCalc form(state, ui, true);
    form.show();
    // Focus and key handling depend on the window being active, so the test waits for that before
    // it touches a box.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* amount = form.findChild<QLineEdit*>(QStringLiteral("InAmount"));
    auto* rate = form.findChild<QLineEdit*>(QStringLiteral("InRate"));
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(form.findChild<QComboBox*>(), nullptr);

    amount->setFocus(Qt::MouseFocusReason);
    // In this form one press of Delete empties the whole box. The empty text reads as 0 on leaving
    // and is written back as $.00.
    QTest::keyClick(amount, Qt::Key_Delete);
    EXPECT_EQ(amount->text(), QString());
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_EQ(state.calc.CalcInputs[1], Fixed());
    EXPECT_EQ(amount->text(), QStringLiteral("         $.00"));

    ASSERT_TRUE(rate->hasFocus());
    QTest::keyClicks(rate, QStringLiteral("5-3")); // the minus sign empties the box first
    EXPECT_EQ(rate->text(), QStringLiteral("-3"));
    QTest::keyClick(rate, Qt::Key_Tab);
    EXPECT_EQ(state.calc.CalcInputs[2], Fixed::fromInt(-3));
    EXPECT_EQ(rate->text(), QStringLiteral("         -3.00%"));
    EXPECT_EQ(ui.beeps, 0);
}

TEST(CalculatorFormLifetime, AFormFreedWithTheFocusInABoxIsNotCalledOnTheWay)
{
    // Freed while shown (its parent going, or a deletion that waited for a dialog): the focus
    // leaves the box as the children go, after the form's own part is gone.
    AppState state;
    test::ScriptedInteraction ui;
    // Allocated by hand because the test itself deletes the form at a chosen moment. The state and
    // the interaction are locals and outlive it.
    auto* form = new GrowthCalc(state, ui);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* rate = form->findChild<QComboBox*>(QStringLiteral("InRate"));
    ASSERT_NE(rate, nullptr);
    rate->setFocus(Qt::MouseFocusReason);
    // Leaves an edit that is not committed. If the form still handled the loss of focus while
    // being destroyed, the 7 would end up in CalcInputs in place of the 10.
    QTest::keyClicks(rate, QStringLiteral("7"));
    ASSERT_TRUE(rate->hasFocus());
    delete form; // the sanitizers report a call into the freed form
    // Nothing was committed on the way out: the rate is the one the form opened with.
    EXPECT_EQ(state.calc.CalcInputs[2], Fixed::fromInt(10));
}

// Answers the header prompt with a line and presses its Continue button.
std::function<void(QDialog&)> headerAnswer(const QString& line)
{
    // The line is captured by value, since the script runs later, when the prompt opens, and the
    // argument may be gone by then.
    return [line](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("InFName"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, line);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    };
}

TEST_F(CalculatorFormTest, PrintsTheTableInTheCommonLayout)
{
    click("TCalc");
    // The answer must be queued before the click that opens the prompt, because the click does not
    // return until the prompt is dealt with.
    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("Savings of the Smith family")));
    click("TPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    // The whole printout is compared with the stored text, including its columns, so a change to
    // the layout shows up here even if the figures are right.
    EXPECT_EQ(m_ui.documents[0].toText().toStdString(),
              test::golden(QStringLiteral("calculators/growth-three-years.txt")).toStdString());
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(CalculatorFormTest, AHeaderOfOneIsPrintedAndOnlyCancelAbandonsThePrintout)
{
    click("TCalc");
    // A header of 1 is ordinary text and must not be taken for an answer code such as cancel.
    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("1")));
    click("TPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    // Empty lines are skipped so that the header is the first line whatever space is above it. If
    // nothing was printed, value(0) gives an empty string and the check fails without a crash.
    EXPECT_EQ(m_ui.documents[0].toText().split(u'\n', Qt::SkipEmptyParts).value(0),
              QStringLiteral(" 1"));
}

TEST_F(CalculatorFormTest, PrintoutCancelledOrFailing)
{
    click("TCalc");
    m_ui.dialogScripts.push_back(test::ScriptedInteraction::cancel); // the header prompt
    click("TPrinter");
    EXPECT_EQ(m_ui.dialogsShown, 1);
    EXPECT_TRUE(m_ui.documents.isEmpty());

    m_ui.printerError = QStringLiteral("The printer is out of paper.");
    m_ui.dialogScripts.push_back(headerAnswer(QStringLiteral("x")));
    click("TPrinter");
    // The one message is the printer's: cancelling the prompt before it was silent.
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Printer"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("The printer is out of paper."));
    EXPECT_EQ(m_state.calc.ResultCount, 3); // the window goes on
}

TEST_F(CalculatorFormTest, ClosingWithTheTitleBarIsExitAndCommitsNothing)
{
    click("TCalc");
    // Leaving the box with 99 would lower it to 50 and bring up the message. Here the window
    // closes with the edit still open.
    type("InTerm", QStringLiteral("99"));
    m_form->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_form.isNull(); }));
    EXPECT_TRUE(m_ui.messages.isEmpty()); // no years message while the window goes
    // The value is 0, not 50 or 99: closing empties the shared inputs and the typed figure is
    // dropped.
    EXPECT_EQ(m_state.calc.CalcInputs[3], Fixed());
    EXPECT_EQ(m_state.calc.ResultCount, 0);
}

TEST_F(CalculatorFormTest, ExitReleasesTheSharedValues)
{
    click("TCalc");
    // Set to another graph than the form's own, so that the change to Portfolio can only come from
    // the exit.
    m_state.calc.GraphSelector = GraphSelector::CompoundGrowth;
    click("TExit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_form.isNull(); }));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Portfolio);
    EXPECT_EQ(m_state.calc.CalcInputs[1], Fixed());
    // After the calculation this held the value at the end of year 1, 1,000 plus 100 of growth. It
    // must be 0 so that the next calculator does not find old results.
    EXPECT_EQ(m_state.calc.GrowthTable[1][4], Fixed());
}

} // namespace
} // namespace tv
