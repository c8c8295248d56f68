#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace tv {

// Thrown by Fixed's operators when a result does not fit; domain routines catch it at their
// boundary and hand the caller an error result, so it never reaches the event loop.
class FixedOverflow : public std::overflow_error {
public:
    FixedOverflow()
        : std::overflow_error("fixed-point figure out of range")
    {
    }
};

// A stored figure: a signed 64-bit count of ten-thousandths (four decimal places).
// Every money, price, share, percentage and year figure is held in this type. Values come
// in only through named constructors; a double is accepted only through fromDouble(), which
// rounds to the nearest ten-thousandth, halves away from zero.
class Fixed {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Fixed() = default;

    static constexpr Fixed fromRaw(std::int64_t tenThousandths) { return Fixed(tenThousandths); }
    static constexpr Fixed fromInt(std::int32_t whole)
    {
        return Fixed(std::int64_t(whole) * Scale);
    }
    // Rounds to four decimals, halves away from zero, taking the double as the decimal it
    // stands for (its shortest round-trip text), so 2.00005 and 0.00015 both round up.
    // Nothing for NaN, infinities and values outside the range.
    static std::optional<Fixed> fromDouble(double value);
    // As fromDouble, but throws FixedOverflow where fromDouble gives nothing.
    static Fixed roundDouble(double value);
    // Exact decimal text ("-12.34567", "1.5e3", ".5"): rounded to four decimals, halves away
    // from zero. Nothing when the text is not a complete number or does not fit.
    static std::optional<Fixed> fromDecimalText(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }

    // Shortest decimal text with at most four decimals, "-" when negative, "0" for zero:
    // 25, -15, 0.5, 2.1234. This is how figures are written to the program's files.
    QString toPlainText() const;

    // Checked arithmetic: nothing when the exact result does not fit in 64 bits.
    std::optional<Fixed> checkedAdd(Fixed other) const;
    std::optional<Fixed> checkedSub(Fixed other) const;
    // Product rounded to four decimals (halves away from zero).
    std::optional<Fixed> checkedMul(Fixed other) const;

    // The same operations, throwing FixedOverflow.
    Fixed operator+(Fixed other) const;
    Fixed operator-(Fixed other) const;
    Fixed operator*(Fixed other) const;
    Fixed operator-() const;
    Fixed& operator+=(Fixed other) { return *this = *this + other; }
    Fixed& operator-=(Fixed other) { return *this = *this - other; }
    Fixed abs() const { return m_raw < 0 ? -*this : *this; }

    constexpr auto operator<=>(const Fixed&) const = default;

private:
    constexpr explicit Fixed(std::int64_t raw)
        : m_raw(raw)
    {
    }
    std::int64_t m_raw = 0;
};

} // namespace tv
