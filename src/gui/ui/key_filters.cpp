#include "ui/key_filters.h"

#include "ui/interaction.h"

#include <QKeyEvent>

namespace tv {

namespace {
int filter(int key, bool allowPeriod, Interaction& interaction)
{
    const bool passes = key == kKeyBackspace || key == kKeyDeleteChar
        || (key >= '0' && key <= '9') || (allowPeriod && key == '.');
    if (passes)
        return key;
    interaction.beep();
    return 0;
}
} // namespace

int typedKeyCode(const QKeyEvent& event, TypedKeys which)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Backspace:
        return kKeyBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.front().unicode();
    if (which == TypedKeys::Printable
        && ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            || c < 32 || c == kKeyDeleteChar))
        return 0;
    return c;
}

int NumericKeyFilter(int key, Interaction& interaction)
{
    return filter(key, true, interaction);
}

int IntegerKeyFilter(int key, Interaction& interaction)
{
    return filter(key, false, interaction);
}

} // namespace tv
