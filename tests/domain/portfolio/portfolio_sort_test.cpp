/*
 * Checks sorting funds by name and records by date, and the call that does both. Records point at
 * funds by row number, so moving a fund means renumbering its records, and the tests follow each
 * record by an id kept in its price. Several expected orders depend on the exact steps of the
 * Shell sort, which does not keep equal keys in their first order. Replacing it with another sort
 * would change those results.
 */
#include "domain/portfolio/portfolio_sort.h"

#include "domain/common/short_date.h"
#include "support/test_print.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

ShortDate usDates()
{
    return ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Funds with the given names (number texts equal to their rows) and one record per entry
// of owners, record r belonging to fund owners[r - 1]; the record's price is r, so a record
// can be recognised wherever the sort moves it.
PortfolioTables portfolio(const QStringList& names, const std::vector<int>& owners)
{
    PortfolioTables tables;
    tables.FundCount = int(names.size());
    for (int f = 1; f <= tables.FundCount; ++f)
        tables.FundNames[f] = {names[f - 1], fundNumberText(f)};
    tables.RecordCount = int(owners.size());
    for (int r = 1; r <= tables.RecordCount; ++r) {
        // The items are fund, price, shares, commission, cash dividend and book value. A cash
        // dividend of 1 with book value -1 suits the code C set below.
        tables.RecordFigures[r] = {Fixed::fromInt(owners[r - 1]),
                                   Fixed::fromInt(r),
                                   Fixed{},
                                   Fixed{},
                                   Fixed::fromInt(1),
                                   Fixed::fromInt(-1)};
        tables.RecordInfo[r]
            = {QStringLiteral("C"), RecordDate::fromText(QStringLiteral("1/2/2024"))};
    }
    return tables;
}

QStringList fundNames(const PortfolioTables& tables)
{
    QStringList names;
    for (int f = 1; f <= tables.FundCount; ++f)
        names << tables.FundNames[f].name;
    return names;
}

// The name of the fund that the record first created as record `id` now belongs to.
QString ownerName(const PortfolioTables& tables, int id)
{
    for (int r = 1; r <= tables.RecordCount; ++r) {
        if (tables.RecordFigures[r][RecordColumn::Price] == Fixed::fromInt(id))
            return tables.FundNames[tables.fundOfRecord(r)].name;
    }
    // No fund in these tests has this name, so a record dropped by the sort fails the comparison.
    return QStringLiteral("(record lost)");
}

std::vector<int> recordIds(const PortfolioTables& tables)
{
    std::vector<int> ids;
    for (int r = 1; r <= tables.RecordCount; ++r)
        ids.push_back(int(tables.RecordFigures[r][RecordColumn::Price].raw() / Fixed::Scale));
    // raw() counts in units of 1 / Scale, so the division gives back the whole number that was
    // stored as the price.
    return ids;
}

TEST(SortFunds, OrdersByCharacterCodesAndRecordsFollowTheirFunds)
{
    PortfolioTables tables = portfolio(
        {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("alpha")}, {1, 2, 3, 1});
    SortFunds(tables);
    // By character codes capitals come before small letters, so Alpha and alpha are different
    // names and Alpha is first.
    EXPECT_EQ(
        fundNames(tables),
        (QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_EQ(ownerName(tables, 1), QStringLiteral("beta"));
    EXPECT_EQ(ownerName(tables, 2), QStringLiteral("Alpha"));
    EXPECT_EQ(ownerName(tables, 3), QStringLiteral("alpha"));
    EXPECT_EQ(ownerName(tables, 4), QStringLiteral("beta"));
    // Number texts belong to the rows and do not travel with the names: row 1 keeps its text when
    // Alpha replaces beta there.
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(tables.FundNames[f].number, fundNumberText(f));
}

TEST(SortFunds, TheShellSortStepsFixTheOrderOfEqualNames)
{
    // a b b a: the gap-2 pass exchanges rows 2 and 4, and equal names are never exchanged
    // afterwards, so the second "b" (fund 3) ends before the first (fund 2).
    PortfolioTables tables = portfolio(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("a")},
        {1, 2, 3, 4});
    SortFunds(tables);
    EXPECT_EQ(fundNames(tables),
              (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("b")}));
    // After the exchange of rows 2 and 4 the names read a a b b. Fund 4's record now belongs to
    // row 2 and fund 2's to row 4, while rows 1 and 3 have not moved.
    EXPECT_EQ(tables.fundOfRecord(1), 1);
    EXPECT_EQ(tables.fundOfRecord(4), 2);
    EXPECT_EQ(tables.fundOfRecord(3), 3);
    EXPECT_EQ(tables.fundOfRecord(2), 4);
}

TEST(SortFunds, RecordsFollowTheirRowEvenWhenANumberTextIsForeign)
{
    PortfolioTables tables = portfolio({QStringLiteral("b"), QStringLiteral("a")}, {1, 2});
    // Neither text matches its row. A sort that found the owner of a record by reading these texts
    // would lose track of it; the row numbers have to be used instead.
    tables.FundNames[1].number = QStringLiteral(" 9");
    tables.FundNames[2].number = QStringLiteral("x");
    SortFunds(tables);
    EXPECT_EQ(fundNames(tables), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(tables.FundNames[1].number, QStringLiteral(" 9"));
    EXPECT_EQ(ownerName(tables, 1), QStringLiteral("b"));
    EXPECT_EQ(ownerName(tables, 2), QStringLiteral("a"));
}

TEST(SortFunds, AnAccentedNameKeepsItsRecordsWhenAnEmptyFundIsDeleted)
{
    const QString accented = QStringLiteral("\u00C9cu Fund");
    PortfolioTables tables = portfolio(
        {accented, QStringLiteral("Beta"), QStringLiteral("zinc Co."), QStringLiteral("Alpha")},
        {1, 3, 1, 4});
    // Beta can go because no record belongs to fund 2. The funds behind it move up one row, so the
    // owners 1, 3, 1, 4 become 1, 2, 1, 3 before the sort starts.
    ASSERT_TRUE(tables.deleteFund(2));
    SortFunds(tables);
    // The accented capital has a higher character code than any plain letter, so it comes after
    // zinc and not near E.
    EXPECT_EQ(fundNames(tables),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("zinc Co."), accented}));
    EXPECT_EQ(ownerName(tables, 1), accented);
    EXPECT_EQ(ownerName(tables, 2), QStringLiteral("zinc Co."));
    EXPECT_EQ(ownerName(tables, 3), accented);
    EXPECT_EQ(ownerName(tables, 4), QStringLiteral("Alpha"));
}

