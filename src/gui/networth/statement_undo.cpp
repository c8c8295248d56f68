/*
 * Wraps each statement edit in an undo command and mirrors the stack's changed state into the
 * session's NetChanged as 1 or 0.
 */
#include "gui/networth/statement_undo.h"

#include "domain/networth/net_worth_edit.h"
#include "domain/networth/net_worth_session.h"
#include "gui/ui/edit_command.h"

namespace tv {

StatementUndo::StatementUndo(NetWorthSession& session, QObject* parent)
    : UndoHistory([&session](bool changed) { session.values().NetChanged = changed ? 1 : 0; },
                  parent)
    , m_session(session)
{
}

void StatementUndo::push(const NetWorthEdit& edit)
{
    // Keys typed into one cell merge into one step (NetWorthEdit::absorb says when).
    const int mergeId = edit.mergeKey() >= 0 ? 1 : -1;
    UndoHistory::push(std::make_unique<EditCommand<NetWorthEdit>>(
        edit, edit.text(),
        [this](const NetWorthEdit& e, bool undoing) {
            // The session is changed before restored() goes out, so a listener reads the values
            // the step left behind.
            if (undoing)
                e.undo(m_session);
            else
                e.redo(m_session);
            emit restored();
        },
        mergeId));
}

} // namespace tv
