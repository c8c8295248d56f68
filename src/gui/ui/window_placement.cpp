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
// The window has a size the user chose, now or in an earlier run: its contents no longer size it.
const char* const kSizeChosenProperty = "tvSizeChosen";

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

// The largest size window may take: the screen's free area less the window's frame, which is
// taken as a title bar while the window system has framed nothing yet.
QSize roomOnScreen(const QWidget& window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize frame = window.frameGeometry().size() - window.size();
    if (frame.isNull())
        frame = {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window)};
    return area.size() - frame;
}

// Size bounded to the screen's room for window and to the window's own limits.
QSize fittedOnScreen(const QWidget& window, QSize size)
{
    return size.boundedTo(roomOnScreen(window))
        .expandedTo(window.minimumSize())
        .boundedTo(window.maximumSize());
}

// Grows window to the size its contents ask for (a table every row and every column), as far
// as the screen has room; a window already larger keeps its size, one larger than the screen
// is brought within it.
void fitContents(QWidget& window)
{
    const QSize hint = window.sizeHint();
    const QSize room = roomOnScreen(window);
    const int width = std::min(std::max(window.width(), hint.width()), room.width());
    const QLayout* layout = window.layout();
    const int wanted = layout && layout->hasHeightForWidth()
        ? std::max(hint.height(), layout->totalHeightForWidth(width))
        : hint.height();
    window.resize(fittedOnScreen(window, {width, std::max(window.height(), wanted)}));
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

// Moves window to (x, y), or as near as keeps it on the screen, its title bar first.
void moveOnScreen(QWidget& window, int x, int y)
{
    const QRect screen = availableArea(window);
    if (screen.isEmpty())
        return;
    const QSize size = window.frameGeometry().size();
    x = std::max(screen.left(), std::min(x, screen.left() + screen.width() - size.width()));
    y = std::max(screen.top(), std::min(y, screen.top() + screen.height() - size.height()));
    window.move(x, y);
}

void centre(QWidget& window)
{
    const QRect area = placementArea(window);
    if (area.isEmpty())
        return;
    const QSize size = window.frameGeometry().size();
    // Never with its title bar off the screen, also when it is larger than its parent.
    moveOnScreen(window, area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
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
    // Setting the size also keeps it when the window is hidden and shown again: Qt refits a
    // window to its contents on every show until its size has been set.
    window.resize(fittedOnScreen(window, {std::max(window.width(), needed), window.height()}));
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
         && type != QEvent::Hide && type != QEvent::LayoutRequest)
        || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (!isPlacedKind(*window))
        return QObject::eventFilter(watched, event);
    // A message box sizes itself each time: nothing of its size is remembered.
    const bool messageBox = qobject_cast<QMessageBox*>(window) != nullptr;
    if (messageBox && type != QEvent::Show && type != QEvent::WindowTitleChange)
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
        if (placed && event->spontaneous() && window->isVisible()) {
            window->setProperty(kUserSizedProperty, true);
            window->setProperty(kSizeChosenProperty, true);
        }
        break;
    case QEvent::LayoutRequest:
        // Contents that grow while the window is open (a table given more rows) grow the
        // window with them, within the screen, as long as the user has not sized it.
        if (placed && window->isVisible() && !isMaximised(*window)
            && !window->property(kSizeChosenProperty).toBool()) {
            // The layout takes in its widgets' new sizes first, also in layouts nested in it.
            if (QLayout* layout = window->layout())
                layout->activate();
            const QSize before = window->size();
            fitContents(*window);
            if (window->size() != before)
                moveOnScreen(*window, window->x(), window->y());
        }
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
    if (!remembered && !qobject_cast<QMessageBox*>(&window))
        fitContents(window);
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
            else
                fitContents(*guarded);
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
    window.setProperty(kSizeChosenProperty, true);
    window.resize(fittedOnScreen(window, size->expandedTo(window.minimumSizeHint())));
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
