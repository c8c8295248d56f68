#pragma once

#include "domain/common/fixed.h"

namespace tv {

// The interest or growth of one year on amount at rate, a fraction held as a 32-bit float
// (20 % is 0.2f, which is a little above 0.2: the savings and 401(k) tables keep the cents
// that float gives). The product is made in 64-bit floating point and rounded to four
// decimals, halves away from zero. Throws FixedOverflow when the product does not fit a
// stored figure.
Fixed YearInterest(Fixed amount, float rate);

} // namespace tv
