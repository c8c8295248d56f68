/*
 * Tests the plan comparison window opened from the mortgage form, from its grid and chart through
 * the debt-free search to the printout. The fixture opens the form, compare() clicks the form's
 * button and hands back the window, and type() fills the years box. Inputs are placed in m_state
 * before compare() is called, while messages, beeps and printed documents are collected in m_ui
 * and looked up there. After CompareBack the form must be back with its inputs and results
 * unchanged.
 */
#include "gui/loans/compare_plans.h"

#include "domain/state/app_state.h"
#include "gui/loans/mortgage_calc.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

class ComparePlansTest : public test::CalculatorWindowTest<MortgageCalc> {
protected:
    void open(MortgageMode mode = MortgageMode::Mortgage)
    {
        m_state.menu.MortgageMode = mode;
        openWindow();
    }
    // Searches the whole widget tree below the given parent. A missing child fails the test
    // without stopping it, since ASSERT can't be used in a function with a result, and the null
    // pointer is returned.
    template <typename T> T* child(QWidget* in, const char* name) const
    {
        auto* found = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QWidget* in, const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(in, name), Qt::LeftButton);
    }
    // Waits for the new window to become active, because focus depends on it. Null comes back when
    // the form opened no window, so callers assert on the result before using it.
    ComparePlans* compare()
    {
        click(m_form, "MComparePlans");
        auto* window = m_form->findChild<ComparePlans*>();
        EXPECT_NE(window, nullptr);
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(
                QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        }
        return window;
    }
    void type(ComparePlans* window, const QString& keys)
    {
        auto* box = child<QLineEdit>(window, "InDebtFreeYears");
        box->setFocus();
        // With the old text selected, the first key accepted replaces it, so type() can be called
        // again with a new figure.
        box->selectAll();
        QTest::keyClicks(box, keys);
    }
};

TEST_F(ComparePlansTest, ButtonEndsTheOptionRowWithAnAccessKeyOfItsOwn)
{
    open();
    auto* button = child<QPushButton>(m_form, "MComparePlans");
    EXPECT_EQ(button->text(), QStringLiteral("Co&mpare Plans"));
    // Every access key of the form once only.
    QStringList keys;
    for (const QAbstractButton* b : m_form->findChildren<QAbstractButton*>()) {
        // mnemonic() gives an empty sequence for a text without an access key, and such buttons
        // are left out. "Co&mpare Plans" yields Alt+M.
        const QString key = QKeySequence::mnemonic(b->text()).toString();
        if (!key.isEmpty()) {
            EXPECT_FALSE(keys.contains(key)) << key.toStdString();
            keys.append(key);
        }
    }
    EXPECT_TRUE(keys.contains(QStringLiteral("Alt+M")));
    // At the end of its row: right of Days in year, on the same line.
    const auto* days = child<QPushButton>(m_form, "MShowIRF");
    EXPECT_GT(button->x(), days->x());
    EXPECT_EQ(button->y(), days->y());
}

