#pragma once

#include <QApplication>
#include <QCursor>

namespace tv {

// Shows the busy cursor for the lifetime of the guard, so it is restored on every path.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A message or dialog waits for the user, so it shows the normal cursor, also when it comes in
// the middle of work that shows the busy cursor; the caller's cursor comes back afterwards.
class NormalCursorWhileAsking {
public:
    NormalCursorWhileAsking()
        : m_busy(QApplication::overrideCursor() != nullptr)
    {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalCursorWhileAsking()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    NormalCursorWhileAsking(const NormalCursorWhileAsking&) = delete;
    NormalCursorWhileAsking& operator=(const NormalCursorWhileAsking&) = delete;

private:
    bool m_busy;
};

} // namespace tv
