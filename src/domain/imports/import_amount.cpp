/*
 * Reads the text of an imported figure into a Fixed, and works out which decimal mark a set of
 * texts uses. importAmount peels the text from the outside in (parentheses, currency sign, sign,
 * then currency sign again) and rebuilds the rest as bare digits with a period, the form it hands
 * to Fixed::fromDecimalText. decimalMarkOf looks at the raw texts and lets a text cast one vote at
 * most; its result can serve as importAmount's mark. Neither keeps state between calls.
 */
#include "domain/imports/import_amount.h"

namespace tv {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isCurrencySign(QChar c)
{
    return c == u'$' || c == u'\u20ac' || c == u'\u00a3' || c == u'\u00a5';
}

// Blanks, including the no-break blanks some programs group thousands with.
bool isBlankLike(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u00a0' || c == u'\u202f';
}

QStringView trimmedOfBlanks(QStringView text)
{
    // from and to bound a half-open range; a text of blanks alone ends with from == to and gives
    // an empty view.
    qsizetype from = 0, to = text.size();
    while (from < to && isBlankLike(text[from]))
        ++from;
    while (to > from && isBlankLike(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

std::optional<Fixed> importAmount(QStringView text, DecimalMark mark)
{
    QStringView t = trimmedOfBlanks(text);
    bool negative = false;
    // The size test keeps the length passed to mid from going negative. "()" passes, becomes empty
    // and is refused below for having no digits.
    if (t.size() >= 2 && t.front() == u'(' && t.back() == u')') {
        negative = true;
        t = trimmedOfBlanks(t.mid(1, t.size() - 2));
    }
    // A currency sign and a sign, in either order, before the digits or after them.
    const auto dropCurrencySign = [&t] {
        if (!t.isEmpty() && isCurrencySign(t.front()))
            t = trimmedOfBlanks(t.mid(1));
        if (!t.isEmpty() && isCurrencySign(t.back()))
            t = trimmedOfBlanks(t.first(t.size() - 1));
    };
    dropCurrencySign();
    bool hasSign = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        hasSign = true;
        negative = negative || t.front() == u'-';
        t = trimmedOfBlanks(t.mid(1));
    } else if (!t.isEmpty() && t.back() == u'-') {
        hasSign = true;
        negative = true;
        t = trimmedOfBlanks(t.first(t.size() - 1));
    }
    // negative cannot tell a minus from parentheses, so the original text is looked at again.
    if (hasSign && text.trimmed().startsWith(u'('))
        return std::nullopt; // "(-5)" gives the sign twice
    // A second pass, for a currency sign that stood behind the sign: "-$5" shows its "$" in front
    // only once the minus is gone, while "$-5" was dealt with by the first pass.
    dropCurrencySign();
    const QChar decimal = mark == DecimalMark::Period ? u'.' : u',';
    const QChar grouping = mark == DecimalMark::Period ? u',' : u'.';
    QString plain;
    plain.reserve(t.size() + 1);
    if (negative)
        plain += u'-';
    bool seenDecimal = false;
    bool lastWasDigit = false;
    int digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            plain += c;
            lastWasDigit = true;
            ++digits;
            continue;
        }
        const bool groups = c == grouping || c == u'\'' || isBlankLike(c);
        // A group of thousands is exactly three digits: "12,50" is no amount with a decimal
        // period, whatever it would be with a decimal comma.
        const bool threeDigitsFollow = i + 3 < t.size() && isAsciiDigit(t[i + 1])
            && isAsciiDigit(t[i + 2]) && isAsciiDigit(t[i + 3])
            && (i + 4 == t.size() || !isAsciiDigit(t[i + 4]));
        // With a decimal period, "1,234.56" has its comma at index 1, three digits after it and
        // then a period, so the comma is skipped and plain becomes "1234.56". "1,2345" is refused,
        // as a fourth digit follows.
        if (groups && !seenDecimal && lastWasDigit && threeDigitsFollow) {
            lastWasDigit = false;
            continue;
        }
        if (c == decimal && !seenDecimal) {
            seenDecimal = true;
            plain += u'.';
            lastWasDigit = false;
            continue;
        }
        return std::nullopt;
    }
    // Catches texts that hold no figure once peeled, such as "", "-" or ".".
    if (digits == 0)
        return std::nullopt;
    return Fixed::fromDecimalText(plain);
}

DecimalMark decimalMarkOf(const QList<QString>& texts, DecimalMark fallback)
{
    int periodVotes = 0;
    int commaVotes = 0;
    for (const QString& text : texts) {
        const qsizetype lastPeriod = text.lastIndexOf(u'.');
        const qsizetype lastComma = text.lastIndexOf(u',');
        if (lastPeriod >= 0 && lastComma >= 0) {
            // In "1.234,56" the comma stands last, so the text votes for the comma.
            ++(lastPeriod > lastComma ? periodVotes : commaVotes);
            continue;
        }
        const qsizetype at = lastPeriod >= 0 ? lastPeriod : lastComma;
        if (at < 0)
            continue;
        const QChar mark = text[at];
        if (text.count(mark) > 1) {
            ++(mark == u'.' ? commaVotes : periodVotes); // it groups thousands
            continue;
        }
        qsizetype after = 0;
        while (at + 1 + after < text.size() && isAsciiDigit(text[at + 1 + after]))
            ++after;
        if (after == 3 || after == 0)
            continue;
        ++(mark == u'.' ? periodVotes : commaVotes);
    }
    // An empty list ends here too, with no votes on either side.
    if (periodVotes == commaVotes)
        return fallback;
    return periodVotes > commaVotes ? DecimalMark::Period : DecimalMark::Comma;
}

} // namespace tv
