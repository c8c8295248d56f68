#include "domain/common/date_forms.h"

#include <array>

namespace tv {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool isDateSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-' || c == u' ';
}

std::optional<QDate> dateInOrder(QStringView text, DateOrder order)
{
    const QStringView trimmed = text.trimmed();
    std::array<QStringView, 3> parts;
    int count = 0;
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    while (i < n) {
        const qsizetype start = i;
        while (i < n && isAsciiDigit(trimmed[i]))
            ++i;
        if (i == start || count == 3)
            return std::nullopt;
        parts[count++] = trimmed.mid(start, i - start);
        const qsizetype separatorStart = i;
        while (i < n && isDateSeparator(trimmed[i]))
            ++i;
        if (i == separatorStart ? i < n : i == n)
            return std::nullopt; // a foreign character, or a separator after the last field
    }
    if (count != 3)
        return std::nullopt;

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
    if (dayText.size() > 2 || monthText.size() > 2)
        return std::nullopt;
    if (yearText.size() != 2 && yearText.size() != 4)
        return std::nullopt;
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, monthText.toInt(), dayText.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QList<DateOrder> dateOrdersFitting(const QList<QString>& texts)
{
    QList<DateOrder> fitting;
    for (const DateOrder order : kDateOrders) {
        bool all = true;
        for (const QString& text : texts) {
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
