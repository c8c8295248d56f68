/*
 * Tests the reading of import files from the smallest part up: single dates and amounts, the forms
 * a whole file suggests, then complete CSV and QIF files. importDate and importAmount need to be
 * told the order or decimal mark and give nothing where a text does not fit it. readCsv and
 * readQif refuse a damaged file whole and leave the reason in the error string, and otherwise give
 * rows with their line numbers. The last test sends QIF rows on through mapImportRows to see which
 * record or refusal each action ends in.
 */
#include "domain/common/date_forms.h"
#include "domain/imports/csv_reader.h"
#include "domain/imports/import_amount.h"
#include "domain/imports/import_records.h"
#include "domain/imports/qif_reader.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

using test::fx;

// The literals are taken as UTF-8, since some hold letters outside ASCII.
QStringList fields(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

// A row with nothing but a date, which is enough for the functions that judge the date order.
ImportRow dated(const QString& date)
{
    ImportRow row;
    row.line = 1;
    row.date = date;
    return row;
}

struct DateCase {
    const char* name;
    const char* text;
    DateOrder order;
    // Empty where the text must be refused under that order.
    std::optional<QDate> expected;
};

TEST(ImportDate, ReadsTheCommonFormsInTheOrderChosen)
{
    // The order is binding: 2024-03-05 is a good date but gives nothing when day first is asked
    // for, and 13/5/2024 is not turned round to find a month. QIF pads with blanks, so " 3/ 5' 4"
    // is 5 March 2004. A one-digit year is tested only after the apostrophe, and a three-digit one
    // is refused.
    const DateCase cases[] = {
        {"ISO", "2024-03-05", DateOrder::YearMonthDay, QDate(2024, 3, 5)},
        {"ISO with slashes", "2024/3/5", DateOrder::YearMonthDay, QDate(2024, 3, 5)},
        {"month/day/year", "3/5/2024", DateOrder::MonthDayYear, QDate(2024, 3, 5)},
        {"month/day/two-digit year", "03/05/24", DateOrder::MonthDayYear, QDate(2024, 3, 5)},
        {"two-digit year 1950 to 2049", "3/5/51", DateOrder::MonthDayYear, QDate(1951, 3, 5)},
        {"day.month.year", "5.3.2024", DateOrder::DayMonthYear, QDate(2024, 3, 5)},
        {"day/month/year", "31/12/2023", DateOrder::DayMonthYear, QDate(2023, 12, 31)},
        {"QIF apostrophe year", "3/5'24", DateOrder::MonthDayYear, QDate(2024, 3, 5)},
        {"QIF padded apostrophe year", " 3/ 5' 4", DateOrder::MonthDayYear, QDate(2004, 3, 5)},
        {"QIF apostrophe, day first", "5/3'24", DateOrder::DayMonthYear, QDate(2024, 3, 5)},
        {"QIF four-digit year after apostrophe", "3/5'2024", DateOrder::MonthDayYear,
         QDate(2024, 3, 5)},
        {"day 13 is no month", "13/5/2024", DateOrder::MonthDayYear, std::nullopt},
        {"31 February", "2/31/2024", DateOrder::MonthDayYear, std::nullopt},
        {"year first is no day.month.year", "2024-03-05", DateOrder::DayMonthYear, std::nullopt},
        {"three-digit year", "3/5/024", DateOrder::MonthDayYear, std::nullopt},
        {"words", "March 5, 2024", DateOrder::MonthDayYear, std::nullopt},
        {"apostrophe after the year first", "2024'03", DateOrder::YearMonthDay, std::nullopt},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(importDate(QString::fromUtf8(c.text), c.order), c.expected) << c.name;
    }
}

TEST(ImportDate, TheDatesOfAFileDecideTheOrderOrLeaveTheChoiceToTheUser)
{
    struct Case {
        const char* name;
        QStringList dates;
        // The orders under which every date of the list reads, in the sequence the functions must
        // return, since the lists are compared item by item.
        QList<DateOrder> fitting;
    } cases[] = {
        {"ISO only", fields({"2024-01-15", "2024-12-01"}), {DateOrder::YearMonthDay}},
        {"a day above 12 decides month first",
         fields({"1/15/2024", "2/3/2024"}),
         {DateOrder::MonthDayYear}},
        {"a day above 12 decides day first",
         fields({"15.1.2024", "2.3.2024"}),
         {DateOrder::DayMonthYear}},
        {"every day 12 or less: ambiguous",
         fields({"1/2/2024", "3/4/2024"}),
         {DateOrder::MonthDayYear, DateOrder::DayMonthYear}},
        {"no date at all", fields({"yesterday"}), {}},
    };
    for (const Case& c : cases) {
        std::vector<ImportRow> rows;
        for (const QString& d : c.dates)
            rows.push_back(dated(d));
        // The check runs on rows and on bare texts, and both forms must agree.
        EXPECT_EQ(importDateOrdersFitting(rows), c.fitting) << c.name;
        EXPECT_EQ(dateOrdersFitting(c.dates), c.fitting) << c.name;
    }
    // With the choice open, periods suggest the day first and slashes the month first.
    const QList<DateOrder> both{DateOrder::MonthDayYear, DateOrder::DayMonthYear};
    // The preference only breaks a tie: it is given the orders that fit and looks at the
    // separators in the rows.
    EXPECT_EQ(preferredDateOrder(both, {dated(QStringLiteral("1.2.2024"))}),
              DateOrder::DayMonthYear);
    EXPECT_EQ(preferredDateOrder(both, {dated(QStringLiteral("1/2/2024"))}),
              DateOrder::MonthDayYear);
}

TEST(ImportAmount, ReadsEitherDecimalMarkThousandsAndBothNegativeForms)
{
    // The whole text has to fit, unlike the typed figures that stop at the first odd character:
    // "12 shares" is refused. The mark that is not the decimal one may only group thousands, so
    // "12,50" with a decimal period is refused and not read as 1250. Blanks, no-break blanks and
    // apostrophes group as well. A negative is shown once, by a sign or by parentheses, so "(-5)"
    // is refused.
    struct Case {
        const char* name;
        const char* text;
        DecimalMark mark;
        std::optional<Fixed> expected;
    } cases[] = {
        {"plain", "12.5", DecimalMark::Period, fx("12.5")},
        {"thousands with commas", "1,234,567.891", DecimalMark::Period, fx("1234567.891")},
        {"decimal comma", "12,5", DecimalMark::Comma, fx("12.5")},
        {"thousands with periods", "1.234.567,89", DecimalMark::Comma, fx("1234567.89")},
        {"thousands with blanks", "1 234,56", DecimalMark::Comma, fx("1234.56")},
        {"thousands with no-break blanks", "1\u00a0234,56", DecimalMark::Comma, fx("1234.56")},
        {"thousands with apostrophes", "1'234.56", DecimalMark::Period, fx("1234.56")},
        {"minus sign", "-12.50", DecimalMark::Period, fx("-12.5")},
        {"plus sign", "+3", DecimalMark::Period, fx("3")},
        {"trailing minus", "12.50-", DecimalMark::Period, fx("-12.5")},
        {"parentheses", "(1,012.50)", DecimalMark::Period, fx("-1012.5")},
        {"currency sign before", "$1,000.00", DecimalMark::Period, fx("1000")},
        {"minus before currency sign", "-$5.25", DecimalMark::Period, fx("-5.25")},
        {"currency sign after", "5,25 \u20ac", DecimalMark::Comma, fx("5.25")},
        {"parentheses and currency", "($7.00)", DecimalMark::Period, fx("-7")},
        {"five decimals round half away from zero", "0.00005", DecimalMark::Period, fx("0.0001")},
        {"blanks around", "  42  ", DecimalMark::Period, fx("42")},
        {"the other mark as a decimal", "12,50", DecimalMark::Period, std::nullopt},
        {"grouping after the decimal mark", "1.234,5", DecimalMark::Period, std::nullopt},
        {"two decimal marks", "1.2.3", DecimalMark::Period, std::nullopt},
        {"sign twice", "(-5)", DecimalMark::Period, std::nullopt},
        {"letters", "12 shares", DecimalMark::Period, std::nullopt},
        {"empty", "", DecimalMark::Period, std::nullopt},
        {"only a sign", "-", DecimalMark::Period, std::nullopt},
        {"too large for a figure", "99999999999999999999", DecimalMark::Period, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(importAmount(QString::fromUtf8(c.text), c.mark), c.expected) << c.name;
    }
}

TEST(ImportAmount, TheFiguresOfAFileShowItsDecimalMark)
{
    // The second argument is the fallback for figures that prove nothing. In these four checks it
    // is the opposite of the expected mark, so a pass cannot come from the fallback. Where a
    // figure has both marks, the last one is the decimal mark.
    EXPECT_EQ(decimalMarkOf(fields({"1,234.50", "7"}), DecimalMark::Comma), DecimalMark::Period);
    EXPECT_EQ(decimalMarkOf(fields({"1.234,50"}), DecimalMark::Period), DecimalMark::Comma);
    // One or two digits after the comma cannot be a thousands group, so it must be the decimal
    // mark.
    EXPECT_EQ(decimalMarkOf(fields({"12,5", "3,25"}), DecimalMark::Period), DecimalMark::Comma);
    // A number has one decimal mark at most, so the repeated period groups thousands and the comma
    // is left as the decimal mark.
    EXPECT_EQ(decimalMarkOf(fields({"1.000.000"}), DecimalMark::Period), DecimalMark::Comma);
    // "1,000" could be a thousand or one: the fallback decides.
    EXPECT_EQ(decimalMarkOf(fields({"1,000"}), DecimalMark::Period), DecimalMark::Period);
    EXPECT_EQ(decimalMarkOf(fields({"1,000"}), DecimalMark::Comma), DecimalMark::Comma);
}

struct DialectCase {
    const char* name;
    QByteArray bytes;
    QChar delimiter;
    // Whether quoting was found in the file, not a setting handed to the reader.
    bool quoted;
    FileTextEncoding encoding;
    QStringList header; // empty: no header
    // Each row carries the line it starts on, counted from 1 with header and blank lines included,
    // so that messages can point into the file.
    std::vector<CsvRow> rows;
};

TEST(CsvReader, DetectsDelimiterQuotingHeaderAndEncoding)
{
    const DialectCase cases[] = {
        {"comma, header",
         "Date,Fund,Action,Price,Shares\r\n2024-01-15,Growth,Buy,12.50,10\r\n",
         u',',
         false,
         FileTextEncoding::Utf8,
         fields({"Date", "Fund", "Action", "Price", "Shares"}),
         {{2, fields({"2024-01-15", "Growth", "Buy", "12.50", "10"})}}},
        {"semicolon with decimal commas",
         "Datum;Fonds;Kurs\n15.01.2024;Wachstum;12,50\n16.01.2024;Wachstum;3,5\n",
         u';',
         false,
         FileTextEncoding::Utf8,
         fields({"Datum", "Fonds", "Kurs"}),
         {{2, fields({"15.01.2024", "Wachstum", "12,50"})},
          {3, fields({"16.01.2024", "Wachstum", "3,5"})}}},
        {"tab",
         "Date\tFund\tAmount\n2024-01-15\tIncome, Class A\t40\n",
         u'\t',
         false,
         FileTextEncoding::Utf8,
         fields({"Date", "Fund", "Amount"}),
         {{2, fields({"2024-01-15", "Income, Class A", "40"})}}},
        {"quoted fields with the delimiter, a doubled quote and a line break",
         "Date,Fund,Amount\n2024-01-15,\"Smith, \"\"Blue\"\" Fund\",\"1,234.50\"\n"
         "2024-01-16,\"Two\nLines\",5\n2024-01-17,Plain,6\n",
         u',',
         true,
         FileTextEncoding::Utf8,
         fields({"Date", "Fund", "Amount"}),
         {{2, fields({"2024-01-15", "Smith, \"Blue\" Fund", "1,234.50"})},
          {3, fields({"2024-01-16", "Two\nLines", "5"})},
          {5, fields({"2024-01-17", "Plain", "6"})}}},
        {"UTF-8 with byte order mark",
         "\xEF\xBB\xBF"
         "Date,Fund\n2024-01-15,Caf\xC3\xA9\n",
         u',',
         false,
         FileTextEncoding::Utf8WithMark,
         fields({"Date", "Fund"}),
         {{2, fields({"2024-01-15", "Caf\u00e9"})}}},
        {"Latin-1",
         "Date,Fund\n2024-01-15,Caf\xE9\n",
         u',',
         false,
         FileTextEncoding::Latin1,
         fields({"Date", "Fund"}),
         {{2, fields({"2024-01-15", "Caf\u00e9"})}}},
        {"no header, blank lines left out",
         "2024-01-15,Growth,10\n\n2024-01-16,Growth,11\n",
         u',',
         false,
         FileTextEncoding::Utf8,
         {},
         {{1, fields({"2024-01-15", "Growth", "10"})},
          {3, fields({"2024-01-16", "Growth", "11"})}}},
        {"one column",
         "Date\n2024-01-15\n",
         u',',
         false,
         FileTextEncoding::Utf8,
         fields({"Date"}),
         {{2, fields({"2024-01-15"})}}},
        {"a title line above the rows does not decide",
         "Account 12345\nDate,Fund,Shares\n2024-01-15,Growth,10\n2024-01-16,Growth,11\n"
         "2024-01-17,Growth,12\n2024-01-18,Growth,13\n",
         u',',
         false,
         FileTextEncoding::Utf8,
         {},
         {{1, fields({"Account 12345"})},
          {2, fields({"Date", "Fund", "Shares"})},
          {3, fields({"2024-01-15", "Growth", "10"})},
          {4, fields({"2024-01-16", "Growth", "11"})},
          {5, fields({"2024-01-17", "Growth", "12"})},
          {6, fields({"2024-01-18", "Growth", "13"})}}},
    };
    for (const DialectCase& c : cases) {
        // Names the case in every failure below, which would otherwise show only the line of the
        // check.
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<CsvTable> table = readCsv(c.bytes, &error);
        // A failed ASSERT ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(table.has_value()) << error.toStdString();
        EXPECT_EQ(table->delimiter, c.delimiter);
        EXPECT_EQ(table->quoted, c.quoted);
        EXPECT_EQ(table->encoding, c.encoding);
        // An empty list in the table means that no header may be reported.
        EXPECT_EQ(table->hasHeader, !c.header.isEmpty());
        EXPECT_EQ(table->header, c.header);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(table->rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(table->rows[i].line, c.rows[i].line) << "row " << i;
            EXPECT_EQ(table->rows[i].fields, c.rows[i].fields) << "row " << i;
        }
    }
}

TEST(CsvReader, KeepsTheFirstLinesAsReadForThePreview)
{
    // With the header the file has 21 lines, and the padding turns day 1 into 01 to make an ISO
    // date.
    QByteArray bytes = "Date,Fund\r\n";
    for (int i = 1; i <= 20; ++i)
        bytes += "2024-01-" + QByteArray::number(i).rightJustified(2, '0') + ",Growth\r\n";
    const auto table = readCsv(bytes);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->firstLines.size(), kPreviewLines);
    EXPECT_EQ(table->firstLines[0], QStringLiteral("Date,Fund"));
    // The header takes index 0, so index 9 holds the ninth of January. The line ends are already
    // removed.
    EXPECT_EQ(table->firstLines[9], QStringLiteral("2024-01-09,Growth"));
    // The preview limit does not cut the rows themselves.
    EXPECT_EQ(table->rows.size(), 20u);
}

// What the readers make of bytes that are no list of transactions: refused whole with a reason,
// or read as a file without a single transaction.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
    const char* csvReason; // nullptr: read, with no rows
    // nullptr as above. Both readers get the same bytes, and a text that is good for one can be
    // wrong for the other, as the CSV header shows.
    const char* qifReason;
};