// The list needs one date per record. The dates go in as text, as they would from a file, so the
// sort has to read them itself.
void setDates(PortfolioTables& tables, const QStringList& dates)
{
    for (int r = 1; r <= tables.RecordCount; ++r)
        tables.RecordInfo[r].date = RecordDate::fromText(dates[r - 1]);
}

TEST(SortRecords, OrdersAllRecordsByDateAndKeepsEachRowWhole)
{
    PortfolioTables tables
        = portfolio({QStringLiteral("A"), QStringLiteral("B")}, {1, 2, 1, 2, 1, 2, 1});
    setDates(tables,
             {QStringLiteral("12/25/2023"), QStringLiteral("1/3/2024"), QStringLiteral("7/4/2019"),
              QStringLiteral("2/29/2024"), QStringLiteral("1/30/2024"),
              QStringLiteral("12/31/2023"), QStringLiteral("3/1/2020")});
    tables.RecordInfo[2].code = QStringLiteral("F");
    EXPECT_EQ(SortRecords(tables, usDates()), SortResult::Sorted);
    // The ids in date order run from 7/4/2019, record 3, to 2/29/2024, record 4. Compared as text,
    // 1/3/2024 would have come before 7/4/2019.
    EXPECT_EQ(recordIds(tables), (std::vector<int>{3, 7, 1, 6, 2, 5, 4}));
    // Fund, code and figures travelled with the date.
    EXPECT_EQ(tables.fundOfRecord(5), 2);
    // Record 2 was given the code F before the sort and is now in row 5, so the code there shows
    // that the row moved as a whole.
    EXPECT_EQ(tables.RecordInfo[5].code, QStringLiteral("F"));
    EXPECT_EQ(tables.RecordInfo[5].date.toDate(usDates()), QDate(2024, 1, 3));
}

