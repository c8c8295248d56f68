#include "gui/loans/mortgage_calc.h"

#include "domain/common/number_format.h"
#include "domain/state/app_state.h"
#include "gui/loans/compare_plans.h"
#include "gui/ui/grid.h"
#include "support/calculator_window_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

class LenderRoundingFormTest : public test::OpenCalculatorTest<MortgageCalc> {
protected:
    template <typename T> T* child(const char* name) const
    {
        auto* found = m_form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
};

// Off when the form opens, so every figure is the program's own; on, the payment is in cents,
// the final payment shows in the results and under the grid's totals, and Compare Plans
// rounds the same way.
TEST_F(LenderRoundingFormTest, OffByDefaultOnShowsTheFinalPayment)
{
    auto* option = child<QCheckBox>("MLenderRound");
    EXPECT_EQ(option->text(),
              QStringLiteral("Round interest to the cent each payment (as lenders do)"));
    EXPECT_FALSE(option->isChecked());
    auto* final = child<QLabel>("FinalPayment");
    EXPECT_FALSE(final->isVisible());
    click("MCalc");
    EXPECT_TRUE(final->text().isEmpty());
    const QString ownTotal = child<QLabel>("AllPayments")->text();

    option->click();
    EXPECT_EQ(m_state.calc.ResultCount, 0); // a changed option clears the results
    EXPECT_TRUE(final->isVisible());
    click("MCalc");
    const AmortizationResult& r = m_form->lastResult().engine;
    EXPECT_EQ(child<QLabel>("InMonthPI")->text(), QStringLiteral("     $917.53"));
    EXPECT_EQ(final->text(),
              RightAlign(QStringLiteral("$") + formatNumber(r.finalPayment, u"####,,##0.00"), 12));
    EXPECT_GT(r.finalPayment, Fixed());
    EXPECT_LT(r.finalPayment, r.payment); // what is left, less than a whole payment
    EXPECT_NE(child<QLabel>("AllPayments")->text(), ownTotal);
    const Grid& grid = m_form->grid();
    EXPECT_EQ(grid.cell(r.viewRowCount + 3, 0), QStringLiteral("Final payment"));
    EXPECT_EQ(grid.cell(r.viewRowCount + 3, 3), final->text().trimmed());

    click("MComparePlans");
    auto* compare = m_form->findChild<ComparePlans*>();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->comparison().plans.at(0).totalPaid, r.totalPaid);
    compare->close();
}

} // namespace
} // namespace tv
