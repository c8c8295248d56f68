/*
 * An event filter on the application turns a plain Enter on a focused push or tool button into a
 * click, and moves the focus to a button before its shortcut acts. addCommandKey gives a button a
 * further key with the same order of focus first, then click.
 */
#include "gui/ui/shared_key_behaviour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace tv {

namespace {

bool isEnter(const QKeyEvent& key)
{
    // Enter on the number pad carries KeypadModifier, so that bit is masked out; Ctrl+Enter or
    // Shift+Enter still fails the test.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool SharedKeyBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            break;
        if (!button->hasFocus() || !button->isEnabled()
            || !isEnter(*static_cast<QKeyEvent*>(event)))
            break;
        button->click();
        // Passed on, the press could click the button again or reach the dialog's default button.
        return true;
    }
    case QEvent::Shortcut: {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && button->isEnabled() && button->isVisible() && !button->hasFocus())
            button->setFocus(Qt::ShortcutFocusReason);
        // Only the focus has moved: the event goes on to the button, whose own handling makes the
        // click.
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void addCommandKey(QAbstractButton& button, const QKeySequence& key)
{
    // A shortcut of the button's own works only while the button is visible and enabled.
    auto* shortcut = new QShortcut(key, &button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &button, [&button] {
        if (!button.hasFocus())
            button.setFocus(Qt::ShortcutFocusReason);
        button.click();
    });
}

void installSharedKeyBehaviour()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<SharedKeyBehaviour*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new SharedKeyBehaviour(app));
}

} // namespace tv