TEST_F(ComparePlansTest, ShowsEveryPlanAsTheFormWouldAndComesBack)
{
    open();
    // The form calculates first, so there is a payment to compare with and a result count to hold
    // on to.
    QTest::mouseClick(child<QPushButton>(m_form, "MCalc"), Qt::LeftButton);
    const QString monthlyPayment = child<QLabel>(m_form, "InMonthPI")->text().trimmed();
    const int resultCount = m_state.calc.ResultCount;

    ComparePlans* window = compare();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Compare Payment Plans"));
    Grid* grid = child<Grid>(window, "PlanGrid");
    // Row 0 holds the headings, so six plans make seven rows and the plan at index r sits in row r
    // + 1.
    ASSERT_EQ(grid->rowCount(), 7);    // six frequencies, no additional payments
    ASSERT_EQ(grid->columnCount(), 7); // no first payment date: no date column
    const QStringList names{"Monthly", "Semimonthly",   "2 Weeks",
                            "1 Week",  "Biweekly(Acc)", "Weekly(Acc)"};
    for (int r = 0; r < names.size(); ++r)
        EXPECT_EQ(grid->cell(r + 1, 0), names[r]);
    EXPECT_EQ(QStringLiteral("$") + grid->cell(1, 1), monthlyPayment);
    // 300 monthly payments are 300 / 12 = 25.00 years. Monthly is also the plan the savings are
    // measured against, so its own saving is $0.00.
    EXPECT_EQ(grid->cell(1, 2), QStringLiteral("300"));
    EXPECT_EQ(grid->cell(1, 3), QStringLiteral("25.00"));
    EXPECT_EQ(grid->cell(1, 6), QStringLiteral("$0.00"));
    EXPECT_EQ(grid->cell(0, 6), QStringLiteral("Interest saved against Monthly"));
    const ChartData& chart = child<ChartWidget>(window, "PlanChart")->chart();
    EXPECT_EQ(chart.kind, ChartKind::Lines);
    EXPECT_EQ(chart.series.size(), 6);
    EXPECT_FALSE(child<QLabel>(window, "PlanNotes")->isVisible());

    // The figures copy as the grid's do.
    grid->setFocus();
    grid->collapseSelection(1, 0);
    // The selection covers just the first two cells of the Monthly row, yet the copied text also
    // carries the headings of those two columns.
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Plan\tPayment\nMonthly\t") + grid->cell(1, 1));

    click(window, "CompareBack");
    // Runs the events still pending after the click before the form is checked.
    QTest::qWait(0);
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(m_state.calc.ResultCount, resultCount); // the form keeps its results
}

TEST_F(ComparePlansTest, DebtFreeAfterYearsFindsTheExtraAndShowsItAsAPlan)
{
    open();
    ComparePlans* window = compare();
    ASSERT_NE(window, nullptr);
    type(window, QStringLiteral("15"));
    // Return in the years box starts the search, as the FindExtra button does further down.
    QTest::keyClick(child<QLineEdit>(window, "InDebtFreeYears"), Qt::Key_Return);
    ASSERT_TRUE(window->lastAnswer().found());
    const QString extra = formatNumber(window->lastAnswer().extra, u"####,,##0.00");
    EXPECT_EQ(child<QLabel>(window, "DebtFreeExtra")->text(),
              QStringLiteral("Extra each payment: $") + extra);
    auto* show = child<QPushButton>(window, "ShowExtraPlan");
    EXPECT_TRUE(show->isEnabled());
    click(window, "ShowExtraPlan");
    Grid* grid = child<Grid>(window, "PlanGrid");
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->cell(7, 0),
              QStringLiteral("Monthly with $") + extra + QStringLiteral(" extra each payment"));
    // Fifteen years of monthly payments are 15 * 12 = 180. Fewer is allowed, because the extra may
    // clear the loan a little sooner.
    EXPECT_LE(grid->cell(7, 2).toInt(), 180);
    EXPECT_EQ(child<ChartWidget>(window, "PlanChart")->chart().series.size(), 7);
    EXPECT_FALSE(show->isEnabled());

    // A plan that needs nothing extra says so.
    child<QComboBox>(window, "DebtFreePlan")->setCurrentIndex(5); // Weekly(Acc)
    // Weekly(Acc) is debt-free after 18-odd years by itself, which already meets a target of 20,
    // so an advisory appears instead of an extra.
    type(window, QStringLiteral("20"));
    click(window, "FindExtra");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Advisory"));
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(
        QStringLiteral("No extra is needed: Weekly(Acc) is debt-free after 18.")))
        << m_ui.messages[0].text.toStdString();
    EXPECT_FALSE(show->isEnabled());
}

