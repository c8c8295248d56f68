// Undo and redo of the figures committed to a calculator's boxes.
#include "gui/calculators/capital_reqd_calc.h"

#include "gui/ui/grid.h"
#include "gui/ui/undo_history.h"
#include "support/calculator_window_test.h"

#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace tv {
namespace {

using CalculatorUndoTest = test::OpenCalculatorTest<CapitalReqdCalc>;

TEST_F(CalculatorUndoTest, UndoGivesTheBoxItsFigureBackAndClearsTheResultsAsATypedChange)
{
    m_do().set("InRate", QStringLiteral("0"));
    const QString zero = m_do().text("InRate");
    m_do().click("CCalc");
    ASSERT_EQ(m_state.calc.ResultCount, 25);
    ASSERT_EQ(m_form->grid().cell(1, 1), QStringLiteral("4,000.00"));
    ASSERT_EQ(m_form->history().stack().undoText(),
              QStringLiteral("change to Annual Interest/Growth Rate (%)"));

    QTest::keyClick(m_form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_do().text("InRate"), QStringLiteral("         20.00%"));
    EXPECT_EQ(m_state.calc.CalcInputs[2], Fixed::fromInt(20));
    EXPECT_EQ(m_state.calc.ResultCount, 0);
    EXPECT_EQ(m_form->grid().cell(1, 1), QString());
    EXPECT_EQ(m_form->InputEdited(), 0); // every box shows what is stored

    // From inside a box that has no typing of its own to undo, the window's keys still work.
    m_do().enter("InTerm");
    QTest::keyClick(m_do().control("InTerm"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_do().text("InRate"), zero);
    EXPECT_EQ(m_state.calc.CalcInputs[2], Fixed());
    // Leaving the box commits nothing, so the figure stays and no step is added.
    m_do().leave("InTerm");
    EXPECT_EQ(m_form->history().stack().count(), 1);
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(CalculatorUndoTest, TypingInABoxIsUndoneByTheBoxUntilItIsCommitted)
{
    m_do().type("InLumpInv", QStringLiteral("5"));
    QTest::keyClick(m_do().control("InLumpInv"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_form->history().stack().count(), 0); // the box's own typing was undone
    EXPECT_EQ(m_state.calc.CalcInputs[1], Fixed::fromInt(100000));
}

// Seeded random commits, undos and redos against a model: the figures after each step.
TEST_F(CalculatorUndoTest, InterleavedCommitsUndosAndRedosFollowAModel)
{
    std::mt19937 rng(26);
    const auto pick
        = [&rng](int low, int high) { return std::uniform_int_distribution(low, high)(rng); };
    const char* boxes[] = {"InLumpInv", "InRate", "InTerm"};
    using Inputs = std::array<Fixed, 9>;
    std::vector<Inputs> states{m_state.calc.CalcInputs};
    std::size_t at = 0;
    QUndoStack& stack = m_form->history().stack();
    for (int step = 0; step < 1000; ++step) {
        const int action = pick(0, 9);
        if (action < 5) {
            const int box = pick(0, 2);
            const int figure = box == 0 ? pick(1, 999999) : box == 1 ? pick(0, 30) : pick(1, 50);
            m_do().set(QString::fromLatin1(boxes[box]), QString::number(figure));
            if (m_state.calc.CalcInputs != states[at]) {
                states.resize(at + 1);
                states.push_back(m_state.calc.CalcInputs);
                ++at;
            }
        } else if (action < 8 && at > 0) {
            QTest::keyClick(m_form, Qt::Key_Z, Qt::ControlModifier);
            --at;
        } else if (at + 1 < states.size()) {
            QTest::keyClick(m_form, Qt::Key_Y, Qt::ControlModifier);
            ++at;
        }
        ASSERT_EQ(stack.index(), int(at)) << "step " << step;
        ASSERT_EQ(stack.count(), int(states.size()) - 1) << "step " << step;
        ASSERT_EQ(m_state.calc.CalcInputs, states[at]) << "step " << step;
    }
    EXPECT_GT(states.size(), 200u);
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

} // namespace
} // namespace tv
