#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tv {

// The order of the day, month and year fields in a numeric date: "2024-03-05",
// "3/5/2024", "5.3.2024".
enum class DateOrder { YearMonthDay, MonthDayYear, DayMonthYear };
inline constexpr DateOrder kDateOrders[]
    = {DateOrder::YearMonthDay, DateOrder::MonthDayYear, DateOrder::DayMonthYear};

// The characters that may separate the fields of a numeric date: "/", ".", "-" and blank.
bool isDateSeparator(QChar c);

// A numeric date in the given field order: three runs of digits separated by "/", ".", "-" or
// blanks, one or two digits for day and month and a two- or four-digit year (a two-digit year
// is read as 1950 to 2049); blanks around the text are ignored. Nothing when the text is not a
// valid date in that order.
std::optional<QDate> dateInOrder(QStringView text, DateOrder order);

// The orders in which every non-empty text of the list is a valid date, in the order of
// kDateOrders. More than one means the texts cannot tell (every day is 12 or less), and the
// user chooses; none means the list holds a text that is no date in any order.
QList<DateOrder> dateOrdersFitting(const QList<QString>& texts);

// The order the slash dates of a file show by themselves, for the dates that would read
// either way: day first when a first field above 12 stands anywhere ("25/12/2023"), else month
// first when a second field above 12 does ("12/25/2023"); nothing when every slash date reads in
// both orders. Dates with dots or dashes, and dates that start with a four-digit year, tell
// nothing.
std::optional<DateOrder> slashOrderShown(const QList<QString>& texts);

// A date as the program writes it under one locale or another: a four-digit first field is the
// year ("2024-03-05", "2024/3/5", "2024. 03. 05"); otherwise dots put the day first
// ("5.3.2024"), dashes the year ("24-03-05") unless the year stands last ("05-03-2024"), and
// slashes or blanks follow slashOrder ("3/5/2024" month first, "5/3/2024" day first). A text
// that is no date in its own form is tried in the other orders; nothing when none reads it.
std::optional<QDate> writtenDate(QStringView text, DateOrder slashOrder);

// A short name of the order for lists the user chooses from: "Year-Month-Day",
// "Month/Day/Year", "Day.Month.Year".
QString dateOrderName(DateOrder order);

} // namespace tv
