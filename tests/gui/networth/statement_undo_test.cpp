// The net worth statement's undo stack against a model: seeded random runs of typed names and
// amounts, deletes, Calculates and inserted lines on two full sheets.
#include "gui/networth/statement_undo.h"

#include "domain/networth/net_worth_edit.h"
#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_session.h"
#include "domain/state/personal_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace tv {
namespace {

// A screen without the current cells: an undone step puts them where its first key found them.
struct Shown {
    NetWorthValues values;
    std::array<NetWorthScreen::Grid, 2> grids;
    QString net;
    bool typed;
    bool operator==(const Shown&) const = default;
};

class StatementEditor {
public:
    explicit StatementEditor(unsigned seed)
        : rng(seed)
    {
        session.open();
        for (NetWorthSheet* sheet : {&values.AssetSheet, &values.LiabilitySheet}) {
            for (int row = 1; row <= kSheetUsedRows; ++row)
                (*sheet)[std::size_t(row)] = {
                    row % 7 == 0 ? QStringLiteral("Sub Total") : QStringLiteral("Row %1").arg(row),
                    Fixed::fromRaw(std::int64_t{pick(0, 100'000'000)} * 100)};
        }
        session.CalculateSheets();
        session.setEditSink([this](const NetWorthEdit& edit) { history.push(edit); });
    }

    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(rng); }
    SheetSide side() { return pick(0, 1) ? SheetSide::Assets : SheetSide::Liabilities; }

    // One operation of the window: at most one step.
    void operate()
    {
        const SheetSide s = side();
        switch (pick(0, 9)) {
        case 0:
            session.calculate();
            break;
        case 1:
            session.insertBlankLine(s, QString::number(pick(0, 30)));
            break;
        case 2:
            session.selectCell(s, pick(1, kNetGridRows - 1), pick(0, 1));
            session.deleteKey(s);
            break;
        default: { // keys typed into one cell, rows past 30 included (refused)
            const int column = pick(0, 1);
            session.selectCell(s, pick(1, 33), column);
            const QString keys
                = column == 0 ? QStringLiteral("abcXYZ 9\b\"") : QStringLiteral("0123456789.\b");
            for (int k = pick(1, 8); k > 0; --k)
                session.typeKey(s, keys[pick(0, int(keys.size()) - 1)].unicode());
            break;
        }
        }
    }

    Shown shown() const
    {
        NetWorthScreen screen = session.screen();
        screen.values.NetChanged = 0; // the stack's to say
        return {screen.values, screen.shown, screen.net, screen.typedSinceCalculation};
    }

    std::mt19937 rng;
    PersonalSettings settings;
    NetWorthValues values;
    NetWorthSession session{values, settings};
    StatementUndo history{session};
};

TEST(StatementUndoTest, UndoingEveryStepGivesBackTheFileAndRedoingGivesTheEnd)
{
    for (const unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        StatementEditor editor(seed);
        const QByteArray start = netWorthFileBytes(editor.values);
        const Shown startShown = editor.shown();
        QUndoStack& stack = editor.history.stack();
        while (stack.count() < 1000)
            editor.operate();
        // Every kind of step is there: typed cells, deletes, Calculates, inserted lines.
        std::map<QString, int> kinds;
        for (int i = 0; i < stack.count(); ++i)
            ++kinds[stack.text(i).section(u' ', 0, 0)];
        for (const char* kind : {"typing", "delete", "Calculate", "insert"})
            EXPECT_GT(kinds[QString::fromLatin1(kind)], 20) << kind;
        const QByteArray end = netWorthFileBytes(editor.values);
        const Shown endShown = editor.shown();
        EXPECT_EQ(editor.values.NetChanged, 1);

        while (stack.canUndo())
            stack.undo();
        EXPECT_EQ(netWorthFileBytes(editor.values), start);
        EXPECT_TRUE(editor.shown() == startShown);
        EXPECT_EQ(editor.values.NetChanged, 0);
        while (stack.canRedo())
            stack.redo();
        EXPECT_EQ(netWorthFileBytes(editor.values), end);
        EXPECT_TRUE(editor.shown() == endShown);
        EXPECT_EQ(editor.values.NetChanged, 1);
    }
}

// The model: what each step of the history shows, the step shown and the step last saved.
TEST(StatementUndoTest, InterleavedUndoRedoTypingAndSaveFollowAModel)
{
    StatementEditor editor(7);
    QUndoStack& stack = editor.history.stack();
    std::vector<Shown> states{editor.shown()};
    int at = 0;
    int saved = 0;
    for (int step = 0; step < 2000; ++step) {
        const int action = editor.pick(0, 9);
        if (action < 5) {
            editor.operate();
            ASSERT_LE(stack.index(), at + 1) << "step " << step; // a run of keys is one step
            if (stack.index() == at + 1) {
                states.resize(std::size_t(at + 1));
                states.push_back(editor.shown());
                saved = saved > at ? -1 : saved;
                ++at;
            }
        } else if (action < 7 && stack.canUndo()) {
            stack.undo();
            --at;
        } else if (action < 9 && stack.canRedo()) {
            stack.redo();
            ++at;
        } else if (action == 9) {
            editor.history.markSaved();
            editor.session.finishSave(SaveOutcome::Written);
            saved = at;
        }
        ASSERT_EQ(stack.index(), at) << "step " << step;
        ASSERT_EQ(stack.count(), int(states.size()) - 1) << "step " << step;
        ASSERT_TRUE(editor.shown() == states[std::size_t(at)]) << "step " << step;
        ASSERT_EQ(editor.values.NetChanged, at == saved ? 0 : 1) << "step " << step;
    }
}

} // namespace
} // namespace tv
