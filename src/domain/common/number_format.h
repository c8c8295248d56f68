#pragma once

#include "domain/common/fixed.h"

#include <QString>

namespace tv {

// A number-format pattern of the report language: "#" a digit shown only when significant,
// "0" a digit always shown, "." the decimal point, a comma anywhere between the integer
// places switches on thousands grouping (",," means the same), "%" multiplies by 100 and
// shows the sign at its place. The figure is rounded to the pattern's decimals (halves away
// from zero); integer digits are never cut; a negative figure gets a leading minus sign.
// Separators are always comma and period. Parsed once, applied many times.
//
// A figure that rounds to zero shows no minus sign, and shows no digit at all where the
// pattern has only "#" places: 0 in "####,,###.00" is ".00", in "###" an empty text.
// Text before the first and after the last digit place is kept as it is.
class NumberFormat {
public:
    explicit NumberFormat(QStringView pattern);
    // Exact: the stored figure is rounded in decimal.
    QString format(Fixed value) const;
    // The double is taken as the decimal it stands for (its shortest round-trip text), so
    // 0.125 in "###.00" gives .13 and 1e20 all its digits; NaN and infinities show as
    // "NaN", "Infinity" and "-Infinity" between the literal texts.
    QString format(double value) const;

private:
    struct Digits;
    QString render(Digits digits) const;

    QString m_prefix, m_suffix; // literal text around the digit places ("%" among it)
    int m_intZeros = 0;         // integer places from the first "0" on: always shown
    int m_decimals = 0;         // places after the point
    int m_minDecimals = 0;      // places after the point up to the last "0": always shown
    bool m_point = false;
    bool m_grouping = false;
    bool m_percent = false;
};

// One-off formatting: formatNumber(Fixed::fromInt(12), u"###.##") == "12."
QString formatNumber(Fixed value, QStringView pattern);
QString formatNumber(double value, QStringView pattern);

// The text right-aligned in blanks to width characters. A longer text that holds a digit is a
// figure and is kept whole, since cutting it would show another number ("$10,000,000.0");
// any other longer text keeps its leftmost width characters.
QString RightAlign(const QString& text, int width);

// The number-to-text rule used for fund numbers, counts and row labels: one blank before a
// non-negative number (" 3"), a minus sign before a negative one ("-3").
QString fundNumberText(qint64 number);

} // namespace tv
