#include "gui/ui/window_close_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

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

} // namespace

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

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && mustStayOpen(*widget)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void installWindowCloseGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<WindowCloseGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new WindowCloseGuard(app));
}

} // namespace tv
