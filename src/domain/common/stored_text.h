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

} // namespace tv
