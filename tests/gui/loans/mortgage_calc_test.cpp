/*
 * Drives the mortgage form with simulated clicks and keys, then checks its labels, grid, messages
 * and the application state it shares with the rest of the program. Each fixture test calls
 * open(), which sets the mode before the window is built, and finds widgets by object name. Inputs
 * change the state, MCalc fills the results, and a changed input or view empties them again, so
 * tests recalculate before reading figures. Modal dialogs run inside the click that opens them, so
 * their scripts are queued in m_ui.dialogScripts beforehand. The last test opens the same form
 * class from the menu under both of its titles.
 */
#include "gui/loans/mortgage_calc.h"

#include "gui/app/bakgnd.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"

#include "domain/loans/mortgage_printout.h"
#include "domain/state/app_state.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/captions.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

// A dialog the form shows modally, shown and active, so the script can type into it.
void showScripted(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // Typed keys depend on focus, and focus depends on the window being active, so the script
    // waits here. A failed ASSERT ends this helper alone; the calling script goes on with its next
    // step.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
}

// Finds the form's widgets by object name and works them as a user would. m_state is the state the
// form reads and writes; m_ui records its messages, dialogs, beeps and printed documents.
class MortgageCalcTest : public test::CalculatorWindowTest<MortgageCalc> {
protected:
    void open(MortgageMode mode = MortgageMode::Mortgage)
    {
        // Both values are set before openWindow(), because the form takes its title, default term
        // and units from the mode as it opens. The fixed date keeps the tests independent of the
        // day they run.
        m_state.menu.MortgageMode = mode;
        m_state.menu.FirstPaymentDate = QDate(2027, 3, 15);
        openWindow();
    }

    // A wrong name is recorded as a failure but null is still returned, so the first failure
    // printed with a name tells which widget was not found. The default type suits the boxes for
    // rate, term and frequency.
    template <typename T = QComboBox> T* child(const char* name) const
    {
        auto* found = m_form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return child<QComboBox>(name)->currentText(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    // Gives the box the focus as a mouse click would and sends the keys without clearing the old
    // text. The form itself starts a new entry at the first key: 45 typed over 480 is read as 45,
    // not 48045.
    void type(const char* name, const QString& keys)
    {
        QWidget* box = m_form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, keys);
    }
    // Tab takes the focus away, and leaving the box is what makes the form check and store the
    // entry. Tests that need the limit applied or the stored value updated call this after type().
    void leave(const char* name) { QTest::keyClick(child<QWidget>(name), Qt::Key_Tab); }
    void click(const char* name)
    {
        auto* button = child<QAbstractButton>(name);
        // An option button takes a click on its circle or caption, at its left end.
        const QPoint at
            = qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2) : QPoint();
        // A default QPoint tells QTest to click the centre, which suits push buttons. A radio
        // button can be wider than its caption, so its point lies 6 pixels from the left at half
        // height.
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    Grid& grid() const { return m_form->grid(); }
};

// Checks the form before a calculation. Two leftovers are planted in the state before open(), and
// the last two checks prove that opening puts them back to their defaults.
TEST_F(MortgageCalcTest, OpensAsAMortgageWithItsDefaults)
{
    m_state.mortgage.DaysInYearChoice = 6; // left at 360 by an earlier form
    m_state.mortgage.AdditionalPayments[2].amount = Fixed::fromInt(100);
    open();
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Mortgage Tables"));
    EXPECT_EQ(child<QLineEdit>("InPrincipal")->text(), QStringLiteral("   $100,000.00"));
    EXPECT_EQ(text("InRate"), QStringLiteral("        10.125%"));
    EXPECT_EQ(text("InTerm"), QStringLiteral("            25"));
    EXPECT_EQ(text("Comperiod"), QStringLiteral("      Monthly"));
    EXPECT_EQ(text("FreqPmt"), QStringLiteral("      Monthly"));
    EXPECT_EQ(child<QComboBox>("FreqPmt")->count(), 6);
    EXPECT_TRUE(child<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(child<QPushButton>("MDateNumber")->text(), QStringLiteral("&View Payment dates"));
    EXPECT_EQ(child<QPushButton>("MPrinter")->text(),
              captionText(QStringLiteral(" To &Printer"), CaptionLines::One));
    EXPECT_EQ(grid().rowCount(), 26);
    // Until the first calculation the heading is the one for single payments, although Option2,
    // the yearly view, is already chosen. After MCalc the same cell reads " Payment  Year".
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("  Payment   No.  Year"));
    EXPECT_EQ(grid().cell(0, 5), QStringLiteral("Cumulative Principal"));
    EXPECT_EQ(m_state.mortgage.DaysInYearChoice, 1);
    EXPECT_EQ(m_state.mortgage.AdditionalPayments[2].amount, Fixed());
}

// Calculates the default loan by year, then by payment. Only the view differs, so the two halves
// show how the row counts and the headings depend on it.
TEST_F(MortgageCalcTest, CalculateFillsLabelsAndGridInBothViews)
{
    open();
    click("MCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    // The yearly view has one result for each of the 25 years. The grid adds four rows to them:
    // the heading in row 0 and three below the years, with the totals in row 27, two below the
    // last year.
    EXPECT_EQ(m_state.calc.ResultCount, 25);
    EXPECT_EQ(grid().rowCount(), 29);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral(" Payment  Year"));
    EXPECT_EQ(grid().cell(25, 0), QStringLiteral("  25"));
    EXPECT_EQ(grid().cell(27, 0), QStringLiteral("Total:"));
    EXPECT_EQ(label("InDays"), QStringLiteral("Normal"));
    // The rate for one payment period is the yearly rate divided by twelve: 10.125% / 12 =
    // 0.84375%, or 0.0084375 as a fraction.
    EXPECT_EQ(label("PeriodicR"), QStringLiteral("0.0084375"));
    EXPECT_EQ(label("InMonthPI"), QStringLiteral("     $917.53"));
    EXPECT_EQ(label("EndMortYear"), QStringLiteral("       25.00"));
    EXPECT_EQ(m_state.calc.GraphTitle, QStringLiteral("Mortgage balance at start of each Year"));

    // Switching the view counts as a change, so the results are dropped at once and MCalc must be
    // clicked again before the grid can be read.
    click("Option1");
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_TRUE(label("InMonthPI").isEmpty()); // any change empties the labels
    click("MCalc");
    // 25 years of 12 payments make 300, and here ResultCount is one more than that, unlike the
    // yearly view, where it equals the number of years. The grid again has four rows more than the
    // payments: 304.
    EXPECT_EQ(m_state.calc.ResultCount, 301);
    EXPECT_EQ(grid().rowCount(), 304);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("  Payment   No.  Year"));
    EXPECT_EQ(grid().cell(300, 0), QStringLiteral(" 300      25"));
    EXPECT_EQ(grid().cell(300, 3), QStringLiteral(".00"));
}