TEST(ImportReaders, RefuseDamagedInputWholeWithAReason)
{
    // The line is far beyond the limit of 65536 characters named in the reason, and it is the
    // second one, so the reason must also give the right line number.
    const QByteArray longLine = "Date,Fund\n2024-01-15," + QByteArray(10 * 1024 * 1024, 'x') + "\n";
    const DamagedCase cases[] = {
        {"binary bytes", QByteArray("PK\x03\x04\x00\x00\xff\xfe", 8), "not a text file",
         "not a text file"},
        {"a NUL in a text", QByteArray("Date,Fund\n2024-01-15,Gr\x00wth\n", 26), "not a text file",
         "not a text file"},
        {"a 10 MiB line", longLine, "line 2 is longer than 65536 characters",
         "line 2 is longer than 65536 characters"},
        {"unbalanced quotes", "Date,Fund\n2024-01-15,\"Growth\n2024-01-16,Income\n",
         "line 2: a quoted field is not closed", "no investment account"},
        {"an empty file", "", "the file is empty", "the file is empty"},
        {"only line ends and blanks", "\r\n  \r\n", "the file is empty", "the file is empty"},
        {"a header only", "Date,Fund,Action,Price,Shares\r\n", nullptr, "no investment account"},
        {"a QIF header only", "!Type:Invst\r\n", nullptr, nullptr},
        {"a bank QIF", "!Type:Bank\nD1/15'24\nT-40.00\n^\n", nullptr, "no investment account"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto csv = readCsv(c.bytes, &error);
        if (c.csvReason) {
            EXPECT_FALSE(csv.has_value());
            // Only a part of the message is compared, so the readers may put other words around
            // the reason.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.csvReason))) << error.toStdString();
        } else {
            ASSERT_TRUE(csv.has_value()) << error.toStdString();
            // A QIF file is plain text, which the CSV reader accepts. Its lines may come out as
            // rows, but then without a header.
            EXPECT_TRUE(csv->rows.empty() || !csv->hasHeader);
        }
        // Otherwise a reason left by the CSV reader could satisfy the check for QIF.
        error.clear();
        const auto qif = readQif(c.bytes, &error);
        if (c.qifReason) {
            EXPECT_FALSE(qif.has_value());
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.qifReason))) << error.toStdString();
        } else {
            ASSERT_TRUE(qif.has_value()) << error.toStdString();
            // The investment header alone is enough for the file to be accepted, even with no
            // transaction under it.
            EXPECT_TRUE(qif->rows.empty());
        }
    }
}