TEST(SortRecords, TheStepsFixTheOrderOfEqualDatesAndStoreMovedDatesAsDates)
{
    PortfolioTables tables = portfolio({QStringLiteral("A")}, {1, 1, 1, 1});
    // The gap-2 pass exchanges rows 2 and 4 only; the two-digit year of row 2 is converted
    // as it moves, so it is written back with four digits.
    setDates(tables,
             {QStringLiteral("1/5/2024"), QStringLiteral("2/1/24"), QStringLiteral("2/1/2024"),
              QStringLiteral("1/5/2024")});
    EXPECT_EQ(SortRecords(tables, usDates()), SortResult::Sorted);
    // Records 2 and 3 have the same date, but record 2 went to row 4 in the exchange and stays
    // behind record 3.
    EXPECT_EQ(recordIds(tables), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(tables.RecordInfo[1].date, RecordDate::fromText(QStringLiteral("1/5/2024")));
    EXPECT_EQ(tables.RecordInfo[2].date, RecordDate::fromText(QStringLiteral("1/5/2024")));
    EXPECT_EQ(tables.RecordInfo[3].date, RecordDate::fromText(QStringLiteral("2/1/2024")));
    EXPECT_EQ(tables.RecordInfo[4].date, RecordDate::fromDate(QDate(2024, 2, 1)));
    // Record 2 was read as 2/1/24; after its move the text is made from the date.
    EXPECT_EQ(tables.RecordInfo[4].date.toText(usDates()), QStringLiteral("2/1/2024"));
}

TEST(SortRecords, ADateInAnotherOrderStopsTheSortWhereItGot)
{
    // A text that is a date in no order.
    PortfolioTables tables = portfolio({QStringLiteral("A")}, {1, 1, 1});
    setDates(
        tables,
        {QStringLiteral("3/1/2024"), QStringLiteral("1/1/2024"), QStringLiteral("25/13/2023")});
    EXPECT_EQ(SortRecords(tables, usDates()), SortResult::DatesDifferentFormat);
    // Rows 1 and 2 were already exchanged when the unreadable date was met. That exchange is kept,
    // so after this result the records may be partly sorted, but none is lost.
    EXPECT_EQ(recordIds(tables), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(tables.RecordInfo[3].date, RecordDate::fromText(QStringLiteral("25/13/2023")));
    EXPECT_EQ(tables.RecordCount, 3);
    EXPECT_EQ(QString::fromUtf16(kCannotSortMessage),
              QStringLiteral("Cannot sort file as dates are different format."));
}

TEST(SortPortfolio, MarksTheFileChangedClearsCurrentPricesAndSortsBoth)
{
    PortfolioTables tables = portfolio({QStringLiteral("b"), QStringLiteral("a")}, {1, 2});
    setDates(tables, {QStringLiteral("5/1/2024"), QStringLiteral("4/1/2024")});
    // Fund b moves from row 1 to row 2. A price left in row 1 would then stand against fund a, so
    // the sort has to clear it.
    tables.FundTotals[1][TotalsColumn::CurrentPrice] = Fixed::fromInt(20);
    EXPECT_EQ(sortPortfolio(tables, usDates()), SortResult::Sorted);
    EXPECT_EQ(tables.FileChanged, 1);
    EXPECT_EQ(tables.FundTotals[1][TotalsColumn::CurrentPrice], Fixed{});
    EXPECT_EQ(fundNames(tables), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(recordIds(tables), (std::vector<int>{2, 1}));
    // Record 2 is now in row 1 and its fund has moved from row 2 to row 1; the two sorts together
    // must not part them.
    EXPECT_EQ(ownerName(tables, 2), QStringLiteral("a"));

    // With no funds and no records there is nothing to compare, and the result is still Sorted.
    PortfolioTables empty;
    EXPECT_EQ(sortPortfolio(empty, usDates()), SortResult::Sorted);
    EXPECT_EQ(empty.RecordCount, 0);
}

} // namespace
} // namespace tv