// An entry over the limit is not thrown away: the form gives one message, writes the limit of 40
// into the box and stores that same 40 in the state.
TEST_F(MortgageCalcTest, TermLimitsOnLeavingTheBox)
{
    open();
    type("InTerm", QStringLiteral("45"));
    leave("InTerm");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, 40 Years limit."));
    EXPECT_EQ(text("InTerm"), QStringLiteral("              40"));
    EXPECT_EQ(m_state.calc.CalcInputs[kMortgageTerm], Fixed::fromInt(40));
}

// A personal loan takes its term in months, while the state keeps it in years. The limit is
// therefore 480 months, the same 40 years as for a mortgage.
TEST_F(MortgageCalcTest, LoanTermInMonths)
{
    open(MortgageMode::PersonalLoan);
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Personal Loan Tables"));
    EXPECT_EQ(text("InTerm"), QStringLiteral("            48"));
    EXPECT_EQ(text("InRate"), QStringLiteral("         10.125%"));
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral(" Year Number"));
    type("InTerm", QStringLiteral("500"));
    leave("InTerm");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Wrong entry, 480 Month limit."));
    EXPECT_EQ(text("InTerm"), QStringLiteral("             480"));

    type("InTerm", QStringLiteral("45"));
    leave("InTerm");
    click("MCalc");
    // 45 months / 12 = 3.75 years in the state. The yearly view rounds that up to four rows, and
    // EndMortYear still shows the term in months, 45.00.
    EXPECT_EQ(m_state.calc.CalcInputs[kMortgageTerm], test::fx("3.75"));
    EXPECT_EQ(m_state.calc.ResultCount, 4); // four years, the last one partial
    EXPECT_EQ(label("EndMortYear"), QStringLiteral("       45.00"));
    EXPECT_EQ(m_state.calc.GraphTitle,
              QStringLiteral("Personal Loan balance at start of each Year"));
}

