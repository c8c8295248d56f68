#include "gui/ui/undo_history.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tv {
namespace {

class Step : public QUndoCommand {
public:
    Step()
        : QUndoCommand(QStringLiteral("step"))
    {
    }
    void undo() override { }
    void redo() override { }
};

// The record entry form keeps the Fund Management Menu's history: the menu may be gone while
// the form still updates its undo commands.
TEST(UndoControls, AHistoryThatGoesFirstLeavesNothingToUndo)
{
    QWidget window;
    auto stack = std::make_unique<QUndoStack>();
    UndoControls controls(window, *stack);
    stack->push(new Step);
    EXPECT_TRUE(controls.undoAction().isEnabled());
    EXPECT_EQ(controls.undoAction().text(), QStringLiteral("Undo step"));

    stack.reset();
    EXPECT_FALSE(controls.undoAction().isEnabled());
    controls.setBlocked(true);
    controls.setBlocked(false);
    EXPECT_FALSE(controls.undoAction().isEnabled());
    EXPECT_FALSE(controls.redoAction().isEnabled());
    EXPECT_EQ(controls.undoAction().text(), QStringLiteral("Undo"));
}

} // namespace
} // namespace tv
