#pragma once

#include "gui/ui/undo_history.h"

namespace tv {

class NetWorthEdit;
class NetWorthSession;

// The net worth statement's undo stack, owned by its window: each step is a NetWorthEdit the
// session made (the keys typed into one cell are one step), and the statement's NetChanged
// follows the stack's clean state.
class StatementUndo : public UndoHistory {
    Q_OBJECT
public:
    explicit StatementUndo(NetWorthSession& session, QObject* parent = nullptr);

    void push(const NetWorthEdit& edit);

signals:
    // A step was undone or redone: the session shows the screen it left.
    void restored();

private:
    NetWorthSession& m_session;
};

} // namespace tv