// Additional payments belong to the term they were entered for. One payment is entered and seen in
// the table, then a new term is picked from the list and the payments must be gone, both from the
// state and from the reopened dialog.
TEST_F(MortgageCalcTest, PickingATermEmptiesTheAdditionalPayments)
{
    open();
    // Queued before the click on MAddPrePay, since the dialog runs inside that click. Enter in the
    // year box moves on to the amount, Enter in the amount box puts it in the table, and UsePrePay
    // closes with the count updated.
    m_ui.dialogScripts.push_back([](QDialog& dialog) {
        showScripted(dialog);
        auto* year = dialog.findChild<QLineEdit*>(QStringLiteral("InYear"));
        auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("InPayment"));
        year->setFocus();
        QTest::keyClicks(year, QStringLiteral("3"));
        QTest::keyClick(year, Qt::Key_Return);
        QTest::keyClicks(amount, QStringLiteral("5000"));
        QTest::keyClick(amount, Qt::Key_Return);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("UsePrePay")),
                          Qt::LeftButton);
    });
    click("MAddPrePay");
    EXPECT_EQ(m_state.mortgage.AdditionalPaymentCount, 1);
    click("MCalc");
    // The block after the totals lists year 3.
    const int years = m_form->lastResult().engine.viewRowCount;
    // The 5,000 paid in year 3 shortens the loan, so the rows below the table are counted from the
    // real number of years, not from 25. Totals stand two rows below the last year, the additional
    // block's heading four below and its first payment six below.
    EXPECT_LT(years, 25); // paid off earlier
    EXPECT_EQ(grid().cell(years + 2, 0), QStringLiteral("Total:"));
    EXPECT_EQ(grid().cell(years + 4, 0), QStringLiteral("Additional "));
    EXPECT_EQ(grid().cell(years + 6, 0), QStringLiteral("Year    3"));
    EXPECT_EQ(grid().cell(years + 6, 2), QStringLiteral("5,000.00"));

    auto* term = child<QComboBox>("InTerm");
    term->setFocus();
    QTest::keyClick(term, Qt::Key_Down, Qt::AltModifier); // open the list
    // Setting the index in the open list moves the highlight; the Enter that follows makes the
    // choice. This takes the path of a user picking from the list rather than typing a term.
    term->view()->setCurrentIndex(term->model()->index(1, 0));
    QTest::keyClick(term->view(), Qt::Key_Return);
    EXPECT_EQ(term->currentText(), QStringLiteral("30"));
    EXPECT_EQ(m_state.mortgage.AdditionalPayments[3].amount, Fixed());
    EXPECT_EQ(m_state.mortgage.AdditionalPaymentCount, 0);

    QString shown;
    // The dialog is opened again to read what it shows for year 3. Capturing shown by reference is
    // sound because the script runs during the click below, while the variable still exists.
    m_ui.dialogScripts.push_back([&shown](QDialog& dialog) {
        shown = dialog.findChild<Grid*>(QStringLiteral("PGrid"))->cell(3, 1);
    });
    click("MAddPrePay");
    EXPECT_EQ(shown, QStringLiteral("0.00"));
}

