/*
 * Wraps each portfolio edit in a command that undoes or redoes it on the shared tables, while the
 * callback given to the base class sets FileChanged to 1 or 0.
 */
#include "gui/portfolio/portfolio_history.h"

#include "domain/portfolio/portfolio_tables.h"
#include "gui/ui/edit_command.h"

namespace tv {

PortfolioHistory::PortfolioHistory(PortfolioTables& tables, QObject* parent)
    : UndoHistory([&tables](bool changed) { tables.FileChanged = changed ? 1 : 0; }, parent)
    , m_tables(tables)
{
}

void PortfolioHistory::push(const std::shared_ptr<const PortfolioEdit>& edit)
{
    if (!edit || edit->isEmpty())
        return;
    using Command = EditCommand<std::shared_ptr<const PortfolioEdit>>;
    UndoHistory::push(std::make_unique<Command>(
        edit, edit->text(), [this](const std::shared_ptr<const PortfolioEdit>& e, bool undoing) {
            // The tables change first: the position sent is what undo() or redo() returns.
            emit restored(undoing ? e->undo(m_tables) : e->redo(m_tables));
        }));
}

} // namespace tv
