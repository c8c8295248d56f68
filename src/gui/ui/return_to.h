#pragma once

#include <QWidget>

namespace tv {

// A window that another one hid while it was open (a graph over its table, a history over its
// statement) comes back in front when that one closes; nothing happens once it is gone.
inline void showAgain(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace tv
