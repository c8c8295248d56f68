// The portfolio's undo stack at a thousand edits of the largest portfolio (30 funds, up to
// 1,000 records): what the stack holds in memory, and how long one undo or redo takes, the
// record entry form's new position included.

#include "bench_support.h"
#include "gui/ui/edit_command.h"
#include "support/portfolio_editor.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace tv;
using PortfolioCommand = EditCommand<std::shared_ptr<const PortfolioEdit>>;

// The largest portfolio after a thousand random edits, every one of them on the stack.
std::unique_ptr<test::PortfolioEditor> editedPortfolio()
{
    auto editor = std::make_unique<test::PortfolioEditor>(20261221, kMaxFunds);
    while (editor->history.stack().count() < 1000)
        editor->edit();
    return editor;
}

std::size_t stackBytes(const QUndoStack& stack)
{
    std::size_t bytes = 0;
    for (int i = 0; i < stack.count(); ++i) {
        const auto* command = static_cast<const PortfolioCommand*>(stack.command(i));
        bytes += sizeof(PortfolioCommand) + command->edit()->memoryBytes();
    }
    return bytes;
}

// Undoes the whole stack and redoes it, one step per iteration; the counters give the stack's
// memory and the slowest single step.
void BM_PortfolioUndoRedo(benchmark::State& state)
{
    const std::unique_ptr<test::PortfolioEditor> editor = editedPortfolio();
    QUndoStack& stack = editor->history.stack();
    double slowest = 0;
    bool undoing = true;
    for (auto _ : state) {
        if (undoing ? !stack.canUndo() : !stack.canRedo())
            undoing = !undoing;
        const auto begin = std::chrono::steady_clock::now();
        if (undoing)
            stack.undo();
        else
            stack.redo();
        const std::chrono::duration<double, std::micro> took
            = std::chrono::steady_clock::now() - begin;
        slowest = std::max(slowest, took.count());
    }
    state.counters["stack_KiB"] = double(stackBytes(stack)) / 1024.0;
    state.counters["edits"] = stack.count();
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_PortfolioUndoRedo)->Unit(benchmark::kMicrosecond)->Iterations(4000);

// One edit as the record entry form makes it: the tables copied before, the difference kept.
void BM_PortfolioEditKept(benchmark::State& state)
{
    const std::unique_ptr<test::PortfolioEditor> editor = editedPortfolio();
    PortfolioTables after = editor->tables;
    after.deleteRecord(1);
    for (auto _ : state) {
        const PortfolioTables before = editor->tables;
        PortfolioEdit edit(QStringLiteral("delete record 1"), before, after);
        benchmark::DoNotOptimize(edit);
    }
}
BENCHMARK(BM_PortfolioEditKept)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
