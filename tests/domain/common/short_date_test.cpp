/*
 * Checks how ShortDate turns a locale into a written date pattern and how its texts are read back
 * by two routes: fromText holds to the locale's own field order, while fromWrittenText also takes
 * the forms other locales write. Tables of cases drive the reading, and an invalid QDate in a row
 * stands for a text that must be refused. The later tests close the circle by writing with toText
 * and reading under the same or another locale, and check slashOrderShown, which judges the slash
 * dates of a whole list together.
 */
#include "domain/common/short_date.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

// The three differ in order or separator: month first with slashes, day first with slashes, day
// first with periods. Naming them here keeps the results independent of the locale of the machine
// that runs the tests.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGb(QLocale::English, QLocale::UnitedKingdom);
const QLocale kDe(QLocale::German, QLocale::Germany);

// The year is what gets widened. Field order and the padding of day and month stay as the locale
// has them, so Slovak keeps its blanks and single digits in "d. M. yyyy".
TEST(ShortDate, WidensTheLocaleYearToFourDigits)
{
    const struct {
        QLocale locale;
        const char* pattern;
    } cases[] = {
        {kUs, "M/d/yyyy"},   // locale: M/d/yy
        {kGb, "dd/MM/yyyy"}, // already four digits
        {kDe, "dd.MM.yyyy"}, // locale: dd.MM.yy
        {QLocale(QLocale::Swedish, QLocale::Sweden), "yyyy-MM-dd"},
        {QLocale(QLocale::Slovak, QLocale::Slovakia), "d. M. yyyy"},
        // The separator carries right-to-left marks, which would not read back.
        {QLocale(QLocale::Arabic, QLocale::Egypt), "d/M/yyyy"},
        // No locale configured (LANG=C): month first, as the C library writes dates.
        {QLocale::c(), "M/d/yyyy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortDate(c.locale).pattern(), QString::fromLatin1(c.pattern))
            << c.locale.name().toStdString();
}

TEST(ShortDate, WritesTheWidenedPatternInAsciiDigits)
{
    // Day and month are both below 10, so the text shows whether the pattern pads them: 3/5/2024
    // for the US but 05/03/2024 for the UK.
    const QDate date(2024, 3, 5);
    EXPECT_EQ(ShortDate(kUs).toText(date), u"3/5/2024");
    EXPECT_EQ(ShortDate(kGb).toText(date), u"05/03/2024");
    EXPECT_EQ(ShortDate(kDe).toText(date), u"05.03.2024");
    // The Egyptian locale has digits of its own, yet the text must hold 0 to 9.
    EXPECT_EQ(ShortDate(QLocale(QLocale::Arabic, QLocale::Egypt)).toText(date), u"5/3/2024");
    // A two-digit year would lose the century here: "99" reads back as 1999, not 1899.
    EXPECT_EQ(ShortDate(kUs).toText(QDate(1899, 12, 31)), u"12/31/1899");
    // An invalid date gives no text. QString() equals any empty string, so the test does not tell
    // a null string from an empty one.
    EXPECT_EQ(ShortDate(kUs).toText(QDate()), QString());
}

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    QLocale locale;
    const char* text;
    QDate date; // invalid: the text is refused
};

class ShortDateRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(ShortDateRead, AcceptsTheFieldOrderOfTheLocale)
{
    const ReadCase& c = GetParam();
    const std::optional<QDate> date = ShortDate(c.locale).fromText(QString::fromUtf8(c.text));
    // Refusal must be an empty optional. One that holds an invalid QDate would not equal nullopt
    // and would fail the second branch.
    if (c.date.isValid())
        EXPECT_EQ(date, c.date) << c.text;
    else
        EXPECT_EQ(date, std::nullopt) << c.text;
}

// Two-digit years span 1950 to 2049: 49 gives 2049 and 50 gives 1950. Day and month take one or
// two digits and the year two or four, so "005", "202" and "20245" are refused. Slashes, dashes,
// periods and blanks are accepted whatever the locale writes, but a colon is not. Fields are not
// swapped to rescue a date: 25/03/2024 has no month 25 under the US order and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortDateRead,
    ::testing::Values(ReadCase{"us_as_written", kUs, "3/5/2024", QDate(2024, 3, 5)},
                      ReadCase{"us_double_digits", kUs, "03/05/2024", QDate(2024, 3, 5)},
                      ReadCase{"us_dashes_two_digit_year", kUs, "3-5-24", QDate(2024, 3, 5)},
                      ReadCase{"us_periods_year_49", kUs, "3.5.49", QDate(2049, 3, 5)},
                      ReadCase{"us_blanks_year_50", kUs, "3 5 50", QDate(1950, 3, 5)},
                      ReadCase{"us_year_99", kUs, "12/31/99", QDate(1999, 12, 31)},
                      ReadCase{"us_year_00", kUs, "1/1/00", QDate(2000, 1, 1)},
                      ReadCase{"us_surrounding_blanks", kUs, "  3/5/2024 ", QDate(2024, 3, 5)},
                      ReadCase{"us_leap_day", kUs, "2/29/2024", QDate(2024, 2, 29)},
                      ReadCase{"us_no_leap_day", kUs, "2/29/2023", QDate()},
                      ReadCase{"us_month_13", kUs, "13/1/2024", QDate()},
                      ReadCase{"us_day_32", kUs, "1/32/2024", QDate()},
                      ReadCase{"us_day_0", kUs, "1/0/2024", QDate()},
                      ReadCase{"us_british_order", kUs, "25/03/2024", QDate()},
                      ReadCase{"us_two_fields", kUs, "3/5", QDate()},
                      ReadCase{"us_four_fields", kUs, "3/5/2024/1", QDate()},
                      ReadCase{"us_three_digit_year", kUs, "3/5/202", QDate()},
                      ReadCase{"us_five_digit_year", kUs, "3/5/20245", QDate()},
                      ReadCase{"us_three_digit_day", kUs, "3/005/2024", QDate()},
                      ReadCase{"us_letters", kUs, "Mar/5/2024", QDate()},
                      ReadCase{"us_trailing_text", kUs, "3/5/2024x", QDate()},
                      ReadCase{"us_trailing_separator", kUs, "3/5/2024/", QDate()},
                      ReadCase{"us_other_separator", kUs, "3:5:2024", QDate()},
                      ReadCase{"us_empty", kUs, "", QDate()},
                      ReadCase{"gb_as_written", kGb, "05/03/2024", QDate(2024, 3, 5)},
                      ReadCase{"gb_single_digits", kGb, "5/3/24", QDate(2024, 3, 5)},
                      ReadCase{"gb_american_order", kGb, "3/25/2024", QDate()},
                      ReadCase{"de_as_written", kDe, "05.03.2024", QDate(2024, 3, 5)},
                      ReadCase{"de_slashes", kDe, "5/3/1987", QDate(1987, 3, 5)},
                      ReadCase{"sv_year_first", QLocale(QLocale::Swedish, QLocale::Sweden),
                               "2024-03-05", QDate(2024, 3, 5)},
                      ReadCase{"sk_period_and_blank", QLocale(QLocale::Slovak, QLocale::Slovakia),
                               "5. 3. 2024", QDate(2024, 3, 5)}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

// Dates read from files: the forms other computers write, whatever the reader's own.
TEST(ShortDate, FileDatesReadInTheFormOfTheComputerThatWroteThem)
{
    // 15 cannot be a month, so this date settles its own order in any text. 5 March can be read
    // both ways, so there the separator or the reader's locale has to decide.
    const QDate jan15(2019, 1, 15);
    const QDate mar5(2024, 3, 5);
    // Slashes leave an open date to the reader: 3/5/2024 under kUs and 5/3/2024 under kGb are both
    // 5 March. Where the reader's order gives no date the other one counts, so 15/1/2019 reads
    // under kUs too, while 31/31/2019 fails both ways. Periods go day first even for a US reader.
    const struct {
        const char* name;
        QLocale reader;
        const char* text;
        QDate date; // invalid: no form reads the text
    } cases[] = {
        {"German file under US English", kUs, "15.01.2019", jan15},
        {"German file, two-digit year", kUs, "05.03.24", mar5},
        {"dots put the day first even where it could be the month", kUs, "05.03.2024", mar5},
        {"ISO file under US English", kUs, "2019-01-15", jan15},
        {"ISO file under German", kDe, "2024-03-05", mar5},
        {"dashes with a two-digit year in front", kDe, "24-03-05", mar5},
        {"Dutch dashes, the year last", kUs, "05-03-2024", mar5},
        {"four-digit year in front with slashes", kGb, "2024/3/5", mar5},
        {"Hungarian periods and blanks", kUs, "2024. 03. 05", mar5},
        {"open slash date in the reader's order, US", kUs, "3/5/2024", mar5},
        {"open slash date in the reader's order, UK", kGb, "5/3/2024", mar5},
        {"open slash date, German reader takes day first", kDe, "5/3/24", mar5},
        {"a slash date only day first reads", kUs, "15/1/2019", jan15},
        {"a slash date only month first reads", kGb, "1/15/2019", jan15},
        {"the reader's own form as before", kUs, "1/15/2019", jan15},
        {"no order reads it", kUs, "31/31/2019", QDate()},
        {"a letter", kUs, "15.Jan.2019", QDate()},
        {"not a date", kDe, "", QDate()},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read
            = ShortDate(c.reader).fromWrittenText(QString::fromUtf8(c.text));
        // The explicit optional gives both arms of the conditional a common type, since a plain
        // QDate and nullopt have none.
        EXPECT_EQ(read, c.date.isValid() ? std::optional<QDate>(c.date) : std::nullopt) << c.name;
    }
    // Typed dates keep the user's own order: the form a file shows is not guessed there.
    EXPECT_EQ(ShortDate(kUs).fromText(QStringLiteral("15.01.2019")), std::nullopt);
}

TEST(ShortDate, ADayAbove12WrittenUnderOneLocaleReadsUnderEveryOther)
{
    // The list mixes year-first, month-first and day-first locales, and ten writers by ten readers
    // make 100 pairs, each locale reading its own text included.
    const QList<QLocale> locales = {kUs,
                                    kGb,
                                    kDe,
                                    QLocale(QLocale::French, QLocale::France),
                                    QLocale(QLocale::Dutch, QLocale::Netherlands),
                                    QLocale(QLocale::Swedish, QLocale::Sweden),
                                    QLocale(QLocale::Hungarian, QLocale::Hungary),
                                    QLocale(QLocale::Slovak, QLocale::Slovakia),
                                    QLocale(QLocale::Japanese, QLocale::Japan),
                                    QLocale::c()};
    // The day has to be above 12 for this to hold. 5 March written under kUs is 3/5/2024, which a
    // kGb reader takes as 3 May.
    const QDate date(2019, 1, 15);
    for (const QLocale& writer : locales) {
        const QString text = ShortDate(writer).toText(date);
        for (const QLocale& reader : locales)
            EXPECT_EQ(ShortDate(reader).fromWrittenText(text), date)
                << text.toStdString() << " read under " << reader.name().toStdString();
    }
}

TEST(ShortDate, AFileShowsTheOrderOfItsSlashDatesByADayAbove12)
{
    // Builds the list from plain literals, so that a call with {} tests an empty list.
    const auto shown = [](std::initializer_list<const char*> texts) {
        QList<QString> list;
        for (const char* t : texts)
            list.append(QString::fromLatin1(t));
        return slashOrderShown(list);
    };
    // One telling date is enough: 25 cannot be a month, and the two dates that fit either order do
    // not count against it.
    EXPECT_EQ(shown({"1/2/2019", "25/12/2019", "3/4/2019"}), DateOrder::DayMonthYear);
    EXPECT_EQ(shown({"1/2/2019", "12/25/2019"}), DateOrder::MonthDayYear);
    // A first field above 12 anywhere decides, even beside a second field above 12.
    EXPECT_EQ(shown({"12/25/2019", "13/1/2019"}), DateOrder::DayMonthYear);
    // Only open slash dates tell: dots, dashes and a year in front say nothing.
    EXPECT_EQ(shown({"1/2/2019", "25.12.2019", "2019/12/25", "2019-12-25", ""}), std::nullopt);
    // Without evidence there is no order at all rather than a default, so the caller has to choose
    // one.
    EXPECT_EQ(shown({}), std::nullopt);
}

TEST(ShortDate, WrittenDatesReadBackWithTheirCentury)
{
    // 1950 and 2049 are the edges of the two-digit range, and 1899 and 2100 lie just outside it.
    // Cut to two digits, 2100 would come back as 2000.
    for (const QLocale& locale : {kUs, kGb, kDe}) {
        const ShortDate dates(locale);
        for (const QDate& date :
             {QDate(1950, 1, 1), QDate(2049, 12, 31), QDate(1899, 7, 4), QDate(2100, 2, 28)}) {
            EXPECT_EQ(dates.fromText(dates.toText(date)), date) << locale.name().toStdString();
            // The file route must not disturb a locale's own dates: 7/4/1899 from kUs stays 4
            // July, as open slash dates follow the reader.
            EXPECT_EQ(dates.fromWrittenText(dates.toText(date)), date)
                << locale.name().toStdString();
        }
    }
}

} // namespace
} // namespace tv
