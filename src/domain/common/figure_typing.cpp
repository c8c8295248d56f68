/*
 * Remembers whether the box in focus is being typed in and, when known, the text it showed before.
 * The first key or edit starts the typing; leaving, Escape or a reset ends it.
 */
#include "domain/common/figure_typing.h"

#include "domain/common/typed_figure.h"

#include <utility>

namespace tv {

bool figureKeyPasses(int key, FigureKeys keys)
{
    return key == 8 || key == 127 || (key >= '0' && key <= '9')
        || (keys == FigureKeys::Numeric && key == '.');
}

FigureTyping::Key FigureTyping::keyTyped(int key, FigureKeys keys, const QString& shown)
{
    if (!figureKeyPasses(key, keys))
        return {false, false};
    return {textKeyTyped(shown), true};
}

bool FigureTyping::textKeyTyped(const QString& shown)
{
    // Must be read before edited() sets the flag.
    const bool first = !m_typing;
    edited(shown);
    return first;
}

void FigureTyping::edited(const QString& shown)
{
    // Later edits keep the first text, the one Escape gives back.
    if (m_typing)
        return;
    m_typing = true;
    m_shown = shown;
}

void FigureTyping::reset()
{
    m_typing = false;
    m_shown.reset();
}

std::optional<QString> FigureTyping::escaped()
{
    // Without a text to give back the typing goes on, so leaving the box still commits.
    if (!m_typing || !m_shown)
        return std::nullopt;
    m_typing = false;
    return std::exchange(m_shown, std::nullopt);
}

FigureTyping::Commit FigureTyping::left(const QString& text)
{
    if (!m_typing)
        return {};
    reset();
    return {true, leadingNumber(text)};
}

} // namespace tv
