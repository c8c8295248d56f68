/*
 * Turns key presses into character codes and decides which of them a number box keeps. The numeric
 * and integer filters give a code back, or 0 with a beep, and keyTypedAs compares the typed and
 * kept codes to settle whether the line edit still inserts the key itself.
 */
#include "gui/ui/key_filters.h"

#include "domain/common/figure_typing.h"
#include "gui/ui/interaction.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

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
    // These keys are settled before which is looked at, so Ctrl+Backspace still gives 8 under
    // Printable.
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
    // Ctrl+C usually carries character 3: Any returns 3, Printable returns 0.
    if (which == TypedKeys::Printable
        && ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            || c < 32 || c == kKeyDeleteChar))
        return 0;
    return c;
}

int decimalKey(int key)
{
    return decimalKey(key, QLocale());
}

int decimalKey(int key, const QLocale& locale)
{
    return key == ',' && locale.decimalPoint() == QStringLiteral(",") ? '.' : key;
}

int NumericKeyFilter(int key, Interaction& interaction)
{
    return filter(decimalKey(key), FigureKeys::Numeric, interaction);
}

int IntegerKeyFilter(int key, Interaction& interaction)
{
    return filter(key, FigureKeys::Integer, interaction);
}

bool keyTypedAs(QLineEdit& box, int typed, int kept)
{
    if (kept == 0)
        return true;
    if (kept == typed)
        return false;
    // With a German locale 44 (the comma) is kept as 46; insert() replaces any selection, as
    // typing would.
    box.insert(QString(QChar(char16_t(kept))));
    return true;
}

} // namespace tv
