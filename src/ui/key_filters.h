#pragma once

namespace tv {

class Interaction;

// Key codes as the program's key handlers see them: the character typed, with Backspace 8,
// Enter 13 and Delete-character 127.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyDeleteChar = 127;

// Returns the key to keep: Backspace, 127, the period and the digits pass unchanged; any
// other key gives 0 and beeps.
int NumericKeyFilter(int key, Interaction& interaction);
// The same without the period.
int IntegerKeyFilter(int key, Interaction& interaction);

} // namespace tv