// The names must be recognised without any row to compare them with. The result is a table with a
// header and no rows, whereas an empty file is refused.
TEST(CsvReader, AHeaderOnlyFileIsAHeaderWithoutRows)
{
    const auto table = readCsv("Date,Fund,Action,Price,Shares\r\n");
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->hasHeader);
    EXPECT_EQ(table->header.size(), 5);
    EXPECT_TRUE(table->rows.empty());
}

TEST(QifReader, ReadsTheFieldsOfEachInvestmentTransaction)
{
    // The account block ends with "^" too, but NBrokerage must not be taken for an action, nor the
    // bank entry of -50.00 for an investment. The fields U, M, L and $ leave no trace in the
    // expected rows. The second investment section must be picked up again after the bank one.
    const QByteArray bytes
        = "!Option:AutoSwitch\r\n"
          "!Account\r\nNBrokerage\r\nTInvst\r\n^\r\n"
          "!Type:Invst\r\n"
          "D1/15'24\r\nNBuyX\r\nYGrowth Fund\r\nI12.50\r\nQ10\r\nO5.00\r\n"
          "T130.00\r\nU130.00\r\nMfirst purchase\r\nL[Checking]\r\n$130.00\r\n^\r\n"
          "D2/ 1' 4\r\nNDiv\r\nYGrowth Fund\r\nT4.75\r\n^\r\n"
          "!Type:Bank\r\nD1/16'24\r\nT-50.00\r\n^\r\n"
          "!Type:Invst\r\nD3/1/2024\r\nNSell\r\nYIncome\r\nI20\r\nQ4\r\n";
    QString error;
    const auto qif = readQif(bytes, &error);
    ASSERT_TRUE(qif.has_value()) << error.toStdString();
    // After the line number come date, fund, action, price, shares, commission and amount, all as
    // text. "2/ 1' 4" keeps its blanks, because the date order is chosen only after reading. The
    // lines are those of the D fields: 7, 19 and 29.
    const std::vector<ImportRow> expected{
        {7, QStringLiteral("1/15'24"), QStringLiteral("Growth Fund"), QStringLiteral("BuyX"),
         QStringLiteral("12.50"), QStringLiteral("10"), QStringLiteral("5.00"),
         QStringLiteral("130.00")},
        {19,
         QStringLiteral("2/ 1' 4"),
         QStringLiteral("Growth Fund"),
         QStringLiteral("Div"),
         {},
         {},
         {},
         QStringLiteral("4.75")},
        // The last transaction ends at the end of the file, without its "^".
        {29,
         QStringLiteral("3/1/2024"),
         QStringLiteral("Income"),
         QStringLiteral("Sell"),
         QStringLiteral("20"),
         QStringLiteral("4"),
         {},
         {}},
    };
    EXPECT_EQ(qif->rows, expected);
}

