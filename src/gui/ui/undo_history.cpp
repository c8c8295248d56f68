/*
 * UndoHistory reports after each step whether its document differs from the clean point of its
 * stack. UndoControls ties a window's keys and buttons to such a stack through two actions:
 * update() works out their state from the stack and the blocked flag, and the buttons copy it from
 * the actions.
 */
#include "gui/ui/undo_history.h"

#include "gui/ui/window_button.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace tv {

UndoHistory::UndoHistory(std::function<void(bool changed)> setChanged, QObject* parent)
    : QObject(parent)
    , m_setChanged(std::move(setChanged))
{
    // After every step, not only when cleanness changes: an edit's own snapshot of the flag
    // knows nothing of saves made since.
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        if (m_setChanged)
            m_setChanged(!m_stack.isClean());
    });
}

void UndoHistory::push(std::unique_ptr<QUndoCommand> command)
{
    // The stack takes ownership and calls the command's redo() at once, so for an edit already
    // made that first call must not apply it twice.
    m_stack.push(command.release());
}

void UndoHistory::clear()
{
    m_stack.clear();
}

void UndoHistory::markSaved()
{
    // The clean mark moves but the index does not, so setChanged is not called here. After a save
    // at index 3, undoing to 2 reports changed and redoing to 3 reports unchanged.
    m_stack.setClean();
}

UndoControls::UndoControls(QWidget& window, QUndoStack& stack)
    : QObject(&window)
    , m_stack(&stack)
    , m_undo(new QAction(QIcon::fromTheme(QStringLiteral("edit-undo")), QString(), &window))
    , m_redo(new QAction(QIcon::fromTheme(QStringLiteral("edit-redo")), QString(), &window))
{
    m_undo->setObjectName(QStringLiteral("undoAction"));
    m_redo->setObjectName(QStringLiteral("redoAction"));
    m_undo->setShortcuts(QKeySequence::Undo);
    // Both keys are listed because the standard redo key differs between platforms.
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_undo, m_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only once a widget holds its action, so the keys need no button.
        window.addAction(action);
    }
    connect(m_undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(m_redo, &QAction::triggered, &stack, &QUndoStack::redo);
    connect(&stack, &QUndoStack::indexChanged, this, &UndoControls::update);
    connect(&stack, &QUndoStack::cleanChanged, this, &UndoControls::update);
    // The QPointer is already null when this signal comes, so update() disables both actions.
    connect(&stack, &QObject::destroyed, this, &UndoControls::update);
    update();
}

QPushButton* UndoControls::makeUndoButton(const QString& name, const QString& caption,
                                          QWidget* parent)
{
    return makeButton(*m_undo, name, caption, parent);
}

QPushButton* UndoControls::makeRedoButton(const QString& name, const QString& caption,
                                          QWidget* parent)
{
    return makeButton(*m_redo, name, caption, parent);
}

QPushButton* UndoControls::makeButton(QAction& action, const QString& name, const QString& caption,
                                      QWidget* parent)
{
    QPushButton* button = tv::makeButton(name, caption, parent);
    button->setIcon(action.icon());
    const auto follow = [button, &action] {
        button->setEnabled(action.isEnabled());
        button->setToolTip(action.toolTip());
    };
    // The button is the context object, so the connection ends with it.
    connect(&action, &QAction::changed, button, follow);
    connect(button, &QPushButton::clicked, &action, &QAction::trigger);
    // The changed signal tells only of later changes, so the first state is copied here.
    follow();
    return button;
}

void UndoControls::setBlocked(bool blocked)
{
    m_blocked = blocked;
    update();
}

void UndoControls::passKeysThrough(QWidget& box)
{
    box.installEventFilter(this);
}

bool UndoControls::eventFilter(QObject* watched, QEvent* event)
{
    // The focused box is asked first whether it wants a key, and a line edit would claim undo and
    // redo even with nothing to undo. Ignoring the event and stopping it here leaves the key to
    // the window's shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QLineEdit* box = qobject_cast<QLineEdit*>(watched);
        // A drop-down box that is not editable has no line edit, so box stays null and the event
        // passes unchanged.
        if (const auto* list = qobject_cast<QComboBox*>(watched))
            box = list->lineEdit();
        const bool undoKey = key->matches(QKeySequence::Undo);
        const bool redoKey = m_redo->shortcuts().contains(QKeySequence(key->keyCombination()));
        if (box && ((undoKey && !box->isUndoAvailable()) || (redoKey && !box->isRedoAvailable()))) {
            // Not the box's: the window's shortcut takes the key.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void UndoControls::update()
{
    const QString undoText = m_stack ? m_stack->undoText() : QString();
    const QString redoText = m_stack ? m_stack->redoText() : QString();
    m_undo->setEnabled(!m_blocked && m_stack && m_stack->canUndo());
    m_redo->setEnabled(!m_blocked && m_stack && m_stack->canRedo());
    m_undo->setText(undoText.isEmpty() ? tr("Undo") : tr("Undo %1").arg(undoText));
    m_redo->setText(redoText.isEmpty() ? tr("Redo") : tr("Redo %1").arg(redoText));
    m_undo->setToolTip(m_undo->text());
    m_redo->setToolTip(m_redo->text());
}

} // namespace tv
