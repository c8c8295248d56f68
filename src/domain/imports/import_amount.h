#pragma once

#include "domain/common/fixed.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tv {

// The character that separates whole units from their fraction in an imported amount; the
// other of the two (and blanks or an apostrophe) may group the thousands.
enum class DecimalMark { Period, Comma };

// An amount as a bank or broker writes it: "1,234.56", "1.234,56" (with DecimalMark::Comma),
// "1 234,56", "-12.50", "+3", "12.50-", "(12.50)", a currency sign ("$", "€", "£", "¥") before
// or after, blanks around. Thousands separators may stand only between the digits of the whole
// part, each followed by a group of three digits. Rounded to four decimals, halves away from zero.
// An empty text is not an amount here: the caller decides what a missing figure means. Nothing for
// any other text, and for a figure that does not fit.
std::optional<Fixed> importAmount(QStringView text, DecimalMark mark);

// The decimal mark the texts of the amount columns show: a text with both marks has its
// decimal mark last; a mark that appears twice groups thousands; a lone mark followed by one,
// two or four and more digits is the decimal mark. A lone mark with exactly three digits after
// it tells nothing. fallback when the texts tell nothing or disagree evenly.
DecimalMark decimalMarkOf(const QList<QString>& texts, DecimalMark fallback);

} // namespace tv