TEST_F(ComparePlansTest, BadTargetsAreRefusedAndTheFormStaysAsItWas)
{
    open();
    // One additional payment adds a seventh plan below the six frequencies, which puts it in row
    // 7.
    m_state.mortgage.AdditionalPayments[2].amount = test::fx("300");
    m_state.mortgage.AdditionalPaymentCount = 1;
    // Taken as copies, so the comparison at the end can reveal a change made in between.
    const CalculatorInputs inputs = m_state.calc.CalcInputs;
    const MortgageOptions options = m_state.mortgage;
    ComparePlans* window = compare();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(child<Grid>(window, "PlanGrid")->cell(7, 0),
              QStringLiteral("Monthly with your additional payments"));
    auto* box = child<QLineEdit>(window, "InDebtFreeYears");

    // Letters and a minus sign are refused key by key with a beep; the box keeps its text.
    type(window, QStringLiteral("1x-"));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(m_ui.beeps, 2);

    struct Case {
        const char* typed;
        const char* text;
    };
    // .05 years is 0.05 * 12 = 0.6 of a monthly period, so it is refused like 0. 41 lies just
    // above the limit of 40, and the twelve-digit figure has to end in the same message.
    const Case cases[] = {
        {"0", "That is shorter than one payment period. Type a longer time."},
        {".05", "That is shorter than one payment period. Type a longer time."},
        {"41", "Wrong entry, 40 Years limit."},
        {"999999999999", "Wrong entry, 40 Years limit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_ui.messages.clear();
        type(window, QString::fromLatin1(c.typed));
        click(window, "FindExtra");
        ASSERT_EQ(m_ui.messages.size(), 1);
        EXPECT_EQ(m_ui.messages[0].title, QStringLiteral("Help"));
        EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.text));
        EXPECT_FALSE(window->lastAnswer().found());
        EXPECT_TRUE(box->hasFocus());
        // The refused text is left selected in the focused box, ready to be overtyped.
        EXPECT_EQ(box->selectedText(), box->text());
    }
    // Headings, six frequencies and the additional payments plan make eight: the refused targets
    // added no row.
    EXPECT_EQ(child<Grid>(window, "PlanGrid")->rowCount(), 8);
    click(window, "CompareBack");
    QTest::qWait(0);
    EXPECT_EQ(m_state.calc.CalcInputs, inputs);
    EXPECT_EQ(m_state.mortgage.AdditionalPayments, options.AdditionalPayments);
    EXPECT_EQ(m_state.mortgage.AdditionalPaymentCount, options.AdditionalPaymentCount);
}

TEST_F(ComparePlansTest, FiguresTheEngineRefusesGiveTheFormsMessage)
{
    open();
    auto* principal = m_form->findChild<QWidget*>(QStringLiteral("InPrincipal"));
    principal->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(principal, QStringLiteral("0"));
    QTest::keyClick(principal, Qt::Key_Tab);
    // Clicked directly, because compare() would fail the test when no window opens.
    click(m_form, "MComparePlans");
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Principal amount missing. Type the amount of the mortgage."));
    EXPECT_EQ(m_form->findChild<ComparePlans*>(), nullptr);
    EXPECT_TRUE(m_form->isVisible());
}

TEST_F(ComparePlansTest, PrintsWhatTheDomainPrintoutPrints)
{
    open();
    // Queued before the click, since the dialog is answered while the click is handled. Activating
    // the dialog lets the date box take the focus.
    m_ui.dialogScripts.push_back([](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        auto* date = dialog.findChild<QLineEdit*>(QStringLiteral("InDate"));
        date->setFocus();
        QTest::keyClicks(date, QStringLiteral("1/15/2027"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OkExit")), Qt::LeftButton);
    });
    click(m_form, "MDateNumber");
    m_state.mortgage.AdditionalPayments[3].amount = test::fx("5000");
    m_state.mortgage.AdditionalPayments[7].amount = test::fx("1200.50");
    m_state.mortgage.AdditionalPaymentCount = 2;
    ComparePlans* window = compare();
    ASSERT_NE(window, nullptr);
    type(window, QStringLiteral("15"));
    click(window, "FindExtra");
    click(window, "ShowExtraPlan");
    // A second script, queued after the date dialog has had the first one, types the header and
    // continues the printout.
    m_ui.dialogScripts.push_back([](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("InFName")),
                         QStringLiteral("Our house"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    });
    click(window, "ComparePrinter");
    ASSERT_EQ(m_ui.documents.size(), 1);
    // The whole text is compared with a stored one, so a change in layout fails as well as a
    // change in the figures.
    EXPECT_EQ(m_ui.documents[0].toText().toStdString(),
              test::golden(QStringLiteral("loans/compare-plans-with-extra.txt")).toStdString());
}

} // namespace
} // namespace tv