// The date typed in the dialog must appear in the first row whatever the payment frequency, so the
// schedule may not move it on by one period.
TEST_F(MortgageCalcTest, FirstRowDateIsTheTypedDateForEveryFrequency)
{
    open();
    click("Option1");
    m_ui.dialogScripts.push_back([](QDialog& dialog) {
        showScripted(dialog);
        auto* date = dialog.findChild<QLineEdit*>(QStringLiteral("InDate"));
        date->setFocus();
        QTest::keyClicks(date, QStringLiteral("5/20/2028"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OkExit")), Qt::LeftButton);
    });
    click("MDateNumber");
    EXPECT_EQ(m_ui.dialogsShown, 1);
    // MDateNumber switches between dates and payment numbers, and its caption names what the next
    // click would show. Turning dates on asks for the first date and stores it in the state;
    // turning them off asks nothing, so dialogsShown stays at 1 below.
    EXPECT_EQ(child<QPushButton>("MDateNumber")->text(), QStringLiteral("&View Payment No."));
    EXPECT_EQ(m_state.menu.FirstPaymentDate, QDate(2028, 5, 20));
    auto* frequency = child<QComboBox>("FreqPmt");
    for (int f = 0; f < frequency->count(); ++f) {
        SCOPED_TRACE(f);
        // A new frequency clears the results, so each turn of the loop calculates again before it
        // reads the first row.
        frequency->setCurrentIndex(f);
        click("MCalc");
        EXPECT_EQ(grid().cell(0, 0), QStringLiteral(" Payment  Date"));
        EXPECT_EQ(grid().cell(1, 0), QStringLiteral("5/20/2028"));
    }
    click("MDateNumber"); // back to numbers, no dialog
    EXPECT_EQ(m_ui.dialogsShown, 1);
    click("MCalc");
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("   1       1"));
}

// One key typed after a calculation makes the results out of date. Both buttons must then refuse
// before they open a dialog, print a page or show a graph, each with its own title and wording.
TEST_F(MortgageCalcTest, PrintAndGraphAfterAChangeGiveTheAdvisory)
{
    open();
    click("MCalc");
    type("InPrincipal", QStringLiteral("5"));
    click("MPrinter");
    click("MGraphs");
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral(" No data to Print. Calculate."));
    EXPECT_EQ(m_ui.messages[1].title, QStringLiteral("Advisory"));
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("No Data to work with. Calculate."));
    EXPECT_EQ(m_ui.dialogsShown, 0);
    EXPECT_TRUE(m_ui.documents.isEmpty());
}

TEST_F(MortgageCalcTest, PrintsTheScheduleAndDrawsTheBalances)
{
    open();
    click("MCalc");
    // Printing first asks for a name to put above the table. The script types it and accepts, and
    // it comes out as the second line of the page, since page lines are counted from 0.
    m_ui.dialogScripts.push_back([](QDialog& dialog) {
        showScripted(dialog);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("InFName")),
                         QStringLiteral("Our house"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    });
    click("MPrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    const QStringList page = m_ui.documents[0].pages.at(0);
    EXPECT_EQ(page.at(1), QStringLiteral(" Our house"));
    EXPECT_EQ(page.at(3), QStringLiteral("                                Mortgage Table"));
    EXPECT_EQ(page.at(10),
              QStringLiteral(
                  " $100,000.00    10.125%       25                Monthly              Monthly"));

    // The graph window takes the place of the form: the form is hidden while it is open and comes
    // back when it is closed.
    click("MGraphs");
    auto* graph = m_form->findChild<GraphsAll*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Mortgage);
    const ChartData& chart = graph->session().chart();
    EXPECT_EQ(chart.title, QStringLiteral("Mortgage balance at start of each Year"));
    // One point for each year, taken at its start. The first is therefore the whole principal, and
    // the last, index 24, is what is owed as year 25 begins, not the zero at its end.
    ASSERT_EQ(chart.values.size(), 25);
    EXPECT_DOUBLE_EQ(chart.values.at(0), 100000.0);
    EXPECT_DOUBLE_EQ(chart.values.at(24),
                     m_form->lastResult().engine.schedule[24].balance.toDouble());
    graph->close();
    EXPECT_TRUE(m_form->isVisible());
}

