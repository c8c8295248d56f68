#pragma once

#include "domain/common/fixed.h"

#include <QString>

namespace tv {

// The leading-number rule for figures typed by the user: blanks anywhere are ignored, an
// optional minus sign, digits and one period are read, reading stops at the first other
// character, and a text without leading digits gives 0. "$1,000.00" reads as 0 and
// " 20.00%" as 20. The result is rounded to four decimals (halves away from zero); a figure
// too large for a stored figure gives nothing.
std::optional<Fixed> leadingNumber(const QString& text);
// The same as a 64-bit float, for the few places that compute with the typed value directly.
double leadingNumberValue(const QString& text);

} // namespace tv
