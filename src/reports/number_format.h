#pragma once

#include "common/fixed.h"

#include <QString>

namespace tv {

// A number-format pattern of the report language: "#" a digit shown only when significant,
// "0" a digit always shown, "." the decimal point, a comma anywhere between the integer
// places switches on thousands grouping (",," means the same), "%" multiplies by 100 and
// shows the sign at its place. The figure is rounded to the pattern's decimals (halves away
// from zero); integer digits are never cut; a negative figure gets a leading minus sign.
// Separators are always comma and period. Parsed once, applied many times.
class NumberFormat {
public:
    explicit NumberFormat(QStringView pattern);
    QString format(Fixed value) const;
    QString format(double value) const;

private:
    QString m_prefix, m_suffix;  // literal text around the digit places ("%" among it)
    int m_intZeros = 0;          // "0" places before the point
    int m_decimals = 0;          // places after the point
    int m_decZeros = 0;          // leading "0" places after the point that always show
    bool m_point = false;
    bool m_grouping = false;
    bool m_percent = false;
};

// One-off formatting: formatNumber(Fixed::fromInt(12), u"###.##") == "12."
QString formatNumber(Fixed value, QStringView pattern);
QString formatNumber(double value, QStringView pattern);

// Exactly width characters: the text right-aligned in blanks; a longer text keeps its
// leftmost width characters.
QString RightAlign(const QString& text, int width);

} // namespace tv
