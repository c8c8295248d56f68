#include "domain/common/typed_figure.h"

#include <charconv>
#include <limits>
#include <string>

namespace tv {

namespace {

// The part of the text the rule reads: blanks dropped, an optional minus, then digits and
// at most one period up to the first other character. Empty when no digit was read.
std::string leadingDigits(const QString& text)
{
    std::string collected;
    bool anyDigit = false;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c == u'-' && collected.empty()) {
            collected += '-';
            continue;
        }
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            collected += '.';
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        anyDigit = true;
        collected += char(c.unicode());
    }
    return anyDigit ? collected : std::string();
}

} // namespace

std::optional<Fixed> leadingNumber(const QString& text)
{
    const std::string digits = leadingDigits(text);
    if (digits.empty())
        return Fixed();
    return Fixed::fromDecimalText(QString::fromLatin1(digits.data(), qsizetype(digits.size())));
}

double leadingNumberValue(const QString& text)
{
    if (const std::optional<Fixed> figure = leadingNumber(text))
        return figure->toDouble();
    // Too large for a stored figure: the plain value, or an infinity beyond a double's range.
    const std::string digits = leadingDigits(text);
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return digits.front() == '-' ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    return value;
}

} // namespace tv
