#pragma once

class QKeyEvent;
class QLineEdit;
class QLocale;

namespace tv {

class Interaction;

// Key codes as the program's key handlers see them: the character typed, with Backspace 8,
// Enter 13 and Delete-character 127.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyDeleteChar = 127;

// Which key presses count as typing a character.
enum class TypedKeys {
    // Printable characters only: control characters, Escape and Ctrl, Alt or Meta shortcuts
    // type nothing and keep their usual meaning (copy, paste, closing a dialog).
    Printable,
    // Every key that carries text, control characters and shortcuts included, so that a box
    // whose key filter refuses them beeps and inserts nothing.
    Any,
};

// The code a key press types, as the key handlers take it: Enter 13, Backspace 8, otherwise
// the character's code; 0 for keys that type nothing (navigation, function keys, Tab, which
// moves the focus, and Delete, an editing key), and for the keys which excludes.
int typedKeyCode(const QKeyEvent& event, TypedKeys which = TypedKeys::Printable);

// The key a number box takes for the key typed: where the user's locale writes decimals with a
// comma (German, French), the comma key is the decimal point, so "10,5" is 10.5; elsewhere the
// comma stays as typed, a thousands separator that number boxes refuse. Figures are shown and
// stored with the period either way. The user's locale is QLocale() unless one is given.
int decimalKey(int key);
int decimalKey(int key, const QLocale& locale);

// Returns the key to keep: Backspace, 127, the period (or the decimal comma, given back as the
// period) and the digits pass; any other key gives 0 and beeps.
int NumericKeyFilter(int key, Interaction& interaction);
// The same without the period.
int IntegerKeyFilter(int key, Interaction& interaction);

// For a line edit whose key filter handed back kept for the key typed: true when the key press
// is dealt with here (a refused key, or a decimal comma typed into the box as the period);
// false when the box inserts the key itself.
bool keyTypedAs(QLineEdit& box, int typed, int kept);

} // namespace tv
