#pragma once

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <utility>

namespace tv {

// A domain edit on a QUndoStack. The edit has been made when it is pushed, so the first redo
// (QUndoStack::push calls it) does nothing and later ones make it again; apply(edit, undoing)
// carries the edit out on its document and shows the result. An edit type with
// `bool absorb(const Edit& later)` merges a later edit of the same merge id into itself (the
// keys typed into one cell are one step).
template <class Edit> class EditCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const Edit& edit, bool undoing)>;

    EditCommand(Edit edit, const QString& text, Apply apply, int mergeId = -1)
        : QUndoCommand(text)
        , m_edit(std::move(edit))
        , m_apply(std::move(apply))
        , m_mergeId(mergeId)
    {
    }

    const Edit& edit() const { return m_edit; }

    void undo() override { m_apply(m_edit, true); }
    void redo() override
    {
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        m_apply(m_edit, false);
    }
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override
    {
        if constexpr (requires(Edit & e, const Edit& later) { e.absorb(later); }) {
            // QUndoStack merges only commands of the same id, which only one edit type uses.
            return m_edit.absorb(static_cast<const EditCommand*>(other)->m_edit);
        } else {
            return false;
        }
    }

private:
    Edit m_edit;
    Apply m_apply;
    int m_mergeId;
    bool m_pushed = true;
};

} // namespace tv
