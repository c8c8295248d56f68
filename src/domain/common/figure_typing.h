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

// The life cycle every figure box shares: the first key the box keeps replaces the figure shown,
// a key the box refuses leaves it as it was, Escape gives back what it showed before the typing
// began, and what was typed is taken as a figure when the box is left. One flag serves all the
// boxes of a window, since only the box with the focus can be typed in.
class FigureTyping {
public:
    struct Key {
        bool emptyFirst; // the box is emptied before the key goes in
        bool passes;     // the key goes in; otherwise it is dropped with a beep
    };
    // A typed key (not Enter, which each window handles itself, nor Escape); shown: the box's
    // text before the key. A refused key starts no typing.
    Key keyTyped(int key, FigureKeys keys, const QString& shown = QString());
    // A key taken by a box that filters its keys itself (a date box takes every key); true
    // when it starts the typing, so the box is emptied before the key goes in.
    bool textKeyTyped(const QString& shown);
    // An edit that is no typed key (a paste, a drop, the Delete key) also counts as typing;
    // shown: the box's text before the edit.
    void edited(const QString& shown);
    // A change that makes the box's figure stale without a text to give back (results reset
    // by another control).
    void edited() { m_typing = true; }
    bool isTyping() const { return m_typing; }
    void reset();

    // Escape: the typing ends with nothing committed, and the box shows again the text it had
    // when the typing began. Nothing when there is no such text (no typing, or a change that
    // came from elsewhere); Escape then keeps its usual meaning.
    std::optional<QString> escaped();

    struct Commit {
        bool typed = false;          // false: nothing was typed, the box keeps its figure
        std::optional<Fixed> figure; // the figure typed; nothing when it is too large to store
    };
    // Leaving the box ends the typing. Reads the text by the leading-number rule.
    Commit left(const QString& text);

private:
    bool m_typing = false;
    std::optional<QString> m_shown; // what the box showed when the typing began
};

} // namespace tv