// Walks through the inputs with the keyboard, with Enter leading from the term to the compounding,
// the frequency and the Calculate button. On the way it tries a zero rate, a zero principal and a
// key that a selection list refuses.
TEST_F(MortgageCalcTest, EnterChainSelectionListsAndFailures)
{
    open();
    type("InTerm", QStringLiteral("30"));
    QTest::keyClick(child<QWidget>("InTerm"), Qt::Key_Return);
    EXPECT_TRUE(child<QComboBox>("Comperiod")->hasFocus());
    EXPECT_EQ(m_state.calc.CalcInputs[kMortgageTerm], Fixed::fromInt(30));

    // An interest-free mortgage pays the principal in equal parts.
    type("InRate", QStringLiteral("0"));
    leave("InRate");
    click("MCalc");
    EXPECT_TRUE(m_ui.messages.isEmpty());
    // Without interest the payment is the principal over the number of payments: 100,000 / 360 =
    // 277.78.
    EXPECT_EQ(label("InMonthPI"), QStringLiteral("     $277.78"));
    EXPECT_EQ(m_state.calc.ResultCount, 30);

    // Nothing borrowed: no table of zeros, but a question for the amount, in its box.
    type("InPrincipal", QStringLiteral("0"));
    leave("InPrincipal");
    click("MCalc");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Principal amount missing. Type the amount of the mortgage."));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_TRUE(label("InMonthPI").isEmpty());
    EXPECT_TRUE(child<QLineEdit>("InPrincipal")->hasFocus());
    EXPECT_TRUE(grid().cell(1, 1).isEmpty());

    // After the refused calculation the form must work again, so valid figures are entered and
    // calculated. This also provides the 30 results that the refused key below has to clear.
    type("InPrincipal", QStringLiteral("100000"));
    leave("InPrincipal");
    type("InRate", QStringLiteral("8"));
    leave("InRate");
    click("MCalc");
    EXPECT_EQ(m_state.calc.ResultCount, 30);
    auto* compounding = child<QComboBox>("Comperiod");
    compounding->setFocus();
    QTest::keyClick(compounding, Qt::Key_A); // selection only: refused, results cleared
    EXPECT_EQ(m_ui.beeps, 1);
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(compounding->currentIndex(), 0);
    QTest::keyClick(compounding, Qt::Key_Return);
    EXPECT_TRUE(child<QComboBox>("FreqPmt")->hasFocus());
    QTest::keyClick(child<QComboBox>("FreqPmt"), Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>("MCalc")->hasFocus());
}

// The choice of days in the year is the exception to clearing on change: the results stay. The
// test then shows a loan that is not paid off at the end of its term, and last that closing the
// form resets what it kept in the state.
TEST_F(MortgageCalcTest, DaysInYearKeepTheResultsAndExitForgetsThePayments)
{
    open();
    click("MCalc");
    m_ui.dialogScripts.push_back([](QDialog& dialog) {
        showScripted(dialog);
        auto* option = dialog.findChild<QRadioButton*>(QStringLiteral("IRFactor6"));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ExitMort")),
                          Qt::LeftButton);
    });
    click("MShowIRF");
    EXPECT_EQ(m_state.mortgage.DaysInYearChoice, 6);
    EXPECT_EQ(m_state.calc.ResultCount, 25);         // the days button leaves the results
    child<QComboBox>("FreqPmt")->setCurrentIndex(2); // 2 Weeks
    click("MCalc");
    // The chosen basis takes effect at the next calculation, and the label reads 360 where the
    // default choice reads Normal.
    EXPECT_EQ(label("InDays"), QStringLiteral("360"));
    EXPECT_EQ(label("EndMortYear"), QStringLiteral("       25.00")); // not retired early
    // ... and says so, beside the results and under the grid's totals.
    EXPECT_EQ(label("MNotices"),
              QStringLiteral("Balance remaining after the last payment: $8,153.31"));
    const int rows = m_state.calc.ResultCount; // the Annual view's years
    // The amount still owed stands three rows below the last year, directly under the totals in
    // the row before it.
    EXPECT_EQ(grid().cell(rows + 3, 0), QStringLiteral("Still owing:"));
    EXPECT_EQ(grid().cell(rows + 3, 3), QStringLiteral("$8,153.31"));
    child<QComboBox>("FreqPmt")->setCurrentIndex(0);
    EXPECT_TRUE(label("MNotices").isEmpty());

    // Planted straight in the state to spare the dialog; what matters here is that MExit clears
    // the amount and the count.
    m_state.mortgage.AdditionalPayments[1].amount = Fixed::fromInt(10);
    m_state.mortgage.AdditionalPaymentCount = 1;
    click("MExit");
    // Gives the event loop a turn so that the closed form is deleted before the next line checks
    // that its pointer has become null.
    QTest::qWait(0);
    EXPECT_TRUE(m_form.isNull());
    EXPECT_EQ(m_state.mortgage.AdditionalPayments[1].amount, Fixed());
    EXPECT_EQ(m_state.mortgage.AdditionalPaymentCount, 0);
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(m_state.calc.GraphSelector, GraphSelector::Portfolio);
}

// Each pair names a menu button and the window title it must lead to. One form class serves both,
// so the title is what proves that the button set the right mode.
TEST(MortgageCalcFromTheMenu, CanadianOpensAMortgageAndLoanPmtAPersonalLoan)
{
    test::expectMenuButtonsOpenWithTitles<MortgageCalc>(
        {{"Canadian", "Mortgage Tables"}, {"LoanPmt", "Personal Loan Tables"}});
}

} // namespace
} // namespace tv
