#pragma once

#include <QEvent>
#include <QFocusEvent>

namespace tv {

// Whether a focus-out event is the user leaving a box. Another window taking the focus (a
// message box, a dialog, the window being deactivated) or a popup opening (a drop-down list,
// a context menu) is no leaving: the box keeps its edit, and commits it when it is really left.
inline bool focusReallyLeft(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace tv
