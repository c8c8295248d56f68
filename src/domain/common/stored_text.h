#pragma once

#include <QString>

namespace tv {

// Texts that reach a file or a printout never hold a double quote: the program's files enclose
// texts in double quotes with nothing escaped, so a quote inside one would end it early. Boxes
// whose text is stored drop the key; pasted or loaded texts lose the character.
inline constexpr char16_t kDoubleQuote = u'"';

inline bool isDoubleQuote(int key)
{
    return key == kDoubleQuote;
}

inline QString withoutDoubleQuotes(QString text)
{
    return text.remove(QChar(kDoubleQuote));
}

// The same for a box being typed in: cursor, a position in text, moves back over the quotes
// before it, so the typing goes on where it was.
inline QString withoutDoubleQuotes(const QString& text, int& cursor)
{
    cursor -= int(text.left(cursor).count(QChar(kDoubleQuote)));
    return withoutDoubleQuotes(text);
}

} // namespace tv
