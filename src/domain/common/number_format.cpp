/*
 * Turns figures into text by a digit-place pattern, working on decimal digits so that rounding
 * adds no binary error. The constructor splits the pattern into prefix, digit places and suffix;
 * both format overloads then reduce their value to a sign, a digit string and a power of ten.
 * render() takes that form, applies the percent shift, rounds, pads and writes the text.
 * Formatting changes no member, so one parsed object serves any number of calls.
 */
#include "domain/common/number_format.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>

namespace tv {

// A decimal magnitude: the value is digits * 10^exponent, digits without leading zeros
// (empty for zero).
struct NumberFormat::Digits {
    // Kept apart from the digits, so roundTo() works on magnitudes and halves move away from zero
    // for both signs.
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

namespace {

bool isPlace(QChar c)
{
    return c == u'#' || c == u'0';
}

bool isBodyChar(QChar c)
{
    return isPlace(c) || c == u',' || c == u'.';
}

// Rounds to the given number of decimals, halves away from zero; afterwards the exponent
// is exactly -decimals.
void roundTo(std::string& digits, int& exponent, int decimals)
{
    // No digit lies below the last place, so zeros are added: "5" with exponent 0 and two decimals
    // becomes "500" with exponent -2. A zero value would become a run of zeros here, so it is
    // emptied again.
    if (exponent >= -decimals) {
        digits.append(std::size_t(exponent + decimals), '0');
        exponent = -decimals;
        if (digits.find_first_not_of('0') == std::string::npos)
            digits.clear();
        return;
    }
    const long long dropped = -(long long)decimals - exponent;
    // Digits that survive the cut. For 1.2345 at two decimals, "12345" with exponent -4 drops 2
    // and keeps 3. Zero is a valid count: 0.005 keeps none, yet its 5 rounds up to "1", which is
    // 0.01.
    const long long keep = (long long)digits.size() - dropped;
    exponent = -decimals;
    if (keep < 0) { // below a tenth of the last place: rounds to zero
        digits.clear();
        return;
    }
    const bool up = keep < (long long)digits.size() && digits[std::size_t(keep)] >= '5';
    digits.resize(std::size_t(keep));
    // The carry runs left through nines and may add a digit: 9.996 at two decimals keeps "999",
    // which becomes "1000", or 10.00.
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
}

} // namespace

NumberFormat::NumberFormat(QStringView pattern)
{
    qsizetype begin = 0;
    // A comma does not start the digit places, so one before the first place stays in the prefix
    // as literal text.
    while (begin < pattern.size() && !isPlace(pattern[begin]) && pattern[begin] != u'.')
        ++begin;
    qsizetype end = begin;
    bool inFraction = false;
    int intPlaces = 0;
    int firstIntZero = -1;
    for (; end < pattern.size() && isBodyChar(pattern[end]); ++end) {
        const QChar c = pattern[end];
        if (c == u'.') {
            if (inFraction)
                break; // a second point ends the digit places
            inFraction = true;
            m_point = true;
        } else if (c == u',') {
            if (!inFraction)
                m_grouping = true;
        } else if (inFraction) {
            ++m_decimals;
            if (c == u'0')
                m_minDecimals = m_decimals;
        } else {
            // Every integer place from the first "0" on is shown, even a later "#": "#,##0" forces
            // one digit, "0##" three.
            if (c == u'0' && firstIntZero < 0)
                firstIntZero = intPlaces;
            ++intPlaces;
        }
    }
    if (firstIntZero >= 0)
        m_intZeros = intPlaces - firstIntZero;
    m_prefix = pattern.left(begin).toString();
    m_suffix = pattern.mid(end).toString();
    m_percent = m_prefix.contains(u'%') || m_suffix.contains(u'%');
}

QString NumberFormat::format(Fixed value) const
{
    Digits d;
    d.negative = value.isNegative();
    const std::int64_t raw = value.raw();
    // The magnitude of the most negative raw value does not fit in int64.
    const unsigned long long magnitude = raw < 0 ? 0ULL - static_cast<unsigned long long>(raw)
                                                 : static_cast<unsigned long long>(raw);
    if (magnitude != 0)
        d.digits = std::to_string(magnitude);
    // The raw value counts ten-thousandths: 12.5 is 125000 with exponent -4.
    d.exponent = -4;
    return render(std::move(d));
}

QString NumberFormat::format(double value) const
{
    // NaN and infinity are handled first because their text has no digits for the scan below to
    // collect.
    if (std::isnan(value))
        return m_prefix + QStringLiteral("NaN") + m_suffix;
    if (std::isinf(value))
        return (value < 0 ? QStringLiteral("-") : QString()) + m_prefix + QStringLiteral("Infinity")
            + m_suffix;
    // Shortest scientific text: "d.ddde[+-]xx".
    char buffer[64];
    const auto result
        = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::scientific);
    Digits d;
    if (result.ec != std::errc())
        return render(std::move(d));
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        d.digits += *p;
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    if (p < result.ptr) { // "e+06", "e-05": from_chars takes no plus sign
        const char* e = p + 1;
        if (e < result.ptr && *e == '+')
            ++e;
        std::from_chars(e, result.ptr, exponent);
    }
    // The point is removed by lowering the exponent: 0.125 is written "1.25e-01", giving "125"
    // with exponent -1 - 2 = -3.
    d.exponent = exponent - fractionDigits;
    const std::size_t first = d.digits.find_first_not_of('0');
    d.digits.erase(0, first == std::string::npos ? d.digits.size() : first);
    return render(std::move(d));
}

QString NumberFormat::render(Digits d) const
{
    // Multiplying by 100 must come before rounding, so that the pattern's decimals apply to the
    // percentage: 0.125 shows as 12.5, not as a rounded 0.13 times 100.
    if (m_percent)
        d.exponent += 2;
    roundTo(d.digits, d.exponent, m_decimals);

    const std::size_t length = d.digits.size();
    const std::size_t decimals = std::size_t(m_decimals);
    // After roundTo() the last m_decimals digits are the fraction. Shorter digit strings have no
    // integer part and get zeros in front: 0.05 at two decimals is "5", then "05".
    std::string whole = length > decimals ? d.digits.substr(0, length - decimals) : std::string();
    std::string fraction = length > decimals ? d.digits.substr(length - decimals) : d.digits;
    fraction.insert(0, decimals - fraction.size(), '0');
    // Only zeros in trailing "#" places go; the point itself stays, so 12 in "###.##" ends as
    // "12.".
    while (fraction.size() > std::size_t(m_minDecimals) && fraction.back() == '0')
        fraction.pop_back();
    // Padding precedes the comma count because added zeros are grouped too: 5 in "0,000" gives
    // "0,005".
    if (whole.size() < std::size_t(m_intZeros))
        whole.insert(0, std::size_t(m_intZeros) - whole.size(), '0');

    // A figure that rounds to zero shows no sign. The text is written once into its room.
    const bool minus = d.negative && !d.digits.empty();
    // Seven digits take (7 - 1) / 3 = 2 commas. The empty case is tested first since the unsigned
    // subtraction would wrap.
    const std::size_t commas = m_grouping && !whole.empty() ? (whole.size() - 1) / 3 : 0;
    const std::size_t body = whole.size() + commas + (m_point ? fraction.size() + 1 : 0);
    // The string starts uninitialized, so this length must match exactly what the steps below
    // write; change both together.
    QString out(qsizetype(minus) + m_prefix.size() + qsizetype(body) + m_suffix.size(),
                Qt::Uninitialized);
    QChar* at = out.data();
    if (minus)
        *at++ = u'-';
    at = std::copy(m_prefix.cbegin(), m_prefix.cend(), at);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three.
        if (m_grouping && i > 0 && (whole.size() - i) % 3 == 0)
            *at++ = u',';
        *at++ = QLatin1Char(whole[i]);
    }
    if (m_point) {
        *at++ = u'.';
        for (const char c : fraction)
            *at++ = QLatin1Char(c);
    }
    std::copy(m_suffix.cbegin(), m_suffix.cend(), at);
    return out;
}

QString formatNumber(Fixed value, QStringView pattern)
{
    return NumberFormat(pattern).format(value);
}

QString formatNumber(double value, QStringView pattern)
{
    return NumberFormat(pattern).format(value);
}

QString RightAlign(const QString& text, int width)
{
    // Tested before the width check, so a figure survives even a zero or negative width.
    if (text.size() > width
        && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return text;
    if (width <= 0)
        return QString();
    return text.rightJustified(width, u' ', true);
}

QString fundNumberText(qint64 number)
{
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

} // namespace tv
