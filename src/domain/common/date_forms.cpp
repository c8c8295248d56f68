/*
 * Cuts a numeric date into three runs of digits and their separators, then reads those fields as
 * day, month and year. Single texts go through splitDate and fieldsInOrder, either in one given
 * order or, in writtenDate, in a likely order first and the others after it. The list functions
 * look at many texts together, and the order slashOrderShown finds can serve as writtenDate's
 * slashOrder. Nothing is kept between calls.
 */
#include "domain/common/date_forms.h"

#include <array>

namespace tv {

bool isDateSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-' || c == u' ';
}

namespace {

// QChar::isDigit would also take the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The three runs of digits of a numeric date and the separators between them; nothing when the
// text holds anything else or not exactly three fields.
struct DateFields {
    // Views into the text given to splitDate, so the fields must not outlive that text.
    std::array<QStringView, 3> parts;
    QString separators;
};

std::optional<DateFields> splitDate(QStringView text)
{
    // A blank is also a separator, so an untrimmed blank at the end would make the date fail.
    const QStringView trimmed = text.trimmed();
    DateFields fields;
    int count = 0;
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    while (i < n) {
        const qsizetype start = i;
        while (i < n && isAsciiDigit(trimmed[i]))
            ++i;
        // An empty run means something other than a digit stands where a field is due; the count
        // test stops a fourth field before it is written past the array.
        if (i == start || count == 3)
            return std::nullopt;
        fields.parts[count++] = trimmed.mid(start, i - start);
        const qsizetype separatorStart = i;
        // A run of separators is one gap, so "2024. 03. 05" still has three fields.
        while (i < n && isDateSeparator(trimmed[i]))
            ++i;
        if (i == separatorStart ? i < n : i == n)
            return std::nullopt; // a foreign character, or a separator after the last field
        fields.separators += trimmed.mid(separatorStart, i - separatorStart);
    }
    if (count != 3)
        return std::nullopt;
    return fields;
}

std::optional<QDate> fieldsInOrder(const DateFields& fields, DateOrder order)
{
    const auto& parts = fields.parts;
    QStringView dayText, monthText, yearText;
    switch (order) {
    case DateOrder::DayMonthYear:
        dayText = parts[0];
        monthText = parts[1];
        yearText = parts[2];
        break;
    case DateOrder::MonthDayYear:
        monthText = parts[0];
        dayText = parts[1];
        yearText = parts[2];
        break;
    case DateOrder::YearMonthDay:
        yearText = parts[0];
        monthText = parts[1];
        dayText = parts[2];
        break;
    }
    // The length limits also keep toInt in range, and refuse "005" as a day.
    if (dayText.size() > 2 || monthText.size() > 2)
        return std::nullopt;
    if (yearText.size() != 2 && yearText.size() != 4)
        return std::nullopt;
    int year = yearText.toInt();
    // The length decides, not the value: "49" becomes 2049 and "50" 1950, but "0049" stays 49.
    if (yearText.size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, monthText.toInt(), dayText.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A slash date whose order is open: slashes and no four-digit year in front.
bool slashOrderOpen(const DateFields& fields)
{
    return fields.separators.contains(u'/') && fields.parts[0].size() != 4;
}

} // namespace

std::optional<QDate> dateInOrder(QStringView text, DateOrder order)
{
    const std::optional<DateFields> fields = splitDate(text);
    if (!fields)
        return std::nullopt;
    return fieldsInOrder(*fields, order);
}

std::optional<DateOrder> slashOrderShown(const QList<QString>& texts)
{
    bool monthSecondShown = false;
    for (const QString& text : texts) {
        const std::optional<DateFields> fields = splitDate(text);
        if (!fields || !slashOrderOpen(*fields))
            continue;
        if (fields->parts[0].toInt() > 12)
            return DateOrder::DayMonthYear;
        // Only noted, since a later text with a first field above 12 still takes precedence.
        if (fields->parts[1].toInt() > 12)
            monthSecondShown = true;
    }
    if (monthSecondShown)
        return DateOrder::MonthDayYear;
    return std::nullopt;
}

std::optional<QDate> writtenDate(QStringView text, DateOrder slashOrder)
{
    const std::optional<DateFields> fields = splitDate(text);
    if (!fields)
        return std::nullopt;
    DateOrder own = slashOrder;
    // The order of these tests settles mixed separators: a slash outranks a dot, and a dot a dash.
    // Blanks alone leave slashOrder in force.
    if (fields->parts[0].size() == 4)
        own = DateOrder::YearMonthDay;
    else if (fields->separators.contains(u'/'))
        own = slashOrder;
    else if (fields->separators.contains(u'.'))
        own = DateOrder::DayMonthYear;
    else if (fields->separators.contains(u'-'))
        own = fields->parts[2].size() == 4 ? DateOrder::DayMonthYear : DateOrder::YearMonthDay;
    if (const std::optional<QDate> date = fieldsInOrder(*fields, own))
        return date;
    // With day first, "12/25/2023" fails on month 25; year first fails on the day "2023", and
    // month first then reads 25 December.
    for (const DateOrder order : kDateOrders) {
        if (order == own)
            continue;
        if (const std::optional<QDate> date = fieldsInOrder(*fields, order))
            return date;
    }
    return std::nullopt;
}

QList<DateOrder> dateOrdersFitting(const QList<QString>& texts)
{
    QList<DateOrder> fitting;
    for (const DateOrder order : kDateOrders) {
        bool all = true;
        for (const QString& text : texts) {
            // Blank texts rule nothing out, so an empty list fits all the orders.
            if (!text.trimmed().isEmpty() && !dateInOrder(text, order)) {
                all = false;
                break;
            }
        }
        if (all)
            fitting.append(order);
    }
    return fitting;
}

QString dateOrderName(DateOrder order)
{
    switch (order) {
    case DateOrder::YearMonthDay:
        return QStringLiteral("Year-Month-Day");
    case DateOrder::MonthDayYear:
        return QStringLiteral("Month/Day/Year");
    case DateOrder::DayMonthYear:
        return QStringLiteral("Day.Month.Year");
    }
    return {};
}

} // namespace tv
