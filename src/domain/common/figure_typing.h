#pragma once

#include "domain/common/fixed.h"

#include <QString>

#include <optional>

namespace tv {

// Which keys a figure box takes, besides Backspace (8) and 127.
enum class FigureKeys {
    Numeric, // the digits and the period
    Integer, // the digits
};

// True for the keys a figure box of that kind keeps; a box drops any other with a beep.
bool figureKeyPasses(int key, FigureKeys keys);

// The life cycle every figure box shares: the first key typed replaces the figure shown (even
// a key the box then refuses), keys go through the box's filter, and what was typed is taken
// as a figure when the box is left. One flag serves all the boxes of a window, since only the
// box with the focus can be typed in.
class FigureTyping {
public:
    struct Key {
        bool emptyFirst; // the box is emptied before the key goes in
        bool passes;     // the key goes in; otherwise it is dropped with a beep
    };
    // A typed key (not Enter, which each window handles itself).
    Key keyTyped(int key, FigureKeys keys);
    // An edit that is no typed key (a paste, a drop, the Delete key) also counts as typing.
    void edited() { m_typing = true; }
    bool isTyping() const { return m_typing; }
    void reset() { m_typing = false; }

    struct Commit {
        bool typed = false;          // false: nothing was typed, the box keeps its figure
        std::optional<Fixed> figure; // the figure typed; nothing when it is too large to store
    };
    // Leaving the box ends the typing. Reads the text by the leading-number rule.
    Commit left(const QString& text);

private:
    bool m_typing = false;
};

} // namespace tv
