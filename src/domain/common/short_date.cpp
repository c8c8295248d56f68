#include "domain/common/short_date.h"

#include <QList>

#include <algorithm>

namespace tv {

namespace {

struct Field {
    QChar letter; // 'd', 'M' or 'y'
    int width;
};

// The numeric day, month and year fields of a locale's short pattern, in order, and the
// text between the first two of them. Quoted literals and other letters are skipped.
QList<Field> patternFields(const QString& pattern, QString* firstSeparator)
{
    QList<Field> fields;
    QString between;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && (c == u'd' || c == u'M' || c == u'y')) {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j] == c)
                ++j;
            const bool known = std::none_of(fields.cbegin(), fields.cend(),
                                            [c](const Field& f) { return f.letter == c; });
            // "ddd" and "dddd" are weekday names, not the day of the month.
            if (known && !(c == u'd' && j - i > 2)) {
                if (fields.size() == 1)
                    *firstSeparator = between;
                fields.append({c, int(j - i)});
                between.clear();
            }
            i = j;
            continue;
        }
        if (!fields.isEmpty())
            between += c;
        ++i;
    }
    return fields;
}

} // namespace

ShortDate::ShortDate(const QLocale& locale)
{
    // With no locale configured (LANG=C or POSIX) the C library writes dates month first
    // with slashes; Qt's C locale would give "d MMM yyyy", which is no numeric date at all.
    const QLocale& effective = locale.language() == QLocale::C
        ? QLocale(QLocale::English, QLocale::UnitedStates)
        : locale;
    QString separator;
    const QList<Field> fields
        = patternFields(effective.dateFormat(QLocale::ShortFormat), &separator);
    QString order;
    for (const Field& f : fields)
        order += f.letter;

    if (order == u"dMy")
        m_order = DateOrder::DayMonthYear;
    else if (order == u"yMd")
        m_order = DateOrder::YearMonthDay;
    else
        m_order = DateOrder::MonthDayYear; // also for a pattern without the three numeric fields

    // The separator must read back: keep the locale's when it is made of the accepted
    // characters (". " in some locales), otherwise use "/".
    if (separator.isEmpty() || !std::all_of(separator.cbegin(), separator.cend(), isDateSeparator))
        separator = QStringLiteral("/");

    auto fieldText = [&fields](QChar letter) {
        for (const Field& f : fields) {
            if (f.letter == letter)
                return QString(f.width >= 2 ? 2 : 1, letter);
        }
        return QString(1, letter);
    };
    const QString day = fieldText(u'd');
    const QString month = fieldText(u'M'); // "MMM" (month names) becomes the number "MM"
    const QString year = QStringLiteral("yyyy");
    switch (m_order) {
    case DateOrder::DayMonthYear:
        m_pattern = day + separator + month + separator + year;
        break;
    case DateOrder::MonthDayYear:
        m_pattern = month + separator + day + separator + year;
        break;
    case DateOrder::YearMonthDay:
        m_pattern = year + separator + month + separator + day;
        break;
    }
}

QString ShortDate::toText(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    // QDate::toString writes ASCII digits whatever the locale, as the files need.
    return date.toString(m_pattern);
}

std::optional<QDate> ShortDate::fromText(const QString& text) const
{
    return dateInOrder(text, m_order);
}

QString ShortDate::notValidDateMessage(const QDate& today) const
{
    return QStringLiteral("Not a valid date, try again. Correct date format is ") + toText(today);
}

std::optional<QDate> ShortDate::fromWrittenText(const QString& text) const
{
    return writtenDate(text, m_order);
}

} // namespace tv
