#include "gui/ui/key_filters.h"

#include "domain/common/figure_typing.h"
#include "gui/ui/interaction.h"

#include <QKeyEvent>

namespace tv {

namespace {
int filter(int key, FigureKeys keys, Interaction& interaction)
{
    if (figureKeyPasses(key, keys))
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
    return filter(key, FigureKeys::Numeric, interaction);
}

int IntegerKeyFilter(int key, Interaction& interaction)
{
    return filter(key, FigureKeys::Integer, interaction);
}

} // namespace tv