// Each QIF action, as a one-transaction file: the record code and the stored figures (price,
// shares, commission, cash dividend, book value) it maps to, or the reason it is refused.
struct QifActionCase {
    const char* action;
    const char* fields; // the transaction's lines after D and N
    // Empty when the transaction must be refused; reason then says why.
    std::optional<TransactionCode> code;
    // In the order of the columns checked at the end of the test, with 0 for a figure the record
    // does not use.
    const char* figures; // "price shares commission dividend book"
    // The start of the message is enough, since it may go on with details.
    const char* reason;
};

TEST(QifReader, MapsEachActionToItsRecordCodeOrSaysWhyNot)
{
    // The action sets the sign: QIF gives 4 shares sold and the record holds -4, so the book value
    // is 20 x -4 + 1 = -79. A missing price is worked out from the amount, but a Buy with neither
    // price nor amount is refused. Cash dividends lower the book value, 40 giving -40, while
    // reinvested ones and shares moved in or out leave it at 0. MiscExp goes into the commission
    // column. A split is refused because its quantity is a ratio and not a number of shares.
    const QifActionCase cases[] = {
        // book value = 12.50 x 10 + 5
        {"Buy", "I12.50\nQ10\nO5\nT130", TransactionCode::B, "12.5 10 5 0 130", nullptr},
        {"BuyX", "I12.50\nQ10\nT125", TransactionCode::B, "12.5 10 0 0 125", nullptr},
        // book value = 20 x -4 + 1
        {"Sell", "I20\nQ4\nO1\nT79", TransactionCode::S, "20 -4 1 0 -79", nullptr},
        // No price: (79 + 1) / 4 = 20.
        {"SellX", "Q4\nO1\nT79", TransactionCode::S, "20 -4 1 0 -79", nullptr},
        {"Div", "T40", TransactionCode::C, "0 0 0 40 -40", nullptr},
        {"DivX", "T40", TransactionCode::C, "0 0 0 40 -40", nullptr},
        {"ReinvDiv", "I10\nQ2.5\nT25", TransactionCode::D, "10 2.5 0 0 0", nullptr},
        {"ReinvLg", "I10\nQ1\nT10", TransactionCode::D, "10 1 0 0 0", nullptr},
        {"ReinvSh", "I10\nQ1\nT10", TransactionCode::D, "10 1 0 0 0", nullptr},
        {"MiscExp", "T30", TransactionCode::F, "0 0 30 0 30", nullptr},
        {"ShrsIn", "I8\nQ100", TransactionCode::D, "8 100 0 0 0", nullptr},
        {"ShrsOut", "I8\nQ5", TransactionCode::U, "8 -5 0 0 0", nullptr},
        {"StkSplit", "Q20", std::nullopt, nullptr, "a stock split gives a ratio"},
        {"IntInc", "T3", std::nullopt, nullptr, "the action \"IntInc\" has no record code"},
        {"Buy", "Q10", std::nullopt, nullptr, "no price"},
        {"Buy", "I0\nQ10\nT0", std::nullopt, nullptr, "a B record needs price and shares above 0"},
        {"ReinvDiv", "I10\nQ1\nO1", std::nullopt, nullptr,
         "a D record needs price and shares "
         "above 0 and no commission"},
        {"Div", "", std::nullopt, nullptr, "no amount"},
        {"Buy", "I2,000,000,000\nQ1", std::nullopt, nullptr, "a figure too large for a record"},
        {"Buy", "I1\nQ1e3", std::nullopt, nullptr, "the shares \"1e3\" is not an amount"},
    };
    for (const QifActionCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.fields);
        const QByteArray bytes = "!Type:Invst\nD1/15'24\nN" + QByteArray(c.action) + "\nYGrowth\n"
            + QByteArray(c.fields) + "\n^\n";
        const auto qif = readQif(bytes);
        ASSERT_TRUE(qif.has_value());
        // The period as decimal mark makes 2,000,000,000 a grouped two billion, so it fails for
        // its size and not for its form.
        const MappedImport mapped
            = mapImportRows(qif->rows, DateOrder::MonthDayYear, DecimalMark::Period);
        if (c.code) {
            // On a mismatch the first refusal reason is printed. The empty check comes first
            // because there may be none to index.
            ASSERT_EQ(mapped.records.size(), 1u)
                << (mapped.refused.empty() ? "" : mapped.refused[0].reason.toStdString());
            const ImportedRecord& r = mapped.records[0];
            EXPECT_EQ(r.code, *c.code);
            EXPECT_EQ(r.date, QDate(2024, 1, 15));
            EXPECT_EQ(r.fund, QStringLiteral("Growth"));
            const QStringList want = QString::fromLatin1(c.figures).split(u' ');
            using namespace RecordColumn;
            int i = 0;
            // The columns stand in the same order as the figures text, and i moves on once for
            // each, as EXPECT_EQ evaluates its arguments a single time.
            for (const int column : {Price, Shares, Commission, CashDividend, BookValue})
                EXPECT_EQ(r.figures[column], fx(want[i++].toLatin1().constData())) << column;
        } else {
            // The line must be listed as refused, not dropped without a word.
            ASSERT_EQ(mapped.refused.size(), 1u);
            EXPECT_EQ(mapped.refused[0].line, 2);
            EXPECT_TRUE(mapped.refused[0].reason.startsWith(QString::fromUtf8(c.reason)))
                << mapped.refused[0].reason.toStdString();
        }
    }
}

} // namespace
} // namespace tv
