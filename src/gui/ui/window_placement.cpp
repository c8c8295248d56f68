#include "gui/ui/window_placement.h"

#include "domain/state/desktop_settings.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace tv {

namespace {

const char* const kPlacedProperty = "tvWindowPlaced";
const char* const kUserSizedProperty = "tvUserSized";

bool isPlacedKind(const QWidget& widget)
{
    if (!widget.isWindow())
        return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool isMaximised(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The rectangle a window opens centred over: the window it belongs to (a maximised one covers
// its screen's free area, even before the window system has made it so), else the screen.
QRect placementArea(const QWidget& window)
{
    const QWidget* over = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (over && over->isVisible())
        return isMaximised(*over) ? availableArea(*over) : over->frameGeometry();
    return availableArea(window);
}

void centre(QWidget& window)
{
    const QRect area = placementArea(window);
    const QRect screen = availableArea(window);
    if (area.isEmpty() || screen.isEmpty())
        return;
    const QSize size = window.frameGeometry().size();
    int x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top() + (area.height() - size.height()) / 2;
    // Never with its title bar off the screen, also when it is larger than its parent.
    x = std::max(screen.left(), std::min(x, screen.left() + screen.width() - size.width()));
    y = std::max(screen.top(), std::min(y, screen.top() + screen.height() - size.height()));
    window.move(x, y);
}

// Widens window for its title. A message box fixes its own size as it shows, from its layout,
// so it is widened by a blank as wide as the title inside that layout.
void fitTitle(QWidget& window)
{
    const int needed = WindowPlacement::titleBarWidth(window.windowTitle(), window);
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        if (!grid)
            return;
        const QMargins margins = grid->contentsMargins();
        // In the first row, beside the icon and the text, so that the box grows no taller.
        grid->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Minimum),
                      0, 0, 1, grid->columnCount());
        return;
    }
    const int width = std::min(std::max(window.width(), needed), window.maximumWidth());
    // Setting the size also keeps it when the window is hidden and shown again: Qt refits a
    // window to its contents on every show until its size has been set.
    window.resize(width, window.height());
}

} // namespace

int WindowPlacement::titleBarWidth(const QString& title, const QWidget& window)
{
    // Window managers commonly draw the title bold.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = std::max(
        window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), metrics.height());
    // The icon and three buttons, and half a button's margin at either end.
    return metrics.horizontalAdvance(title) + 5 * button;
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::WindowTitleChange && type != QEvent::Resize
         && type != QEvent::Hide)
        || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (!isPlacedKind(*window))
        return QObject::eventFilter(watched, event);
    // A message box sizes itself each time: nothing of its size is remembered.
    const bool messageBox = qobject_cast<QMessageBox*>(window) != nullptr;
    if (messageBox && (type == QEvent::Resize || type == QEvent::Hide))
        return QObject::eventFilter(watched, event);

    const bool placed = window->property(kPlacedProperty).toBool();
    switch (type) {
    case QEvent::WindowTitleChange:
        // A title given while the window is open widens it when it no longer fits.
        if (placed && window->isVisible() && !messageBox && !isMaximised(*window)
            && window->width() < titleBarWidth(window->windowTitle(), *window))
            fitTitle(*window);
        break;
    case QEvent::Resize:
        // Only the window system reports a size the user dragged; the program's own resizes
        // arrive as plain events.
        if (placed && event->spontaneous() && window->isVisible())
            window->setProperty(kUserSizedProperty, true);
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            remember(*window);
        break;
    default:
        if (!placed && !event->spontaneous()) {
            window->setProperty(kPlacedProperty, true);
            if (!isMaximised(*window))
                firstShow(*window);
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::firstShow(QWidget& window)
{
    fitTitle(window);
    const bool remembered = applyRememberedSize(window);
    // Qt centres a dialog over its parent itself, after this event.
    const bool dialog = qobject_cast<QDialog*>(&window) != nullptr;
    if (!dialog)
        centre(window);
    // A window filled right after it is shown (a table, a title given then) grows when its
    // layout next runs: it is fitted and centred again once, at its final size.
    if (qobject_cast<QMessageBox*>(&window))
        return;
    const QSize shownSize = window.size();
    QMetaObject::invokeMethod(
        this,
        [this, guarded = QPointer<QWidget>(&window), shownSize, remembered] {
            if (!guarded || !guarded->isVisible() || isMaximised(*guarded))
                return;
            if (QLayout* layout = guarded->layout())
                layout->activate();
            fitTitle(*guarded);
            if (remembered)
                applyRememberedSize(*guarded);
            if (guarded->size() != shownSize)
                centre(*guarded);
        },
        Qt::QueuedConnection);
}

bool WindowPlacement::applyRememberedSize(QWidget& window) const
{
    if (!m_sizes)
        return false;
    const std::optional<QSize> size = m_sizes->windowSize(window.objectName());
    if (!size)
        return false;
    const QRect area = availableArea(window);
    QSize fitted = size->expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    if (!area.isEmpty())
        fitted = fitted.boundedTo(area.size());
    window.resize(fitted.boundedTo(window.maximumSize()));
    return true;
}

void WindowPlacement::remember(QWidget& window)
{
    if (!m_sizes || !window.property(kUserSizedProperty).toBool())
        return;
    window.setProperty(kUserSizedProperty, false);
    m_sizes->rememberWindowSize(
        window.objectName(), isMaximised(window) ? window.normalGeometry().size() : window.size());
}

WindowPlacement* installWindowPlacement()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (auto* installed = app->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return installed;
    auto* placement = new WindowPlacement(app);
    app->installEventFilter(placement);
    return placement;
}

} // namespace tv
