/*
 * Installs an event filter on a widget that catches key presses before the widget handles them.
 * typedKeyCode sorts them: a code of 0 lets the press through, any other ends in the Enter
 * callback or a beep.
 */
#include "gui/ui/help_box_keys.h"

#include "gui/ui/interaction.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace tv {

namespace {

class HelpBoxKeys : public QObject {
public:
    HelpBoxKeys(QWidget& box, Interaction& interaction, TypedKeys which,
                std::function<void()> onEnter)
        : QObject(&box)
        , m_interaction(interaction)
        , m_which(which)
        , m_onEnter(std::move(onEnter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int code = typedKeyCode(*static_cast<QKeyEvent*>(event), m_which);
        if (code == 0)
            return false;
        // Without a callback, Enter falls to the beep like any other typed key.
        if (code == kKeyEnter && m_onEnter)
            m_onEnter();
        else
            m_interaction.beep();
        return true;
    }

private:
    Interaction& m_interaction;
    TypedKeys m_which;
    std::function<void()> m_onEnter;
};

} // namespace

void refuseTypingInHelpBox(QWidget& helpBox, Interaction& interaction, TypedKeys which,
                           std::function<void()> onEnter)
{
    // The box becomes the filter's QObject parent and deletes it; interaction is held by reference
    // and must outlive the box.
    helpBox.installEventFilter(new HelpBoxKeys(helpBox, interaction, which, std::move(onEnter)));
}

} // namespace tv
