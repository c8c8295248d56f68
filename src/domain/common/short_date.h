#pragma once

#include "domain/common/date_forms.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace tv {

// The computer's short date format, always with a four-digit year so that a date written to
// a file keeps its century. Two-digit years in old files are read as 1950 to 2049.
// Built from a locale (the system's by default) and handed to whoever shows or reads dates.
class ShortDate {
public:
    explicit ShortDate(const QLocale& locale = QLocale::system());

    // The display and file pattern, e.g. "M/d/yyyy" for en_US, "dd/MM/yyyy" for en_GB: the
    // locale's numeric day, month and year fields in its order, the year always "yyyy"; a
    // separator that would not read back (letters, direction marks) becomes "/".
    const QString& pattern() const { return m_pattern; }

    QString toText(const QDate& date) const;
    // Accepts the pattern's field order with "/", ".", "-" or blank as separators, one or two
    // digits for day and month and a two- or four-digit year; blanks around the text are
    // ignored. Nothing when the text is not a valid date in that order.
    std::optional<QDate> fromText(const QString& text) const;
    // A date read from a file, which another computer may have written in its own short date
    // form (writtenDate): slash dates whose order is open follow this pattern's order.
    std::optional<QDate> fromWrittenText(const QString& text) const;
    // The date dialogs' refusal, with the form a date takes: "Not a valid date, try again.
    // Correct date format is 3/14/2025" (today in this format).
    QString notValidDateMessage(const QDate& today) const;

    static QDate addDays(const QDate& date, qint64 days) { return date.addDays(days); }
    // Calendar months; the 31st clamps to the last day of a shorter month.
    static QDate addMonths(const QDate& date, int months) { return date.addMonths(months); }

private:
    QString m_pattern;
    DateOrder m_order;
};

} // namespace tv
