#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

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
//
// A window can also be closed first and be used after: a delayed click that was already on
// its way would run a command of the closed window. So a button's delayed click whose window
// is no longer shown clicks nothing. Should a command still run on a closed window, and open
// a dialog, the window's deletion could come due inside that dialog's loop. So no window is
// freed while a loop of the program's own runs (a dialog or message box shown through the
// interaction seam, a printout written aside) or while a modal dialog or popup other than its
// own is open; its deletion waits until the outermost loop has returned to the handler that
// began it, and happens when that handler is done.
class WindowCloseGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while window may not close: a modal dialog or a popup other than window itself,
    // and not one that window belongs to, is open, or a loop that takes no input runs.
    static bool mustStayOpen(const QWidget& window);

    // Held around every event loop of the program's own: a modal dialog or a message box run
    // through the interaction seam, a print preview. While one is held no window is freed.
    class NestedLoop {
    public:
        NestedLoop();
        ~NestedLoop();
        NestedLoop(const NestedLoop&) = delete;
        NestedLoop& operator=(const NestedLoop&) = delete;
    };

    // Held around an event loop of the program's own that takes no user input (a printout
    // written aside): timers still run in it, and a delayed access-key click could close the
    // window whose handler waits in the loop, or run another of its commands. While one is
    // held no window closes, none is freed, and a button's delayed click waits until after.
    class NoCloseWhileWaiting {
    public:
        NoCloseWhileWaiting();
        ~NoCloseWhileWaiting();
        NoCloseWhileWaiting(const NoCloseWhileWaiting&) = delete;
        NoCloseWhileWaiting& operator=(const NoCloseWhileWaiting&) = delete;

    private:
        NestedLoop m_loop;
    };
    // True while such a loop runs.
    static bool waiting();

    // The windows whose deletion waits for the running loops to return.
    static qsizetype deletionsWaiting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mayFree(const QWidget& window) const;
    void freeWhatWaited();

    int m_waiting = 0; // loops that take no input, running now
    int m_loops = 0;   // loops of the program's own, running now
    QList<QPointer<QWidget>> m_deletions;
};

// Installs one WindowCloseGuard, owned by the application object, on the running
// QApplication. Calling it again does nothing more.
void installWindowCloseGuard();

} // namespace tv
