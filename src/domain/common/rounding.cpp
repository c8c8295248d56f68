#include "domain/common/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace tv {

namespace {

// The figure rounded to places decimals, halves to even, as a count of 10^-places. The double
// is taken as the decimal it stands for, so 0.00015 is a tie and 2.00005 one too. Sizes at or
// above limit throw, which keeps the count within 64 bits.
std::int64_t roundedHalfEven(double value, int places, double limit)
{
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        throw FixedOverflow();
    char buffer[64];
    const auto written
        = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
    if (written.ec != std::errc())
        throw FixedOverflow();
    const char* p = buffer;
    const char* end = written.ptr;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::int64_t units = 0;
    for (; p != end && *p != '.'; ++p)
        units = units * 10 + (*p - '0');
    if (p != end)
        ++p; // the point
    for (int i = 0; i < places; ++i) {
        const int digit = p != end ? *p++ - '0' : 0;
        units = units * 10 + digit;
    }
    if (p != end) {
        const int first = *p++ - '0';
        bool beyondHalf = false;
        for (; p != end; ++p)
            beyondHalf = beyondHalf || *p != '0';
        if (first > 5 || (first == 5 && (beyondHalf || units % 2 != 0)))
            ++units;
    }
    return negative ? -units : units;
}

} // namespace

Fixed roundHalfEven(double value)
{
    // Stored figures stay below 9.3e14.
    return Fixed::fromRaw(roundedHalfEven(value, 4, 9.0e14));
}

double roundHalfEvenTo8Decimals(double value)
{
    return double(roundedHalfEven(value, 8, 9.0e10)) / 1e8;
}

Fixed roundToCent(Fixed value)
{
    if (value.raw() == std::numeric_limits<std::int64_t>::min()
        || std::llabs(value.raw()) > std::numeric_limits<std::int64_t>::max() - 50)
        throw FixedOverflow();
    const std::int64_t size = std::llabs(value.raw());
    const std::int64_t cents = (size + 50) / 100 * 100;
    return Fixed::fromRaw(value.raw() < 0 ? -cents : cents);
}

// 128 bits hold the exact product of a figure and an eight-decimal factor.
__extension__ typedef __int128 Int128;

Fixed centsOfProduct(Fixed amount, double factor)
{
    if (!std::isfinite(factor) || std::fabs(factor) >= 9e10)
        throw FixedOverflow();
    // ten-thousandths x hundred-millionths = units of 1e-12; a cent is 1e10 of them.
    const Int128 product = Int128(amount.raw()) * Int128(std::llround(factor * 1e8));
    constexpr Int128 kCentUnits = 10000000000;
    const Int128 shifted = product + kCentUnits / 2;
    Int128 cents = shifted / kCentUnits;
    if (shifted % kCentUnits < 0)
        --cents; // floor, so that halves go up on both sides of zero
    const Int128 raw = cents * 100;
    if (raw > std::numeric_limits<std::int64_t>::max()
        || raw < std::numeric_limits<std::int64_t>::min())
        throw FixedOverflow();
    return Fixed::fromRaw(std::int64_t(raw));
}

double roundToCentHalfUp(double value)
{
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

double cutToCent(double value)
{
    return std::floor(value * 100.0) / 100.0;
}

Fixed cutToCentWithOffset(double value)
{
    return Fixed::roundDouble((std::floor(value * 100.0) + 0.05) / 100.0);
}

} // namespace tv
