#include "gui/ui/window_close_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tv {

namespace {

// window is running, or was opened by it (a window of its own, at any depth).
bool belongsTo(const QWidget& window, const QWidget& running)
{
    for (const QWidget* w = &window; w; w = w->parentWidget()) {
        if (w == &running)
            return true;
    }
    return false;
}

WindowCloseGuard* installedGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<WindowCloseGuard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool runsALoop(const QWidget& widget)
{
    return widget.isModal() || widget.windowType() == Qt::Popup;
}

} // namespace

WindowCloseGuard::NestedLoop::NestedLoop()
{
    if (WindowCloseGuard* guard = installedGuard())
        ++guard->m_loops;
}

WindowCloseGuard::NestedLoop::~NestedLoop()
{
    WindowCloseGuard* guard = installedGuard();
    if (!guard)
        return;
    // Back in the handler that began the outermost loop: what waited is freed once the
    // handler is done, as deleteLater would have.
    if (--guard->m_loops == 0)
        guard->freeWhatWaited();
}

WindowCloseGuard::NoCloseWhileWaiting::NoCloseWhileWaiting()
{
    if (WindowCloseGuard* guard = installedGuard())
        ++guard->m_waiting;
}

WindowCloseGuard::NoCloseWhileWaiting::~NoCloseWhileWaiting()
{
    if (WindowCloseGuard* guard = installedGuard())
        --guard->m_waiting;
}

bool WindowCloseGuard::waiting()
{
    const WindowCloseGuard* guard = installedGuard();
    return guard && guard->m_waiting > 0;
}

qsizetype WindowCloseGuard::deletionsWaiting()
{
    const WindowCloseGuard* guard = installedGuard();
    if (!guard)
        return 0;
    return std::count_if(guard->m_deletions.cbegin(), guard->m_deletions.cend(),
                         [](const QPointer<QWidget>& w) { return !w.isNull(); });
}

bool WindowCloseGuard::mustStayOpen(const QWidget& window)
{
    if (waiting())
        return true;
    for (const QWidget* running :
         {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
        if (running && !belongsTo(window, *running))
            return true;
    }
    return false;
}

bool WindowCloseGuard::mayFree(const QWidget& window) const
{
    return m_loops == 0 && !mustStayOpen(window);
}

void WindowCloseGuard::freeWhatWaited()
{
    const QList<QPointer<QWidget>> deletions = std::exchange(m_deletions, {});
    for (const QPointer<QWidget>& widget : deletions) {
        // Posted from the handler, the deletion comes when control is back in its loop.
        if (widget)
            QCoreApplication::postEvent(widget, new QDeferredDeleteEvent());
    }
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Timer:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A button's delayed access-key click fires from its timer, which repeats until
            // the click is made: while a printout is written aside it waits for the next tick
            // after, so no command runs (and opens a dialog) inside that loop.
            if (m_waiting > 0)
                return true;
            // A window closed (or hidden for another) since the key was pressed takes no
            // click, as it takes no input: the button comes up and its command does not run.
            if (!button->window()->isVisible()) {
                const QSignalBlocker noCommand(button);
                static_cast<QObject*>(button)->event(event);
                return true;
            }
        }
        break;
    case QEvent::Close:
        if (widget->isWindow() && mustStayOpen(*widget)) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::DeferredDelete:
        if (widget->isWindow() && !mayFree(*widget)) {
            if (!m_deletions.contains(widget))
                m_deletions.append(widget);
            return true;
        }
        break;
    case QEvent::Hide:
        // A dialog or menu that Qt runs itself holds no NestedLoop: what waited for it alone is
        // freed once it has gone and its loop has returned.
        if (!m_deletions.isEmpty() && m_loops == 0 && widget->isWindow() && runsALoop(*widget))
            QTimer::singleShot(0, this, [this] {
                if (m_loops == 0)
                    freeWhatWaited();
            });
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void installWindowCloseGuard()
{
    if (!QCoreApplication::instance() || installedGuard())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new WindowCloseGuard(app));
}

} // namespace tv
