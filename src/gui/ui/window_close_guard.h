#pragma once

#include <QObject>

class QWidget;

namespace tv {

// Keeps a window alive while a nested event loop runs over it, installed once on the
// application. A modal dialog, a message box or a context menu runs its own event loop
// inside the handler that opened it; a button's delayed access-key click, a timer or the
// window system can ask a window to close from inside that loop, and a window that deletes
// itself on close would then be freed under the dialog, the menu and the handler still
// using it. So while a modal dialog or a popup menu is open, every close but that dialog's
// or menu's own (or a window it opened itself) is refused, as the window system refuses
// input to windows a modal dialog blocks. The window stays as it was; it can be closed
// once the dialog or menu is gone.
class WindowCloseGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while window may not close: a modal dialog or a popup other than window itself,
    // and not one that window belongs to, is open, or a loop that takes no input runs.
    static bool mustStayOpen(const QWidget& window);

    // Held around an event loop of the program's own that takes no user input (a printout
    // written aside): timers still run in it, and a delayed access-key click could close the
    // window whose handler waits in the loop. While one is held no window closes.
    class NoCloseWhileWaiting {
    public:
        NoCloseWhileWaiting();
        ~NoCloseWhileWaiting();
        NoCloseWhileWaiting(const NoCloseWhileWaiting&) = delete;
        NoCloseWhileWaiting& operator=(const NoCloseWhileWaiting&) = delete;
    };
    // True while such a loop runs.
    static bool waiting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_waiting = 0; // loops that take no input, running now
};

// Installs one WindowCloseGuard, owned by the application object, on the running
// QApplication. Calling it again does nothing more.
void installWindowCloseGuard();

} // namespace tv
