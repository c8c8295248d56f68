#include "domain/common/fixed.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>

namespace tv {

namespace {
__extension__ typedef __int128 Int128; // exact intermediate for products and sums
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::optional<Fixed> fit(Int128 raw)
{
    if (raw > Int128(kMax) || raw < Int128(kMin))
        return std::nullopt;
    return Fixed::fromRaw(std::int64_t(raw));
}

// Divides by a positive divisor, rounding halves away from zero.
Int128 divideRounded(Int128 value, Int128 divisor)
{
    Int128 q = value / divisor;
    Int128 r = value % divisor;
    if (r < 0)
        r = -r;
    if (2 * r >= divisor)
        q += value < 0 ? -1 : 1;
    return q;
}
} // namespace

std::optional<Fixed> Fixed::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Rounding value * Scale in binary would round 2.00005 up but 0.00015 down, because
    // neither is exact in binary. The shortest text that reads back as the same double is
    // the decimal the value stands for, so that text is rounded instead.
    char buffer[64];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return fromDecimalText(QString::fromLatin1(buffer, result.ptr - buffer));
}

Fixed Fixed::roundDouble(double value)
{
    if (auto f = fromDouble(value))
        return *f;
    throw FixedOverflow();
}

std::optional<Fixed> Fixed::fromDecimalText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Digits are collected as an integer mantissa and a decimal exponent.
    Int128 mantissa = 0;
    int exponent = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    int extraDigits = 0; // digits dropped once the mantissa is large enough
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > 127)
            break;
        anyDigit = true;
        if (mantissa < Int128(1) * 1000000000000000000LL * 1000) {
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            if (seenPoint)
                --exponent;
        } else if (!seenPoint) {
            ++extraDigits;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            expNegative = text[i] == u'-';
            ++i;
        }
        int e = 0;
        bool expDigit = false;
        for (; i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i) {
            expDigit = true;
            if (e < 10000)
                e = e * 10 + (text[i].unicode() - '0');
        }
        if (!expDigit)
            return std::nullopt;
        exponent += expNegative ? -e : e;
    }
    if (i != n)
        return std::nullopt;
    exponent += extraDigits;
    // Scale to ten-thousandths: value = mantissa * 10^(exponent + 4) raw units.
    int shift = exponent + 4;
    Int128 raw = mantissa;
    if (mantissa == 0) {
        raw = 0;
    } else if (shift >= 0) {
        for (; shift > 0; --shift) {
            raw *= 10;
            if (raw > Int128(kMax))
                return std::nullopt;
        }
    } else {
        // The mantissa has at most 22 digits, so a larger shift leaves nothing to round up
        // (and 10^39 would not even fit the divisor).
        if (shift < -30)
            raw = 0;
        else {
            Int128 divisor = 1;
            for (; shift < 0; ++shift)
                divisor *= 10;
            raw = divideRounded(raw, divisor);
        }
    }
    return fit(negative ? -raw : raw);
}

QString Fixed::toPlainText() const
{
    const bool negative = m_raw < 0;
    const Int128 magnitude = negative ? -Int128(m_raw) : Int128(m_raw);
    const auto whole = static_cast<unsigned long long>(magnitude / Scale);
    auto frac = static_cast<int>(magnitude % Scale);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    if (frac != 0) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return text;
}

std::optional<Fixed> Fixed::checkedAdd(Fixed other) const
{
    return fit(Int128(m_raw) + other.m_raw);
}

std::optional<Fixed> Fixed::checkedSub(Fixed other) const
{
    return fit(Int128(m_raw) - other.m_raw);
}

std::optional<Fixed> Fixed::checkedMul(Fixed other) const
{
    return fit(divideRounded(Int128(m_raw) * other.m_raw, Scale));
}

Fixed Fixed::operator+(Fixed other) const
{
    if (auto r = checkedAdd(other))
        return *r;
    throw FixedOverflow();
}

Fixed Fixed::operator-(Fixed other) const
{
    if (auto r = checkedSub(other))
        return *r;
    throw FixedOverflow();
}

Fixed Fixed::operator*(Fixed other) const
{
    if (auto r = checkedMul(other))
        return *r;
    throw FixedOverflow();
}

Fixed Fixed::operator-() const
{
    if (m_raw == kMin)
        throw FixedOverflow();
    return Fixed(-m_raw);
}

} // namespace tv
