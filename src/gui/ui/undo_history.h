#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

// One document's undo stack (the portfolio, the net worth statement, a calculator's boxes).
// The document's changed flag follows the stack: at the point of the last save, opening or
// clearing it is unchanged, anywhere else changed, so undoing back to the save leaves the file
// unchanged and undoing past it marks it changed.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    // setChanged writes the document's changed flag; empty for a document without one.
    explicit UndoHistory(std::function<void(bool changed)> setChanged = {},
                         QObject* parent = nullptr);

    QUndoStack& stack() { return m_stack; }
    const QUndoStack& stack() const { return m_stack; }
    // An edit already made to the document.
    void push(std::unique_ptr<QUndoCommand> command);
    // The document was opened or emptied: nothing is left to undo, and it is unchanged.
    void clear();
    // The document was saved: this is the unchanged state from now on.
    void markSaved();

private:
    QUndoStack m_stack;
    std::function<void(bool)> m_setChanged;
};

// The undo and redo commands of a window that edits a document: Ctrl+Z undoes, Ctrl+Shift+Z and
// Ctrl+Y redo, anywhere in the window. While blocked (a record being entered) neither runs. A
// text box that still has typing of its own to undo keeps the keys for that.
class UndoControls : public QObject {
    Q_OBJECT
public:
    UndoControls(QWidget& window, QUndoStack& stack);

    QAction& undoAction() const { return *m_undo; }
    QAction& redoAction() const { return *m_redo; }
    // Buttons for the window's row of buttons, with the theme's icons and tooltips naming
    // the edit ("Undo delete record 12").
    QPushButton* makeUndoButton(const QString& name, const QString& caption, QWidget* parent);
    QPushButton* makeRedoButton(const QString& name, const QString& caption, QWidget* parent);
    void setBlocked(bool blocked);
    // Lets the window's keys through a text box (a line edit, or an editable drop-down box)
    // once the box has nothing of its own to undo or redo (a committed figure).
    void passKeysThrough(QWidget& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    QPushButton* makeButton(QAction& action, const QString& name, const QString& caption,
                            QWidget* parent);

    // The history may belong to another window (the record entry form edits the Fund Management
    // Menu's portfolio) and go before these controls do: then nothing is left to undo.
    QPointer<QUndoStack> m_stack;
    QAction* m_undo;
    QAction* m_redo;
    bool m_blocked = false;
};

} // namespace tv
