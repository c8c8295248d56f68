/*
 * Tests the three small dialogs behind the mortgage form's options, each on its own without the
 * form. Each dialog is given a reference to the caller's data, a MortgageOptions or a date, and
 * writes the user's choice straight into it, so the tests read that object rather than a result
 * from the dialog. Two of them also take a scripted interaction, which collects messages and
 * beeps. Each test activates its dialog before it sends keys or clicks.
 */
#include "gui/loans/mort_date_input.h"
#include "gui/loans/mort_irf_table.h"
#include "gui/loans/mort_pre_pay.h"

#include "domain/common/short_date.h"
#include "domain/state/mortgage_options.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;

void showActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // The dialogs act on focus changes and access keys, which need an active window. A failure
    // here ends this helper and not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    // A missing widget is recorded under its name and null is returned.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(MortIrfTable, OpensOnTheCurrentChoiceAndRecordsTheNewOne)
{
    MortgageOptions options;
    // The choice is the position of the button: 0 stands for 365.25 days, 1 for 365 and so on down
    // to 6 for 360. The last of the seven must therefore be checked on opening.
    options.DaysInYearChoice = 6;
    MortIrfTable dialog(options);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Accelerated payments"));
    ASSERT_EQ(dialog.IRFactor().size(), 7);
    const QStringList captions{"365.25", "365", "364", "363", "362", "361", "360"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dialog.IRFactor()[i]->text(), captions[i]);
    EXPECT_TRUE(dialog.IRFactor()[6]->isChecked());

    showActive(dialog);
    QRadioButton* option = dialog.IRFactor()[2];
    // Clicked near its left end, where the circle is, because the button may extend beyond its
    // caption.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    // The new choice is stored at the click itself. ExitMort only closes the dialog, which is why
    // the value is checked on both sides of it.
    EXPECT_EQ(options.DaysInYearChoice, 2);
    QTest::mouseClick(child<QPushButton>(dialog, "ExitMort"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(options.DaysInYearChoice, 2);
}

// Pins the date format to the United States form, month first, so the expected texts do not depend
// on the computer's settings. The dialog changes first in place.
class MortDateInputTest : public ::testing::Test {
protected:
    ShortDate dates{QLocale(QLocale::English, QLocale::UnitedStates)};
    test::ScriptedInteraction interaction;
    QDate first{2027, 3, 15};
};

TEST_F(MortDateInputTest, ATypedDateBecomesTheFirstPaymentDate)
{
    MortDateInput dialog(first, dates, interaction);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Date Input"));
    auto* box = child<QLineEdit>(dialog, "InDate");
    EXPECT_EQ(box->text(), QStringLiteral("3/15/2027"));
    showActive(dialog);
    box->setFocus();
    // The first key empties the box; Enter moves to OK without closing.
    QTest::keyClicks(box, QStringLiteral("6/1/2028"));
    EXPECT_EQ(box->text(), QStringLiteral("6/1/2028"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(dialog, "OkExit")->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    // Enter has already stored the date, before OK is pressed. OK then only has to close the
    // dialog.
    EXPECT_EQ(first, QDate(2028, 6, 1));
    EXPECT_EQ(box->text(), QStringLiteral("6/1/2028"));
    QTest::keyClick(child<QPushButton>(dialog, "OkExit"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(interaction.messages.isEmpty());
}

// Goes through the three ways of leaving the box with typed text: Tab, the access key of OK, and
// Escape. Text that is no date gives a message, and the date held before stays.
TEST_F(MortDateInputTest, TextThatIsNotADateKeepsThePreviousDate)
{
    MortDateInput dialog(first, dates, interaction);
    auto* box = child<QLineEdit>(dialog, "InDate");
    showActive(dialog);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("next May"));
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].title, QStringLiteral("Entry error"));
    // The message shows the form a date takes: today's date in the short date format.
    EXPECT_EQ(interaction.messages[0].text,
              QStringLiteral("Not a valid date, try again. Correct date format is 3/14/2025"));
    // A refused entry has three effects: the stored date is untouched, the box shows it again, and
    // the focus returns to the box, so the next keys start a new entry.
    EXPECT_EQ(first, QDate(2027, 3, 15));
    EXPECT_EQ(box->text(), QStringLiteral("3/15/2027"));
    EXPECT_TRUE(box->hasFocus());

    // OK by its access key takes the typed text first: a bad one stops it.
    QTest::keyClicks(box, QStringLiteral("2/30/2027"));
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    // A mnemonic shows the button going down and clicks it a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return interaction.messages.size() == 2; }));
    // 2/30/2027 has the right form but names a day that does not exist, so the second message
    // appears and OK does not close the dialog.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(first, QDate(2027, 3, 15));
    // Escape leaves like OK, with what was typed.
    QTest::keyClicks(box, QStringLiteral("1/2/2030"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(first, QDate(2030, 1, 2));
}

class MortPrePayTest : public ::testing::Test {
protected:
    // Enters one year and its amount as a user would, with Enter after each.
    void type(MortPrePay& dialog, const char* year, const char* amount)
    {
        auto* inYear = child<QLineEdit>(dialog, "InYear");
        auto* inPayment = child<QLineEdit>(dialog, "InPayment");
        inYear->setFocus();
        QTest::keyClicks(inYear, QString::fromLatin1(year));
        QTest::keyClick(inYear, Qt::Key_Return);
        // The focus moves to the amount only when the dialog accepts the year, so a refused year
        // never gets an amount. An empty amount tries the year alone and, if it is accepted,
        // leaves the focus waiting in the amount box.
        if (inPayment->hasFocus() && *amount != '\0') {
            QTest::keyClicks(inPayment, QString::fromLatin1(amount));
            QTest::keyClick(inPayment, Qt::Key_Return);
        }
    }

    MortgageOptions options;
    test::ScriptedInteraction interaction;
};

TEST_F(MortPrePayTest, AmountsGoIntoTheTableAndOkCountsThem)
{
    MortPrePay dialog(options, 25, interaction);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Additional Payments"));
    Grid& grid = dialog.PGrid();
    // A heading and one row for each of the 25 years, so the row number is also the year number.
    EXPECT_EQ(grid.rowCount(), 26);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Year Number"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Amount of Payment"));
    EXPECT_EQ(grid.cell(25, 0), QStringLiteral("25"));
    EXPECT_EQ(grid.cell(25, 1), QStringLiteral("0.00"));
    // With no amounts in the table, opening the dialog numbers its years.
    EXPECT_EQ(options.AdditionalPayments[25].year, Fixed::fromInt(25));

    showActive(dialog);
    type(dialog, "3", "1500.25");
    // The refused letter leaves the other keys in place, so 12a000 is read as 12000.
    type(dialog, "7", "12a000"); // the letter beeps and is dropped
    EXPECT_EQ(interaction.beeps, 1);
    EXPECT_EQ(options.AdditionalPayments[3].amount, figure("1500.25"));
    EXPECT_EQ(options.AdditionalPayments[7].amount, figure("12000"));
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("1,500.25"));
    EXPECT_EQ(grid.cell(7, 1), QStringLiteral("12,000.00"));
    // Both boxes are emptied once an amount is in the table, ready for the next year.
    EXPECT_TRUE(child<QLineEdit>(dialog, "InYear")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(dialog, "InPayment")->text().isEmpty());
    QTest::mouseClick(child<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(options.AdditionalPaymentCount, 2);
    EXPECT_TRUE(interaction.messages.isEmpty());

    // Reopened with amounts: they show again.
    MortPrePay again(options, 25, interaction);
    EXPECT_EQ(again.PGrid().cell(3, 1), QStringLiteral("1,500.25"));
}

TEST_F(MortPrePayTest, YearsOutsideTheTermAndAmountsWithoutAYear)
{
    // A 45-month loan: years 1 to 4, a grid of 20 rows.
    MortPrePay dialog(options, 4, interaction);
    EXPECT_EQ(dialog.PGrid().rowCount(), 20);
    showActive(dialog);
    auto* inYear = child<QLineEdit>(dialog, "InYear");
    auto* inPayment = child<QLineEdit>(dialog, "InPayment");
    // Year 5 has a row in the 20-row grid, but the term ends at 4. The term decides, not the grid,
    // and the focus stays on the year.
    type(dialog, "5", "");
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(interaction.messages[0].text, QStringLiteral(" Year number does not exist."));
    EXPECT_TRUE(inYear->hasFocus());

    // An amount without a year is refused when its box is left: the amount is emptied and the
    // focus goes back to the year.
    inYear->clear();
    inPayment->setFocus();
    QTest::keyClicks(inPayment, QStringLiteral("300"));
    QTest::keyClick(inPayment, Qt::Key_Tab);
    ASSERT_EQ(interaction.messages.size(), 2);
    EXPECT_EQ(interaction.messages[1].text, QStringLiteral(" Must have a valid year number."));
    EXPECT_TRUE(inPayment->text().isEmpty());
    EXPECT_TRUE(inYear->hasFocus());
    // Neither refused entry may leave an amount in any row.
    for (const AdditionalPayment& row : options.AdditionalPayments)
        EXPECT_EQ(row.amount, Fixed());

    // An amount typed and OK pressed by its access key is taken first.
    type(dialog, "4", "");
    // No Enter follows the 99, so the amount is still only in the box when Alt+O is pressed. The
    // dialog stores it before it counts the payments and closes.
    QTest::keyClicks(inPayment, QStringLiteral("99"));
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(options.AdditionalPayments[4].amount, Fixed::fromInt(99));
    EXPECT_EQ(options.AdditionalPaymentCount, 1);
}

// DoNotUse sets the amounts and the count to zero and closes the dialog in one step, without
// asking.
TEST_F(MortPrePayTest, EraseAllSetsEveryAmountToZero)
{
    options.AdditionalPayments[2] = {Fixed::fromInt(2), Fixed::fromInt(500)};
    options.AdditionalPaymentCount = 1;
    MortPrePay dialog(options, 10, interaction);
    // With an amount in the table the year numbers are left as they are.
    EXPECT_EQ(options.AdditionalPayments[1].year, Fixed());
    showActive(dialog);
    QTest::mouseClick(child<QPushButton>(dialog, "DoNotUse"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(options.AdditionalPayments[2].amount, Fixed());
    EXPECT_EQ(options.AdditionalPaymentCount, 0);
}

} // namespace
} // namespace tv
