/*
 * Widens the rate to double unchanged, multiplies, and rounds only the product.
 */
#include "domain/calculators/year_interest.h"

namespace tv {

Fixed YearInterest(Fixed amount, float rate)
{
    return Fixed::roundDouble(amount.toDouble() * double(rate));
}

} // namespace tv
