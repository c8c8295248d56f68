#include "domain/common/figure_typing.h"

#include "domain/common/typed_figure.h"

namespace tv {

bool figureKeyPasses(int key, FigureKeys keys)
{
    return key == 8 || key == 127 || (key >= '0' && key <= '9')
        || (keys == FigureKeys::Numeric && key == '.');
}

FigureTyping::Key FigureTyping::keyTyped(int key, FigureKeys keys)
{
    const bool first = !m_typing;
    m_typing = true;
    return {first, figureKeyPasses(key, keys)};
}

FigureTyping::Commit FigureTyping::left(const QString& text)
{
    if (!m_typing)
        return {};
    m_typing = false;
    return {true, leadingNumber(text)};
}

} // namespace tv
