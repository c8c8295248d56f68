// The portfolio's undo stack against a model: seeded random runs of every kind of edit the
// record entry form, the sort and the import make, near the 30-fund and 1,000-record limits.
#include "gui/portfolio/portfolio_history.h"

#include "support/portfolio_editor.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

TEST(PortfolioHistoryTest, UndoingEveryEditGivesBackTheFileAndRedoingGivesTheEnd)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        PortfolioEditor editor(seed);
        const QByteArray start = editor.bytes();
        const std::size_t startState = stateHash(editor.tables);
        int edits = 0;
        std::array<int, 2> limitsReached{};
        while (edits < 1000) {
            if (editor.edit())
                edits += int(editor.pushed.size());
            limitsReached[0] |= editor.tables.FundCount == kMaxFunds;
            limitsReached[1] |= editor.tables.RecordCount == kMaxRecords;
        }
        EXPECT_EQ(limitsReached, (std::array<int, 2>{1, 1}));
        EXPECT_GT(editor.messages, 0); // the limits were refused on the way
        ASSERT_EQ(editor.history.stack().count(), edits);
        const QByteArray end = editor.bytes();
        const std::size_t endState = stateHash(editor.tables);
        EXPECT_EQ(editor.tables.FileChanged, 1);

        while (editor.history.stack().canUndo())
            editor.history.stack().undo();
        EXPECT_EQ(editor.bytes(), start);
        EXPECT_EQ(stateHash(editor.tables), startState);
        EXPECT_EQ(editor.tables.FileChanged, 0); // back where the file was opened

        while (editor.history.stack().canRedo())
            editor.history.stack().redo();
        EXPECT_EQ(editor.bytes(), end);
        EXPECT_EQ(stateHash(editor.tables), endState);
        EXPECT_EQ(editor.tables.FileChanged, 1);
    }
}

// The model: the state after each step of the history, the step the portfolio is at, and the
// step last saved (-1 once the edits after it were dropped by a new one).
TEST(PortfolioHistoryTest, InterleavedUndoRedoEditAndSaveFollowAModel)
{
    for (const unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        PortfolioEditor editor(seed);
        QUndoStack& stack = editor.history.stack();
        std::vector<std::size_t> states{stateHash(editor.tables)};
        int at = 0;
        int saved = 0;
        for (int step = 0; step < 1500; ++step) {
            const int action = editor.pick(0, 9);
            if (action < 5) {
                if (!editor.edit())
                    continue;
                states.resize(at + 1);
                states.insert(states.end(), editor.pushed.begin(), editor.pushed.end());
                if (saved > at)
                    saved = -1;
                at += int(editor.pushed.size());
            } else if (action < 7) {
                if (at == 0) {
                    EXPECT_FALSE(stack.canUndo());
                    continue;
                }
                stack.undo();
                --at;
            } else if (action < 9) {
                if (at + 1 == int(states.size())) {
                    EXPECT_FALSE(stack.canRedo());
                    continue;
                }
                stack.redo();
                ++at;
            } else {
                editor.history.markSaved();
                editor.tables.FileChanged = 0; // as a save leaves it
                saved = at;
            }
            ASSERT_EQ(stack.index(), at) << "step " << step;
            ASSERT_EQ(stack.count(), int(states.size()) - 1) << "step " << step;
            ASSERT_EQ(stateHash(editor.tables), states[at]) << "step " << step;
            ASSERT_EQ(editor.tables.FileChanged, at == saved ? 0 : 1) << "step " << step;
        }
    }
}

} // namespace
} // namespace tv::test
