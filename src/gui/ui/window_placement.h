#pragma once

#include <QObject>

class QString;
class QWidget;

namespace tv {

class DesktopSettings;

// Where and how large every window of the program first appears, installed once on the
// application:
// - A window is at least as wide as its title bar needs to show its title whole; a message
//   box is widened inside its own layout, which it sizes itself.
// - A window opens at the size its contents ask for (a table shows every row and every
//   column), as far as the screen's free area has room: no window opens larger than that.
// - A window that Qt does not place itself (every window but the dialogs, which Qt centres
//   over their parent) opens centred over the window it belongs to: the backdrop for the
//   menu and the parts, otherwise its parent window, or the screen when it has none.
// - Its size stays while it is open: hiding it and showing it again does not refit it.
// - With a size memory, a window the user resized opens at that size the next time (by its
//   object name, brought within the screen's free area): a resize the window system reports
//   is the user's choice, and it is remembered as the window hides.
// All of this happens once, on a window's first show; a maximised window is left alone.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Where window sizes are remembered; nullptr remembers none. The owner of sizes clears it
    // before sizes goes.
    void rememberSizesIn(DesktopSettings* sizes) { m_sizes = sizes; }

    // The width a title bar needs for title: its text in the title-bar font, the window
    // icon and the minimise, maximise and close buttons.
    static int titleBarWidth(const QString& title, const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstShow(QWidget& window);
    // Gives window the size remembered for it, if any; true when there was one.
    bool applyRememberedSize(QWidget& window) const;
    void remember(QWidget& window);

    DesktopSettings* m_sizes = nullptr;
};

// Installs one WindowPlacement, owned by the application object, on the running QApplication,
// and gives it. Calling it again gives the one installed.
WindowPlacement* installWindowPlacement();

} // namespace tv
